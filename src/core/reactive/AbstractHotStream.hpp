#pragma once
// Bases of the shared streams that features bind in the container.
//
// A stream class supplies only Describe(), its source pipeline; the base builds it once, at
// the first subscription (whoever makes it: the stream's own Initialize or any consumer that
// is initialised earlier), and shares it through one connection:
// - the hot base multicasts through a subject, so a subscriber sees only later values (the
//   first subscriber also sees what the source emits while being connected);
// - the replay-last base keeps the last value and hands it to each new subscriber at once.
// A completion or error stops the stream for good; Describe never runs again. Initialize
// subscribes once so the stream is live from the start and so a pipeline error is raised
// again in the code that emitted it. Dispose ends the connection; other subscribers'
// subscriptions stay, they simply receive nothing more.
//
// Contract interfaces that extend rx::IObservable<T> must inherit it virtually, as these
// bases do, so that a stream class is one observable whichever interface it is seen through.

#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/rx/Rx.hpp"

namespace Common::Reactive {

namespace detail {

enum class ShareMode { Publish, ReplayLast };

template <typename T, ShareMode Mode>
class SharedStreamBase : public virtual rx::IObservable<T>, public di::IInitializable, public di::IDisposable {
 public:
  SharedStreamBase() = default;
  SharedStreamBase(const SharedStreamBase&) = delete;
  SharedStreamBase& operator=(const SharedStreamBase&) = delete;

  rx::Subscription Subscribe(rx::ObserverPtr<T> observer) override {
    if (stream_) return stream_->Subscribe(std::move(observer));
    rx::Observable<T> source = Describe();
    if constexpr (Mode == ShareMode::Publish)
      stream_.emplace(source.Publish());
    else
      stream_.emplace(source.Replay(1));
    // Attach the first observer before connecting, so it sees what the source emits at once.
    rx::Subscription subscription = stream_->Subscribe(std::move(observer));
    rx::Subscription connection = stream_->Connect();
    disposable.Add(connection);
    disposable.Add(subscription);
    return subscription;
  }

  void Initialize() override {
    // Values and completion are ignored; an error is raised again (the default error handler).
    disposable.Add(rx::Observable<T>(static_cast<rx::IObservable<T>&>(*this)).Subscribe([](const T&) {}));
  }

  void Dispose() override { disposable.Dispose(); }

  // This stream as an observable handle.
  rx::Observable<T> AsObservable() { return rx::Observable<T>(static_cast<rx::IObservable<T>&>(*this)); }

 protected:
  virtual rx::Observable<T> Describe() = 0;

  rx::CompositeDisposable disposable;

 private:
  std::optional<rx::ConnectableObservable<T>> stream_;
};

}  // namespace detail

template <typename T>
class AbstractHotStream : public detail::SharedStreamBase<T, detail::ShareMode::Publish> {};

template <typename T>
class AbstractReplayLastStream : public detail::SharedStreamBase<T, detail::ShareMode::ReplayLast> {};

// An unshared stream: each subscriber runs its own copy of the pipeline, which is described
// once, at the first subscription.
template <typename T>
class AbstractBasicStream : public virtual rx::IObservable<T> {
 public:
  rx::Subscription Subscribe(rx::ObserverPtr<T> observer) override {
    if (!stream_) stream_.emplace(Describe());
    return stream_->Subscribe(std::move(observer));
  }

 protected:
  virtual rx::Observable<T> Describe() = 0;

 private:
  std::optional<rx::Observable<T>> stream_;
};

}  // namespace Common::Reactive
