/*
 * Plays the attribution service by writing each call as one JSON object through Record, which
 * feeds both the file and the in-memory list. The constructor first reads earlier runs' lines for
 * a device id; Start records its configuration at once and finishes later through AnswerLater,
 * where the id is published. Session parameters are a separate running state, copied into each
 * event at the moment it is tracked.
 */
#include "platform/sdk/attribution/DesktopAttribution.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/log/Log.hpp"
#include "platform/sdk/device/AnswerLater.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace sdk {
namespace {

std::string RandomDeviceId() {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(source)];
  return id;
}

const char* EnvironmentName(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

// A repeated name keeps its first position but takes the last value: (a,1), (b,2), (a,3) gives
// {"a":"3","b":"2"}.
nlohmann::ordered_json ParametersJson(const CallbackParameters& parameters) {
  auto object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : parameters) object[name] = value;
  return object;
}

}  // namespace

DesktopAttribution::DesktopAttribution(engine::Runtime& runtime, const std::filesystem::path& dataFolder,
                                       DesktopAttributionOptions options)
    : runtime_(runtime), file_(dataFolder / kFileName), options_(std::move(options)) {
  if (!options_.makeDeviceId) options_.makeDeviceId = RandomDeviceId;
  // The file may hold many runs, and the loop does not stop at the first match, so the last
  // non-empty id wins. Lines without one, such as events, are passed over.
  for (const auto& line : JsonLinesFile::ReadAll(file_.Path())) {
    const auto found = line.find("adid");
    // The type is tested first because get<std::string>() throws on a value of another type.
    if (found != line.end() && found->is_string() && !found->get<std::string>().empty()) {
      storedDeviceId_ = found->get<std::string>();
    }
  }
}

DesktopAttribution::~DesktopAttribution() = default;

void DesktopAttribution::Start(const AttributionConfig& config, std::function<void()> onStarted) {
  if (started_) {
    logging::Warning("Attribution: already started; the second start is ignored");
    return;
  }
  // Set before the answer arrives, so a second Start is ignored even while the first is pending.
  // In that interval Started() is true and AdId() is still absent.
  started_ = true;
  const bool hasToken = !config.appToken.empty();
  const bool hasSecret = config.appSecret.has_value();
  if (!hasToken) logging::Warning("Attribution: starting without an app token (Adjust_App_Token)");
  if (!hasSecret) logging::Warning("Attribution: starting without an app secret (Adjust_App_Secret_*)");

  nlohmann::ordered_json line;
  line["kind"] = "start";
  line["environment"] = EnvironmentName(config.environment);
  line["appToken"] = hasToken ? kRedacted : kMissing;
  line["appSecret"] = hasSecret ? kRedacted : kMissing;
  line["logLevel"] = static_cast<int32_t>(config.logLevel);
  line["allowSuppressLogLevel"] = config.allowSuppressLogLevel;
  line["sendInBackground"] = config.sendInBackground;
  line["eventBuffering"] = config.eventBuffering;
  line["launchDeferredDeepLink"] = config.launchDeferredDeepLink;
  Record(std::move(line));

  // AnswerLater treats a non-finite delay as none and would answer on the next frame. Replacing it
  // here makes an infinite delay wait the full 10 seconds instead.
  const double delay = std::isfinite(options_.startDelaySeconds) ? options_.startDelaySeconds : kMaxStartDelaySeconds;
  // The lambda captures this, so the life_ watch is what ties it to the object's lifetime. life_
  // is declared last and is therefore destroyed first, before the members the lambda uses.
  AnswerLater(runtime_, life_.Watch(), delay, kMaxStartDelaySeconds, [this, onStarted = std::move(onStarted)] {
    // An id found by the constructor is reused; only an empty one calls makeDeviceId. The
    // "started" record below is what a later run reads the id back from.
    if (storedDeviceId_.empty()) storedDeviceId_ = options_.makeDeviceId();
    adId_ = storedDeviceId_;
    nlohmann::ordered_json answer;
    answer["kind"] = "started";
    answer["adid"] = *adId_;
    Record(std::move(answer));
    // Runs last, so the callback already sees AdId() filled and the answer recorded.
    if (onStarted) onStarted();
  });
}

void DesktopAttribution::TrackEvent(const AttributionEvent& event) {
  if (event.token.empty()) {
    logging::Warning("Attribution: event {} has no token; not sent", event.keyName);
    return;
  }
  nlohmann::ordered_json line;
  line["kind"] = "event";
  line["key"] = event.keyName;
  line["token"] = kRedacted;
  line["callbackParameters"] = ParametersJson(event.callbackParameters);
  // Kept apart from the event's own parameters, so a name present in both shows both values.
  line["sessionParameters"] = ParametersJson(sessionParameters_);
  Record(std::move(line));
}

void DesktopAttribution::AddSessionCallbackParameter(std::string_view name, std::string_view value) {
  // Replacing in place keeps one entry per name and its original position, which the recorded
  // order follows.
  auto found = std::find_if(sessionParameters_.begin(), sessionParameters_.end(),
                            [&](const auto& parameter) { return parameter.first == name; });
  if (found != sessionParameters_.end()) {
    found->second = std::string(value);
  } else {
    sessionParameters_.emplace_back(std::string(name), std::string(value));
  }
  nlohmann::ordered_json line;
  line["kind"] = "add_session_parameter";
  line["name"] = name;
  line["value"] = value;
  Record(std::move(line));
}

void DesktopAttribution::RemoveSessionCallbackParameter(std::string_view name) {
  // An unknown name erases nothing, yet the call is still recorded.
  std::erase_if(sessionParameters_, [&](const auto& parameter) { return parameter.first == name; });
  nlohmann::ordered_json line;
  line["kind"] = "remove_session_parameter";
  line["name"] = name;
  Record(std::move(line));
}

void DesktopAttribution::OnPause() { Record({{"kind", "pause"}}); }

void DesktopAttribution::OnResume() { Record({{"kind", "resume"}}); }

// The append comes before the move; in the other order the file would receive a moved-from value.
void DesktopAttribution::Record(nlohmann::ordered_json line) {
  file_.Append(line);
  records_.push_back(std::move(line));
}

}  // namespace sdk
