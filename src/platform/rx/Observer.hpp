#pragma once
// Observers receive a stream's values, then at most one terminal event (error or completion).

#include <exception>
#include <memory>
#include <utility>

namespace rx {

template <typename T>
class IObserver {
 public:
  virtual ~IObserver() = default;
  virtual void OnNext(const T& value) = 0;
  virtual void OnError(std::exception_ptr error) = 0;
  virtual void OnCompleted() = 0;
};

template <typename T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

// Default handlers of a lambda subscription: an unhandled error is raised again in the code
// that published it (the engine's callback boundary logs it); completion is ignored.
struct RethrowError {
  void operator()(std::exception_ptr error) const { std::rethrow_exception(std::move(error)); }
};
struct IgnoreCompleted {
  void operator()() const {}
};

// An observer made of three callables. After a terminal event it ignores everything.
template <typename T, typename OnNextF, typename OnErrorF = RethrowError, typename OnCompletedF = IgnoreCompleted>
class LambdaObserver final : public IObserver<T> {
 public:
  LambdaObserver(OnNextF onNext, OnErrorF onError, OnCompletedF onCompleted)
      : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}

  void OnNext(const T& value) override {
    if (!stopped_) onNext_(value);
  }
  void OnError(std::exception_ptr error) override {
    if (stopped_) return;
    stopped_ = true;
    onError_(std::move(error));
  }
  void OnCompleted() override {
    if (stopped_) return;
    stopped_ = true;
    onCompleted_();
  }

 private:
  OnNextF onNext_;
  OnErrorF onError_;
  OnCompletedF onCompleted_;
  bool stopped_ = false;
};

template <typename T, typename OnNextF, typename OnErrorF = RethrowError, typename OnCompletedF = IgnoreCompleted>
ObserverPtr<T> MakeObserver(OnNextF onNext, OnErrorF onError = {}, OnCompletedF onCompleted = {}) {
  return std::make_shared<LambdaObserver<T, OnNextF, OnErrorF, OnCompletedF>>(std::move(onNext), std::move(onError),
                                                                              std::move(onCompleted));
}

}  // namespace rx
