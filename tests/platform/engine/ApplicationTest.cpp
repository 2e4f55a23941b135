// Application information: the system language, focus and pause events, quit.

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

using testing::EventLog;

// Drives the application's outside-facing state: the language taken from environment variables,
// focus and pause, and quit. The language cases are a table fed through a fake variable lookup, so
// they do not depend on the machine running them. The focus, pause and quit tests use a whole
// runtime, changing state by direct call or scripted input and then stepping a frame to see what
// was published and in what order.
struct LanguageCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show a failing
// parameter by name.
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

class SystemLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(SystemLanguage, ComesFromTheEnvironment) {
  const auto& environment = GetParam().environment;
  // Behaves like getenv: null for an unset variable, and a pointer to an empty string for one set
  // to nothing. The pointer refers to the parameter's own map, which outlives the call.
  const auto lookup = [&](const char* name) -> const char* {
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(Application::LanguageFromEnvironment(lookup), GetParam().expected);
}

// LANGUAGE, LC_ALL and LC_MESSAGES are each shown winning over LANG, and an empty value is passed
// over. The codeset or modifier is cut off, so "pt_BR.UTF-8" gives "pt_BR". A "C" locale still
// ends the search: with LC_ALL "C" and LANG "fr_FR.UTF-8" the answer is "en_US", not "fr_FR".
const LanguageCase kLanguageCases[] = {
    {"LanguageListFirstEntry", {{"LANGUAGE", "fr_FR:en_US"}, {"LANG", "de_DE.UTF-8"}}, "fr_FR"},
    {"LanguageListSkipsEmptyEntries", {{"LANGUAGE", ":it_IT:en"}}, "it_IT"},
    {"LanguageWithoutTerritory", {{"LANGUAGE", "ja"}, {"LANG", "fr_FR.UTF-8"}}, "ja"},
    {"EmptyLanguageFallsToLcAll", {{"LANGUAGE", ""}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "fr_FR"}}, "de_DE"},
    {"LcMessagesWithModifier", {{"LC_MESSAGES", "es_ES@euro"}, {"LANG", "fr_FR"}}, "es_ES"},
    {"LangWithCodeset", {{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
    {"LcAllCWinsOverLang", {{"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}}, "en_US"},
    {"CUtf8", {{"LANG", "C.UTF-8"}}, "en_US"},
    {"Posix", {{"LANG", "POSIX"}}, "en_US"},
    {"NothingSet", {}, "en_US"},
};

INSTANTIATE_TEST_SUITE_P(Application, SystemLanguage, ::testing::ValuesIn(kLanguageCases),
                         [](const ::testing::TestParamInfo<LanguageCase>& testCase) { return testCase.param.name; });

TEST(Application, TheLanguageOverrideWins) {
  Application application;
  // Depends on the machine, so it is kept for comparison instead of being checked against a fixed
  // language.
  const std::string fromEnvironment = application.SystemLanguage();
  application.SetLanguageOverride("de_DE");
  EXPECT_EQ(application.SystemLanguage(), "de_DE");
  application.SetLanguageOverride(std::nullopt);
  EXPECT_EQ(application.SystemLanguage(), fromEnvironment);
}

TEST(Application, FocusAndPauseArePublishedInTheInputPhaseOnlyOnChange) {
  EventLog log;  // outlives the runtime, whose teardown still records
  Runtime runtime;
  auto& application = runtime.application();
  rx::CompositeDisposable subscriptions;
  subscriptions.Add(application.OnApplicationFocus().Subscribe(
      [&](bool focused) { log.push_back(focused ? "focus:on" : "focus:off"); }));
  subscriptions.Add(application.OnApplicationPause().Subscribe(
      [&](bool paused) { log.push_back(paused ? "pause:on" : "pause:off"); }));
  subscriptions.Add(runtime.scheduler().UpdateTicks().Subscribe([&](int64_t) { log.push_back("update"); }));

  // The setters only note the wanted state. IsFocused keeps its old answer until the step
  // publishes the change, ahead of that frame's update.
  application.SetFocus(false);
  application.SetPaused(true);
  EXPECT_TRUE(log.empty());  // not inside the call
  EXPECT_TRUE(application.IsFocused());
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"focus:off", "pause:on", "update"}));
  EXPECT_FALSE(application.IsFocused());

  log.clear();
  application.SetFocus(false);  // no change
  application.SetPaused(false);
  application.SetPaused(true);  // back where it was within one frame: no change either
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"update"}));

  // The input source reports window events too.
  log.clear();
  // The last published state is unfocused and paused, so both events are real changes and both get
  // published.
  runtime.scriptedInput().Push(InputEvent::Focus(true));
  runtime.scriptedInput().Push(InputEvent::Pause(false));
  runtime.Step();
  EXPECT_EQ(log, (EventLog{"focus:on", "pause:off", "update"}));
  subscriptions.Dispose();
}

TEST(Application, QuitEndsTheLoopAfterTheFrame) {
  Runtime runtime;
  runtime.application().Quit();
  EXPECT_TRUE(runtime.QuitRequested());

  // A direct Quit shows at once without a frame, whereas the input event is checked after a step
  // has read it.
  Runtime scripted;
  scripted.scriptedInput().Push(InputEvent::Quit());
  scripted.Step();
  EXPECT_TRUE(scripted.QuitRequested());
}

}  // namespace
}  // namespace engine
