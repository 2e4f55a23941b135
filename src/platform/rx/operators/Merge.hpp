#pragma once
// Merge: the values of every source as they come; completes when all sources completed, and
// ends at the first error.
//
//   a:          -1---3---|
//   b:          ---2---4---|
//   a.Merge(b): -1-2-3-4---|
//
// Sources are subscribed in order; Merge of no sources completes at once.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Sink.hpp"

namespace rx {
namespace detail {

template <typename T>
class MergeSink final : public Sink<MergeSink<T>, T> {
 public:
  using Sink<MergeSink<T>, T>::Sink;

  void Run(const std::vector<Observable<T>>& sources) {
    active_ = sources.size();
    if (active_ == 0) {
      this->ForwardCompleted();
      return;
    }
    for (std::size_t i = 0; i < sources.size(); ++i) this->SubscribeChild(i, sources[i], static_cast<std::uint64_t>(i));
  }

  void OnChildNext(std::uint64_t, const T& value) { this->Emit(value); }
  void OnChildError(std::uint64_t, std::exception_ptr error) { this->ForwardError(std::move(error)); }
  void OnChildCompleted(std::uint64_t key) {
    if (this->Stopped()) return;
    this->ReleaseChild(key);
    if (--active_ == 0) this->ForwardCompleted();
  }

 private:
  std::size_t active_ = 0;
};

}  // namespace detail

template <typename T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
  return Create<T>([sources = std::move(sources)](ObserverPtr<T> observer) {
    auto sink = std::make_shared<detail::MergeSink<T>>(std::move(observer));
    sink->Run(sources);
    return detail::WeakHandle(sink);
  });
}

template <typename T>
Observable<T> Observable<T>::Merge(Observable<T> other) const {
  return rx::Merge(std::vector<Observable<T>>{*this, std::move(other)});
}

}  // namespace rx
