#pragma once
// A recording interstitial gate for the menu requests: it reads each remote key from the
// game's in-code defaults (a test may switch a key with SetKey), answers false without counting
// an attempt when the key is not true, and otherwise counts one attempt and answers `answer`
// (what the spacing and level rules would say). Every question and every counted attempt is
// kept, with its key, in the order asked.
//
//   RecordingInterstitialGate gate;
//   c.BindInstance(gate, di::Interfaces<Velmora::Scripts::Ad::IInterstitialAllowedService>{});
//   ... gate.questions == {"ad_interstitial_endgame_to_splash_enabled"}, gate.attempts == {...}

#include "gameplay/ads/Contracts/IInterstitialAllowedService.hpp"
#include "services/velmora_remote_config/Services/RemoteConfigDefaultValuesService.hpp"

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace testing_support {

class RecordingInterstitialGate final : public Velmora::Scripts::Ad::IInterstitialAllowedService {
 public:
  RecordingInterstitialGate() {
    const Velmora::Scripts::RemoteConfig::RemoteConfigDefaultValuesService defaults;
    for (const auto& [key, value] : defaults.DefaultsValues())
      if (const bool* flag = std::get_if<bool>(&value)) keys_[key] = *flag;
  }

  bool CanShowInterstitial() override {
    attempts.emplace_back();
    return answer;
  }
  bool CanShowInterstitialWithConfigKey(std::string_view key) override {
    questions.emplace_back(key);
    if (!KeyEnabled(key)) return false;
    attempts.emplace_back(key);
    return answer;
  }

  // The remote bool `key` as the gate reads it (false for a key without a bool default).
  bool KeyEnabled(std::string_view key) const {
    const auto found = keys_.find(std::string(key));
    return found != keys_.end() && found->second;
  }
  void SetKey(std::string_view key, bool enabled) { keys_[std::string(key)] = enabled; }
  void Clear() {
    questions.clear();
    attempts.clear();
  }

  bool answer = true;
  std::vector<std::string> questions;  // the key of every CanShowInterstitialWithConfigKey
  std::vector<std::string> attempts;   // the key of every counted attempt ("" without a key)

 private:
  std::map<std::string, bool> keys_;
};

}  // namespace testing_support
