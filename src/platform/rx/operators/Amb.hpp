#pragma once
// Amb: subscribes every source in order; the first one to deliver anything (a value, an
// error or completion) wins, every other one is released, and only the winner is followed.
//
//   a:       ---1---3-|
//   b:       -----2-----4-|
//   Amb(a,b): ---1---3-|
//
// A source that delivers inside its own Subscribe call wins before the later ones are
// subscribed at all. Amb of no sources never delivers anything.

#include "platform/rx/Observable.hpp"
#include "platform/rx/Sink.hpp"

namespace rx {
namespace detail {

template <typename T>
class AmbSink final : public Sink<AmbSink<T>, T> {
 public:
  using Sink<AmbSink<T>, T>::Sink;

  void Run(const std::vector<Observable<T>>& sources) {
    count_ = sources.size();
    for (std::size_t i = 0; i < sources.size() && !this->Stopped() && !winner_; ++i)
      this->SubscribeChild(i, sources[i], static_cast<std::uint64_t>(i));
  }

  void OnChildNext(std::uint64_t key, const T& value) {
    if (Follows(key)) this->Emit(value);
  }
  void OnChildError(std::uint64_t key, std::exception_ptr error) {
    if (Follows(key)) this->ForwardError(std::move(error));
  }
  void OnChildCompleted(std::uint64_t key) {
    if (Follows(key)) this->ForwardCompleted();
  }

 private:
  // True when `key` is (or has just become) the winner.
  bool Follows(std::uint64_t key) {
    if (this->Stopped()) return false;
    if (!winner_) {
      winner_ = key;
      for (std::uint64_t i = 0; i < count_; ++i)
        if (i != key) this->ReleaseChild(i);
    }
    return *winner_ == key;
  }

  std::size_t count_ = 0;
  std::optional<std::uint64_t> winner_;
};

}  // namespace detail

template <typename T>
Observable<T> Amb(std::vector<Observable<T>> sources) {
  return Create<T>([sources = std::move(sources)](ObserverPtr<T> observer) {
    auto sink = std::make_shared<detail::AmbSink<T>>(std::move(observer));
    sink->Run(sources);
    return detail::WeakHandle(sink);
  });
}

template <typename T, typename... More>
Observable<T> Amb(Observable<T> first, More... more) {
  return Amb(std::vector<Observable<T>>{std::move(first), Observable<T>(std::move(more))...});
}

}  // namespace rx
