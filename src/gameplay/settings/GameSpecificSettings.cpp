#include "gameplay/settings/GameSpecificSettings.hpp"

#include "platform/engine/JsonText.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/StorageErrors.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace Velmora::Scripts::Game {
namespace {

using Json = nlohmann::json;

// Reads the asset member by member, keeping the path of the member being read for errors. Every
// member is required: the asset has no defaults.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void Fail(const std::string& problem) const { throw GameSettingsError(file_, Path(), problem); }

  // Reads member `name` of `object` with `read`, with the path extended by it.
  template <typename F>
  void Member(const Json& object, const char* name, F&& read) {
    path_.push_back(std::string(name));
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) Fail("missing");
    try {
      read(*it);
    } catch (const Json::exception& e) {
      // Every value's type is checked before it is taken; should the JSON library throw all
      // the same, the error names the member like any other.
      Fail(engine::JsonExceptionProblem(e));
    }
    path_.pop_back();
  }

  const Json& Object(const Json& value) {
    if (!value.is_object()) Fail(std::string("an object is expected, found ") + value.type_name());
    return value;
  }
  int32_t Int(const Json& value) {
    if (!value.is_number_integer()) Fail(std::string("a whole number is expected, found ") + value.type_name());
    if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}
                                   : value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                         value.get<int64_t>() > std::numeric_limits<int32_t>::max())
      Fail("the number does not fit 32 bits");
    return static_cast<int32_t>(value.get<int64_t>());
  }
  float Float(const Json& value) {
    if (!value.is_number()) Fail(std::string("a number is expected, found ") + value.type_name());
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
      Fail("the number does not fit a float");
    return static_cast<float>(number);
  }
  bool Bool(const Json& value) {
    if (!value.is_boolean()) Fail(std::string("true or false is expected, found ") + value.type_name());
    return value.get<bool>();
  }
  std::string Text(const Json& value) {
    if (!value.is_string()) Fail(std::string("a text is expected, found ") + value.type_name());
    return value.get<std::string>();
  }
  engine::Color Color(const Json& value) {
    try {
      return engine::Color::FromJson(value);
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }
  glm::vec3 Vector3(const Json& value) {
    if (!value.is_array() || value.size() != 3) Fail("[x, y, z] is expected");
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
      path_.push_back("[" + std::to_string(i) + "]");
      v[i] = Float(value[static_cast<std::size_t>(i)]);
      path_.pop_back();
    }
    return v;
  }
  std::vector<engine::Color> Colors(const Json& value) {
    if (!value.is_array()) Fail(std::string("a list of colours is expected, found ") + value.type_name());
    std::vector<engine::Color> colors;
    for (std::size_t i = 0; i < value.size(); ++i) {
      path_.push_back("[" + std::to_string(i) + "]");
      colors.push_back(Color(value[i]));
      path_.pop_back();
    }
    // A slot's multiplier indexes the list directly, up to the highest one.
    if (colors.size() < static_cast<std::size_t>(GameSpecificSettings::kHighestMultiplier) + 1)
      Fail("needs an entry for every multiplier from 0 to " + std::to_string(GameSpecificSettings::kHighestMultiplier) +
           " (" + std::to_string(GameSpecificSettings::kHighestMultiplier + 1) + " entries), found " +
           std::to_string(colors.size()));
    return colors;
  }
  ColorGradient Gradient(const Json& value) {
    if (!value.is_array() || value.empty()) Fail("a non-empty list of {\"Time\", \"Color\"} keys is expected");
    ColorGradient gradient;
    for (std::size_t i = 0; i < value.size(); ++i) {
      path_.push_back("[" + std::to_string(i) + "]");
      const Json& key = Object(value[i]);
      ColorGradient::Key k;
      Member(key, "Time", [&](const Json& v) {
        k.Time = Float(v);
        if (k.Time < 0.0f || k.Time > 1.0f) Fail("a time between 0 and 1 is expected");
        if (!gradient.Keys.empty() && k.Time < gradient.Keys.back().Time) Fail("the keys must be in increasing time");
      });
      Member(key, "Color", [&](const Json& v) { k.Color = Color(v); });
      gradient.Keys.push_back(k);
      path_.pop_back();
    }
    return gradient;
  }

 private:
  std::string Path() const {
    if (path_.empty()) return "the whole file";
    std::string path;
    for (const std::string& part : path_) {
      if (!path.empty() && part[0] != '[') path += '.';
      path += part;
    }
    return path;
  }

  const std::string& file_;
  std::vector<std::string> path_;
};

// A sprite is a path under the assets folder; one that could leave it is refused.
std::string SpriteNameProblem(const std::string& sprite) {
  const std::filesystem::path path(sprite);
  if (path.is_absolute() || sprite.front() == '/' || sprite.front() == '\\')
    return "the sprite \"" + sprite + "\" must be a path under the assets folder";
  for (const auto& part : path)
    if (part == "..") return "the sprite \"" + sprite + "\" must not leave the assets folder";
  return {};
}

SpecialModeUnlockingRules ReadRules(Reader& r, const Json& value) {
  SpecialModeUnlockingRules rules;
  const Json& o = r.Object(value);
  r.Member(o, "MinLevelToShow", [&](const Json& v) { rules.MinLevelToShow = r.Int(v); });
  r.Member(o, "MinLevelToUnlock", [&](const Json& v) { rules.MinLevelToUnlock = r.Int(v); });
  return rules;
}

ChoicePopupParameters ReadChoice(Reader& r, const Json& value) {
  ChoicePopupParameters p;
  const Json& o = r.Object(value);
  r.Member(o, "YesIcon", [&](const Json& v) { p.YesIcon = r.Text(v); });
  r.Member(o, "YesIconScale", [&](const Json& v) { p.YesIconScale = r.Vector3(v); });
  r.Member(o, "YesIconColor", [&](const Json& v) { p.YesIconColor = r.Color(v); });
  r.Member(o, "NoIcon", [&](const Json& v) { p.NoIcon = r.Text(v); });
  r.Member(o, "NoIconScale", [&](const Json& v) { p.NoIconScale = r.Vector3(v); });
  r.Member(o, "NoIconColor", [&](const Json& v) { p.NoIconColor = r.Color(v); });
  r.Member(o, "AcceptTextKey", [&](const Json& v) { p.AcceptTextKey = r.Text(v); });
  r.Member(o, "AcceptTextFallback", [&](const Json& v) { p.AcceptTextFallback = r.Text(v); });
  r.Member(o, "RejectTextKey", [&](const Json& v) { p.RejectTextKey = r.Text(v); });
  r.Member(o, "RejectTextFallback", [&](const Json& v) { p.RejectTextFallback = r.Text(v); });
  r.Member(o, "TitleTextKey", [&](const Json& v) { p.TitleTextKey = r.Text(v); });
  r.Member(o, "TitleTextFallback", [&](const Json& v) { p.TitleTextFallback = r.Text(v); });
  r.Member(o, "MainTextKey", [&](const Json& v) { p.MainTextKey = r.Text(v); });
  r.Member(o, "MainTextFallback", [&](const Json& v) { p.MainTextFallback = r.Text(v); });
  return p;
}

NotificationPopupParameters ReadNotification(Reader& r, const Json& value) {
  NotificationPopupParameters p;
  const Json& o = r.Object(value);
  r.Member(o, "ContinueTextKey", [&](const Json& v) { p.ContinueTextKey = r.Text(v); });
  r.Member(o, "ContinueTextFallback", [&](const Json& v) { p.ContinueTextFallback = r.Text(v); });
  r.Member(o, "TitleTextKey", [&](const Json& v) { p.TitleTextKey = r.Text(v); });
  r.Member(o, "TitleTextFallback", [&](const Json& v) { p.TitleTextFallback = r.Text(v); });
  r.Member(o, "MainTextKey", [&](const Json& v) { p.MainTextKey = r.Text(v); });
  r.Member(o, "MainTextFallback", [&](const Json& v) { p.MainTextFallback = r.Text(v); });
  return p;
}

TutorialPopupParameters ReadTutorial(Reader& r, const Json& value) {
  TutorialPopupParameters p;
  const Json& o = r.Object(value);
  r.Member(o, "UseVideo", [&](const Json& v) { p.UseVideo = r.Bool(v); });
  r.Member(o, "VideoClip", [&](const Json& v) {
    p.VideoClip = r.Text(v);
    // A page that shows a video needs one; the stand-in player has nothing to show otherwise.
    if (p.UseVideo && p.VideoClip.empty()) r.Fail("UseVideo is on, so the page needs a video clip");
  });
  r.Member(o, "UseImage", [&](const Json& v) { p.UseImage = r.Bool(v); });
  r.Member(o, "Sprite", [&](const Json& v) {
    p.Sprite = r.Text(v);
    if (!p.UseImage) return;
    if (p.Sprite.empty()) r.Fail("UseImage is on, so the page needs a sprite");
    if (const std::string problem = SpriteNameProblem(p.Sprite); !problem.empty()) r.Fail(problem);
  });
  r.Member(o, "UseStopWatch", [&](const Json& v) { p.UseStopWatch = r.Bool(v); });
  r.Member(o, "ContinueTextKey", [&](const Json& v) { p.ContinueTextKey = r.Text(v); });
  r.Member(o, "ContinueTextFallback", [&](const Json& v) { p.ContinueTextFallback = r.Text(v); });
  r.Member(o, "MainTextKey", [&](const Json& v) { p.MainTextKey = r.Text(v); });
  r.Member(o, "MainTextFallback", [&](const Json& v) { p.MainTextFallback = r.Text(v); });
  r.Member(o, "IndexText", [&](const Json& v) { p.IndexText = r.Text(v); });
  r.Member(o, "OutOfText", [&](const Json& v) { p.OutOfText = r.Text(v); });
  return p;
}

}  // namespace

engine::Color ColorGradient::Evaluate(float time) const {
  if (Keys.empty()) return engine::Color{};
  if (!(time > Keys.front().Time)) return Keys.front().Color;  // NaN reads as the start
  if (time >= Keys.back().Time) return Keys.back().Color;
  for (std::size_t i = 1; i < Keys.size(); ++i) {
    const Key& a = Keys[i - 1];
    const Key& b = Keys[i];
    if (time > b.Time) continue;
    const float span = b.Time - a.Time;
    const float t = span > 0.0f ? (time - a.Time) / span : 1.0f;
    return {a.Color.r + (b.Color.r - a.Color.r) * t, a.Color.g + (b.Color.g - a.Color.g) * t,
            a.Color.b + (b.Color.b - a.Color.b) * t, a.Color.a + (b.Color.a - a.Color.a) * t};
  }
  return Keys.back().Color;
}

GameSpecificSettings GameSpecificSettings::Read(std::string_view text, const std::string& file) {
  Json root;
  try {
    root = engine::ParseJsonText(text);
  } catch (const engine::JsonTextError& e) {
    throw GameSettingsError(file, e.Location(), "not JSON: " + e.Problem());
  }
  Reader r(file);
  const Json& o = r.Object(root);
  GameSpecificSettings s;

  r.Member(o, "Multiplier", [&](const Json& value) {
    const Json& m = r.Object(value);
    r.Member(m, "MultiplierTextColor", [&](const Json& v) { s.Multiplier.MultiplierTextColor = r.Colors(v); });
    r.Member(m, "MultiplierTriangleBaseColor",
             [&](const Json& v) { s.Multiplier.MultiplierTriangleBaseColor = r.Colors(v); });
  });
  r.Member(o, "SpecialModes", [&](const Json& value) {
    const Json& m = r.Object(value);
    r.Member(m, "TimedMode", [&](const Json& tv) {
      const Json& t = r.Object(tv);
      Game::TimedMode& timed = s.SpecialModes.TimedMode;
      r.Member(t, "UnlockingRules", [&](const Json& v) { timed.UnlockingRules = ReadRules(r, v); });
      r.Member(t, "WarningColors", [&](const Json& v) { timed.WarningColors = r.Gradient(v); });
      r.Member(t, "InitialMaxSeconds", [&](const Json& v) {
        timed.InitialMaxSeconds = r.Int(v);
        // The countdown divides by it.
        if (timed.InitialMaxSeconds < 1) r.Fail("at least 1 second is expected");
      });
      r.Member(t, "WarningRatio", [&](const Json& v) {
        timed.WarningRatio = r.Float(v);
        if (timed.WarningRatio < 0.0f || timed.WarningRatio > 1.0f) r.Fail("a ratio between 0 and 1 is expected");
      });
    });
    r.Member(m, "HardCoreMode", [&](const Json& hv) {
      const Json& h = r.Object(hv);
      r.Member(h, "UnlockingRules",
               [&](const Json& v) { s.SpecialModes.HardCoreMode.UnlockingRules = ReadRules(r, v); });
    });
  });
  // A second chance that gives nothing would leave the player with no ball (or no second) and
  // the game with no way to end.
  r.Member(o, "BallsIncrementPerRewardedVideo", [&](const Json& v) {
    s.BallsIncrementPerRewardedVideo = r.Int(v);
    if (s.BallsIncrementPerRewardedVideo < 1) r.Fail("at least 1 ball is expected");
  });
  r.Member(o, "TimeIncrementPerRewardedVideo", [&](const Json& v) {
    s.TimeIncrementPerRewardedVideo = r.Int(v);
    if (s.TimeIncrementPerRewardedVideo < 1) r.Fail("at least 1 second is expected");
  });
  r.Member(o, "ChoicePopups", [&](const Json& value) {
    const Json& c = r.Object(value);
    Game::ChoicePopups& p = s.ChoicePopups;
    r.Member(c, "RewardedLevelingModeSecondChancePopupParameters",
             [&](const Json& v) { p.RewardedLevelingModeSecondChancePopupParameters = ReadChoice(r, v); });
    r.Member(c, "RewardedTimedModeSecondChancePopupParameters",
             [&](const Json& v) { p.RewardedTimedModeSecondChancePopupParameters = ReadChoice(r, v); });
    r.Member(c, "ApplicationQuiPopupParameters",
             [&](const Json& v) { p.ApplicationQuiPopupParameters = ReadChoice(r, v); });
  });
  r.Member(o, "NotificationPopups", [&](const Json& value) {
    const Json& n = r.Object(value);
    Game::NotificationPopups& p = s.NotificationPopups;
    r.Member(n, "NoRewardedVideoAvailableParameters",
             [&](const Json& v) { p.NoRewardedVideoAvailableParameters = ReadNotification(r, v); });
    r.Member(n, "SocialLoginErrorAndroidParameters",
             [&](const Json& v) { p.SocialLoginErrorAndroidParameters = ReadNotification(r, v); });
    r.Member(n, "SocialLoginErroriOSParameters",
             [&](const Json& v) { p.SocialLoginErroriOSParameters = ReadNotification(r, v); });
    r.Member(n, "SocialLoginErrorGenericParameters",
             [&](const Json& v) { p.SocialLoginErrorGenericParameters = ReadNotification(r, v); });
  });
  r.Member(o, "TutorialPopups", [&](const Json& value) {
    const Json& t = r.Object(value);
    Game::TutorialPopups& p = s.TutorialPopups;
    const std::pair<const char*, TutorialPopupParameters*> pages[] = {
        {"Normal_1", &p.Normal_1},     {"Normal_2", &p.Normal_2},    {"Normal_3", &p.Normal_3},
        {"Normal_4", &p.Normal_4},     {"Normal_5", &p.Normal_5},    {"Normal_6", &p.Normal_6},
        {"Expert_1", &p.Expert_1},     {"Expert_2", &p.Expert_2},    {"Hardcore_1", &p.Hardcore_1},
        {"Hardcore_2", &p.Hardcore_2}, {"Hardcore_3", &p.Hardcore_3}};
    for (const auto& [name, page] : pages)
      r.Member(t, name, [&, target = page](const Json& v) { *target = ReadTutorial(r, v); });
  });
  r.Member(o, "InGameSounds", [&](const Json& value) {
    const Json& g = r.Object(value);
    Game::InGameSounds& sounds = s.InGameSounds;
    const std::pair<const char*, std::string*> clips[] = {{"BallRebound", &sounds.BallRebound},
                                                          {"HexagonCompleted", &sounds.HexagonCompleted},
                                                          {"NoMoreBalls", &sounds.NoMoreBalls},
                                                          {"RechargeBalls", &sounds.RechargeBalls},
                                                          {"RechargeBallsExplode", &sounds.RechargeBallsExplode},
                                                          {"RestoreRopes", &sounds.RestoreRopes},
                                                          {"ShootBall", &sounds.ShootBall},
                                                          {"TrapBall", &sounds.TrapBall},
                                                          {"GameOver", &sounds.GameOver},
                                                          {"LevelUp", &sounds.LevelUp}};
    for (const auto& [name, clip] : clips)
      r.Member(g, name, [&, target = clip](const Json& v) { *target = r.Text(v); });
  });
  return s;
}

void GameSpecificSettings::CheckReferences(const std::filesystem::path& assetsFolder, int32_t levelCount,
                                           const std::string& file) const {
  const std::pair<const char*, const SpecialModeUnlockingRules*> modes[] = {
      {"SpecialModes.TimedMode.UnlockingRules", &SpecialModes.TimedMode.UnlockingRules},
      {"SpecialModes.HardCoreMode.UnlockingRules", &SpecialModes.HardCoreMode.UnlockingRules}};
  for (const auto& [place, rules] : modes) {
    // A level the table does not have is never reached: the mode would stay hidden or locked.
    const std::pair<const char*, int32_t> levels[] = {{"MinLevelToShow", rules->MinLevelToShow},
                                                      {"MinLevelToUnlock", rules->MinLevelToUnlock}};
    for (const auto& [name, level] : levels)
      if (level > levelCount)
        throw GameSettingsError(file, std::string(place) + "." + name,
                                "level " + std::to_string(level) + " is beyond the progression table's " +
                                    std::to_string(levelCount) + " levels");
  }
  const Game::TutorialPopups& t = TutorialPopups;
  const std::pair<const char*, const TutorialPopupParameters*> pages[] = {
      {"Normal_1", &t.Normal_1},     {"Normal_2", &t.Normal_2},    {"Normal_3", &t.Normal_3},
      {"Normal_4", &t.Normal_4},     {"Normal_5", &t.Normal_5},    {"Normal_6", &t.Normal_6},
      {"Expert_1", &t.Expert_1},     {"Expert_2", &t.Expert_2},    {"Hardcore_1", &t.Hardcore_1},
      {"Hardcore_2", &t.Hardcore_2}, {"Hardcore_3", &t.Hardcore_3}};
  for (const auto& [name, page] : pages) {
    std::error_code ignored;
    if (page->UseImage && !std::filesystem::is_regular_file(assetsFolder / page->Sprite, ignored))
      throw GameSettingsError(file, std::string("TutorialPopups.") + name + ".Sprite",
                              "the sprite \"" + page->Sprite + "\" is not a file under " + assetsFolder.string());
  }
}

GameSpecificSettings GameSpecificSettings::Load(const std::filesystem::path& file) {
  std::optional<std::string> text;
  try {
    text = storage::ReadWholeFile(file);
  } catch (const std::exception& e) {
    throw GameSettingsError(file.string(), "the whole file", std::string("cannot be read: ") + e.what());
  }
  if (!text) throw GameSettingsError(file.string(), "the whole file", "missing");
  return Read(*text, file.string());
}

}  // namespace Velmora::Scripts::Game
