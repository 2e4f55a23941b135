#pragma once
// Helpers for tests of streams written as marbles: an observer that writes what it receives
// into a log, a player that drives subjects from a short script, and a runner for tables of
// such cases.
//
// Log entries: a value as text ("7", "[1,2]", "u" for rx::Unit), "|" for completion and
// "#what" for an error, optionally prefixed by the observer's name ("A:7"). Scripts are
// space-separated steps "<source letter><payload>", the payload being an integer, "|" for
// OnCompleted or "#text" for OnError(std::runtime_error(text)).

#include "platform/rx/Rx.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rxtest {

using Log = std::vector<std::string>;

template <typename T>
std::string ToText(const T& value) {
  if constexpr (std::is_same_v<T, rx::Unit>) {
    return "u";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (requires {
                         value.begin();
                         value.end();
                       }) {
    std::string text = "[";
    bool first = true;
    for (const auto& item : value) {
      if (!first) text += ",";
      first = false;
      text += ToText(item);
    }
    return text + "]";
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

inline std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return std::string("#") + e.what();
  } catch (...) {
    return "#?";
  }
}

template <typename T>
class RecordingObserver final : public rx::IObserver<T> {
 public:
  RecordingObserver(Log& log, std::string name) : log_(log), prefix_(name.empty() ? "" : name + ":") {}
  void OnNext(const T& value) override { log_.push_back(prefix_ + ToText(value)); }
  void OnError(std::exception_ptr error) override { log_.push_back(prefix_ + ErrorText(error)); }
  void OnCompleted() override { log_.push_back(prefix_ + "|"); }

 private:
  Log& log_;
  std::string prefix_;
};

// An observer that appends to `log` (which must outlive the subscription's deliveries).
template <typename T>
rx::ObserverPtr<T> Record(Log& log, std::string name = "") {
  return std::make_shared<RecordingObserver<T>>(log, std::move(name));
}

inline std::string Join(const Log& log) {
  std::string text;
  for (const auto& entry : log) {
    if (!text.empty()) text += " ";
    text += entry;
  }
  return text;
}

// Plays `script` into the subjects named by letter.
inline void Play(std::string_view script, const std::map<char, rx::Subject<int>*>& sources) {
  std::istringstream in{std::string(script)};
  std::string step;
  while (in >> step) {
    auto source = sources.find(step[0]);
    if (source == sources.end() || step.size() < 2) throw std::invalid_argument("bad script step: " + step);
    std::string payload = step.substr(1);
    if (payload == "|")
      source->second->OnCompleted();
    else if (payload[0] == '#')
      source->second->OnError(std::make_exception_ptr(std::runtime_error(payload.substr(1))));
    else
      source->second->OnNext(std::stoi(payload));
  }
}

// A case of a marble table: a script played into the sources, and the log it must give.
struct MarbleCase {
  std::string name;
  std::string script;
  std::string expected;
};

// Subscribes make(a) (make(a, b) for two sources) with a recorder, plays `script` into the
// subjects a and b, and returns the log joined with spaces.
template <typename Make>
std::string Marble(const std::string& script, Make make) {
  rx::Subject<int> a;
  using Result = decltype(make(a.AsObservable()));
  Log log;
  auto subscription = make(a.AsObservable()).Subscribe(Record<typename Result::ValueType>(log));
  Play(script, {{'a', &a}});
  subscription.Dispose();
  return Join(log);
}
template <typename Make>
std::string Marble2(const std::string& script, Make make) {
  rx::Subject<int> a;
  rx::Subject<int> b;
  using Result = decltype(make(a.AsObservable(), b.AsObservable()));
  Log log;
  auto subscription = make(a.AsObservable(), b.AsObservable()).Subscribe(Record<typename Result::ValueType>(log));
  Play(script, {{'a', &a}, {'b', &b}});
  subscription.Dispose();
  return Join(log);
}

namespace detail {

template <typename Case, typename Make>
std::string MarbleOf(const Case& c, Make& make) {
  using Source = const rx::Observable<int>&;
  if constexpr (std::is_invocable_v<Make&, Source>) {
    return Marble(c.script, make);
  } else if constexpr (std::is_invocable_v<Make&, Source, Source>) {
    return Marble2(c.script, make);
  } else {
    static_assert(std::is_invocable_v<Make&, const Case&, Source>,
                  "make takes the source a, the sources a and b, or the case and the source a");
    return Marble(c.script, [&](Source a) { return make(c, a); });
  }
}

}  // namespace detail

// Runs a table of marble cases (each with a name, a script and the log it must give): the
// stream that `make` builds over the source a (or a and b) is played each case's script. For a
// table whose cases also carry an argument of the operator, `make` takes the case first.
template <typename Case, typename Make>
void ExpectMarbles(const std::vector<Case>& cases, Make make) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detail::MarbleOf(c, make), c.expected);
  }
}

inline std::exception_ptr Error(const std::string& text) { return std::make_exception_ptr(std::runtime_error(text)); }

}  // namespace rxtest
