// The cost of one change of a stored preference with its save, through the player's stores on
// the SQLite settings store: the timed modes can raise the best score in every frame, and every
// raise is written and saved at once.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/injection/ContainerExtensions.hpp"
#include "platform/di/DiContainer.hpp"
#include "platform/storage/SqliteSettingsStore.hpp"
#include "player_data/user/Controllers/UserAccountAndPreferencesController.hpp"
#include "player_data/user_additional_preferences/Installers/UserAdditionalPreferencesInstaller.hpp"
#include "support/ScratchFolder.hpp"

namespace {

using namespace Velmora::Scripts::UserAdditionalPreferences;

// Both stores in one container over one settings file, as in the game.
struct Stores {
  testing_support::ScratchFolder folder{"velmora-bench"};
  storage::SqliteSettingsStore settings{folder / "settings.db"};
  rx::Subject<User::WantToToggleMusic> toggleMusic;
  rx::Subject<User::WantToToggleSoundEffects> toggleSoundEffects;
  rx::Subject<User::WantToToggleVibrations> toggleVibrations;
  rx::Subject<WantToToggleTimedMode> toggleTimedMode;
  rx::Subject<WantToToggleHoover> toggleHoover;
  rx::Subject<WantToUpdateUserXP> updateXP;
  di::DiContainer container;

  Stores() {
    container.BindInstance(settings, di::Interfaces<storage::ISettingsStore>{}, {.bindSelf = false});
    container.BindInstance(toggleMusic, di::Interfaces<rx::IObservable<User::WantToToggleMusic>>{});
    container.BindInstance(toggleSoundEffects, di::Interfaces<rx::IObservable<User::WantToToggleSoundEffects>>{});
    container.BindInstance(toggleVibrations, di::Interfaces<rx::IObservable<User::WantToToggleVibrations>>{});
    container.BindInstance(toggleTimedMode, di::Interfaces<rx::IObservable<WantToToggleTimedMode>>{});
    container.BindInstance(toggleHoover, di::Interfaces<rx::IObservable<WantToToggleHoover>>{});
    container.BindInstance(updateXP, di::Interfaces<rx::IObservable<WantToUpdateUserXP>>{});
    Common::Injection::ContainerExtensions::BindController<User::UserAccountAndPreferencesController>(container);
    container.Install<UserAdditionalPreferencesInstaller>();
    container.Start();
  }
};

// Target: at most 200 µs per iteration.
void BM_BestScoreChangeWithSave(benchmark::State& state) {
  Stores stores;
  auto& bestScore = stores.container.Resolve<IUserAdditionalPreferencesController>().UserTimedModeBestScore();
  int32_t score = 0;
  for (auto _ : state) bestScore.SetValue({++score});
}
BENCHMARK(BM_BestScoreChangeWithSave)->Unit(benchmark::kMicrosecond);

// Target: at most 200 µs per iteration.
void BM_ExperienceRequestWithSave(benchmark::State& state) {
  Stores stores;
  for (auto _ : state) stores.updateXP.OnNext(WantToUpdateUserXP(WantToUpdateUserXP::UserXpUpdateMode::Increment, 1));
}
BENCHMARK(BM_ExperienceRequestWithSave)->Unit(benchmark::kMicrosecond);

// Target: at most 200 µs per iteration.
void BM_MusicToggleRequestWithSave(benchmark::State& state) {
  Stores stores;
  for (auto _ : state) stores.toggleMusic.OnNext({});
}
BENCHMARK(BM_MusicToggleRequestWithSave)->Unit(benchmark::kMicrosecond);

}  // namespace
