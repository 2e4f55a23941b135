/*
 * Binds one single instance for Adjust and one for Firebase, each pairing a request type with the
 * initialised info that is observed in reply.
 */
#include "gameplay/installers/PendingFeaturesInstaller.hpp"

#include "services/analytics/Signals/FirebaseSignals.hpp"
#include "services/attribution/Signals/AdjustSignals.hpp"

namespace Velmora::Scripts::Game::Installers {

void PendingFeaturesInstaller::InstallBindings(di::DiContainer& container) { BindStartUpServices(container); }

void PendingFeaturesInstaller::BindStartUpServices(di::DiContainer& container) {
  using namespace PluginsAdditions;
  // The observable is the only contract listed, so consumers depend on AdjustInitializedInfo and
  // not on AnswerAtOnce; another class can take over by binding the same contract.
  container
      .BindSingle<AnswerAtOnce<AdjustAdditions::WantToInitializeAdjustInfo, AdjustAdditions::AdjustInitializedInfo>>(
          di::Interfaces<rx::IObservable<AdjustAdditions::AdjustInitializedInfo>>{});
  container.BindSingle<
      AnswerAtOnce<FirebaseAdditions::WantToInitializeFirebaseInfo, FirebaseAdditions::FirebaseInitializedInfo>>(
      di::Interfaces<rx::IObservable<FirebaseAdditions::FirebaseInitializedInfo>>{});
}

}  // namespace Velmora::Scripts::Game::Installers
