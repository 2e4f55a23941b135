/*
 * Checks the step function of the menu state machine on its own: a state, an intent and a
 * readiness callback go in, and the next state comes out, with no scene, stream or animation
 * involved. A table pairs the four transition states with the four intents and fixes, for each
 * row, both the result and the number of times the callback is called. The remaining tests cover
 * values outside the enumerations, which must throw, and the text forms that failure messages and
 * logs of states rely on.
 */
#include "screen_flow/transitions/Helpers/MenuTransitionHelper.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace Transitions;
using M = MenuType;
using T = TransitionState;
using K = ChangeMenuIntentType;

namespace {

// One step of the state machine. The ready value is what the callback answers if it is asked, so
// it has no influence on rows with zero expected reads.
struct Case {
  MenuState state;
  ChangeMenuIntent intent;
  bool ready;
  MenuState expected;
  int readyReads;  // how often the interstitial readiness may be read
};

}  // namespace

TEST(MenuTransition, EveryStateAndIntent) {
  // P = Splash, C = Level throughout, so "m = P", "m = C" and "another menu" are all distinct.
  const auto S = [](T t, bool f) { return MenuState(M::SplashMenu, M::LevelMenu, t, f); };
  // An accepted request shifts the menus: Splash to Level in Done, plus a request for Option with
  // true, gives Level to Option in Closing, and the interstitial flag is taken from the intent,
  // not from the old state. When Closing ends, flag true and ready true lead to
  // TryingToShowInterstitial, while flag true and ready false lead to Opening. With the flag false
  // the result is Opening and readiness is not read at all. Rows that expect their own start state
  // are intents that must be ignored without an error.
  const std::vector<Case> cases{
      // Done: only a request moves it, whatever menu it names (the same one included).
      {S(T::Done, false),
       {M::OptionMenu, K::BeginTransition, true},
       true,
       {M::LevelMenu, M::OptionMenu, T::Closing, true},
       0},
      {S(T::Done, true),
       {M::LevelMenu, K::BeginTransition, false},
       true,
       {M::LevelMenu, M::LevelMenu, T::Closing, false},
       0},
      {S(T::Done, false), {M::LevelMenu, K::OpenAnimationFinished, false}, true, S(T::Done, false), 0},
      {S(T::Done, false), {M::SplashMenu, K::CloseAnimationFinished, false}, true, S(T::Done, false), 0},
      {S(T::Done, false), {M::LevelMenu, K::InterstitialFinished, false}, true, S(T::Done, false), 0},
      // Closing: only the previous menu's Hidden report moves it.
      {S(T::Closing, true),
       {M::SplashMenu, K::CloseAnimationFinished, false},
       true,
       S(T::TryingToShowInterstitial, true),
       1},
      {S(T::Closing, true), {M::SplashMenu, K::CloseAnimationFinished, false}, false, S(T::Opening, true), 1},
      {S(T::Closing, false), {M::SplashMenu, K::CloseAnimationFinished, false}, true, S(T::Opening, false), 0},
      {S(T::Closing, true), {M::LevelMenu, K::CloseAnimationFinished, false}, true, S(T::Closing, true), 0},
      {S(T::Closing, true), {M::OptionMenu, K::BeginTransition, false}, true, S(T::Closing, true), 0},
      {S(T::Closing, true), {M::LevelMenu, K::OpenAnimationFinished, false}, true, S(T::Closing, true), 0},
      {S(T::Closing, true), {M::LevelMenu, K::InterstitialFinished, false}, true, S(T::Closing, true), 0},
      // Opening: only the current menu's Shown report moves it.
      {S(T::Opening, true), {M::LevelMenu, K::OpenAnimationFinished, false}, true, S(T::Done, true), 0},
      {S(T::Opening, true), {M::SplashMenu, K::OpenAnimationFinished, false}, true, S(T::Opening, true), 0},
      {S(T::Opening, false), {M::OptionMenu, K::BeginTransition, true}, true, S(T::Opening, false), 0},
      {S(T::Opening, false), {M::SplashMenu, K::CloseAnimationFinished, false}, true, S(T::Opening, false), 0},
      {S(T::Opening, false), {M::LevelMenu, K::InterstitialFinished, false}, true, S(T::Opening, false), 0},
      // TryingToShowInterstitial: only the interstitial's result moves it; Previous becomes the new menu.
      {S(T::TryingToShowInterstitial, true),
       {M::LevelMenu, K::InterstitialFinished, false},
       true,
       {M::LevelMenu, M::LevelMenu, T::Opening, true},
       0},
      {S(T::TryingToShowInterstitial, true),
       {M::LevelMenu, K::OpenAnimationFinished, false},
       true,
       S(T::TryingToShowInterstitial, true),
       0},
      {S(T::TryingToShowInterstitial, true),
       {M::SplashMenu, K::CloseAnimationFinished, false},
       true,
       S(T::TryingToShowInterstitial, true),
       0},
      {S(T::TryingToShowInterstitial, true),
       {M::OptionMenu, K::BeginTransition, true},
       true,
       S(T::TryingToShowInterstitial, true),
       0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    int reads = 0;
    // The callback counts its calls, starting from zero in each case.
    MenuState next = MenuTransitionHelper::GetNextGameStateStatusFromIntent(c.state, c.intent, [&] {
      ++reads;
      return c.ready;
    });
    EXPECT_EQ(next, c.expected) << "case " << i << ": " << c.state.ToString() << " + " << c.intent.ToString()
                                << " gave " << next.ToString();
    // A correct next state is not enough: a needless readiness query, such as one made for a
    // transition without an interstitial, fails here.
    EXPECT_EQ(reads, c.readyReads) << "case " << i;
  }
}

TEST(MenuTransition, UnknownStateOrIntentIsOutOfRange) {
  auto ready = [] { return true; };
  // 3 is none of the transition states, so even a valid request must throw instead of leaving the
  // state as it is.
  MenuState odd(M::SplashMenu, M::LevelMenu, static_cast<T>(3), false);
  EXPECT_THROW(
      MenuTransitionHelper::GetNextGameStateStatusFromIntent(odd, {M::LevelMenu, K::BeginTransition, false}, ready),
      Common::ArgumentOutOfRangeException);
  // Every known state has to reject the unknown intent 0. This separates it from known intents
  // that arrive at the wrong moment, which are silently ignored.
  for (T t : {T::Done, T::Closing, T::Opening, T::TryingToShowInterstitial}) {
    MenuState state(M::SplashMenu, M::LevelMenu, t, false);
    EXPECT_THROW(
        MenuTransitionHelper::GetNextGameStateStatusFromIntent(state, {M::LevelMenu, static_cast<K>(0), false}, ready),
        Common::ArgumentOutOfRangeException);
  }
}

TEST(MenuTransition, TextForms) {
  EXPECT_EQ(MenuState(M::LoadingMenu, M::SplashMenu, T::Closing, true).ToString(),
            "From LoadingMenu To SplashMenu, state Closing, interstitial True");
  // The text uses the enumerator's name, OptionMenu, and not the scene name OptionsMenu.
  EXPECT_EQ(ChangeMenuIntent(M::OptionMenu, K::BeginTransition, false).ToString(),
            "Intent : BeginTransition, TargetMenu : OptionMenu");
  // A menu value outside the enumeration is printed as its number and does not throw, so a bad
  // state can still be shown in a message.
  EXPECT_EQ(MenuState(static_cast<M>(3), M::SplashMenu, T::Done, false).ToString(),
            "From 3 To SplashMenu, state Done, interstitial False");
}
