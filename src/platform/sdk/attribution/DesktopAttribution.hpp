#pragma once
// DesktopAttribution: the attribution service of a desktop run. Every call is kept in memory and
// appended as a JSON line to "attribution.jsonl" in the data folder.
//
// - Start answers on a later frame, after `startDelaySeconds` of real time (clamped to
//   0..kMaxStartDelaySeconds, so start-up never waits for good), and the device id becomes
//   known with that answer. The device id is made once per data folder and read back from the
//   record file by later runs, as a real installation keeps its id.
// - Secrets never leave the object: a start record says of the token and the secret only
//   whether they were given ("<redacted>") or not ("<missing>"); an event record holds the key
//   name and "<redacted>" for the token. A start without a token or secret is logged by key
//   name at warning level and goes on.
// - Calls made before Start are recorded all the same (a real service queues them).

#include "platform/engine/LifeToken.hpp"
#include "platform/sdk/attribution/IAttribution.hpp"
#include "platform/sdk/device/JsonLinesFile.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace sdk {

struct DesktopAttributionOptions {
  double startDelaySeconds = 0.2;
  // Makes a new device id; the default draws 32 random hexadecimal digits.
  std::function<std::string()> makeDeviceId;
};

class DesktopAttribution final : public IAttribution {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";
  static constexpr double kMaxStartDelaySeconds = 10.0;
  static constexpr const char* kRedacted = "<redacted>";
  static constexpr const char* kMissing = "<missing>";

  DesktopAttribution(engine::Runtime& runtime, const std::filesystem::path& dataFolder,
                     DesktopAttributionOptions options = {});
  ~DesktopAttribution() override;

  void Start(const AttributionConfig& config, std::function<void()> onStarted = {}) override;
  bool Started() const override { return started_; }
  std::optional<std::string> AdId() const override { return adId_; }
  std::string AdvertisingId() const override { return {}; }
  void TrackEvent(const AttributionEvent& event) override;
  void AddSessionCallbackParameter(std::string_view name, std::string_view value) override;
  void RemoveSessionCallbackParameter(std::string_view name) override;
  void OnPause() override;
  void OnResume() override;

  // The records of this run, in order (the same objects as the file's lines).
  const std::vector<nlohmann::ordered_json>& Records() const { return records_; }
  const CallbackParameters& SessionParameters() const { return sessionParameters_; }

 private:
  void Record(nlohmann::ordered_json line);

  engine::Runtime& runtime_;
  JsonLinesFile file_;
  DesktopAttributionOptions options_;
  std::string storedDeviceId_;  // from an earlier run's record, or empty
  bool started_ = false;
  std::optional<std::string> adId_;
  CallbackParameters sessionParameters_;
  std::vector<nlohmann::ordered_json> records_;
  engine::LifeToken life_;
};

}  // namespace sdk
