/*
 * Turns the settings asset's JSON into a GameSpecificSettings value, refusing it at the first
 * problem with the file and the place in the error. Load fetches the text and hands it to Read,
 * which walks the document section by section through small readers for colours, rules, popups and
 * pages. Those readers throw JsonReadError, which Read converts into GameSettingsError.
 * CheckReferences is a separate step on a finished value, because it needs the assets folder and
 * the level count. ColorGradient::Read enforces the key order that Evaluate relies on.
 */
#include "gameplay/settings/GameSpecificSettings.hpp"

#include "platform/engine/JsonReader.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace Velmora::Scripts::Game {
namespace {

using Json = nlohmann::json;

using engine::JsonNull;
using engine::JsonReader;

// Every member is required: the asset has no defaults, and a null member is a missing one.
JsonReader Member(const JsonReader& object, const char* name) { return object.Required(name, JsonNull::IsAbsent); }

// Only the lower bound is enforced: with a highest multiplier of 5 a list of six entries is the
// shortest accepted, and longer ones are kept whole.
std::vector<engine::Color> Colors(const JsonReader& value) {
  std::vector<engine::Color> colors;
  for (const JsonReader& entry : value.Elements()) colors.push_back(engine::Color::Read(entry));
  // A slot's multiplier indexes the list directly, up to the highest one.
  if (colors.size() < static_cast<std::size_t>(GameSpecificSettings::kHighestMultiplier) + 1)
    value.Fail("needs an entry for every multiplier from 0 to " +
               std::to_string(GameSpecificSettings::kHighestMultiplier) + " (" +
               std::to_string(GameSpecificSettings::kHighestMultiplier + 1) + " entries), found " +
               std::to_string(colors.size()));
  return colors;
}

// Reads each named text member of `object` into its target.
void ReadTexts(const JsonReader& object, std::initializer_list<std::pair<const char*, std::string*>> texts) {
  for (const auto& [name, text] : texts) *text = Member(object, name).Text();
}

// A sprite is a path under the assets folder; one that could leave it is refused.
std::string SpriteNameProblem(const std::string& sprite) {
  // Returns the problem's wording, or an empty string when the path is acceptable. The sprite must
  // not be empty, because front() is undefined on an empty string; ReadTutorial refuses that case
  // first.
  const std::filesystem::path path(sprite);
  // The leading slashes are tested separately because is_absolute depends on the platform: on
  // Windows "/Yes.png" has no drive and so does not count as absolute.
  if (path.is_absolute() || sprite.front() == '/' || sprite.front() == '\\')
    return "the sprite \"" + sprite + "\" must be a path under the assets folder";
  // Compares whole path parts, so "Sprites/../Yes.png" is refused even though it would stay inside
  // the folder, while a file called "a..b.png" passes.
  for (const auto& part : path)
    if (part == "..") return "the sprite \"" + sprite + "\" must not leave the assets folder";
  return {};
}

// The upper limit of both levels depends on the progression table, which is not known here;
// CheckReferences tests it.
SpecialModeUnlockingRules ReadRules(const JsonReader& o) {
  o.Object();
  SpecialModeUnlockingRules rules;
  rules.MinLevelToShow = Member(o, "MinLevelToShow").Whole<int32_t>();
  rules.MinLevelToUnlock = Member(o, "MinLevelToUnlock").Whole<int32_t>();
  return rules;
}

ChoicePopupParameters ReadChoice(const JsonReader& o) {
  o.Object();
  ChoicePopupParameters p;
  ReadTexts(o, {{"YesIcon", &p.YesIcon}});
  p.YesIconScale = Member(o, "YesIconScale").Vector3();
  p.YesIconColor = engine::Color::Read(Member(o, "YesIconColor"));
  ReadTexts(o, {{"NoIcon", &p.NoIcon}});
  p.NoIconScale = Member(o, "NoIconScale").Vector3();
  p.NoIconColor = engine::Color::Read(Member(o, "NoIconColor"));
  ReadTexts(o, {{"AcceptTextKey", &p.AcceptTextKey},
                {"AcceptTextFallback", &p.AcceptTextFallback},
                {"RejectTextKey", &p.RejectTextKey},
                {"RejectTextFallback", &p.RejectTextFallback},
                {"TitleTextKey", &p.TitleTextKey},
                {"TitleTextFallback", &p.TitleTextFallback},
                {"MainTextKey", &p.MainTextKey},
                {"MainTextFallback", &p.MainTextFallback}});
  return p;
}

NotificationPopupParameters ReadNotification(const JsonReader& o) {
  o.Object();
  NotificationPopupParameters p;
  ReadTexts(o, {{"ContinueTextKey", &p.ContinueTextKey},
                {"ContinueTextFallback", &p.ContinueTextFallback},
                {"TitleTextKey", &p.TitleTextKey},
                {"TitleTextFallback", &p.TitleTextFallback},
                {"MainTextKey", &p.MainTextKey},
                {"MainTextFallback", &p.MainTextFallback}});
  return p;
}

TutorialPopupParameters ReadTutorial(const JsonReader& o) {
  o.Object();
  TutorialPopupParameters p;
  p.UseVideo = Member(o, "UseVideo").Bool();
  // The reader is kept beside its text so that a failure below points at this member. The clip and
  // the sprite are read even when their switches are off, so both members must be present in every
  // page.
  const JsonReader videoClip = Member(o, "VideoClip");
  p.VideoClip = videoClip.Text();
  // A page that shows a video needs one; the stand-in player has nothing to show otherwise.
  if (p.UseVideo && p.VideoClip.empty()) videoClip.Fail("UseVideo is on, so the page needs a video clip");
  p.UseImage = Member(o, "UseImage").Bool();
  const JsonReader sprite = Member(o, "Sprite");
  p.Sprite = sprite.Text();
  // A sprite is judged only when the page uses it. The emptiness test has to stay ahead of
  // SpriteNameProblem, which looks at the first character.
  if (p.UseImage) {
    if (p.Sprite.empty()) sprite.Fail("UseImage is on, so the page needs a sprite");
    if (const std::string problem = SpriteNameProblem(p.Sprite); !problem.empty()) sprite.Fail(problem);
  }
  p.UseStopWatch = Member(o, "UseStopWatch").Bool();
  ReadTexts(o, {{"ContinueTextKey", &p.ContinueTextKey},
                {"ContinueTextFallback", &p.ContinueTextFallback},
                {"MainTextKey", &p.MainTextKey},
                {"MainTextFallback", &p.MainTextFallback},
                {"IndexText", &p.IndexText},
                {"OutOfText", &p.OutOfText}});
  return p;
}

// The tutorial pages by their member names.
template <typename Popups, typename Page>
std::vector<std::pair<const char*, Page*>> TutorialPages(Popups& p) {
  // The pointers lead into `p`, which must outlive the list. Read fills the pages through them,
  // and CheckReferences passes const types to walk the same table, so a new page has to be added
  // here to be both read and checked.
  return {{"Normal_1", &p.Normal_1},     {"Normal_2", &p.Normal_2},    {"Normal_3", &p.Normal_3},
          {"Normal_4", &p.Normal_4},     {"Normal_5", &p.Normal_5},    {"Normal_6", &p.Normal_6},
          {"Expert_1", &p.Expert_1},     {"Expert_2", &p.Expert_2},    {"Hardcore_1", &p.Hardcore_1},
          {"Hardcore_2", &p.Hardcore_2}, {"Hardcore_3", &p.Hardcore_3}};
}

}  // namespace

ColorGradient ColorGradient::Read(const JsonReader& value) {
  const std::vector<JsonReader> keys = value.Elements();
  if (keys.empty()) value.Fail("a non-empty list of {\"Time\", \"Color\"} keys is expected");
  ColorGradient gradient;
  for (const JsonReader& key : keys) {
    key.Object();
    ColorGradient::Key k;
    const JsonReader time = Member(key, "Time");
    k.Time = time.Float(0.0f, 1.0f);
    // Only a step back in time is refused. Two keys may share a time to make a sharp change: with
    // keys at 0, 0.5, 0.5 and 1, Evaluate gives the second key's colour at exactly 0.5 and blends
    // from the third just after it.
    if (!gradient.Keys.empty() && k.Time < gradient.Keys.back().Time) time.Fail("the keys must be in increasing time");
    k.Color = engine::Color::Read(Member(key, "Color"));
    gradient.Keys.push_back(k);
  }
  return gradient;
}

engine::Color ColorGradient::Evaluate(float time) const {
  // Read never yields an empty gradient, but one built in code can be; it gives a default colour
  // here, and front() and back() below need at least one key.
  if (Keys.empty()) return engine::Color{};
  if (!(time > Keys.front().Time)) return Keys.front().Color;  // NaN reads as the start
  if (time >= Keys.back().Time) return Keys.back().Color;
  for (std::size_t i = 1; i < Keys.size(); ++i) {
    const Key& a = Keys[i - 1];
    const Key& b = Keys[i];
    // Skips ahead to the first key at or after `time`, which makes `a` and `b` the pair around it.
    if (time > b.Time) continue;
    const float span = b.Time - a.Time;
    // The share of the way from `a` to `b`: for keys at 0.2 and 0.6, a time of 0.3 gives 0.1 / 0.4
    // = 0.25, a quarter of the second colour. The test on the span rules out a division by zero.
    const float t = span > 0.0f ? (time - a.Time) / span : 1.0f;
    return {a.Color.r + (b.Color.r - a.Color.r) * t, a.Color.g + (b.Color.g - a.Color.g) * t,
            a.Color.b + (b.Color.b - a.Color.b) * t, a.Color.a + (b.Color.a - a.Color.a) * t};
  }
  return Keys.back().Color;
}

// The try block spans the whole body, so a failure in any nested reader reaches the one handler at
// the end, and the partly filled settings are dropped.
GameSpecificSettings GameSpecificSettings::Read(std::string_view text, const std::string& file) try {
  const nlohmann::json document = JsonReader::ParseText(text, file);
  const JsonReader o(document, file);
  o.Object();
  GameSpecificSettings s;

  const JsonReader multiplier = Member(o, "Multiplier").Object();
  s.Multiplier.MultiplierTextColor = Colors(Member(multiplier, "MultiplierTextColor"));
  s.Multiplier.MultiplierTriangleBaseColor = Colors(Member(multiplier, "MultiplierTriangleBaseColor"));

  const JsonReader modes = Member(o, "SpecialModes").Object();
  const JsonReader timedMode = Member(modes, "TimedMode").Object();
  Game::TimedMode& timed = s.SpecialModes.TimedMode;
  timed.UnlockingRules = ReadRules(Member(timedMode, "UnlockingRules"));
  timed.WarningColors = ColorGradient::Read(Member(timedMode, "WarningColors"));
  const JsonReader seconds = Member(timedMode, "InitialMaxSeconds");
  timed.InitialMaxSeconds = seconds.Whole<int32_t>();
  // The countdown divides by it.
  if (timed.InitialMaxSeconds < 1) seconds.Fail("at least 1 second is expected");
  timed.WarningRatio = Member(timedMode, "WarningRatio").Float(0.0f, 1.0f);
  s.SpecialModes.HardCoreMode.UnlockingRules =
      ReadRules(Member(Member(modes, "HardCoreMode").Object(), "UnlockingRules"));

  // A second chance that gives nothing would leave the player with no ball (or no second) and
  // the game with no way to end.
  const JsonReader balls = Member(o, "BallsIncrementPerRewardedVideo");
  s.BallsIncrementPerRewardedVideo = balls.Whole<int32_t>();
  if (s.BallsIncrementPerRewardedVideo < 1) balls.Fail("at least 1 ball is expected");
  const JsonReader time = Member(o, "TimeIncrementPerRewardedVideo");
  s.TimeIncrementPerRewardedVideo = time.Whole<int32_t>();
  if (s.TimeIncrementPerRewardedVideo < 1) time.Fail("at least 1 second is expected");

  const JsonReader choices = Member(o, "ChoicePopups").Object();
  // Inside this struct the bare name ChoicePopups means the data member, so the type needs its
  // Game:: prefix; the notification and sound sections do the same.
  Game::ChoicePopups& c = s.ChoicePopups;
  c.RewardedLevelingModeSecondChancePopupParameters =
      ReadChoice(Member(choices, "RewardedLevelingModeSecondChancePopupParameters"));
  c.RewardedTimedModeSecondChancePopupParameters =
      ReadChoice(Member(choices, "RewardedTimedModeSecondChancePopupParameters"));
  c.ApplicationQuiPopupParameters = ReadChoice(Member(choices, "ApplicationQuiPopupParameters"));

  const JsonReader notifications = Member(o, "NotificationPopups").Object();
  Game::NotificationPopups& n = s.NotificationPopups;
  n.NoRewardedVideoAvailableParameters = ReadNotification(Member(notifications, "NoRewardedVideoAvailableParameters"));
  n.SocialLoginErrorAndroidParameters = ReadNotification(Member(notifications, "SocialLoginErrorAndroidParameters"));
  n.SocialLoginErroriOSParameters = ReadNotification(Member(notifications, "SocialLoginErroriOSParameters"));
  n.SocialLoginErrorGenericParameters = ReadNotification(Member(notifications, "SocialLoginErrorGenericParameters"));

  const JsonReader tutorials = Member(o, "TutorialPopups").Object();
  // Each of the eleven pages is required, and the loop writes straight into `s` through the
  // table's pointers.
  for (const auto& [name, page] : TutorialPages<Game::TutorialPopups, TutorialPopupParameters>(s.TutorialPopups))
    *page = ReadTutorial(Member(tutorials, name));

  const JsonReader sounds = Member(o, "InGameSounds").Object();
  Game::InGameSounds& g = s.InGameSounds;
  // Clip names are taken as plain text; unlike tutorial sprites, they are not matched against
  // files by CheckReferences.
  ReadTexts(sounds, {{"BallRebound", &g.BallRebound},
                     {"HexagonCompleted", &g.HexagonCompleted},
                     {"NoMoreBalls", &g.NoMoreBalls},
                     {"RechargeBalls", &g.RechargeBalls},
                     {"RechargeBallsExplode", &g.RechargeBallsExplode},
                     {"RestoreRopes", &g.RestoreRopes},
                     {"ShootBall", &g.ShootBall},
                     {"TrapBall", &g.TrapBall},
                     {"GameOver", &g.GameOver},
                     {"LevelUp", &g.LevelUp}});
  return s;
} catch (const engine::JsonReadError& e) {
  // Rebuilds the error from its parts, so the file, place and problem survive the change of type.
  // Other exceptions pass through unchanged.
  throw GameSettingsError(e.File(), e.Location(), e.Problem());
}

void GameSpecificSettings::CheckReferences(const std::filesystem::path& assetsFolder, int32_t levelCount,
                                           const std::string& file) const {
  // The readers that knew their own locations are gone by now, so the places are spelled out by
  // hand and must follow the member names used in Read.
  const std::pair<const char*, const SpecialModeUnlockingRules*> modes[] = {
      {"/SpecialModes/TimedMode/UnlockingRules", &SpecialModes.TimedMode.UnlockingRules},
      {"/SpecialModes/HardCoreMode/UnlockingRules", &SpecialModes.HardCoreMode.UnlockingRules}};
  for (const auto& [place, rules] : modes) {
    // A level the table does not have is never reached: the mode would stay hidden or locked.
    const std::pair<const char*, int32_t> levels[] = {{"MinLevelToShow", rules->MinLevelToShow},
                                                      {"MinLevelToUnlock", rules->MinLevelToUnlock}};
    // The last level itself is allowed: with 30 levels in the table, 30 passes and 31 is refused.
    for (const auto& [name, level] : levels)
      if (level > levelCount)
        throw GameSettingsError(file, std::string(place) + "/" + name,
                                "level " + std::to_string(level) + " is beyond the progression table's " +
                                    std::to_string(levelCount) + " levels");
  }
  for (const auto& [name, page] :
       TutorialPages<const Game::TutorialPopups, const TutorialPopupParameters>(TutorialPopups)) {
    // With an error code, is_regular_file reports false instead of throwing, so a path that cannot
    // be examined ends in the same settings error as a missing file.
    std::error_code ignored;
    // UseImage is tested first, so pages without an image cost no file access. Joining the paths
    // relies on Read having refused absolute sprites, since an absolute right-hand path would
    // replace the assets folder.
    if (page->UseImage && !std::filesystem::is_regular_file(assetsFolder / page->Sprite, ignored))
      throw GameSettingsError(file, std::string("/TutorialPopups/") + name + "/Sprite",
                              "the sprite \"" + page->Sprite + "\" is not a file under " + assetsFolder.string());
  }
}

GameSpecificSettings GameSpecificSettings::Load(const std::filesystem::path& file) {
  // Keeps two failures apart: no value means the file is missing, while an exception means it
  // could not be read.
  std::optional<std::string> text;
  try {
    text = storage::ReadWholeFile(file);
  } catch (const std::exception& e) {
    // The place is left empty because no text was obtained to point into.
    throw GameSettingsError(file.string(), "", std::string("cannot be read: ") + e.what());
  }
  if (!text) throw GameSettingsError(file.string(), "", "missing");
  // Stays outside the try block above; inside it, a GameSettingsError about the content would be
  // caught and reworded as a file that cannot be read.
  return Read(*text, file.string());
}

}  // namespace Velmora::Scripts::Game
