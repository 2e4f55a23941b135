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
// Failures while the stream is set up:
// - Describe throws, or the described source cannot be subscribed: the error is raised to the
//   first subscriber and kept; every later subscriber receives it at once as OnError, and
//   Describe is not called again.
// - The first subscriber throws on a value the source gives while being connected: the
//   connection is completed first (and kept for Dispose, with that subscription), then the
//   subscriber's exception is raised to the code that subscribed, so the callback boundary
//   above it reports it. The stream stays connected for everyone, that subscriber included.
//
// Contract interfaces that extend rx::IObservable<T> must inherit it virtually, as these
// bases do, so that a stream class is one observable whichever interface it is seen through.

#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/rx/Rx.hpp"

#include <exception>
#include <optional>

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
    if (failure_) {
      observer->OnError(failure_);
      return {};
    }
    if (stream_) return stream_->Subscribe(std::move(observer));
    rx::Observable<T> source;
    try {
      source = Describe();
    } catch (...) {
      failure_ = std::current_exception();
      throw;
    }
    if constexpr (Mode == ShareMode::Publish)
      stream_.emplace(source.Publish());
    else
      stream_.emplace(source.Replay(1));
    // Attach the first observer before connecting, so it sees what the source emits at once.
    rx::Subscription subscription = stream_->Subscribe(std::move(observer));
    std::exception_ptr raised;
    rx::Subscription connection;
    try {
      connection = stream_->Connect();
    } catch (...) {
      raised = std::current_exception();
      connection = stream_->Connection();  // made, unless the source itself failed
    }
    if (connection.IsEmpty()) {
      failure_ = raised;
      subscription.Dispose();
      std::rethrow_exception(raised);
    }
    disposable.Add(connection);
    disposable.Add(subscription);
    if (raised) std::rethrow_exception(raised);  // the first subscriber's own fault, now that all is wired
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
  std::exception_ptr failure_;  // the stream could not be set up
};

}  // namespace detail

template <typename T>
class AbstractHotStream : public detail::SharedStreamBase<T, detail::ShareMode::Publish> {};

template <typename T>
class AbstractReplayLastStream : public detail::SharedStreamBase<T, detail::ShareMode::ReplayLast> {};

// An unshared stream: each subscriber runs its own copy of the pipeline, which is described
// once, at the first subscription. A Describe that throws raises its error to that subscriber
// and hands it to every later one as OnError; it is not called again.
template <typename T>
class AbstractBasicStream : public virtual rx::IObservable<T> {
 public:
  rx::Subscription Subscribe(rx::ObserverPtr<T> observer) override {
    if (failure_) {
      observer->OnError(failure_);
      return {};
    }
    if (!stream_) {
      try {
        stream_.emplace(Describe());
      } catch (...) {
        failure_ = std::current_exception();
        throw;
      }
    }
    return stream_->Subscribe(std::move(observer));
  }

 protected:
  virtual rx::Observable<T> Describe() = 0;

 private:
  std::optional<rx::Observable<T>> stream_;
  std::exception_ptr failure_;  // Describe threw
};

}  // namespace Common::Reactive
