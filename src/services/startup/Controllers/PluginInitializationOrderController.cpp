/*
 * Drives start-up as a chain in which the first answer of one step sends the request for the next:
 * localization, GDPR, Adjust, Firebase, remote configuration, social, AdinCube, then loading
 * completed. InitializeController subscribes to the answer streams up front, and OnFirst gives
 * each link the same shape: log the time, then go on. No link checks that the previous one has
 * run, so the order rests on each step answering only after its request. One stopwatch is shared
 * by the steps, which works because they run one at a time.
 */
#include "services/startup/Controllers/PluginInitializationOrderController.hpp"

#include "platform/engine/Application.hpp"
#include "platform/log/Log.hpp"

namespace Velmora::Scripts::PluginInitializationOrder {

using Controller = PluginInitializationOrderController;

// These names appear only in the timing log. The specialisations stand ahead of
// InitializeController because its OnFirst calls instantiate the code that uses them, and C++
// requires a specialisation to be declared before such a use.
template <>
std::string_view Controller::FullName<Controller::LocalizationInitializedInfo>() {
  return "PluginsAdditions.LocalizationAdditions.Signals.LocalizationInitializedInfo";
}
template <>
std::string_view Controller::FullName<Controller::GdprInitializedInfo>() {
  return "Gdpr.Signals.GdprInitializedInfo";
}
template <>
std::string_view Controller::FullName<Controller::AdjustInitializedInfo>() {
  return "PluginsAdditions.AdjustAdditions.Signals.AdjustInitializedInfo";
}
template <>
std::string_view Controller::FullName<Controller::FirebaseInitializedInfo>() {
  return "PluginsAdditions.FirebaseAdditions.Signals.FirebaseInitializedInfo";
}
template <>
std::string_view Controller::FullName<Controller::FirebaseRemoteConfigInitializedInfo>() {
  return "PluginsAdditions.FirebaseAdditions.RemoteConfig.Signals.FirebaseRemoteConfigInitializedInfo";
}
template <>
std::string_view Controller::FullName<Controller::SocialInitializedInfo>() {
  return "Social.Signals.SocialInitializedInfo";
}
template <>
std::string_view Controller::FullName<Controller::AdinCubeInitializedInfo>() {
  return "PluginsAdditions.AdinCubeAdditions.Signals.AdinCubeInitializedInfo";
}

// These pointers must be filled before InitializeController runs, as it dereferences each of them.
void Controller::Inject(di::Injector& in) {
  in(currentMenuStateStream);
  in(localizationInitializedStream);
  in(gdprInitializedStream);
  in(adjustInitializedStream);
  in(firebaseInitializedStream);
  in(firebaseRemoteConfigInitializedStream);
  in(socialInitializedStream);
  in(adinCubeInitializedStream);
}

// The observer's value type picks the overload, so this one object serves as the request stream of
// every step.
rx::Subscription Controller::Subscribe(rx::ObserverPtr<WantToInitializeAdinCubeInfo> observer) {
  return wantToInitializeAdinCubeSubject.Subscribe(std::move(observer));
}
rx::Subscription Controller::Subscribe(rx::ObserverPtr<WantToInitializeAdjustInfo> observer) {
  return wantToInitializeAdjustSubject.Subscribe(std::move(observer));
}
rx::Subscription Controller::Subscribe(rx::ObserverPtr<WantToInitializeFirebaseInfo> observer) {
  return wantToInitializeFirebaseSubject.Subscribe(std::move(observer));
}
rx::Subscription Controller::Subscribe(rx::ObserverPtr<WantToInitializeFirebaseRemoteConfigInfo> observer) {
  return wantToInitializeFirebaseRemoteConfigSubject.Subscribe(std::move(observer));
}
rx::Subscription Controller::Subscribe(rx::ObserverPtr<WantToInitializeLocalizationInfo> observer) {
  return wantToInitializeLocalizationSubject.Subscribe(std::move(observer));
}
rx::Subscription Controller::Subscribe(rx::ObserverPtr<WantToInitializeSocialInfo> observer) {
  return wantToInitializeSocialSubject.Subscribe(std::move(observer));
}
rx::Subscription Controller::Subscribe(rx::ObserverPtr<WantToInitializeGdprInfo> observer) {
  return wantToInitializeGdprSubject.Subscribe(std::move(observer));
}
// Unlike the overloads above, this one carries no request: its value marks the end of the chain,
// after the ads have answered.
rx::Subscription Controller::Subscribe(rx::ObserverPtr<rx::Unit> observer) {
  return loadingCompletedSubject.Subscribe(std::move(observer));
}

// The reset lies outside the debug check, so the next Start counts from zero in release builds
// too. If Adjust takes 40 ms and Firebase 60 ms, the log shows 40 and 60, not 40 and 100.
template <typename TAnswer>
void Controller::PrintPluginInitializationTiming() {
  stopwatch.Stop();
  if (engine::Application::IsDebugBuild())
    logging::Info("PLUGIN INITIALIZATION ORDER : It Took {}ms to initialize {}", stopwatch.ElapsedMilliseconds(),
                  FullName<TAnswer>());
  stopwatch.Reset();
}

// Take(1) rather than First: an answer stream may end without a value (the ads end theirs when
// the container tears them down before they answered), and that must not fail the teardown.
template <typename TAnswer, typename F>
void Controller::OnFirst(rx::IObservable<TAnswer>* answers, F then) {
  // The timing is closed before then() runs, because then() restarts the stopwatch for the next
  // step; the other way round, that new measurement would be stopped and reset at once.
  Disposable.Add(rx::Observable<TAnswer>(*answers).Take(1).Subscribe([this, then](const TAnswer&) {
    PrintPluginInitializationTiming<TAnswer>();
    then();
  }));
}

void Controller::InitializeController() {
  using Transitions::MenuState;
  using Transitions::MenuType;
  using Transitions::TransitionState;

  // The loading menu has finished its show animation: start with the texts.
  Disposable.Add(rx::Observable<MenuState>(*currentMenuStateStream)
                     .Where([](const MenuState& state) {
                       // Being the current menu is not enough, as the transition must also be
                       // done. Take(1) below keeps a later return to the loading menu from
                       // starting the chain again.
                       return state.Current == MenuType::LoadingMenu && state.TransitionState == TransitionState::Done;
                     })
                     .Take(1)
                     .Subscribe([this](const MenuState&) {
                       stopwatch.Reset();
                       stopwatch.Start();
                       wantToInitializeLocalizationSubject.OnNext({});
                     }));

  OnFirst(localizationInitializedStream, [this] {
    // Started before the request goes out, because a step may answer inside OnNext, and its Stop
    // would then come before this Start. The links below keep the same order.
    stopwatch.Start();
    wantToInitializeGdprSubject.OnNext({});
  });
  OnFirst(gdprInitializedStream, [this] {
    stopwatch.Start();
    wantToInitializeAdjustSubject.OnNext({});
  });
  OnFirst(adjustInitializedStream, [this] {
    stopwatch.Start();
    wantToInitializeFirebaseSubject.OnNext({});
  });
  OnFirst(firebaseInitializedStream, [this] {
    // Remote configuration is requested only once Firebase has answered, so its fetch does not
    // overlap the analytics set-up.
    stopwatch.Start();
    wantToInitializeFirebaseRemoteConfigSubject.OnNext({});
  });
  // RemoteConfigController answers when its fetch ends or its 3 s timer fires, so a slow or failed
  // fetch delays the social step but does not block it.
  OnFirst(firebaseRemoteConfigInitializedStream, [this] {
    stopwatch.Start();
    wantToInitializeSocialSubject.OnNext({});
  });
  // Whatever the sign-in's outcome, start-up goes on.
  OnFirst(socialInitializedStream, [this] {
    stopwatch.Start();
    wantToInitializeAdinCubeSubject.OnNext({});
  });
  // The last link does not start the stopwatch again, since no timed step follows; OnFirst has
  // already logged the ads and reset it.
  OnFirst(adinCubeInitializedStream, [this] { loadingCompletedSubject.OnNext(rx::Unit{}); });
}

}  // namespace Velmora::Scripts::PluginInitializationOrder
