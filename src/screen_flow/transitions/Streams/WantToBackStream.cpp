/*
 * Polls the engine's input once per update through a reference captured when the stream is
 * described, so that input object must outlive the subscription.
 */
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"

#include "platform/engine/Runtime.hpp"

namespace Transitions {

rx::Observable<rx::Unit> WantToBackStream::Describe() {
  engine::Input& input = engine::Runtime::Current().input();
  return rx::EveryUpdate().Where([&input](int64_t) { return input.BackKeyDown(); }).Select([](int64_t) {
    return rx::Unit{};
  });
}

}  // namespace Transitions
