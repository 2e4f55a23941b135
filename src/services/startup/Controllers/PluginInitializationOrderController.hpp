/*
 * Declares both halves of a start-up dialogue: seven request streams that the controller publishes
 * and seven answer streams that it listens to, one answer for each request. Inject supplies the
 * answer streams, InitializeController sets the chain going, and control then passes from one
 * answer to the next request through OnFirst. Each request type has its own replay subject and its
 * own Subscribe overload, so a service receives just the type it asks for. One stopwatch is shared
 * by the steps, which works because they run one after another.
 */
#pragma once
// Brings the outside services up one after another once the loading menu is on screen: the
// texts, the consent, attribution, analytics, remote configuration, sign-in and the ads. Each
// request is published (and replayed to late subscribers) only from the handler of the previous
// answer; after the last answer, loading completed is published once. A service that never
// answers leaves start-up at its step.

#include "contracts/social/Signals/SocialSignals.hpp"
#include "core/injection/AbstractController.hpp"
#include "core/localization/Signals/LocalizationSignals.hpp"
#include "core/utils/Stopwatch.hpp"
#include "platform/di/Injector.hpp"
#include "platform/di/Interfaces.hpp"
#include "platform/rx/Rx.hpp"
#include "screen_flow/consent/Signals/GdprSignals.hpp"
#include "screen_flow/loading/Streams/ILoadingCompletedStream.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "services/ads/Signals/AdinCubeSignals.hpp"
#include "services/analytics/Signals/FirebaseSignals.hpp"
#include "services/attribution/Signals/AdjustSignals.hpp"
#include "services/remote_config/Signals/FirebaseRemoteConfigSignals.hpp"

#include <cstdint>
#include <string_view>

namespace Velmora::Scripts::PluginInitializationOrder {

// A further step has to be added in several places that must agree: a base here, its aliases, an
// entry in Contracts, a Subscribe overload, a subject and an answer stream. The base list does not
// name IObservable<rx::Unit>, although Contracts does; the Unit overload overrides a function that
// comes in through another base.
class PluginInitializationOrderController
    : public Common::Injection::AbstractController,
      public virtual rx::IObservable<PluginsAdditions::AdinCubeAdditions::WantToInitializeAdinCubeInfo>,
      public virtual rx::IObservable<PluginsAdditions::AdjustAdditions::WantToInitializeAdjustInfo>,
      public virtual rx::IObservable<PluginsAdditions::FirebaseAdditions::WantToInitializeFirebaseInfo>,
      public virtual rx::IObservable<
          PluginsAdditions::FirebaseAdditions::RemoteConfig::WantToInitializeFirebaseRemoteConfigInfo>,
      public virtual rx::IObservable<PluginsAdditions::LocalizationAdditions::WantToInitializeLocalizationInfo>,
      public virtual rx::IObservable<::Social::WantToInitializeSocialInfo>,
      public virtual rx::IObservable<::Gdpr::WantToInitializeGdprInfo>,
      public Loading::ILoadingCompletedStream {
 public:
  using WantToInitializeAdinCubeInfo = PluginsAdditions::AdinCubeAdditions::WantToInitializeAdinCubeInfo;
  using WantToInitializeAdjustInfo = PluginsAdditions::AdjustAdditions::WantToInitializeAdjustInfo;
  using WantToInitializeFirebaseInfo = PluginsAdditions::FirebaseAdditions::WantToInitializeFirebaseInfo;
  using WantToInitializeFirebaseRemoteConfigInfo =
      PluginsAdditions::FirebaseAdditions::RemoteConfig::WantToInitializeFirebaseRemoteConfigInfo;
  using WantToInitializeLocalizationInfo = PluginsAdditions::LocalizationAdditions::WantToInitializeLocalizationInfo;
  using WantToInitializeSocialInfo = ::Social::WantToInitializeSocialInfo;
  using WantToInitializeGdprInfo = ::Gdpr::WantToInitializeGdprInfo;

  using LocalizationInitializedInfo = PluginsAdditions::LocalizationAdditions::LocalizationInitializedInfo;
  using GdprInitializedInfo = ::Gdpr::GdprInitializedInfo;
  using AdjustInitializedInfo = PluginsAdditions::AdjustAdditions::AdjustInitializedInfo;
  using FirebaseInitializedInfo = PluginsAdditions::FirebaseAdditions::FirebaseInitializedInfo;
  using FirebaseRemoteConfigInitializedInfo =
      PluginsAdditions::FirebaseAdditions::RemoteConfig::FirebaseRemoteConfigInitializedInfo;
  using SocialInitializedInfo = ::Social::SocialInitializedInfo;
  using AdinCubeInitializedInfo = PluginsAdditions::AdinCubeAdditions::AdinCubeInitializedInfo;

  using Contracts = di::Interfaces<
      rx::IObservable<WantToInitializeAdinCubeInfo>, rx::IObservable<WantToInitializeAdjustInfo>,
      rx::IObservable<WantToInitializeFirebaseInfo>, rx::IObservable<WantToInitializeFirebaseRemoteConfigInfo>,
      rx::IObservable<WantToInitializeLocalizationInfo>, rx::IObservable<WantToInitializeSocialInfo>,
      rx::IObservable<WantToInitializeGdprInfo>, Loading::ILoadingCompletedStream, rx::IObservable<rx::Unit>>;

  // The stream pointers are null until this has run, so it has to come before
  // InitializeController.
  void Inject(di::Injector& in);

  // The overloads differ in the observer's type alone. Declaring them together in this class also
  // keeps calls clear: the name Subscribe found in several bases would otherwise be ambiguous.
  rx::Subscription Subscribe(rx::ObserverPtr<WantToInitializeAdinCubeInfo> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToInitializeAdjustInfo> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToInitializeFirebaseInfo> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToInitializeFirebaseRemoteConfigInfo> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToInitializeLocalizationInfo> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToInitializeSocialInfo> observer) override;
  rx::Subscription Subscribe(rx::ObserverPtr<WantToInitializeGdprInfo> observer) override;
  // Serves the end of loading. A Unit carries no data, so its arrival is the whole message.
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override;

  // The dotted full name of an answer type, as the timing log prints it.
  template <typename TAnswer>
  static std::string_view FullName();

 protected:
  void InitializeController() override;

 private:
  // Stops the stopwatch, logs the step's time in debug builds, and leaves the stopwatch at zero.
  template <typename TAnswer>
  void PrintPluginInitializationTiming();

  // Subscribes `then` to the first value of the answer stream, if it gives one.
  template <typename TAnswer, typename F>
  void OnFirst(rx::IObservable<TAnswer>* answers, F then);

  ::Transitions::ICurrentMenuStateStream* currentMenuStateStream = nullptr;
  // The answer streams stand in the order of the steps, and the subjects below follow the same
  // order. Raw pointers own nothing, so the streams must outlive their use here.
  rx::IObservable<LocalizationInitializedInfo>* localizationInitializedStream = nullptr;
  rx::IObservable<GdprInitializedInfo>* gdprInitializedStream = nullptr;
  rx::IObservable<AdjustInitializedInfo>* adjustInitializedStream = nullptr;
  // Firebase takes two steps: this answer comes first, and the remote configuration has its own
  // request and answer after it.
  rx::IObservable<FirebaseInitializedInfo>* firebaseInitializedStream = nullptr;
  rx::IObservable<FirebaseRemoteConfigInitializedInfo>* firebaseRemoteConfigInitializedStream = nullptr;
  // This answer also arrives when the sign-in failed, with the result inside it, so a false result
  // does not hold up the ads step.
  rx::IObservable<SocialInitializedInfo>* socialInitializedStream = nullptr;
  rx::IObservable<AdinCubeInitializedInfo>* adinCubeInitializedStream = nullptr;

  // A replay subject keeps what was published. With a plain subject, a service that subscribed too
  // late would miss its request, would not answer, and the chain would stop there.
  rx::ReplaySubject<WantToInitializeLocalizationInfo> wantToInitializeLocalizationSubject;
  // Consent stands ahead of attribution, analytics and ads; moving it later would start those
  // services before the player's answer is in.
  rx::ReplaySubject<WantToInitializeGdprInfo> wantToInitializeGdprSubject;
  rx::ReplaySubject<WantToInitializeAdjustInfo> wantToInitializeAdjustSubject;
  rx::ReplaySubject<WantToInitializeFirebaseInfo> wantToInitializeFirebaseSubject;
  rx::ReplaySubject<WantToInitializeFirebaseRemoteConfigInfo> wantToInitializeFirebaseRemoteConfigSubject;
  // SocialLoginController makes one sign-in attempt for each value it receives here, so publishing
  // twice would sign in twice.
  rx::ReplaySubject<WantToInitializeSocialInfo> wantToInitializeSocialSubject;
  rx::ReplaySubject<WantToInitializeAdinCubeInfo> wantToInitializeAdinCubeSubject;
  // Replayed as well, so a screen that subscribes after loading has ended still learns of it.
  rx::ReplaySubject<rx::Unit> loadingCompletedSubject;
  // Reset after each step, so the log shows single steps and not a running total: steps of 300 ms
  // and 200 ms print as 300 and 200, not 300 and 500. Steps run side by side would spoil each
  // other's times.
  Common::Utils::Stopwatch stopwatch;
};

}  // namespace Velmora::Scripts::PluginInitializationOrder
