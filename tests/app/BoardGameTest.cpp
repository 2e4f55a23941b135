// A whole game on the shipped board, driven as a player would from a first start: the consent,
// the splash menu, Play, the tutorial, taps on the board at fixed frames, the second chance
// turned down, the end-game menu, and the result saved. The same seed and taps give the same game every time.

#include "contracts/hexagons/Signals/BallCaptured.hpp"
#include "gameplay/game/Services/GameLogicManager.hpp"
#include "gameplay/hexagons/CheeseScript.hpp"
#include "gameplay/score/CurrentScoreScript.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/ui/ScriptedClick.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "screen_flow/transitions/Services/IEndGameTriggerStream.hpp"
#include "support/MainSceneSession.hpp"
#include "support/ScratchFolder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Transitions;
using Velmora::Scripts::Hexagons::BallCaptured;
using Velmora::Scripts::Hexagons::CheeseScript;

struct PlayedGame {
  std::vector<std::string> captures;  // "<frame>:<hexagon>:<index>x<multiplier>"
  float finalScore = 0.0f;
  int32_t experience = 0;
  int64_t endFrame = -1;
  int32_t shots = 0;
  nlohmann::json save;
};

// Plays one Normal game from a first start: the consent accepted, Play on the splash menu, the
// tutorial closed, then a tap every `tapEvery` frames until the balls run out, the second chance
// turned down and the end awaited. Snapshots of the board go to `snapshots` when it is given.
PlayedGame PlayOneGame(int tapEvery, const std::filesystem::path& snapshots = {}) {
  testing_support::MainSceneSession session;
  auto& game = session.game;
  EXPECT_TRUE(session.AcceptConsent());
  EXPECT_TRUE(session.WaitForMenu(MenuType::SplashMenu));
  EXPECT_TRUE(session.Click("SplashMenu/PlayButton"));
  EXPECT_TRUE(session.WaitForMenu(MenuType::InGameMenu));
  EXPECT_TRUE(session.Click("TutorialPopup/CloseButton")) << "the first game shows its tutorial";
  EXPECT_TRUE(game.StepUntil([&] { return game.runtime().time().TimeScale() == 1.0; }, 120));

  auto& shooter = session.Resolve<Velmora::Scripts::Shooting::ShootBallScript>();
  auto& score = session.Resolve<Velmora::Scripts::Score::CurrentScoreScript>();
  auto& logic = session.Resolve<Velmora::Scripts::Game::GameLogicManager>();
  EXPECT_TRUE(logic.IsGameRunning()) << "the level loaded as the in-game menu opened";

  PlayedGame played;
  std::vector<rx::Subscription> watches;
  for (int k = 0; k < 6; ++k) {
    auto* hexagon = game.runtime().Find("Game/Board/Hex" + std::to_string(k))->GetComponent<CheeseScript>();
    watches.push_back(rx::Observable<BallCaptured>(static_cast<rx::IObservable<BallCaptured>&>(*hexagon))
                          .Subscribe([&played, &game, k](const BallCaptured& c) {
                            played.captures.push_back(std::to_string(game.runtime().time().FrameCount()) + ":" +
                                                      std::to_string(k) + ":" + std::to_string(c.CapturedIndex) + "x" +
                                                      std::to_string(c.ScoreAreaMultiplier));
                          }));
  }
  watches.push_back(rx::Observable<rx::Unit>(session.Resolve<IEndGameTriggerStream>()).Subscribe([&](const rx::Unit&) {
    played.finalScore = score.CurrentScore;
    played.endFrame = game.runtime().time().FrameCount();
  }));

  const int64_t start = game.runtime().time().FrameCount();
  const auto offered = [&] { return engine::IsButtonClickableByIdentifier(game.runtime(), "Popup/DeclineButton"); };
  for (int64_t frame = 0; played.endFrame < 0 && !offered() && frame < 60 * 180; ++frame) {
    if (frame % tapEvery == 0 && shooter.CurrentBallsLeftCount() > 0) {
      game.Tap({540.0f, 700.0f});
      ++played.shots;
    }
    game.StepFrames(1);
    if (!snapshots.empty() && frame == 240) game.Snapshot(snapshots / "board-playing.png");
  }
  EXPECT_TRUE(session.Click("Popup/DeclineButton")) << "the second chance is offered";
  EXPECT_TRUE(game.StepUntil([&] { return played.endFrame >= 0; }, 600));
  EXPECT_GE(played.endFrame, start) << "the game ended";
  EXPECT_TRUE(session.WaitForMenu(MenuType::EndGameMenu));
  game.AdvanceRealTime(1.0);
  played.experience =
      session.Resolve<Velmora::Scripts::UserAdditionalPreferences::IUserAdditionalPreferencesController>()
          .UserXP()
          .Value()
          .XPAmount;
  std::ifstream file(session.device.folder.Path() / "userSaveData.json");
  if (file) file >> played.save;
  return played;
}

// How many pixels of the PNG at `path` are within a few levels of `rgb` (0xRRGGBB).
int PixelsNear(const std::filesystem::path& path, uint32_t rgb) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return -1;
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  int near = 0;
  const auto* pixels = static_cast<const uint8_t*>(image->pixels);
  for (int y = 0; y < image->h; ++y)
    for (int x = 0; x < image->w; ++x) {
      const uint8_t* p = pixels + y * image->pitch + x * 4;
      const int want[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                           static_cast<int>(rgb & 0xFF)};
      bool close = true;
      for (int c = 0; c < 3; ++c) close = close && std::abs(p[c] - want[c]) <= 6;
      near += close ? 1 : 0;
    }
  SDL_FreeSurface(image);
  return near;
}

TEST(BoardGame, ASeededGameOfTapsIsTheSameEveryTimeAndItsResultIsSaved) {
  const testing_support::ScratchFolder snapshots("velmora-board-game");
  const PlayedGame first = PlayOneGame(37, snapshots.Path());
  const PlayedGame second = PlayOneGame(37);

  // The same taps on the same frames give the same game.
  EXPECT_EQ(first.captures, second.captures);
  EXPECT_EQ(first.finalScore, second.finalScore);
  EXPECT_EQ(first.endFrame, second.endFrame);
  EXPECT_EQ(first.experience, second.experience);

  // Every ball was shot, balls were captured, and the game ended with its score.
  EXPECT_EQ(first.shots, 40);
  EXPECT_GE(first.captures.size(), 20u);
  EXPECT_GT(first.finalScore, static_cast<float>(first.captures.size()));
  EXPECT_GT(first.experience, 0) << "a Normal game earns experience";
  // The result went through the save pipeline: the first level, lost (the game's only
  // status), with the final score.
  ASSERT_TRUE(first.save.contains("LevelSaveData")) << first.save.dump();
  const auto& level = first.save["LevelSaveData"]["level_1"];
  EXPECT_EQ(level["LevelStatus"], 5) << first.save.dump();
  EXPECT_FLOAT_EQ(level["SaveData"].get<float>(), first.finalScore);

  // The board as drawn a few seconds in: the hexagons' backdrops, the ropes, the outer walls,
  // the balls and the turret.
  const auto png = snapshots.Path() / "board-playing.png";
  EXPECT_GT(PixelsNear(png, 0x1C2541), 50000) << "hexagon backdrops";
  EXPECT_GT(PixelsNear(png, 0xF4F1DE), 5000) << "ropes and turret";
  EXPECT_GT(PixelsNear(png, 0x3A506B), 5000) << "outer walls";
  EXPECT_GT(PixelsNear(png, 0x5BC0BE), 5000) << "hexagon outlines and spokes";
}

}  // namespace
