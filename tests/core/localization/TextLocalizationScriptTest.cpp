// The localised label components: a label gets its key's text once the texts are ready.

#include "core/localization/Components/TextLocalizationScript.hpp"
#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/localization/Contracts/ILocalizationManagerReadyStream.hpp"
#include "core/localization/LocalizationComponents.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "platform/di/Di.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "platform/rx/Rx.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::GameHarness;

namespace {

// The readiness of the texts as the game's stream gives it: a late subscriber gets the last one.
class ReadyStandIn final : public Localization::ILocalizationManagerReadyStream {
 public:
  // The flag is checked before joining the subject, so a subscriber that arrives after Publish
  // gets its Unit inside this very call. One that arrives earlier hears nothing until Publish
  // runs, which gives the tests both orders of start-up.
  rx::Subscription Subscribe(rx::ObserverPtr<rx::Unit> observer) override {
    if (ready_) observer->OnNext(rx::Unit{});
    return subject_.Subscribe(std::move(observer));
  }
  void Publish() {
    // Set before the subject emits, so anything that subscribes during the emission already finds
    // the stream ready.
    ready_ = true;
    subject_.OnNext(rx::Unit{});
  }

 private:
  bool ready_ = false;
  rx::Subject<rx::Unit> subject_;
};

// Binds the fixture's manager and ready stream under their interfaces alone, so the components in
// a loaded scene are driven by the very objects the test holds. It keeps references, so both
// objects must outlive the use of the installer.
class Bindings final : public di::Installer {
 public:
  Bindings(Localization::LocalizationManager& manager, ReadyStandIn& ready) : manager_(manager), ready_(ready) {}
  void InstallBindings(di::DiContainer& container) override {
    container.BindInstance(manager_, di::Interfaces<Localization::ILocalizationManager>{}, {.bindSelf = false});
    container.BindInstance(ready_, di::Interfaces<Localization::ILocalizationManagerReadyStream>{},
                           {.bindSelf = false});
  }

 private:
  Localization::LocalizationManager& manager_;
  ReadyStandIn& ready_;
};

// The header row names the language columns and each later row starts with its key: PLAY under
// en_US gives "Play", under fr_FR "Jouer".
constexpr const char* kTable =
    "KEY,fr_FR,en_US\n"
    "PLAY,Jouer,Play\n"
    "QUIT,Quitter,Quit\n";

// Builds one scene object whose Text starts with the authored string. The component order matters
// to callers: the localisation component sits at index 2, which AnUnknownFieldIsRejected uses to
// reach its fields.
nlohmann::json Label(const std::string& name, const std::string& type, const std::string& key,
                     const std::string& authored) {
  nlohmann::json fields = nlohmann::json::object();
  // An empty key leaves the field out altogether, so that component starts with its default Key
  // instead of being handed an empty string.
  if (!key.empty()) fields["Key"] = key;
  return {{"name", name},
          {"components",
           {{{"type", "RectTransform"}},
            {{"type", "Text"}, {"fields", {{"text", authored}}}},
            {{"type", type}, {"fields", fields}}}}};
}

class TextLocalization : public ::testing::Test {
 protected:
  // The scene JSON names its components by type string, so both sets must be registered before the
  // first Load.
  TextLocalization() {
    engine::RegisterUiComponents(game.components());
    Localization::RegisterComponents(game.components());
  }

  // Loads the objects as a scene with the fixture's bindings added. The installer is created for
  // each call because its ownership moves into the load.
  void Load(const nlohmann::json& objects) {
    std::vector<std::unique_ptr<di::Installer>> extra;
    extra.push_back(std::make_unique<Bindings>(manager, ready));
    game.scenes().LoadSceneNow(nlohmann::json{{"name", "Labels"}, {"objects", objects}}, "labels.json",
                               std::move(extra));
  }

  std::string TextOf(const std::string& path) {
    engine::GameObject* object = game.runtime().scene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    // EXPECT_NE does not stop the function, so this return prevents a null dereference; the
    // placeholder text then fails the caller's comparison as well.
    if (object == nullptr) return "<none>";
    return object->GetComponent<engine::Text>()->GetText();
  }

  // The order matters: table, then language, then the signal. Observers run inside Publish, so the
  // texts and the language have to be in place by then.
  void MakeReady(const std::string& lang) {
    manager.LoadFromString(kTable);
    manager.SetLanguage(lang);
    ready.Publish();
  }

  GameHarness game;
  Localization::LocalizationManager manager;
  ReadyStandIn ready;
};

const std::vector<std::string>& Kinds() {
  static const std::vector<std::string> kinds = {
      "Localization.TextLocalizationScript", "Localization.WorldTextLocalizationScript",
      "Localization.RichWorldTextLocalizationScript", "Localization.RichUiTextLocalizationScript"};
  return kinds;
}

TEST_F(TextLocalization, EveryKindOfLabelGetsItsTextOnlyOnceTheTextsAreReady) {
  nlohmann::json objects = nlohmann::json::array();
  // One object per kind, named L0 to L3, so a failure points at the kind by its index.
  for (std::size_t i = 0; i < Kinds().size(); ++i) {
    objects.push_back(Label("L" + std::to_string(i), Kinds()[i], "PLAY", "authored"));
  }
  Load(objects);
  // The frames let the labels start and subscribe; with no readiness published they must still
  // show the authored text.
  game.StepFrames(2);
  for (std::size_t i = 0; i < Kinds().size(); ++i) EXPECT_EQ(TextOf("L" + std::to_string(i)), "authored") << i;

  MakeReady("en_US");
  // No frame is stepped after MakeReady, so this also checks that the labels change inside the
  // Publish call itself.
  for (std::size_t i = 0; i < Kinds().size(); ++i) EXPECT_EQ(TextOf("L" + std::to_string(i)), "Play") << Kinds()[i];

  // A later readiness (the texts reloaded in another language) relabels.
  manager.SetLanguage("fr_FR");
  ready.Publish();
  for (std::size_t i = 0; i < Kinds().size(); ++i) EXPECT_EQ(TextOf("L" + std::to_string(i)), "Jouer") << Kinds()[i];
}

TEST_F(TextLocalization, KeysAreLookedUpWithTheManagersFallbacks) {
  struct Case {
    const char* name;
    const char* key;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"Known", "QUIT", "Quit"},
      {"Missing", "NO_SUCH_KEY", "NO_SUCH_KEY"},  // the key itself, no other language tried
      {"Empty", "", "authored"},                  // an empty key keeps the authored text
  };
  nlohmann::json objects = nlohmann::json::array();
  for (const Case& c : cases)
    objects.push_back(Label(c.name, "Localization.TextLocalizationScript", c.key, "authored"));
  Load(objects);
  game.StepFrames(1);
  // With en_US chosen, QUIT becomes "Quit", while NO_SUCH_KEY has no row and comes back as its own
  // text.
  MakeReady("en_US");
  for (const Case& c : cases) EXPECT_EQ(TextOf(c.name), c.expected) << c.name;
}

TEST_F(TextLocalization, ALabelStartedAfterTheTextsAreReadyGetsItsTextAtOnce) {
  // Ready before the scene exists: the label's subscription finds the flag set and is answered
  // immediately, so PLAY in fr_FR reads "Jouer" with no further Publish.
  MakeReady("fr_FR");
  Load(nlohmann::json::array({Label("Late", "Localization.RichUiTextLocalizationScript", "PLAY", "authored")}));
  game.StepFrames(1);
  EXPECT_EQ(TextOf("Late"), "Jouer");
}

TEST_F(TextLocalization, ADestroyedLabelNoLongerListens) {
  Load(nlohmann::json::array({Label("Gone", "Localization.TextLocalizationScript", "PLAY", "authored")}));
  game.StepFrames(1);
  engine::GameObject* object = game.runtime().scene().Find("Gone");
  ASSERT_NE(object, nullptr);
  engine::Text* text = object->GetComponent<engine::Text>();
  auto* script = object->GetComponent<Localization::TextLocalizationScript>();
  ASSERT_NE(script, nullptr);
  // Destroys the script alone; the object and its Text stay, which keeps the text pointer readable
  // for the last check.
  game.runtime().Destroy(*script);
  game.StepFrames(1);
  MakeReady("en_US");  // would reach a deleted component if the subscription were kept
  EXPECT_EQ(text->GetText(), "authored");
}

TEST_F(TextLocalization, ALabelObjectWithoutTextIsLoggedAndLeftAlone) {
  // Written out by hand because Label adds a Text to its objects, and this case needs one without.
  Load(nlohmann::json::array(
      {{{"name", "NoLabel"},
        {"components", {{{"type", "Localization.TextLocalizationScript"}, {"fields", {{"Key", "PLAY"}}}}}}}}));
  game.StepFrames(1);
  MakeReady("en_US");
  EXPECT_TRUE(game.log().Contains(logging::Level::Error, "no Text on the object"));
}

TEST_F(TextLocalization, AnUnknownFieldIsRejected) {
  nlohmann::json bad = Label("Bad", "Localization.TextLocalizationScript", "PLAY", "authored");
  // The valid Key stays beside the misspelt one, so the load can only be rejected for the extra
  // field.
  bad["components"][2]["fields"]["Kee"] = "PLAY";
  EXPECT_ANY_THROW(Load(nlohmann::json::array({bad})));
}

}  // namespace
