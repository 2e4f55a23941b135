#pragma once
// The preference buttons and the app-wide audio: the three toggle-request streams, then the
// disabled icons, the music and the click sound. Installed right after the user installer.
//
// Needs from elsewhere: the account store, the ad layer's interstitial and rewarded requests
// and results (of the game's rewarded sources) and the scene's objects: the six toggle buttons
// ("OptionsMenu/Toggle...Button", "PauseMenu/Toggle...Button"), the six disabled icons
// ("OptionsMenu/...DisabledIcon", "PauseMenu/...DisabledIcon"), the two audio sources
// "Game/MainMusicAudioSource" and "Game/MainSoundEffectsAudioSource", and every button that
// clicks, bound under "Game/MainSoundEffectsButton".

#include "core/injection/ContainerExtensions.hpp"
#include "gameplay/user_preferences/Controllers/MusicAudioSourceController.hpp"
#include "gameplay/user_preferences/Controllers/SoundEffectsAudioSourceController.hpp"
#include "gameplay/user_preferences/Controllers/UserPreferencesDisabledIconsController.hpp"
#include "gameplay/user_preferences/Streams/WantToToggleMusicStream.hpp"
#include "gameplay/user_preferences/Streams/WantToToggleSoundEffectsStream.hpp"
#include "gameplay/user_preferences/Streams/WantToToggleVibrationsStream.hpp"
#include "platform/di/Installer.hpp"

namespace Velmora::Scripts::UserPreferences::Installers {

class UserPreferencesInstaller final : public di::Installer {
 public:
  void InstallBindings(di::DiContainer& container) override {
    using Common::Injection::ContainerExtensions;
    ContainerExtensions::BindStream<WantToToggleMusicStream>(container);
    ContainerExtensions::BindStream<WantToToggleSoundEffectsStream>(container);
    ContainerExtensions::BindStream<WantToToggleVibrationsStream>(container);
    ContainerExtensions::BindController<UserPreferencesDisabledIconsController>(container);
    ContainerExtensions::BindController<MusicAudioSourceController>(container);
    ContainerExtensions::BindController<SoundEffectsAudioSourceController>(container);
  }
};

}  // namespace Velmora::Scripts::UserPreferences::Installers
