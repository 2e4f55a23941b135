#pragma once
// IAttribution: the attribution service — configure, start, the device id, events by token with
// callback parameters, session callback parameters, pause and resume.
//
// The app token, the app secret and every event token are secrets: no implementation writes
// them to a log line, an exception text or a record. An event carries the name of the
// configuration key its token came from, and that name is what gets recorded.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

enum class AttributionEnvironment : int32_t { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel : int32_t {
  Verbose = 1,
  Debug = 2,
  Info = 3,
  Warn = 4,
  Error = 5,
  Assert = 6,
  Suppress = 7
};

struct AttributionSecret {
  int64_t id = 0;
  std::array<int64_t, 4> parts{};
};

struct AttributionConfig {
  std::string appToken;  // secret
  AttributionEnvironment environment = AttributionEnvironment::Production;
  bool allowSuppressLogLevel = false;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  bool sendInBackground = false;
  bool eventBuffering = false;
  bool launchDeferredDeepLink = false;
  std::optional<AttributionSecret> appSecret;  // secret; absent when it could not be read
};

using CallbackParameters = std::vector<std::pair<std::string, std::string>>;

struct AttributionEvent {
  std::string token;    // secret
  std::string keyName;  // the configuration key the token was read from, e.g. "game_started_10"
  CallbackParameters callbackParameters;
};

class IAttribution {
 public:
  virtual ~IAttribution() = default;

  // Starts the service once; a second call is ignored. `onStarted` (optional) runs on the main
  // thread on a later frame, within a bounded real time, even when the configuration lacks its
  // token or secret (the service then runs without them).
  virtual void Start(const AttributionConfig& config, std::function<void()> onStarted = {}) = 0;
  virtual bool Started() const = 0;
  // The device id: absent (or empty) until the service knows it, some frames after the start.
  virtual std::optional<std::string> AdId() const = 0;
  // The advertising id of the device; empty when there is none.
  virtual std::string AdvertisingId() const = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void AddSessionCallbackParameter(std::string_view name, std::string_view value) = 0;
  virtual void RemoveSessionCallbackParameter(std::string_view name) = 0;
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
};

}  // namespace sdk
