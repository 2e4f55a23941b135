#pragma once
// A stream's whole story as one subscriber saw it: every value, the text of every error, and
// how many completions.
//
// Made with a source, it listens from then on until it goes away, and an error, once recorded,
// is raised again in the code that published it, as for any subscriber without an error
// handler: a test that expects only values still fails on an error. Made empty, it listens from
// each Attach on and only records errors, for tests of what errors a stream gives; the caller
// disposes the subscription Attach returns (or drops it, to check that dropping a handle does
// not unsubscribe).

#include "platform/rx/Rx.hpp"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

template <typename T>
class StreamRecorder {
 public:
  StreamRecorder() = default;
  // `source` is an rx::Observable<T> or any object that is an rx::IObservable<T>.
  template <typename Source>
  explicit StreamRecorder(Source&& source)
      : subscription_(Listen(rx::Observable<T>(std::forward<Source>(source)), /*raiseErrors=*/true)) {}
  ~StreamRecorder() { subscription_.Dispose(); }
  StreamRecorder(const StreamRecorder&) = delete;
  StreamRecorder& operator=(const StreamRecorder&) = delete;

  rx::Subscription Attach(const rx::Observable<T>& source) { return Listen(source, /*raiseErrors=*/false); }

  // Whether a value or an error has come.
  bool Answered() const { return !values.empty() || !errors.empty(); }

  std::vector<T> values;
  std::vector<std::string> errors;
  int completions = 0;

 private:
  rx::Subscription Listen(const rx::Observable<T>& source, bool raiseErrors) {
    return source.Subscribe([this](const T& value) { values.push_back(value); },
                            [this, raiseErrors](std::exception_ptr error) {
                              errors.push_back(TextOf(error));
                              if (raiseErrors) std::rethrow_exception(error);
                            },
                            [this] { ++completions; });
  }
  static std::string TextOf(const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "an exception that is not a std::exception";
    }
  }

  rx::Subscription subscription_;
};

}  // namespace testing_support
