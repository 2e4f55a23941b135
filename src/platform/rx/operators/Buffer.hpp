#pragma once
// Buffer: gathers values into lists.
//
// By count: a list of every `count` values; on completion the values gathered so far (if
// any), then completion.
//
//   source:     -1-2-3-4-5-|
//   Buffer(2):  ---[1,2]---[3,4]-[5]|
//
// By boundary: on each value of `boundary` the list gathered since the previous one (empty
// lists too); when the source or the boundary completes, the last list, then completion.
//
//   source:     -1-2---3-----|
//   boundary:   -----b---b-b---
//   Buffer(b):  -----[1,2]-[3]-[]-[]|
//
// The source is subscribed before the boundary. A count of 0 is rejected.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Sink.hpp"

namespace rx {
namespace detail {

template <typename T>
class BufferCountObserver final : public OperatorObserver<T, std::vector<T>> {
 public:
  BufferCountObserver(ObserverPtr<std::vector<T>> downstream, std::size_t count)
      : OperatorObserver<T, std::vector<T>>(std::move(downstream)), count_(count) {}

  void OnNext(const T& value) override {
    if (this->Stopped()) return;
    buffer_.push_back(value);
    if (buffer_.size() < count_) return;
    std::vector<T> full = std::exchange(buffer_, {});
    this->Emit(full);
  }
  void OnCompleted() override {
    if (this->Stopped()) return;
    if (!buffer_.empty()) {
      std::vector<T> rest = std::exchange(buffer_, {});
      this->Emit(rest);
    }
    this->ForwardCompleted();
  }

 private:
  std::size_t count_;
  std::vector<T> buffer_;
};

struct BufferSourceKey {};
struct BufferBoundaryKey {};

template <typename T, typename U>
class BufferBoundarySink final : public Sink<BufferBoundarySink<T, U>, std::vector<T>> {
 public:
  using Sink<BufferBoundarySink<T, U>, std::vector<T>>::Sink;

  void Run(const Observable<T>& source, const Observable<U>& boundary) {
    this->SubscribeChild(0, source, BufferSourceKey{});
    this->SubscribeChild(1, boundary, BufferBoundaryKey{});
  }

  void OnChildNext(BufferSourceKey, const T& value) {
    if (!this->Stopped()) buffer_.push_back(value);
  }
  void OnChildNext(BufferBoundaryKey, const U&) {
    if (this->Stopped()) return;
    std::vector<T> list = std::exchange(buffer_, {});
    this->Emit(list);
  }
  template <typename Key>
  void OnChildError(Key, std::exception_ptr error) {
    this->ForwardError(std::move(error));
  }
  template <typename Key>
  void OnChildCompleted(Key) {
    if (this->Stopped()) return;
    std::vector<T> list = std::exchange(buffer_, {});
    this->Emit(list);
    this->ForwardCompleted();
  }

 private:
  std::vector<T> buffer_;
};

}  // namespace detail

template <typename T>
Observable<std::vector<T>> Observable<T>::Buffer(std::size_t count) const {
  if (count == 0) throw std::invalid_argument("Buffer needs a count of at least 1");
  return Create<std::vector<T>>([source = *this, count](ObserverPtr<std::vector<T>> observer) {
    return detail::SubscribeOperator(source,
                                     std::make_shared<detail::BufferCountObserver<T>>(std::move(observer), count));
  });
}

template <typename T>
template <typename O>
requires detail::ObservableLike<O> Observable<std::vector<T>> Observable<T>::Buffer(O&& boundary)
const {
  using U = detail::ObservableValueOf<O>;
  return Create<std::vector<T>>(
      [source = *this, boundary = detail::ToObservable(boundary)](ObserverPtr<std::vector<T>> observer) {
        auto sink = std::make_shared<detail::BufferBoundarySink<T, U>>(std::move(observer));
        sink->Run(source, boundary);
        return detail::WeakHandle(sink);
      });
}

}  // namespace rx
