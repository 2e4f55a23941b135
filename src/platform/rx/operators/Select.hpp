/*
 * Each subscription builds its own SelectObserver, which turns a T into an R inside OnNext and
 * hands it downstream.
 */
#pragma once
// Select: maps each value.
//
//   source:          -1-2-3-|
//   Select(x * 10):  -10-20-30-|
//
// A selector that throws ends the stream with that error.

#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

template <typename T, typename R, typename F>
class SelectObserver final : public OperatorObserver<T, R> {
 public:
  SelectObserver(ObserverPtr<R> downstream, const F& selector)
      : OperatorObserver<T, R>(std::move(downstream)), selector_(selector) {}

  void OnNext(const T& value) override {
    if (this->Stopped()) return;
    // Optional, so R needs no default constructor.
    std::optional<R> mapped;
    // Only the selector runs under Guarded; Emit stays outside, so a throwing observer is not
    // mistaken for a failed selector.
    if (!this->Guarded([&] { mapped.emplace(selector_(value)); })) return;
    this->Emit(*mapped);
  }

 private:
  F selector_;
};

}  // namespace detail

// The decay makes a selector returning const U& give Observable<U>, holding copies, not
// references.
template <typename T>
template <typename F>
auto Observable<T>::Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
  using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
  return Create<R>([source = *this, selector = std::move(selector)](ObserverPtr<R> observer) {
    return detail::SubscribeOperator(source,
                                     std::make_shared<detail::SelectObserver<T, R, F>>(std::move(observer), selector));
  });
}

}  // namespace rx
