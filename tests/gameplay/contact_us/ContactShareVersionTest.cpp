/*
 * Clicks through the options menu's contact, share and version items in a running game scene and
 * compares what reaches the mail opener, the share sheet and the label. Each test fills
 * OptionsItemsScene with texts, an account id and configuration entries, calls Start to build the
 * scene from them, then clicks a button or signals that the texts are ready. The opener and the
 * share sheet record what they are given, and the checks read those records. Configuration entries
 * are to be set before Start, while the readiness signal can be given again afterwards.
 */
#include "core/config/CommonConfigAsset.hpp"
#include "core/localization/Services/LocalizationManager.hpp"
#include "gameplay/application_version/Installers/ApplicationVersionInstaller.hpp"
#include "gameplay/contact_us/Installers/ContactUsInstaller.hpp"
#include "gameplay/native_sharing/Installers/NativeSharingInstaller.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/EngineComponents.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UiComponents.hpp"
#include "platform/sdk/device/UrlAddress.hpp"
#include "support/ButtonCanvas.hpp"
#include "support/ConsentScene.hpp"
#include "support/FakeShare.hpp"
#include "support/FakeUrlOpener.hpp"
#include "support/GameHarness.hpp"
#include "support/LambdaInstaller.hpp"
#include "support/PreferenceStoresStandIn.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Common::Configuration::Assets::CommonConfigAsset;
using Velmora::Scripts::ContactUs::ContactUsController;

constexpr const char* kContactButton = "OptionsMenu/ContactUsButton";
constexpr const char* kShareButton = "OptionsMenu/ShareAppButton";
constexpr const char* kVersionText = "OptionsMenu/ApplicationVersionText";

// The options menu's contact and share buttons and version label with their three features,
// real texts, the account store's id, the configuration and the recording opener and share sheet.
class OptionsItemsScene {
 public:
  // Starts from a table with a header and no rows, so every text key is missing until a test calls
  // SetTexts.
  OptionsItemsScene() {
    texts.SetLanguage("en_US");
    SetTexts("");
    configEntries = {testing_support::ConsentScene::StringEntry("SupportEmail", "support@velmora.game"),
                     testing_support::ConsentScene::StringEntry("ApplicationTrackerLink", "https://velmora.game/get")};
  }
  // Rows are CSV under the header added here: each ends in a line break, and a value that contains
  // a comma or a line break is put in double quotes.
  void SetTexts(const std::string& rows) { texts.LoadFromString("Key,en_US\n" + rows); }

  void Start(bool textsReady = true) {
    // Built here and not in the constructor, so a test can still replace configEntries before
    // Start.
    config = std::make_unique<CommonConfigAsset>(configEntries);
    engine::RegisterEngineComponents(game.components());
    engine::RegisterUiComponents(game.components());
    nlohmann::json canvas =
        testing_support::ButtonCanvasObjects("Options", {kContactButton, kShareButton}, -200.0f, 150.0f)[0];
    canvas["children"].push_back(
        {{"name", "Version"},
         {"components",
          {{{"type", "RectTransform"}, {"fields", {{"anchoredPosition", {0, 300}}, {"sizeDelta", {300, 60}}}}},
           {{"type", "Text"}, {"bind", kVersionText}}}}});
    std::vector<std::unique_ptr<di::Installer>> installers;
    installers.push_back(std::make_unique<testing_support::LambdaInstaller>([this](di::DiContainer& c) {
      c.BindInstance(texts, di::Interfaces<Localization::ILocalizationManager>{}, {.bindSelf = false});
      c.BindInstance(ready, di::Interfaces<Localization::ILocalizationManagerReadyStream>{}, {.bindSelf = false});
      c.BindInstance(account, di::Interfaces<::User::IUserAccountAndPreferencesController>{}, {.bindSelf = false});
      c.BindInstance(urls, di::Interfaces<sdk::IUrlOpener>{}, {.bindSelf = false});
      c.BindInstance(shares, di::Interfaces<sdk::IShare>{}, {.bindSelf = false});
      // The cast makes the binding go under the abstract type; with bindSelf, passing the derived
      // reference would register CommonConfigAsset instead.
      c.BindInstance(static_cast<Common::Configuration::Assets::AbstractConfigAsset&>(*config), di::Interfaces<>{},
                     {.bindSelf = true});
      Velmora::Scripts::ContactUs::ContactUsInstaller().InstallBindings(c);
      Velmora::Scripts::NativeSharing::NativeSharingInstaller().InstallBindings(c);
      Velmora::Scripts::ApplicationVersion::ApplicationVersionInstaller().InstallBindings(c);
    }));
    game.scenes().LoadSceneNow({{"name", "OptionsItems"}, {"objects", {canvas}}}, "options items",
                               std::move(installers));
    if (textsReady) MakeTextsReady();
  }
  void MakeTextsReady() { ready.subject.OnNext(rx::Unit{}); }
  void Click(const char* id) {
    game.Tap(game.Resolve<engine::Button>(id).ScreenCentre());
    game.StepFrames(1);
  }
  std::string VersionLabel() { return game.Resolve<engine::Text>(kVersionText).GetText(); }

  Localization::LocalizationManager texts;
  testing_support::TextsReadyStandIn ready;
  testing_support::AccountStoreStandIn account;
  testing_support::FakeUrlOpener urls;
  testing_support::FakeShare shares;
  std::vector<CommonConfigAsset::KeyValueValueUnion> configEntries;
  std::unique_ptr<CommonConfigAsset> config;
  testing_support::GameHarness game;  // last: its scene goes first, before what it uses
};

// Taken from the running application, so the expected texts follow a version change.
std::string Version() { return std::string(engine::Application::Version()); }

TEST(MyEscapeURL, EscapesEveryReservedByteAndLeavesNoPlusSign) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Escaping goes byte by byte: ASCII letters, digits and - . _ ~ stay, and other bytes become %
  // and two upper-case hex digits, so the two bytes of a UTF-8 e with acute give %C3%A9. A text
  // that is already escaped is escaped again: %20 becomes %2520.
  const std::vector<Case> cases{
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"1+1=2", "1%2B1%3D2"},
      {"line\nnext\r\n", "line%0Anext%0D%0A"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
      {"50% & ?#/@:", "50%25%20%26%20%3F%23%2F%40%3A"},
      {"%20", "%2520"},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::string escaped = ContactUsController::MyEscapeURL(c.text);
    EXPECT_EQ(escaped, c.escaped) << c.text;
    // In a mailto address a plus is a plain plus sign, so a space must come out as %20 and a real
    // plus as %2B.
    EXPECT_EQ(escaped.find('+'), std::string::npos) << c.text;
  }
}

TEST(ContactMail, SubjectAndBodyAreEscapedExactlyOnce) {
  struct Case {
    std::string name;
    std::string rows;
    std::string userId;
    std::string subject;  // as escaped in the address
    std::string uid;      // as escaped in the address
  };
  // In the last case the table lacks the key, and the key itself becomes the subject.
  const std::vector<Case> cases{
      {"plain", "Options_ContactSupport,Support\n", "abc-123", "Support", "abc-123"},
      {"spaces and plus", "Options_ContactSupport,Contact support + help\n", "u 1+2", "Contact%20support%20%2B%20help",
       "u%201%2B2"},
      {"line break and non-ASCII", "Options_ContactSupport,\"Aide\nsupport \xC3\xA9\"\n", "\xC3\xA9&x=1",
       "Aide%0Asupport%20%C3%A9", "%C3%A9%26x%3D1"},
      {"missing subject", "", "id", "Options_ContactSupport", "id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsItemsScene scene;
    scene.SetTexts(c.rows);
    scene.account.account.SetValue({c.userId});
    scene.Start();
    scene.Click(kContactButton);
    // Decoded, the body is four line breaks, a dashed rule, the lines "uid : ", "platform : " and
    // "version : " with their values, and a closing rule. The version goes in as it is, so the
    // comparison holds only for a version without characters that need escaping.
    const std::string expected = "mailto:support@velmora.game?subject=" + c.subject +
                                 "&body=%0A%0A%0A%0A-----------------------%0Auid%20%3A%20" + c.uid +
                                 "%0Aplatform%20%3A%20Linux%0Aversion%20%3A%20" + Version() +
                                 "%0A-----------------------%0A";
    ASSERT_EQ(scene.urls.opened, std::vector<std::string>{expected});
    EXPECT_TRUE(scene.urls.mails.empty()) << "handed over escaped once, as one address";
    // A second escape would turn each %20 into %2520; getting the same address back shows that
    // none is due.
    const auto checked = sdk::CheckAddress(expected);
    EXPECT_TRUE(checked.Accepted()) << checked.error;
    EXPECT_EQ(checked.address, expected) << "the opener has nothing left to escape";
  }
}

TEST(ContactMail, EachClickOpensOneMailAndNoneWithoutAConfiguredAddress) {
  {
    // Mail does not wait for the texts: the button answers before any readiness signal, and two
    // clicks give two mails, not more.
    OptionsItemsScene scene;
    scene.Start(/*textsReady=*/false);
    scene.Click(kContactButton);
    scene.Click(kContactButton);
    EXPECT_EQ(scene.urls.opened.size(), 2u);
  }
  OptionsItemsScene scene;
  scene.configEntries = {testing_support::ConsentScene::StringEntry("Other", "x")};
  scene.Start();
  scene.Click(kContactButton);
  // Without an address nothing is opened, and the warning has to name the missing key.
  EXPECT_TRUE(scene.urls.opened.empty());
  EXPECT_TRUE(scene.game.log().Contains(logging::Level::Warning, "\"SupportEmail\""));
}

TEST(ShareSheet, TheLocalisedInvitationWithFallbacksOnlyForMissingKeys) {
  const std::string fallbackSubject = "Let's Play Velmora Together !";
  // The link at the end comes from the ApplicationTrackerLink entry that the scene sets.
  const std::string fallbackText =
      "Join me on Velmora, my new favorite game!\nAvailable on iPhone/iPad and Android: https://velmora.game/get";
  struct Case {
    std::string name;
    std::string rows;
    std::string subject;
    std::string text;
  };
  // Subject and text fall back separately: with only the subject in the table, "Play!" goes out
  // with the built-in text.
  const std::vector<Case> cases{
      {"both texts", "ShareApplication_Subject,Play!\nShareApplication_Content,\"Come, play\"\n", "Play!",
       "Come, play"},
      {"no content", "ShareApplication_Subject,Play!\n", "Play!", fallbackText},
      {"no subject", "ShareApplication_Content,Come\n", fallbackSubject, "Come"},
      {"neither", "Other,x\n", fallbackSubject, fallbackText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsItemsScene scene;
    scene.SetTexts(c.rows);
    scene.Start();
    scene.Click(kShareButton);
    ASSERT_EQ(scene.shares.shared.size(), 1u);
    EXPECT_EQ(scene.shares.shared[0].subject, c.subject);
    EXPECT_EQ(scene.shares.shared[0].text, c.text);
  }
}

TEST(ShareSheet, TheButtonIsFollowedFromTheFirstReadinessOfTheTextsOnOnce) {
  OptionsItemsScene scene;
  scene.Start(/*textsReady=*/false);
  scene.Click(kShareButton);
  EXPECT_TRUE(scene.shares.shared.empty()) << "the texts are not ready yet";
  scene.MakeTextsReady();
  // A subscription made anew at each signal would answer the next click twice.
  scene.MakeTextsReady();  // reloaded
  scene.Click(kShareButton);
  EXPECT_EQ(scene.shares.shared.size(), 1u) << "one share per click";
}

TEST(VersionLabel, IsSetAtEachReadinessOfTheTexts) {
  OptionsItemsScene scene;
  scene.Start(/*textsReady=*/false);
  EXPECT_EQ(scene.VersionLabel(), "");
  scene.MakeTextsReady();
  EXPECT_EQ(scene.VersionLabel(), "Version : " + Version()) << "the built-in text when the table lacks the key";
  // {0} marks where the version goes, here after the Turkish word; the readiness signal below
  // makes the label take up the new table and language.
  scene.texts.LoadFromString("Key,tr_TR\nOptions_GameVersion,S\xC3\xBCr\xC3\xBCm: {0}\n");
  scene.texts.SetLanguage("tr_TR");
  scene.MakeTextsReady();
  EXPECT_EQ(scene.VersionLabel(), "S\xC3\xBCr\xC3\xBCm: " + Version());
}

}  // namespace
