/*
 * Keeps the score of a game and shows it. Captures, completed cheeses and elapsed time go through
 * IncrementCurrentScore, which asks for experience outside timed mode and can raise the stored
 * best score in timed mode. The score is then clamped, the in-game text counts towards it over a
 * short window and the end-game text takes it at once. Launch sets score and combo and enables the
 * per-frame Update; Reset disables it. Subscribers receive the experience requests merged with
 * those of the developer keys.
 */
#include "gameplay/score/CurrentScoreScript.hpp"

#include "core/localization/Contracts/ILocalizationManager.hpp"
#include "core/text/ToText.hpp"
#include "core/utils/SaturatingMath.hpp"
#include "gameplay/score/UsageDescriptionTextScript.hpp"
#include "gameplay/timed_mode/TimerManagerScript.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/engine/ui/Text.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Velmora::Scripts::Score {

using UserAdditionalPreferences::UserHardCoreModeBestScore;
using UserAdditionalPreferences::UserTimedModeBestScore;
using UserAdditionalPreferences::WantToUpdateUserXP;
using Mode = WantToUpdateUserXP::UserXpUpdateMode;

namespace {

// A delta too small to be told from 0.
bool IsZero(float value) { return std::fabs(value) < std::numeric_limits<float>::denorm_min(); }

// The experience asked for an increment: its floor, saturated to 32 bits.
int32_t ExperienceOf(float delta) { return Common::Utils::ClampTo<int32_t>(std::floor(delta)); }

// The best score a score stands for: the nearest whole number (halves to even) below the
// ceiling, the largest 32-bit value at it.
int32_t BestScoreOf(float score) {
  // Written as a negated comparison so that a score that is not a number also ends here and never
  // reaches the rounding.
  if (!(score < CurrentScoreScript::kMaxScore)) return std::numeric_limits<int32_t>::max();
  return Common::Utils::ClampTo<int32_t>(std::nearbyint(score));
}

// min(8, floor(sqrt(delta / 100))) + 4; a delta of 0 or less (or not a number) gives 4.
int32_t GainFontSize(float delta) {
  if (!(delta > 0.0f)) return 4;
  // A delta of 900 gives a root of 3 and size 7; from 6400 upwards the root is held at 8, so the
  // size stays at 12.
  const double root = std::floor(std::sqrt(static_cast<double>(delta) / 100.0));
  return static_cast<int32_t>(std::min(8.0, root)) + 4;
}

}  // namespace

CurrentScoreScript::CurrentScoreScript() = default;
// The subscriptions capture this, so they must end with the object even if OnDestroy has not run.
CurrentScoreScript::~CurrentScoreScript() { subscriptions_.Dispose(); }

void CurrentScoreScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"initialScore", "scoreDeltaPerSecond", "scoreDeltaPerBallShot", "scoreDeltaPerBallCaptured",
                  "scoreDeltaPerCheeseCompleted", "scoreTextAnimationTime", "scoreGainTextTemplate"});
  // An optional field that is left out keeps the value its member was constructed with; only the
  // template path below must be present.
  if (const auto v = r.Optional("initialScore")) initialScore_ = v->Whole<int32_t>(0);
  if (const auto v = r.Optional("scoreDeltaPerSecond")) scoreDeltaPerSecond_ = v->Float(0.0f);
  if (const auto v = r.Optional("scoreDeltaPerBallShot")) scoreDeltaPerBallShot_ = v->Float(0.0f);
  if (const auto v = r.Optional("scoreDeltaPerBallCaptured")) scoreDeltaPerBallCaptured_ = v->Float(0.0f);
  if (const auto v = r.Optional("scoreDeltaPerCheeseCompleted")) scoreDeltaPerCheeseCompleted_ = v->Float(0.0f);
  if (const auto v = r.Optional("scoreTextAnimationTime")) scoreTextAnimationTime_ = v->Float(0.0f);
  scoreGainTextTemplatePath_ = r.Required("scoreGainTextTemplate").NonEmptyText();
}

void CurrentScoreScript::Inject(di::Injector& in) {
  // These texts are told apart by their id strings, so each string must match the id used where
  // the text is bound.
  in(gameTimedModeScoreText_, "Game/TimedMode/CurrentScoreText");
  in(endGameTimedModeScoreText_, "EndGame/TimedMode/CurrentScoreText");
  in(endGameTimedModeScoreNameText_, "EndGame/TimedMode/CurrentScoreNameText");
  in(gameTimedModeBestScore_, "Game/TimedMode/BestScoreText");
  in(endGameTimedModeBestScore_, "EndGame/TimedMode/BestScoreText");
  in(endGameTimedModeBestNameScore_, "EndGame/TimedMode/BestScoreNameText");
  in(currentComboMultiplierText_, "Game/Header/ComboMultiplierAmountText");
  in(timerManagerScript_);
  in(usageDescriptionTextScript_);
  in(store_);
  in(currentMenuStateStream_);
  in(localizationManager_);
}

void CurrentScoreScript::Awake() {
  scoreGainTextTemplate_ = &engine::RequireAuthoredPath(*this, scoreGainTextTemplatePath_, "scoreGainTextTemplate");
  // ShowGainText uses the copy's ShapeRenderer without a null check, so its presence on the
  // template is required here, at start-up.
  engine::RequireAuthoredComponent<engine::ShapeRenderer>(*this, scoreGainTextTemplatePath_, "scoreGainTextTemplate");
  // Each gain text is a copy of the template; with this object as template, each gain would copy
  // the score script too.
  if (scoreGainTextTemplate_ == &gameObject())
    throw std::invalid_argument(Describe() + ": scoreGainTextTemplate must not be the score's own object");
  // Nothing scores before the first launch.
  SetEnabled(false);
  // Instant, so that the text does not count up to 0 from whatever value the printed score starts
  // with.
  UpdateScoreAnimationTowards(0.0f, true, true);
  endGameTimedModeScoreText_->SetText("0");
}

void CurrentScoreScript::OnDestroy() {
  subscriptions_.Dispose();
  // The completion step of a combo tween captures this and the combo text, so it must not run
  // after the destruction.
  KillComboTween();
}

bool CurrentScoreScript::TimedModeOn() const { return store_->TimedMode().Value().Toggled; }

bool CurrentScoreScript::DeveloperAids() const { return runtime().application().DeveloperAids(); }

std::string CurrentScoreScript::GetNumberCurrentScoreStringFormat(double value) const {
  return localizationManager_->GetNumberStringFormat(value, 0, true);
}

std::string CurrentScoreScript::GetNumberSummaryScoreStringFormat(double value) const {
  return localizationManager_->GetNumberStringFormat(value, 0, true);
}

// The last whole number written is kept in shown, one variable per text, so the per-frame calls
// format and set a text only when its number changes: 41.6 followed by 42.3 rounds to 42 both
// times and writes once.
void CurrentScoreScript::ShowFormatted(engine::Text& text, double value, double& shown) {
  // The pattern shows the whole number nearest to the value, halves away from zero.
  const double whole = std::round(value);
  if (whole == shown) return;
  shown = whole;
  text.SetText(GetNumberCurrentScoreStringFormat(value));
}

void CurrentScoreScript::ClampScore() { CurrentScore = std::clamp(CurrentScore, 0.0f, kMaxScore); }

void CurrentScoreScript::ShowEndGameScore() { ShowFormatted(*endGameTimedModeScoreText_, CurrentScore, endGameShown_); }

void CurrentScoreScript::ShowBestScores() {
  const std::string best = GetNumberSummaryScoreStringFormat(GetCurrentModeBestScore());
  gameTimedModeBestScore_->SetText(best);
  endGameTimedModeBestScore_->SetText(best);
}

// The hoover toggle alone picks which of the two best scores is read, whether or not timed mode is
// on; the setter below uses the same choice.
int32_t CurrentScoreScript::GetCurrentModeBestScore() const {
  if (store_->HooverMode().Value().Toggled) return store_->UserTimedModeBestScore().Value().BestScore;
  return store_->UserHardCoreModeBestScore().Value().BestScore;
}

void CurrentScoreScript::SetCurrentModeBestScore(int32_t value) {
  // Outside timed mode the stored best scores stay untouched, so callers need not check the mode
  // themselves.
  if (!TimedModeOn()) return;
  if (store_->HooverMode().Value().Toggled)
    store_->UserTimedModeBestScore().SetValue(UserTimedModeBestScore{value});
  else
    store_->UserHardCoreModeBestScore().SetValue(UserHardCoreModeBestScore{value});
}

void CurrentScoreScript::IncrementCurrentScore(float delta) {
  // Leaves before anything is published: with a rate of 0 per second, Update would otherwise send
  // an empty experience request each frame.
  if (IsZero(delta)) return;
  CurrentScore = std::clamp(CurrentScore + delta, 0.0f, kMaxScore);
  // Experience follows the delta asked for, not the change left after clamping. A delta of 12.7
  // asks for 12, one of 0.3 for 0, and a negative one is floored downwards, -0.5 to -1.
  if (!TimedModeOn()) wantToUpdateUserXP_.OnNext(WantToUpdateUserXP(Mode::Increment, ExperienceOf(delta)));
  // Compared as double, which holds each 32-bit whole number exactly where float does not. An
  // equal score writes nothing.
  if (static_cast<double>(CurrentScore) > GetCurrentModeBestScore()) SetCurrentModeBestScore(BestScoreOf(CurrentScore));
}

// Moves the printed score linearly from its value at the last reset to the target. With a window
// of 0.5 s, a start of 100 and a target of 200, the text stands at 140 after 0.2 s. The target may
// change between calls without a reset; the window then keeps its start and end.
void CurrentScoreScript::UpdateScoreAnimationTowards(float target, bool instant, bool resetStartAndStop) {
  const double now = runtime().time().RealTime();
  if (resetStartAndStop) {
    // Starts from what is on screen, not from the former target, so a gain in the middle of a
    // count causes no jump.
    startScoreAnimationValue_ = currentlyPrintedScore_;
    startScoreAnimationTime_ = now;
    stopScoreAnimationTime_ = now + scoreTextAnimationTime_;
  }
  if (std::fabs(static_cast<double>(currentlyPrintedScore_) - target) < std::numeric_limits<float>::denorm_min())
    return;
  // This test also covers a window of zero length: now is then already at the stop time, so the
  // division below never has a divisor of 0.
  if (instant || now >= stopScoreAnimationTime_) {
    currentlyPrintedScore_ = target;
  } else {
    // In double: the start may still be the lowest float.
    const double fraction = (now - startScoreAnimationTime_) / (stopScoreAnimationTime_ - startScoreAnimationTime_);
    const double start = startScoreAnimationValue_;
    currentlyPrintedScore_ = Common::Utils::ClampTo<float>(start + (static_cast<double>(target) - start) * fraction);
  }
  ShowFormatted(*gameTimedModeScoreText_, currentlyPrintedScore_, printedShown_);
}

// Common path of captures and completions. For a base of 50, 3 times, multiplier 2 and combo 4,
// shown becomes 600 and delta 1200: the gain text prints the 600 and adds the multiplier as "x2",
// while the score receives the full 1200.
void CurrentScoreScript::ShowScoreIncrementText(float baseValue, int32_t incrementTimes, int32_t multiplier,
                                                engine::Transform* origin, bool affectCombo, bool affectedByCombo) {
  float shown = static_cast<float>(incrementTimes) * baseValue;
  float delta = shown * static_cast<float>(multiplier);
  if (affectedByCombo) {
    const auto combo = static_cast<float>(CurrentComboMultiplier.Value());
    delta *= combo;
    shown *= combo;
  }
  IncrementCurrentScore(delta);
  // Without an origin there is no place for a gain text, and the score changes silently.
  if (origin) ShowGainText(shown, delta, multiplier, *origin);
  // Raised after the delta is worked out, so a gain is scored with the combo reached before it and
  // the next one profits from the raise.
  if (affectCombo) RaiseCombo();
  ClampScore();
  // The reset makes the fraction 0 in this call, so the text normally starts moving with the next
  // Update.
  UpdateScoreAnimationTowards(CurrentScore, false, true);
  ShowEndGameScore();
}

void CurrentScoreScript::ShowGainText(float shown, float delta, int32_t multiplier, engine::Transform& origin) {
  engine::Runtime& rt = runtime();
  engine::GameObject& gain = rt.sceneManager().Instantiate(*scoreGainTextTemplate_);
  // The copy is activated explicitly, so the template itself may stay inactive in the scene.
  gain.SetActive(true);
  const glm::vec3 at = origin.Position() + glm::vec3(0.0f, 0.5f, 0.0f);
  gain.transform().SetPosition(at);

  std::string label = Common::ToText(shown);
  if (multiplier > 1) label += "x" + std::to_string(multiplier);
  engine::ShapeRenderer* text = gain.GetComponent<engine::ShapeRenderer>();
  text->SetText(std::move(label));
  // Sized by the full delta, multiplier included, not by the smaller number that the label shows.
  text->textSize = static_cast<float>(GainFontSize(delta)) * kGainTextSizePerFontSize;

  engine::TweenManager& tweens = rt.tweens();
  tweens.Move(gain, at + glm::vec3(0.0f, 0.0f, kGainTextRise), kGainTextSeconds).SetEase(engine::Ease::OutSine);
  engine::GameObject* owner = &gain;
  const float textAlpha = text->color.a;
  // The fade also ends the copy's life, by destroying it on completion. The setter holds a bare
  // pointer to the renderer, hence the link to the copy's life in case the copy goes earlier.
  tweens.Value(textAlpha, 0.0f, kGainTextSeconds, [text](float alpha) { text->color.a = alpha; })
      .SetEase(engine::Ease::OutSine)
      .SetLink(gain.LifeWatch())
      .OnComplete([owner] { engine::Runtime::Current().Destroy(*owner); });
  // A first child with a ShapeRenderer is optional and fades over its own time; its link matters
  // because the text's fade destroys the whole copy, child included.
  if (gain.ChildCount() > 0)
    if (engine::ShapeRenderer* sprite = gain.Child(0).GetComponent<engine::ShapeRenderer>())
      tweens.Value(sprite->color.a, 0.0f, kGainSpriteSeconds, [sprite](float alpha) { sprite->color.a = alpha; })
          .SetEase(engine::Ease::OutSine)
          .SetLink(gain.LifeWatch());
}

void CurrentScoreScript::KillComboTween() { comboTween_.Kill(); }

// Raises the combo at once for scoring and animates the text in two halves: it shrinks to nothing,
// changes its label while unseen, then grows back. The first raise after a launch takes the value
// from 1 to 2 and shows "x2".
void CurrentScoreScript::RaiseCombo() {
  CurrentComboMultiplier.SetValue(Common::Utils::SaturatingIncrement(CurrentComboMultiplier.Value()));
  // An older tween must go first, or two would drive the same scale and the older completion could
  // start a second growth.
  KillComboTween();
  engine::GameObject& combo = currentComboMultiplierText_->gameObject();
  comboTween_ = runtime()
                    .tweens()
                    .Scale(combo, 0.0f, kComboScaleSeconds)
                    .SetEase(engine::Ease::InOutQuint)
                    .OnComplete([this, &combo] {
                      // The value is read when the shrinking ends, so after several quick raises
                      // the label shows the newest combo.
                      currentComboMultiplierText_->SetText("x" + std::to_string(CurrentComboMultiplier.Value()));
                      combo.SetActive(true);
                      // The growing half replaces the handle in comboTween_, so KillComboTween can
                      // stop either half.
                      comboTween_ = engine::Runtime::Current()
                                        .tweens()
                                        .Scale(combo, 1.0f, kComboScaleSeconds)
                                        .SetEase(engine::Ease::InOutQuint);
                    });
}

void CurrentScoreScript::HideCombo() {
  // Killed before hiding: the completion of a pending raise would activate the object again.
  KillComboTween();
  currentComboMultiplierText_->gameObject().SetActive(false);
}

void CurrentScoreScript::BallCaptured(int32_t ballCount, int32_t multiplier, engine::Transform* origin,
                                      bool affectCombo, bool affectedByCombo) {
  // The balls of one capture are scored as a single gain, so they raise the combo by one step at
  // most and share one gain text.
  ShowScoreIncrementText(scoreDeltaPerBallCaptured_, ballCount, multiplier, origin, affectCombo, affectedByCombo);
}

void CurrentScoreScript::BallCaptured(int32_t multiplier, engine::Transform* origin, bool affectCombo,
                                      bool affectedByCombo) {
  ShowScoreIncrementText(scoreDeltaPerBallCaptured_, 1, multiplier, origin, affectCombo, affectedByCombo);
}

void CurrentScoreScript::CheeseCompleted(int32_t multiplier, engine::Transform* origin, bool affectCombo,
                                         bool affectedByCombo) {
  ShowScoreIncrementText(scoreDeltaPerCheeseCompleted_, 1, multiplier, origin, affectCombo, affectedByCombo);
}

void CurrentScoreScript::BallShot() {
  // These two collaborators may be null, and a shot then counts without informing them.
  if (timerManagerScript_) timerManagerScript_->InformUserAction();
  if (usageDescriptionTextScript_) usageDescriptionTextScript_->InformUserAction();
  // Added directly, not through IncrementCurrentScore, so a shot itself asks for no experience and
  // does not touch the best score. The clamp after it keeps a negative shot delta from taking the
  // score below 0.
  CurrentScore += scoreDeltaPerBallShot_;
  ClampScore();
  UpdateScoreAnimationTowards(CurrentScore, false, true);
  ShowEndGameScore();
}

// The combo is 1 again at once, while its text is hidden only when the shrinking has finished. A
// raise still in progress is killed first, since its completion would show and grow the text
// again.
void CurrentScoreScript::BallLost() {
  CurrentComboMultiplier.SetValue(1);
  KillComboTween();
  engine::GameObject& combo = currentComboMultiplierText_->gameObject();
  comboTween_ =
      runtime().tweens().Scale(combo, 0.0f, kComboScaleSeconds).SetEase(engine::Ease::InOutQuint).OnComplete([&combo] {
        combo.SetActive(false);
      });
}

// Stops the per-frame scoring and hides the combo text. CurrentScore and the combo value are left
// as they are; Launch sets both.
void CurrentScoreScript::Reset() {
  SetEnabled(false);
  HideCombo();
  UpdateScoreAnimationTowards(0.0f, false, true);
  ShowBestScores();
}

void CurrentScoreScript::Launch() {
  CurrentScore = static_cast<float>(initialScore_);
  CurrentComboMultiplier.SetValue(1);
  HideCombo();
  // A lost ball leaves the combo text at scale 0, and a killed tween may leave it anywhere
  // between, so each game starts from full size.
  currentComboMultiplierText_->gameObject().transform().SetLocalScale(glm::vec3(1.0f));
  UpdateScoreAnimationTowards(CurrentScore, false, true);
  ShowFormatted(*endGameTimedModeScoreText_, 0.0, endGameShown_);
  ShowBestScores();
  // Enabled last, so the first Update finds score, combo and texts prepared.
  SetEnabled(true);
}

// An auto-sized text gets size as its maximum, with its minimum lowered where needed so that the
// range stays valid: 20 to 60 capped at 40 becomes 20 to 40, capped at 15 becomes 15 to 15. A text
// of fixed size can only shrink.
void CurrentScoreScript::CapEndGameTexts(int32_t size) {
  for (engine::Text* text : {endGameTimedModeScoreText_, endGameTimedModeScoreNameText_, endGameTimedModeBestScore_,
                             endGameTimedModeBestNameScore_}) {
    if (text->AutoSize())
      text->SetAutoSize(std::min(text->MinSize(), size), size);
    else
      text->SetFontSize(std::min(text->FontSize(), size));
  }
}

void CurrentScoreScript::Initialize() {
  // The end-game texts: capped when the menu opens, then, once laid out a frame later, all at
  // the smallest size any of them took.
  const auto opening = [](const Transitions::MenuState& state) {
    return state.Current == Transitions::MenuType::EndGameMenu &&
           state.TransitionState == Transitions::TransitionState::Opening;
  };
  // The cap runs in Do, ahead of the delay, so the layout has a frame to settle under it before
  // the sizes are read. It also raises the maximum of auto-sized texts again after an earlier
  // opening brought them down to a common size.
  subscriptions_.Add(rx::Observable<Transitions::MenuState>(*currentMenuStateStream_)
                         .Where(opening)
                         .Do([this](const Transitions::MenuState&) { CapEndGameTexts(kEndGameMaxFontSize); })
                         .DelayFrame(1)
                         .Subscribe([this](const Transitions::MenuState&) {
                           // Begins at the largest value so that the first text replaces it;
                           // resolved sizes of 40, 36, 40 and 28 bring all four to 28.
                           int32_t smallest = std::numeric_limits<int32_t>::max();
                           for (const engine::Text* text : {endGameTimedModeScoreText_, endGameTimedModeScoreNameText_,
                                                            endGameTimedModeBestScore_, endGameTimedModeBestNameScore_})
                             smallest = std::min(smallest, text->ResolvedFontSize());
                           CapEndGameTexts(smallest);
                         }));
  // A separate stream, not Update, so that these keys also answer while the script is disabled
  // between games.
  subscriptions_.Add(rx::EveryUpdate().Subscribe([this](int64_t) { OnDeveloperKeys(); }));
}

void CurrentScoreScript::OnDeveloperKeys() {
  if (!DeveloperAids()) return;
  const engine::Input& input = runtime().input();
  if (input.GetKeyDown("M")) {
    // Takes away exactly the present score, which gives 0; outside timed mode it also asks for the
    // matching negative experience.
    IncrementCurrentScore(-CurrentScore);
    ClampScore();
    UpdateScoreAnimationTowards(std::floor(CurrentScore), false, true);
    ShowEndGameScore();
    // Stored before ShowBestScores, which reads the store again. Outside timed mode this call
    // changes nothing.
    SetCurrentModeBestScore(0);
    ShowBestScores();
  }
  // Held, not pressed: the score grows by a tenth in each frame while the key is down. A score of
  // 0 stays 0, as a tenth of it is no increment.
  if (input.GetKey("L")) {
    IncrementCurrentScore(CurrentScore * 0.1f);
    ClampScore();
    UpdateScoreAnimationTowards(CurrentScore, false, true);
    ShowEndGameScore();
  }
}

void CurrentScoreScript::Update() {
  IncrementCurrentScore(static_cast<float>(runtime().time().DeltaTime()) * scoreDeltaPerSecond_);
  ClampScore();
  // No reset here: restarting the window in each frame would hold the fraction at 0 and the text
  // would never move.
  UpdateScoreAnimationTowards(CurrentScore, false, false);
  ShowEndGameScore();
  if (DeveloperAids() && runtime().input().GetKeyDown("Backspace"))
    wantToUpdateUserXP_.OnNext(WantToUpdateUserXP(Mode::Reset, 0));
}

// Each subscriber gets the script's own requests merged with two key-driven streams created for
// it, so a held key sends a request to each subscriber in each frame. These streams capture the
// runtime and the store but not this script.
rx::Subscription CurrentScoreScript::Subscribe(rx::ObserverPtr<WantToUpdateUserXP> observer) {
  engine::Runtime& rt = runtime();
  auto* store = store_;
  rx::Observable<WantToUpdateUserXP> more =
      rx::EveryUpdate()
          .Where([&rt](int64_t) { return rt.application().DeveloperAids() && rt.input().GetKey("X"); })
          .Select([store](int64_t) {
            // Read anew in each frame, so the step grows with the total: 25050 experience gives
            // 250 + 1000, a request for 1250.
            const int64_t xp = store->UserXP().Value().XPAmount;
            // floor(xp x 0.01) + 1000, in 64 bits.
            const auto hundredth = static_cast<int64_t>(std::floor(static_cast<double>(xp) * 0.01));
            return WantToUpdateUserXP(Mode::Increment, Common::Utils::ClampTo<int32_t>(hundredth + 1000));
          });
  rx::Observable<WantToUpdateUserXP> twice =
      rx::EveryUpdate()
          .Where([&rt](int64_t) { return rt.application().DeveloperAids() && rt.input().GetKey("W"); })
          .Select([](int64_t) { return WantToUpdateUserXP(Mode::Multiply, 2); });
  return rx::Merge(std::vector<rx::Observable<WantToUpdateUserXP>>{wantToUpdateUserXP_.AsObservable(), more, twice})
      .Subscribe(std::move(observer));
}

}  // namespace Velmora::Scripts::Score
