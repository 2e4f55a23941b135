/*
 * Ties three preference switches to six menu images. Injection first fills the image pointers and
 * the store; initialization then makes one subscription per switch, each driving a pair of images,
 * and hands it to Disposable.
 */
#include "gameplay/user_preferences/Controllers/UserPreferencesDisabledIconsController.hpp"

#include "platform/engine/ui/Image.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"

namespace Velmora::Scripts::UserPreferences {

namespace {

// Subscribes to one switch: both icons show while it is off.
template <typename TToggled>
rx::Subscription ShowWhileOff(::User::IUserAccountAndPreferencesController& store, engine::Image* optionsMenuIcon,
                              engine::Image* pauseMenuIcon) {
  // The two pointers are copied into the callback and used without a null check at each value, so
  // both images must outlive the subscription. The value is inverted: Toggled true hides both
  // icons, false shows both.
  return rx::As<TToggled>(store).Subscribe([optionsMenuIcon, pauseMenuIcon](const TToggled& value) {
    optionsMenuIcon->SetEnabled(!value.Toggled);
    pauseMenuIcon->SetEnabled(!value.Toggled);
  });
}

}  // namespace

void UserPreferencesDisabledIconsController::Inject(di::Injector& in) {
  // The images are told apart only by identifier, since they share one type; the store is asked
  // for by type alone.
  in(optionsMenuVibrationsDisabledIcon, "OptionsMenu/VibrationsDisabledIcon");
  in(pauseMenuVibrationsDisabledIcon, "PauseMenu/VibrationsDisabledIcon");
  in(optionsMenuMusicDisabledIcon, "OptionsMenu/MusicDisabledIcon");
  in(pauseMenuMusicDisabledIcon, "PauseMenu/MusicDisabledIcon");
  in(optionsMenuSoundEffectsDisabledIcon, "OptionsMenu/SoundEffectsDisabledIcon");
  in(pauseMenuSoundEffectsDisabledIcon, "PauseMenu/SoundEffectsDisabledIcon");
  in(userAccountAndPreferencesController);
}

void UserPreferencesDisabledIconsController::InitializeController() {
  // Needs a finished Inject: the store is dereferenced here and the image pointers are copied as
  // they are now.
  auto& store = *userAccountAndPreferencesController;
  Disposable.Add(ShowWhileOff<::User::VibrationsToggled>(store, optionsMenuVibrationsDisabledIcon,
                                                         pauseMenuVibrationsDisabledIcon));
  Disposable.Add(ShowWhileOff<::User::MusicToggled>(store, optionsMenuMusicDisabledIcon, pauseMenuMusicDisabledIcon));
  Disposable.Add(ShowWhileOff<::User::SoundEffectsToggled>(store, optionsMenuSoundEffectsDisabledIcon,
                                                           pauseMenuSoundEffectsDisabledIcon));
}

}  // namespace Velmora::Scripts::UserPreferences
