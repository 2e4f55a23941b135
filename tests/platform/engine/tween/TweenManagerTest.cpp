// Tweens driven by the frame loop: game or real time, completion once, kills, dead targets.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
namespace {

// Stands in for an interface element: alpha, colour and anchored position.
class FakeGraphic final : public Component, public IAlphaTarget, public IColorTarget, public IAnchoredPositionTarget {
 public:
  float Alpha() const override { return alpha; }
  void SetAlpha(float value) override { alpha = value; }
  glm::vec4 Color() const override { return color; }
  void SetColor(const glm::vec4& value) override { color = value; }
  glm::vec2 AnchoredPosition() const override { return anchored; }
  void SetAnchoredPosition(const glm::vec2& value) override { anchored = value; }

  float alpha = 1.0f;
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec2 anchored{0.0f};
};

// Implements the alpha interface without deriving from Component, so it belongs to no game object.
// BadArgumentsAreRefused relies on that: Fade has to throw for such a target.
class NotAnObject final : public IAlphaTarget {
 public:
  float Alpha() const override { return 0.0f; }
  void SetAlpha(float /*value*/) override {}
};

// Frames of 0.1 s, so a 1 s tween ends at its tenth update.
class Tweens : public ::testing::Test {
 protected:
  Runtime runtime{RuntimeOptions{0.1}};
  // This reference and the next are bound through runtime, and members are initialised in
  // declaration order, so runtime has to stay declared above both.
  TweenManager& tweens = runtime.tweens();
  GameObject& object = runtime.CreateObject("Mover");
  // Raised by the completion callbacks through the captured fixture. GoogleTest builds a new
  // fixture for each test, so the count starts at zero every time.
  int completions = 0;
};

TEST_F(Tweens, ALocalMoveEndsOnItsValueAndCompletesOnce) {
  object.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  Tween tween =
      tweens.LocalMove(object, {12.0f, 0.0f, 0.0f}, 1.0).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
  object.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});  // read as the start at the first update
  runtime.RunFrames(5);
  // Halfway from 0 to 12 is 6. Had the start been taken when the tween was created, at x = 2, this
  // would read 7.
  EXPECT_NEAR(object.transform().LocalPosition().x, 6.0f, 1e-4f);
  EXPECT_TRUE(tween.IsActive());
  runtime.RunFrames(5);
  // Compared exactly, unlike the halfway value: the last update has to land on the end value
  // itself, with no rounding left over from ten steps of 0.1 s.
  EXPECT_EQ(object.transform().LocalPosition().x, 12.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  // Frames past the end show that the callback does not run again and that the manager no longer
  // counts the tween.
  runtime.RunFrames(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, AnInterfaceRectangleTweensItsAnchorAndItsPosition) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMax = {0.0f, 1.0f};
  tweens.AnchorMax(rect, {0.8f, 1.0f}, 1.0).SetEase(Ease::Linear);
  tweens.AnchoredPosition(rect, {0.0f, -40.0f}, 0.5).SetEase(Ease::Linear);
  // Five frames are 0.5 s: the anchor is halfway from 0 to 0.8, while the shorter position tween
  // has already ended at -40. Two tweens on one rectangle therefore run side by side, each with
  // its own duration.
  runtime.RunFrames(5);
  EXPECT_NEAR(rect.anchorMax.x, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(rect.anchorMax.y, 1.0f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -40.0f);
  runtime.RunFrames(5);
  EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.8f);
}

TEST_F(Tweens, AnImageTweensItsWholeColourAndKeepsItForDrawing) {
  auto& image = object.AddComponent<Image>();
  image.color = Color{0.0f, 0.2f, 1.0f, 0.5f};
  tweens.Color(image, {1.0f, 0.6f, 0.0f, 1.0f}, 1.0).SetEase(Ease::Linear);
  // Each channel moves on its own, alpha included: green goes from 0.2 to 0.6 and reads 0.4
  // halfway, alpha goes from 0.5 to 1 and reads 0.75.
  runtime.RunFrames(5);
  EXPECT_NEAR(image.color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(image.color.g, 0.4f, 1e-4f);
  EXPECT_NEAR(image.color.b, 0.5f, 1e-4f);
  EXPECT_NEAR(image.color.a, 0.75f, 1e-4f);
  runtime.RunFrames(5);
  EXPECT_EQ(image.color, (Color{1.0f, 0.6f, 0.0f, 1.0f}));
}

TEST_F(Tweens, GameTimeTweensStopAtTimeScaleZeroAndRealTimeOnesGoOn) {
  // Both start at -1, a value outside the tweened range, so a later 0 proves that the setter was
  // called and not merely that nothing happened.
  float game = -1.0f;
  float real = -1.0f;
  tweens.Value(0.0f, 1.0f, 1.0, [&](float v) { game = v; }).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on real time; the one above keeps the default, game time.
  tweens.Value(0.0f, 1.0f, 1.0, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
  runtime.time().SetTimeScale(0.0);
  runtime.RunFrames(5);
  // With time stopped the game tween is still updated, but it stays at its start value of 0. The
  // real-time one has covered 0.5 of its 1 s.
  EXPECT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
  // At double speed five frames give 5 x 0.1 x 2 = 1 s of game time, enough for the whole game
  // tween. The real-time tween ignores the scale and gets its missing 0.5 s, so both end together.
  runtime.time().SetTimeScale(2.0);
  runtime.RunFrames(5);
  EXPECT_EQ(game, 1.0f);
  EXPECT_EQ(real, 1.0f);
}

TEST_F(Tweens, KillStopsWhereItIsAndKillTrueJumpsToTheEndAndCompletes) {
  Tween stopped = tweens.Scale(object, 3.0f, 1.0).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
  GameObject& other = runtime.CreateObject("Other");
  // Adds 10 where the other callback adds 1, so the total tells which of them ran: 10 means this
  // one alone, once.
  Tween finished = tweens.Move(other, {0.0f, 5.0f, 0.0f}, 1.0).OnComplete([this] { completions += 10; });
  runtime.RunFrames(5);
  stopped.Kill();
  finished.Kill(true);
  EXPECT_FALSE(stopped.IsActive());
  EXPECT_FALSE(finished.IsActive());
  EXPECT_EQ(completions, 10);
  EXPECT_EQ(other.transform().Position().y, 5.0f);
  runtime.RunFrames(10);
  // The killed tween keeps the scale it had reached, 1 + (3 - 1) x 0.5 = 2, even after ten more
  // frames.
  EXPECT_NEAR(object.transform().LocalScale().x, 2.0f, 1e-4f);
  EXPECT_EQ(completions, 10);
  finished.Kill(true);  // a finished tween cannot complete twice
  EXPECT_EQ(completions, 10);
}

TEST_F(Tweens, KillByTargetKillsOnlyThatTargetsTweens) {
  auto& graphic = object.AddComponent<FakeGraphic>();
  GameObject& other = runtime.CreateObject("Other");
  tweens.Fade(graphic, 0.0f, 1.0).OnComplete([this] { ++completions; });
  tweens.Color(graphic, glm::vec4(1.0f), 1.0).OnComplete([this] { ++completions; });
  Tween spared = tweens.Move(other, {1.0f, 0.0f, 0.0f}, 1.0);
  runtime.Step();
  // The return value counts the tweens killed, here the fade and the colour tween. Passing true
  // writes their end values and runs their callbacks inside this call, so the checks below need no
  // further frame.
  EXPECT_EQ(tweens.KillTweensOf(graphic, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(graphic.alpha, 0.0f);
  EXPECT_EQ(graphic.color, glm::vec4(1.0f));
  EXPECT_TRUE(spared.IsActive());
  // Both tweens are already gone, so a second call finds nothing to kill.
  EXPECT_EQ(tweens.KillTweensOf(graphic), 0);
}

TEST_F(Tweens, ATweenWhoseTargetIsDestroyedIsKilledWithoutCompleting) {
  auto& graphic = object.AddComponent<FakeGraphic>();
  Tween fade = tweens.Fade(graphic, 0.0f, 1.0).OnComplete([this] { ++completions; });
  Tween move = tweens.AnchoredPosition(graphic, {100.0f, 0.0f}, 0.5).OnComplete([this] { ++completions; });
  runtime.Step();
  runtime.Destroy(object);
  runtime.Step();  // the object goes at the end of this frame
  // The tween is updated before the object goes, so it outlives this frame and is dropped at the
  // update in the next one.
  EXPECT_TRUE(fade.IsActive());
  runtime.Step();
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(completions, 0);
  // The handle may still be used after its tween was dropped. Even a completing kill must not run
  // the callback then.
  fade.Kill(true);
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, ALinkedValueTweenStopsWithItsOwner) {
  auto& owner = object.AddComponent<FakeGraphic>();
  float seen = 0.0f;
  // A value tween has a setter but no target to watch, so SetLink ties it to the life of the
  // component instead.
  tweens.Value(0.0f, 1.0f, 1.0, [&](float v) { seen = v; }).SetLink(owner.LifeWatch()).OnComplete([this] {
    ++completions;
  });
  runtime.Step();
  runtime.Destroy(owner);
  // Twenty frames are twice the tween's duration; without the link it would reach 1 and complete.
  runtime.RunFrames(20);
  EXPECT_LT(seen, 0.5f);
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, ATweenStartedFromACompletionRunsFromTheNextFrame) {
  std::vector<int64_t> frames;
  tweens.Value(0.0f, 1.0f, 0.2, [](float) {}).OnComplete([&] {
    // Completions push the frame number and updates of the second tween push its negative, so one
    // list shows both kind and order. A -2 in it would mean that the new tween was already updated
    // in the frame that created it.
    frames.push_back(runtime.time().FrameCount());
    tweens.Value(0.0f, 1.0f, 0.2, [&](float) { frames.push_back(-runtime.time().FrameCount()); }).OnComplete([&] {
      frames.push_back(runtime.time().FrameCount());
    });
  });
  runtime.RunFrames(6);
  // The first ends at frame 2; the second updates at frames 3 and 4 and ends at 4.
  EXPECT_EQ(frames, (std::vector<int64_t>{2, -3, -4, 4}));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, AZeroDurationTweenEndsAtItsFirstUpdate) {
  tweens.Scale(object, glm::vec3(2.0f), 0.0).OnComplete([this] { ++completions; });
  // Even with no duration, creating the tween changes nothing; the value is written at the next
  // frame.
  EXPECT_EQ(object.transform().LocalScale().x, 1.0f);
  runtime.Step();
  EXPECT_EQ(object.transform().LocalScale().x, 2.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, AThrowingCompletionIsLoggedAndTheFrameGoesOn) {
  testing_support::RecordingLogSink errors;
  // Both tweens last one frame, so their callbacks fall in the same step and the second one shows
  // that the exception did not cut the step short.
  tweens.Value(0.0f, 1.0f, 0.1, [](float) {}).OnComplete([] { throw std::runtime_error("no sound"); });
  tweens.Value(0.0f, 1.0f, 0.1, [](float) {}).OnComplete([this] { ++completions; });
  runtime.Step();
  EXPECT_EQ(completions, 1);
  const auto lines = errors.Texts(logging::Level::Error);
  // Has to be an ASSERT, because the next line reads the first element.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no sound"), std::string::npos) << lines[0];
}

TEST_F(Tweens, BadArgumentsAreRefused) {
  NotAnObject loose;
  EXPECT_THROW(tweens.Fade(loose, 0.0f, 1.0), std::invalid_argument);
  EXPECT_THROW(tweens.Move(object, glm::vec3(1.0f), -1.0), std::invalid_argument);
  // NaN compares false with every number, so a plain check for a negative duration would let it
  // through.
  EXPECT_THROW(tweens.Value(0.0f, 1.0f, NAN, [](float) {}), std::invalid_argument);
  EXPECT_THROW(tweens.Value(0.0f, 1.0f, 1.0, nullptr), std::invalid_argument);
  // A refused call must leave no half-made tween behind in the manager.
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
