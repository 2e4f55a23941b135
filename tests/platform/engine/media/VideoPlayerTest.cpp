// The video stand-in: when it reports itself prepared, how its playback time runs, and what the
// renderer draws for it.

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/VideoPlayer.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/ui/UiTestSupport.hpp"

#include "../render/RenderTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::Close;

class Video : public ::testing::Test {
 protected:
  Video() { RegisterEngineComponents(registry); }

  VideoPlayer& Player(const nlohmann::json& fields = nlohmann::json::object()) {
    return static_cast<VideoPlayer&>(registry.Create("VideoPlayer", runtime.CreateObject("Video"), fields));
  }

  Runtime runtime;
  ComponentRegistry registry;
};

TEST_F(Video, IsPreparedAfterOneFrameActiveWithAClip) {
  struct Case {
    const char* name;
    std::function<void(VideoPlayer&)> change;  // between two prepared frames
    bool preparedAtOnce;                       // right after the change
    bool preparedNextFrame;
  };
  const std::vector<Case> cases{
      {"the same clip again", [](VideoPlayer& p) { p.SetClip("Intro"); }, true, true},
      {"another clip", [](VideoPlayer& p) { p.SetClip("Outro"); }, false, true},
      {"no clip", [](VideoPlayer& p) { p.SetClip(""); }, false, false},
      {"deactivated", [](VideoPlayer& p) { p.gameObject().SetActive(false); }, false, false},
      {"disabled", [](VideoPlayer& p) { p.SetEnabled(false); }, false, false},
      {"deactivated and active again",
       [](VideoPlayer& p) {
         p.gameObject().SetActive(false);
         p.gameObject().SetActive(true);
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoPlayer& player = Player({{"clip", "Intro"}});
    EXPECT_EQ(player.Clip(), "Intro");
    EXPECT_FALSE(player.IsPrepared()) << "a clip alone is not prepared";
    runtime.Step();
    ASSERT_TRUE(player.IsPrepared()) << "one frame active with a clip";
    c.change(player);
    EXPECT_EQ(player.IsPrepared(), c.preparedAtOnce);
    runtime.Step();
    EXPECT_EQ(player.IsPrepared(), c.preparedNextFrame);
    player.gameObject().SetActive(false);  // out of the next cases
  }
}

TEST_F(Video, WithoutAClipOrWhileInactiveItNeverPrepares) {
  VideoPlayer& empty = Player();
  VideoPlayer& hidden = Player({{"clip", "Intro"}});
  hidden.gameObject().SetActive(false);
  runtime.RunFrames(5);
  EXPECT_FALSE(empty.IsPrepared());
  EXPECT_FALSE(hidden.IsPrepared());

  empty.SetClip("Intro");
  hidden.gameObject().SetActive(true);
  runtime.Step();
  EXPECT_TRUE(empty.IsPrepared());
  EXPECT_TRUE(hidden.IsPrepared());
}

TEST_F(Video, PlaysOnRealTimeEvenWhenTheGameIsStoppedAndLoops) {
  VideoPlayer& player = Player({{"clip", "Intro"}});
  runtime.time().SetTimeScale(0.0);
  runtime.Step(0.25);  // prepares
  EXPECT_DOUBLE_EQ(player.PlaybackTime(), 0.0) << "playing starts from the frame after it is prepared";
  runtime.Step(0.5);
  runtime.Step(0.5);
  EXPECT_NEAR(player.PlaybackTime(), 1.0, 1e-9) << "real time, at time scale 0";
  runtime.Step(1.25);
  EXPECT_NEAR(player.PlaybackTime(), 0.25, 1e-9) << "wrapped after " << VideoPlayer::LoopSeconds << " s";

  player.gameObject().SetActive(false);
  EXPECT_DOUBLE_EQ(player.PlaybackTime(), 0.0) << "hidden, it starts again when shown";
}

TEST_F(Video, RejectsUnknownFields) {
  EXPECT_THROW(Player({{"clip", "Intro"}, {"loop", true}}), ComponentFieldError);
  EXPECT_THROW(Player({{"clip", 3}}), ComponentFieldError);
}

// A 540x960 surface; the canvas scales 0.5 pixels per unit, so a canvas point (x, y) from the
// centre is pixel (270 + x / 2, 480 - y / 2). The player's screen is 400 x 200 units at the
// centre: pixels 170..370 across, 430..530 down.
class VideoFrame : public Video {
 protected:
  VideoFrame() : renderer(Renderer::CreateSoftware(540, 960)) {
    Canvas& canvas = testing::MakeCanvas(runtime, "Popup", 0);
    GameObject& object = testing::UiObject(runtime, "Screen", &canvas.gameObject(), {.size = {400, 200}});
    player = &static_cast<VideoPlayer&>(registry.Create("VideoPlayer", object, {{"clip", "Intro"}}));
  }

  Color Pixel(int x, int y) { return renderer->ReadPixel(x, y); }
  // The bar's colour is the brightest on the screen; the row above the name is free of text.
  bool Bar(int x, int y = 440) { return Pixel(x, y).r > 0.7f; }
  bool Screen(int x, int y = 440) { return Close(Pixel(x, y), Color{0.08f, 0.08f, 0.1f, 1.0f}); }

  std::unique_ptr<Renderer> renderer;
  VideoPlayer* player = nullptr;
};

TEST_F(VideoFrame, DrawsADarkScreenWithABarThatCrossesItOncePerLoop) {
  renderer->Render(runtime);
  EXPECT_TRUE(Screen(175)) << "unprepared: the screen";
  EXPECT_TRUE(Screen(360)) << "unprepared: no bar yet";
  EXPECT_TRUE(Close(Pixel(165, 440), Color{0, 0, 0, 1})) << "outside the screen";

  runtime.Step(0.1);  // prepared, at the start of its loop: the bar on the left edge
  renderer->Render(runtime);
  EXPECT_TRUE(Bar(172));
  EXPECT_TRUE(Screen(268));

  runtime.Step(VideoPlayer::LoopSeconds / 2);  // half a loop: the bar in the middle
  renderer->Render(runtime);
  EXPECT_FALSE(Bar(172));
  EXPECT_TRUE(Bar(270));
  EXPECT_TRUE(Screen(360));

  player->gameObject().SetActive(false);
  renderer->Render(runtime);
  EXPECT_TRUE(Close(Pixel(270, 440), Color{0, 0, 0, 1})) << "an inactive player draws nothing";
}

TEST_F(VideoFrame, ScalesWithItsObjectAndShowsTheClipName) {
  runtime.Step(0.1);
  player->transform().SetLocalScale({0.5f, 0.5f, 1.0f});  // 200 x 100 units: pixels 220..320, 455..505
  renderer->Render(runtime);
  EXPECT_TRUE(Close(Pixel(215, 460), Color{0, 0, 0, 1})) << "outside the shrunk screen";
  EXPECT_TRUE(Bar(222, 460)) << "the bar on the shrunk screen's left edge";
  EXPECT_TRUE(Screen(300, 460));

  player->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  renderer->Render(runtime);
  // The name is drawn in white across the middle row of the screen.
  int bright = 0;
  for (int x = 180; x < 360; ++x)
    if (Pixel(x, 480).g > 0.5f) ++bright;
  EXPECT_GT(bright, 3) << "the clip's name";
  player->SetClip("");
  renderer->Render(runtime);
  bright = 0;
  for (int x = 180; x < 360; ++x)
    if (Pixel(x, 480).g > 0.5f) ++bright;
  EXPECT_EQ(bright, 0) << "no clip, no name";
}

}  // namespace
}  // namespace engine
