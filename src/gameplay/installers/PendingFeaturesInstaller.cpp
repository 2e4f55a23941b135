#include "gameplay/installers/PendingFeaturesInstaller.hpp"

#include "player_data/user/Signals/PreferenceToggleSignals.hpp"
#include "services/analytics/Signals/FirebaseSignals.hpp"
#include "services/attribution/Signals/AdjustSignals.hpp"

namespace Velmora::Scripts::Game::Installers {

namespace {

template <typename T>
void BindSilent(di::DiContainer& container) {
  container.BindSingle<SilentStream<rx::IObservable<T>, T>>(di::Interfaces<rx::IObservable<T>>{});
}

}  // namespace

void PendingFeaturesInstaller::InstallBindings(di::DiContainer& container) {
  BindStartUpServices(container);
  BindGame(container);
}

void PendingFeaturesInstaller::BindStartUpServices(di::DiContainer& container) {
  using namespace PluginsAdditions;
  container
      .BindSingle<AnswerAtOnce<AdjustAdditions::WantToInitializeAdjustInfo, AdjustAdditions::AdjustInitializedInfo>>(
          di::Interfaces<rx::IObservable<AdjustAdditions::AdjustInitializedInfo>>{});
  container.BindSingle<
      AnswerAtOnce<FirebaseAdditions::WantToInitializeFirebaseInfo, FirebaseAdditions::FirebaseInitializedInfo>>(
      di::Interfaces<rx::IObservable<FirebaseAdditions::FirebaseInitializedInfo>>{});
}

void PendingFeaturesInstaller::BindGame(di::DiContainer& container) {
  BindSilent<User::WantToToggleMusic>(container);
  BindSilent<User::WantToToggleSoundEffects>(container);
  BindSilent<User::WantToToggleVibrations>(container);
}

}  // namespace Velmora::Scripts::Game::Installers
