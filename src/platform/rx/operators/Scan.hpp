#pragma once
// Scan: runs an accumulator over the values and passes on each intermediate result.
//
//   source:             -1-2-3-|
//   Scan(0, a + x):     -1-3-6-|
//   Scan(a + x):        -1-3-6-|     (without a seed the first value starts the sum)
//
// Each observer receives a copy of the running result, never a reference to it. An
// accumulator that throws ends the stream with that error.

#include "platform/rx/Observable.hpp"

namespace rx {
namespace detail {

template <typename T, typename A, typename F, bool Seeded>
class ScanObserver final : public OperatorObserver<T, A> {
 public:
  ScanObserver(ObserverPtr<A> downstream, std::optional<A> seed, const F& accumulator)
      : OperatorObserver<T, A>(std::move(downstream)), accumulated_(std::move(seed)), accumulator_(accumulator) {}

  void OnNext(const T& value) override {
    if (this->Stopped()) return;
    std::optional<A> result;
    const bool ran = this->Guarded([&] {
      if constexpr (!Seeded) {
        if (!accumulated_) {
          accumulated_.emplace(value);  // without a seed the first value starts the result
          result = accumulated_;
        }
      }
      if (!result) {
        accumulated_ = accumulator_(static_cast<const A&>(*accumulated_), value);
        result = accumulated_;
      }
    });
    if (ran) this->Emit(*result);
  }

 private:
  std::optional<A> accumulated_;
  F accumulator_;
};

}  // namespace detail

template <typename T>
template <typename A, typename F>
Observable<A> Observable<T>::Scan(A seed, F accumulator) const {
  return Create<A>(
      [source = *this, seed = std::move(seed), accumulator = std::move(accumulator)](ObserverPtr<A> observer) {
        return detail::SubscribeOperator(
            source, std::make_shared<detail::ScanObserver<T, A, F, true>>(std::move(observer), seed, accumulator));
      });
}

template <typename T>
template <typename F>
Observable<T> Observable<T>::Scan(F accumulator) const {
  return Create<T>([source = *this, accumulator = std::move(accumulator)](ObserverPtr<T> observer) {
    return detail::SubscribeOperator(
        source, std::make_shared<detail::ScanObserver<T, T, F, false>>(std::move(observer), std::nullopt, accumulator));
  });
}

}  // namespace rx
