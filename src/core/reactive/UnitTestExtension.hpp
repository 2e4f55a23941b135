#pragma once
// WaitDefaultTime(source): blocks the calling thread until the stream completes, for at most
// 0.1 s of real time, and returns the last value; raises a time-out error when the time runs
// out. The stream must complete from another thread (or during the subscription) for the wait
// to end early, since the frame loop does not run while the caller is blocked.

#include "core/exceptions/Exceptions.hpp"
#include "platform/rx/Rx.hpp"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

namespace Common::Reactive {

struct UnitTestExtension {
  template <typename T>
  static T WaitDefaultTime(const rx::Observable<T>& source) {
    struct State {
      std::mutex mutex;
      std::condition_variable done;
      std::optional<T> last;
      std::exception_ptr error;
      bool finished = false;
    };
    auto state = std::make_shared<State>();
    auto finish = [state](std::exception_ptr error) {
      std::lock_guard<std::mutex> lock(state->mutex);
      state->error = std::move(error);
      state->finished = true;
      state->done.notify_all();
    };
    rx::Subscription subscription = source.Subscribe(
        [state](const T& value) {
          std::lock_guard<std::mutex> lock(state->mutex);
          state->last = value;
        },
        [finish](std::exception_ptr error) { finish(std::move(error)); }, [finish] { finish(nullptr); });
    std::unique_lock<std::mutex> lock(state->mutex);
    bool finished = state->done.wait_for(lock, std::chrono::milliseconds(100), [&] { return state->finished; });
    lock.unlock();
    subscription.Dispose();
    if (!finished) throw TimeoutException("The operation has timed out.");
    if (state->error) std::rethrow_exception(state->error);
    if (!state->last) throw InvalidOperationException("Sequence contains no elements.");
    return *state->last;
  }
};

}  // namespace Common::Reactive
