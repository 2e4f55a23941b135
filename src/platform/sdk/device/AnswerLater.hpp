#pragma once
// AnswerLater: how a service stand-in hands back an answer — on the main thread, on a later
// frame than the call that asked, never inside it.
//
// A delay of 0 (or less, or not finite) posts the answer to the next frame's task phase; a
// positive delay, clamped to `maxDelaySeconds`, runs it from a real-time timer, which cannot
// fire in the frame that set it. The answer is dropped when `owner` has expired by then.

#include <functional>
#include <memory>

namespace engine {
class Runtime;
}

namespace sdk {

void AnswerLater(engine::Runtime& runtime, std::weak_ptr<const void> owner, double delaySeconds, double maxDelaySeconds,
                 std::function<void()> answer);

}  // namespace sdk
