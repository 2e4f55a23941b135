#include "core/injection/ContainerExtensions.hpp"
#include "screen_flow/transitions/Controllers/QuitApplicationController.hpp"
#include "screen_flow/transitions/Streams/WantToBackStream.hpp"
#include "support/GameHarness.hpp"

#include "support/MenuStandIns.hpp"

#include <gtest/gtest.h>

using namespace Transitions;
using Common::Injection::ContainerExtensions;

namespace {

using namespace menu_test;

}  // namespace

TEST(WantToBackStream, OneValuePerFrameTheBackKeyWentDown) {
  testing_support::GameHarness game;
  game.RunInstallers({[](di::DiContainer& c) { ContainerExtensions::BindStream<WantToBackStream>(c); }});
  int presses = 0;
  auto sub = rx::Observable<rx::Unit>(game.Resolve<IWantToBackStream>()).Subscribe([&](rx::Unit) { ++presses; });
  game.KeyDown("Escape");
  game.StepFrames(3);  // held for three frames
  EXPECT_EQ(presses, 1);
  game.KeyUp("Escape");
  game.KeyPress("Space");
  game.StepFrames(1);
  EXPECT_EQ(presses, 1);
  game.KeyPress("Escape");
  game.StepFrames(1);
  EXPECT_EQ(presses, 2);
  game.runtime().time().SetTimeScale(0.0);  // paused: the back key still works
  game.KeyPress("Escape");
  game.StepFrames(1);
  EXPECT_EQ(presses, 3);
  sub.Dispose();
}

TEST(QuitApplicationController, QuitsOneFrameAfterTheSignal) {
  QuitSignalStandIn signal;
  testing_support::GameHarness game;
  game.RunInstallers({[&](di::DiContainer& c) {
    c.BindInstance(signal, di::Interfaces<rx::IObservable<WantToQuitApplicationSignal>>{});
    ContainerExtensions::BindController<QuitApplicationController>(c);
  }});
  // The signal comes during a frame (from a popup's answer), here from a task of the next frame.
  game.runtime().Post([&] { signal.subject.OnNext({}); });
  game.StepFrames(1);
  EXPECT_FALSE(game.runtime().QuitRequested());  // not in the frame of the signal
  game.StepFrames(1);
  EXPECT_TRUE(game.runtime().QuitRequested());
}
