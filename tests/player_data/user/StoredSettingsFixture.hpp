#pragma once
// What the tests of the player's stores share: a settings file in a scratch folder that can be
// reopened like a restart, whose store records every write and save (both from tests/support),
// a clock set by the test, and a stand-in end-of-game trigger.

#include "core/utils/LocalClock.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"
#include "support/RecordingSettingsStore.hpp"
#include "support/SettingsFile.hpp"

namespace stores_test {

// The stores' tests name these two without their namespace.
using testing_support::RecordingSettingsStore;
using testing_support::SettingsFile;

struct FixedClock final : Common::Date::ILocalClock {
  Common::Date::LocalDateTime now{};
  Common::Date::LocalDateTime LocalNow() const override { return now; }
};

struct EndGameTriggerStandIn final : Transitions::IEndGameTriggerStream {
  rx::Subject<rx::Unit> subject;
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override {
    return subject.Subscribe(std::move(observer));
  }
  void EndGame() { subject.OnNext(rx::Unit{}); }
};

}  // namespace stores_test
