#pragma once
// What the built features need of the features this build does not have yet, in the form those
// features take while they are absent:
// - nothing requests a menu, so the game stays on the loading menu once it has shown;
// - no level is chosen from a list;
// - no interstitial is ever ready, so the menu flow never waits for one;
// - the consent, attribution, analytics and ad start-up steps never answer, so start-up stops
//   at the consent step (the texts are loaded and shown);
// - no game is played: the end of a game is never signalled, and nothing toggles a preference,
//   a game mode or the experience, or answers the rate request.
// Each binding leaves this installer when the feature that provides it arrives.
//
// BindSecondChance is not part of InstallBindings: it stands in for the second-chance popup's
// requests and the rewarded videos until they exist, for a scene that has the board and the
// popup layer's animated root ("Popup/AnimationRoot").

#include "platform/di/DiContainer.hpp"
#include "platform/di/Installer.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"

namespace Velmora::Scripts::Game::Installers {

// A source under `Contract` that never delivers anything.
template <typename Contract, typename T>
class SilentStream final : public Contract {
 public:
  using Contracts = di::Interfaces<Contract>;
  rx::Subscription Subscribe(rx::ObserverPtr<T> observer) override {
    return rx::Never<T>().Subscribe(std::move(observer));
  }
};

class PendingFeaturesInstaller final : public di::Installer {
 public:
  // All five groups below, in this order.
  void InstallBindings(di::DiContainer& container) override;

  // The game's menu requests and its quit confirmation.
  static void BindMenuRequests(di::DiContainer& container);
  // The level chosen directly, from a list of levels.
  static void BindLevelChoice(di::DiContainer& container);
  // The interstitial side of the ads.
  static void BindInterstitials(di::DiContainer& container);
  // The answers of the start-up services still to come (consent, attribution, analytics, ads).
  static void BindStartUpServices(di::DiContainer& container);
  // The game itself, the preference buttons, the rate popup, the mode buttons and the score.
  static void BindGame(di::DiContainer& container);
  // The popup machine of the game's popups with request streams that turn down every second
  // chance (SecondChanceDecliner), and rewarded results that never come.
  static void BindSecondChance(di::DiContainer& container);
};

}  // namespace Velmora::Scripts::Game::Installers
