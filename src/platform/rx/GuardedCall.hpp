#pragma once
// GuardedCall: how an operator calls a user function (a selector, a predicate, an accumulator,
// a key selector, a side effect). `call` runs the user function; when it throws, `fail` gets
// the exception (the operator ends its stream with it: OnError downstream, its sources
// released) and the answer is false, so the operator does nothing more with the value.
//
//   std::optional<R> mapped;
//   if (!this->Guarded([&] { mapped.emplace(selector_(value)); })) return;
//   this->Emit(*mapped);
//
// OperatorObserver and Sink offer it as Guarded(call), with their ForwardError as `fail`.

#include <exception>
#include <utility>

namespace rx::detail {

template <typename Call, typename Fail>
bool GuardedCall(Call&& call, Fail&& fail) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (...) {
    std::forward<Fail>(fail)(std::current_exception());
    return false;
  }
}

}  // namespace rx::detail
