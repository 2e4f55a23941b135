#pragma once
// ReplaySubject<T>: a subject that keeps the last `bufferSize` values (every value when
// unbounded) and hands them to each new observer before the live ones.
//
// A new observer receives the kept values in order (its own copies), then every later value.
// Values published while that replay runs are handed over after it, in order, so none is
// lost or reordered. After a terminal event a late observer receives the kept values, then
// the terminal event. A buffer size of 0 keeps nothing (it behaves like a Subject).

#include "platform/rx/Subject.hpp"

#include <cstdint>
#include <deque>
#include <limits>

namespace rx {

template <typename T>
class ReplaySubject : public Subject<T> {
 public:
  static constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

  explicit ReplaySubject(std::size_t bufferSize = Unbounded) : bufferSize_(bufferSize) {}

  void OnNext(const T& value) override {
    if (this->stopped_) return;
    const T copy = value;  // observers never see a reference into the buffer
    if (bufferSize_ > 0) {
      buffer_.push_back(copy);
      ++published_;
      if (buffer_.size() > bufferSize_) buffer_.pop_front();
    }
    this->observers_.ForEach([&](IObserver<T>& o) { o.OnNext(copy); });
  }

  Subscription Subscribe(ObserverPtr<T> observer) override {
    std::uint64_t delivered = published_ - buffer_.size();
    // Replay until caught up: an observer may publish into this subject while it is replayed to.
    while (delivered < published_) {
      std::uint64_t firstKept = published_ - buffer_.size();
      if (delivered < firstKept) delivered = firstKept;  // those fell out of a bounded buffer
      std::deque<T> pending(buffer_.begin() + static_cast<std::ptrdiff_t>(delivered - firstKept), buffer_.end());
      delivered = published_;
      for (const T& value : pending) observer->OnNext(value);
    }
    return Subject<T>::Subscribe(std::move(observer));
  }

  std::size_t BufferedCount() const { return buffer_.size(); }

 private:
  std::size_t bufferSize_;
  std::deque<T> buffer_;
  std::uint64_t published_ = 0;
};

}  // namespace rx
