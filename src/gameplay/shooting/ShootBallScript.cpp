/*
 * Runs the ball budget of a game: a press on the tap button becomes a clone of the ball template,
 * pushed by an impulse and tracked by one Shot record. Update polls the records, while collider
 * events report rebounds and the first trigger. Handled and lost balls both lower
 * shootedBallCount_, whose subscription notices when the game has run dry; the countdown leads to
 * the same offer of a second chance. A closed popup or a rewarded result then ends the game or
 * refills the balls. ReadFields must come before Inject, which resolves the stored paths, and
 * Inject before Initialize, which subscribes to the injected objects.
 */
#include "gameplay/shooting/ShootBallScript.hpp"

#include "core/utils/SaturatingMath.hpp"
#include "gameplay/borders/ExposeLastVelocityScript.hpp"
#include "gameplay/game/Services/GameLogicManager.hpp"
#include "gameplay/score/CurrentScoreScript.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "gameplay/timed_mode/TimerManagerScript.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/EulerAngles.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/engine/ui/Button.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"
#include "screen_flow/popups/Controllers/IPopupController.hpp"
#include "screen_flow/transitions/Contracts/MenuStateContracts.hpp"
#include "services/ads/Contracts/RewardedContracts.hpp"

#include <algorithm>
#include <stdexcept>

namespace Velmora::Scripts::Shooting {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using Popups::PopupType;
using Transitions::MenuType;
using Transitions::TransitionState;

namespace {

constexpr const char* kGameEventAudioSourceId = "Game/GameEventAudioSource";
constexpr const char* kTapButtonId = "Tap";

// TryToShoot turns this axis by the turret's rotation, so an unrotated turret shoots along +Z.
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

}  // namespace

// One ball of the launched list and its watches.
struct ShootBallScript::Shot {
  // Serves only as a key to compare and erase by, and is not dereferenced; the ball itself is
  // reached through the handle below.
  engine::GameObject* object = nullptr;  // as listed in launchedBalls_
  // Gives null once the ball no longer exists, which is how Update and Reset cope with a ball
  // destroyed by other code.
  engine::Handle<engine::GameObject> ball;
  engine::AudioSource* audio = nullptr;
  double deadline = 0.0;  // game time at which it has outlived its lifetime
  int32_t layer = 0;      // its layer when shot; a slot moves a parked ball to another
  bool handled = false;   // entered a trigger: counted, no longer lost
  bool parked = false;    // taken by a slot: no longer watched at all
  // Both callbacks hold a reference to this record, so they are disposed before the record is
  // freed.
  rx::Subscription rebounds;
  rx::Subscription triggers;
};

// Defined here rather than in the header because the vector of unique_ptr<Shot> needs the complete
// Shot type to destroy its elements.
ShootBallScript::ShootBallScript() = default;
ShootBallScript::~ShootBallScript() = default;

void ShootBallScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.KnownMembers({"ballTemplate", "shootRotationTransform", "forceImpulse", "ballMaxLifeTime",
                  "ballExplosionParticleSystem", "ballHitSomethingParticleSystem", "muzzleShootParticleSystem",
                  "gameCamera", "initialMaxBalls", "cameraAudioSource", "centerVortexParticleSystem",
                  "rewardedIncreaseBallParticleSystem", "ballsLeftTextMesh"});
  ballTemplatePath_ = r.Required("ballTemplate").Text();
  shootRotationTransformPath_ = r.Required("shootRotationTransform").Text();
  gameCameraPath_ = r.Required("gameCamera").Text();
  ballsLeftTextPath_ = r.Required("ballsLeftTextMesh").Text();
  // An impulse of 0 never moves a ball; a lifetime of 0 loses every ball as it is shot; no
  // ball at all would end every game before its first shot.
  forceImpulse_ = r.Required("forceImpulse").Float();
  // Written as a negated comparison so that NaN is refused too; `forceImpulse_ <= 0` would let it
  // through. The lifetime check below works the same way.
  if (!(forceImpulse_ > 0.0f)) r.FailAt("forceImpulse", "must be above 0");
  ballMaxLifeTime_ = r.Required("ballMaxLifeTime").Float();
  if (!(ballMaxLifeTime_ > 0.0f)) r.FailAt("ballMaxLifeTime", "must be above 0");
  initialMaxBalls_ = r.Required("initialMaxBalls").Whole<int32_t>(1);
  // ResolveAuthored looks at the flag alone: a field that was given goes through the same required
  // lookup as the mandatory ones, while a field left out keeps its pointer null, and the code that
  // uses the effect tests for that.
  auto optionalPath = [&r](const char* name, std::string& path, bool& given) {
    if (const auto value = r.Optional(name)) {
      path = value->Text();
      given = true;
    }
  };
  optionalPath("ballExplosionParticleSystem", ballExplosionPath_, hasBallExplosion_);
  optionalPath("ballHitSomethingParticleSystem", ballHitPath_, hasBallHit_);
  optionalPath("muzzleShootParticleSystem", muzzlePath_, hasMuzzle_);
  optionalPath("cameraAudioSource", cameraAudioSourcePath_, hasCameraAudio_);
  optionalPath("centerVortexParticleSystem", vortexPath_, hasVortex_);
  optionalPath("rewardedIncreaseBallParticleSystem", rewardedIncreasePath_, hasRewardedIncrease_);
}

void ShootBallScript::Inject(di::Injector& in) {
  in(tapToShootButton_, kTapButtonId);
  in(gameEventAudioSource_, kGameEventAudioSourceId);
  in(gameLogicManager_);
  in(currentScoreScript_);
  in(timerManagerScript_);
  in(settings_);
  in(userPreferences_);
  in(gameModes_);
  in(popupController_);
  in(popupStates_);
  in(rewardedResults_);
  in(menuStateStream_);
  // Here rather than at Awake: a fault found while the container starts fails the scene load.
  ResolveAuthored();
}

void ShootBallScript::ResolveAuthored() {
  using engine::RequireAuthoredComponent;
  using engine::RequireAuthoredPath;
  ballTemplate_ = &RequireAuthoredPath(*this, ballTemplatePath_, "ballTemplate");
  // Kept for its mass, which the speed check below needs. With an impulse of 8 and a mass of 0.5
  // the ball would leave at 16 units a second, so kMaxSpeed would have to be above 16; an equal
  // value is refused as well.
  auto& body = RequireAuthoredComponent<engine::Rigidbody>(*this, ballTemplatePath_, "ballTemplate");
  // This lookup and the next two are made for the check alone and drop their results, since
  // TryToShoot fetches the collider and the audio source from each clone.
  RequireAuthoredComponent<engine::Collider>(*this, ballTemplatePath_, "ballTemplate");
  RequireAuthoredComponent<engine::AudioSource>(*this, ballTemplatePath_, "ballTemplate");
  RequireAuthoredComponent<Borders::ExposeLastVelocityScript>(*this, ballTemplatePath_, "ballTemplate");
  // The ball leaves the turret at impulse / mass; at the physics speed limit or above it would
  // be slowed at once and tunnel through thin walls.
  if (!(forceImpulse_ < engine::PhysicsWorld::kMaxSpeed * body.Mass()))
    throw std::invalid_argument(Describe() + ": forceImpulse must be below the physics speed limit (" +
                                std::to_string(engine::PhysicsWorld::kMaxSpeed) + ") x the ball's mass (" +
                                std::to_string(body.Mass()) + ")");
  shootRotationTransform_ =
      &RequireAuthoredPath(*this, shootRotationTransformPath_, "shootRotationTransform").transform();
  gameCamera_ = &RequireAuthoredComponent<engine::Camera>(*this, gameCameraPath_, "gameCamera");
  ballsLeftTextMesh_ = &RequireAuthoredComponent<engine::ShapeRenderer>(*this, ballsLeftTextPath_, "ballsLeftTextMesh");
  if (hasBallExplosion_)
    ballExplosionParticleSystem_ = &RequireAuthoredPath(*this, ballExplosionPath_, "ballExplosionParticleSystem");
  if (hasBallHit_)
    ballHitSomethingParticleSystem_ = &RequireAuthoredPath(*this, ballHitPath_, "ballHitSomethingParticleSystem");
  if (hasMuzzle_)
    muzzleShootParticleSystem_ =
        &RequireAuthoredComponent<engine::ParticleSystem>(*this, muzzlePath_, "muzzleShootParticleSystem");
  if (hasCameraAudio_)
    cameraAudioSource_ =
        &RequireAuthoredComponent<engine::AudioSource>(*this, cameraAudioSourcePath_, "cameraAudioSource");
  if (hasVortex_)
    centerVortexParticleSystem_ =
        &RequireAuthoredComponent<engine::ParticleSystem>(*this, vortexPath_, "centerVortexParticleSystem");
  if (hasRewardedIncrease_)
    rewardedIncreaseBallParticleSystem_ = &RequireAuthoredComponent<engine::ParticleSystem>(
        *this, rewardedIncreasePath_, "rewardedIncreaseBallParticleSystem");
}

// ---- set-up ------------------------------------------------------------------------------------

void ShootBallScript::Initialize() {
  // The end of a game hangs on this subscription: a change of the in-flight count is what makes
  // OnInFlightCount look at the balls left.
  subscriptions_.Add(
      rx::Observable<int32_t>(shootedBallCount_).Subscribe([this](int32_t count) { OnInFlightCount(count); }));
  subscriptions_.Add(rx::Observable<int32_t>(timerManagerScript_->SecondsLeft).Subscribe([this](int32_t seconds) {
    OnSecondsLeft(seconds);
  }));
  subscriptions_.Add(
      tapToShootButton_->OnPointerDown().Subscribe([this](const engine::PointerEvent&) { TryToShoot(); }));
  subscriptions_.Add(rx::Observable<::Popups::PopupState<PopupType>>(*popupStates_)
                         .Subscribe([this](const ::Popups::PopupState<PopupType>& state) { OnPopupState(state); }));
  // Rewarded results asked for elsewhere in the game share this stream; without the filter one of
  // them could pay for an open second chance.
  subscriptions_.Add(rx::Observable<RewardedResult>(*rewardedResults_)
                         .Where([](const RewardedResult& result) {
                           return result.SourceInfo == Ad::RewardedAdSourceType::InGameRewardedSecondChance;
                         })
                         .Subscribe([this](const RewardedResult& result) { OnRewardedResult(result); }));
  // Last, so that a later subscriber of the same stream finds the copy up to date.
  subscriptions_.Add(
      rx::Observable<Transitions::MenuState>(*menuStateStream_).Subscribe([this](const Transitions::MenuState& state) {
        menuState_ = state;
      }));
}

// Drops the timers, the tween and the subscriptions whose callbacks capture `this` or a Shot, so
// that none of them fires into a destroyed component. The balls are not destroyed here, unlike in
// Reset.
void ShootBallScript::OnDestroy() {
  CancelPendingWork();
  for (auto& shot : shots_) {
    shot->rebounds.Dispose();
    shot->triggers.Dispose();
  }
  subscriptions_.Dispose();
}

rx::Subscription ShootBallScript::Subscribe(rx::ObserverPtr<WantToAskForRewardedDueToSecondChance> observer) {
  return getSecondChanceSubject_.AsObservable()
      .Do([this](const WantToAskForRewardedDueToSecondChance&) {
        // The sound belongs to the subscription: it plays just before the observer gets the offer,
        // and an offer that nobody observes stays silent.
        if (SoundEffectsOn()) PlayOn(gameEventAudioSource_, settings_->InGameSounds.NoMoreBalls, true);
      })
      .Subscribe(std::move(observer));
}

// ---- a game --------------------------------------------------------------------------------------

void ShootBallScript::Reset() {
  // The watches go first, so that no collision or trigger can reach a record that the clear below
  // frees. A ball that is already gone gives a null handle and is skipped.
  for (auto& shot : shots_) {
    shot->rebounds.Dispose();
    shot->triggers.Dispose();
    if (engine::GameObject* ball = shot->ball.Get()) runtime().Destroy(*ball);
  }
  shots_.clear();
  launchedBalls_.clear();
  // Goes back to 0 here and not in Launch, so a launch without a reset before it does not grant
  // another second chance.
  getSecondChanceCount_ = 0;
  // Being disabled is the mark of the time between games that TryToShoot tests; Launch enables the
  // component again.
  SetEnabled(false);
  ballsLeftTextMesh_->SetEnabled(false);
  CancelPendingWork();
  resetSubject_.OnNext(rx::Unit{});
}

void ShootBallScript::Launch() {
  SetEnabled(true);
  vortexTween_.Kill();
  currentBallsLeftCount_ = initialMaxBalls_;
  ShowBallsLeft();
  handlingSecondChance_ = false;
  consumeReset_ = false;
  // Set after the balls left and the two flags because OnInFlightCount reads all three when the
  // count is published. With the old values still in place, a 0 here could look like the last ball
  // of the previous game.
  shootedBallCount_.SetValue(0);
  ballsLeftTextMesh_->SetEnabled(true);
}

// Covers the work that would otherwise act on a game that is already over: the wait before the
// offer, the late GameOver sound, a reward not yet delivered and the refill that ends with the
// vortex tween.
void ShootBallScript::CancelPendingWork() {
  endWait_.Dispose();
  gameOverDelay_.Dispose();
  pendingRewarded_.Dispose();
  vortexTween_.Kill();
}

// ---- shooting ------------------------------------------------------------------------------------

void ShootBallScript::TryToShoot() {
  // The popup state is read from its controller at the press, while the menu state below is the
  // copy kept by the last subscription of Initialize.
  if (popupController_->CurrentPopupState().Value().TransitionState != PopupTransitionState::Closed) return;
  if (menuState_.TransitionState != TransitionState::Done || menuState_.Current != MenuType::InGameMenu) return;
  if (currentBallsLeftCount_ == 0) return;
  // Between games (after the end, before the next launch) the board is at rest.
  if (!Enabled()) return;

  engine::GameObject& ball = runtime().sceneManager().Instantiate(*ballTemplate_);
  // The clone is placed at the world origin, whatever the template's own position, and activated
  // only afterwards, so it does not become active in the wrong place.
  ball.transform().SetPosition(glm::vec3(0.0f));
  ball.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  ball.SetActive(true);

  // Raised before the balls left drop further down, so the last shot is never seen as nothing left
  // and nothing flying. With 1 ball left the count goes from 0 to 1 first, and only then do the
  // balls left reach 0.
  shootedBallCount_.SetValue(shootedBallCount_.Value() + 1);

  auto shot = std::make_unique<Shot>();
  Shot& record = *shot;
  record.object = &ball;
  record.ball = engine::Handle<engine::GameObject>(ball);
  record.audio = ball.GetComponent<engine::AudioSource>();
  record.layer = ball.Layer();
  // Counted in game time, so a ball does not age while that clock stands still. With a lifetime of
  // 6, a ball shot at game time 10 has outlived it from 16 on.
  record.deadline = runtime().time().FrameGameTime() + static_cast<double>(ballMaxLifeTime_);
  PlayOn(record.audio, settings_->InGameSounds.ShootBall, false);

  if (auto* collider = ball.GetComponent<engine::Collider>()) {
    // Capturing `record` by reference holds because the Shot lives on the heap: moving its
    // unique_ptr into shots_, or moving the vector's elements later, leaves its address unchanged.
    record.rebounds = collider->CollisionEnters().Subscribe(
        [this, &record](const engine::Collision& collision) { OnRebound(record, collision); });
    record.triggers =
        collider->TriggerEnters().Subscribe([this, &record](engine::Collider*) { OnFirstTrigger(record); });
  }

  if (muzzleShootParticleSystem_) muzzleShootParticleSystem_->Play();
  if (auto* body = ball.GetComponent<engine::Rigidbody>())
    body->AddForce(shootRotationTransform_->Rotation() * kForward * forceImpulse_, engine::ForceMode::Impulse);
  // Both lists grow together here and shrink together in RemoveShot and Reset, which keeps them in
  // the same order.
  launchedBalls_.push_back(&ball);
  shots_.push_back(std::move(shot));
  currentScoreScript_->BallShot();
  currentBallsLeftCount_ -= 1;
  ShowBallsLeft();
}

void ShootBallScript::OnRebound(Shot& shot, const engine::Collision& collision) {
  if (ballHitSomethingParticleSystem_) {
    engine::GameObject& effect = runtime().sceneManager().Instantiate(*ballHitSomethingParticleSystem_);
    effect.transform().SetPosition(collision.point);
    effect.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    effect.SetActive(true);
  }
  // Uses the ball's own source, so a rebound of one ball does not replace the clip of another.
  PlayOn(shot.audio, settings_->InGameSounds.BallRebound, false);
}

void ShootBallScript::OnFirstTrigger(Shot& shot) {
  // The first trigger ends both watches: no more rebound effects, and the ball is no longer lost.
  shot.rebounds.Dispose();
  shot.triggers.Dispose();
  // Keeps the count right if a second trigger entry still arrives, for example from a ball
  // touching two triggers at once; the in-flight count would otherwise drop twice for one shot.
  if (shot.handled) return;
  shot.handled = true;
  BallHandled();
}

// Publishing the new count can start the end wait through OnInFlightCount. Nothing stops the count
// at 0, so this must be called once per shot at most.
void ShootBallScript::BallHandled() { shootedBallCount_.SetValue(shootedBallCount_.Value() - 1); }

// Leaves the in-flight count alone, because a consumed ball was already counted at its trigger. A
// ball that is not in the list is still destroyed.
void ShootBallScript::DestroyBall(engine::GameObject& ball) {
  for (std::size_t i = 0; i < shots_.size(); ++i)
    if (shots_[i]->object == &ball) {
      RemoveShot(i);
      break;
    }
  runtime().Destroy(ball);
}

// Only ends the bookkeeping: the ball is not destroyed and the in-flight count does not change, so
// both are left to the caller. The reference to the record is dead after the last line, which is
// why shot.object is used before it.
void ShootBallScript::RemoveShot(std::size_t index) {
  Shot& shot = *shots_[index];
  shot.rebounds.Dispose();
  shot.triggers.Dispose();
  launchedBalls_.erase(std::remove(launchedBalls_.begin(), launchedBalls_.end(), shot.object), launchedBalls_.end());
  shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(index));
}

// ---- the loss watch --------------------------------------------------------------------------------

void ShootBallScript::Update() {
  const double now = runtime().time().FrameGameTime();
  // The index moves on only when the shot stays. Removing index 1 of three shots puts the third at
  // index 1, and a step in the loop header would skip it.
  for (std::size_t i = 0; i < shots_.size();) {
    Shot& shot = *shots_[i];
    engine::GameObject* ball = shot.ball.Get();
    if (ball == nullptr || ball->IsDestroyRequested()) {
      // Destroyed elsewhere: nothing left to watch or to destroy.
      RemoveShot(i);
      continue;
    }
    if (shot.handled && !shot.parked && (!ball->ActiveInHierarchy() || ball->Layer() != shot.layer)) {
      // Parked in a slot: the hexagon owns it now, until it is consumed or the game resets.
      shot.parked = true;
    }
    // A parked ball is exempt from both tests, so it can wait in its slot for longer than its
    // lifetime.
    if (!shot.parked && (now >= shot.deadline || IsOffScreen(*ball))) {
      if (shot.handled) {
        // Counted when it entered its trigger; it missed the slot and flew on.
        RemoveShot(i);
        // `ball` is still valid after RemoveShot, which frees the record but not the ball.
        runtime().Destroy(*ball);
      } else {
        LoseBall(i);
      }
      continue;
    }
    ++i;
  }
}

// Tests the ball's centre, not its outline, and a point exactly on the edge counts as outside: on
// a screen 1080 wide, x = 0 and x = 1080 are off and 540 is on. Depth is ignored. The minimum size
// of 1 keeps the range from being empty when the screen reports 0.
bool ShootBallScript::IsOffScreen(const engine::GameObject& ball) const {
  const glm::vec3 point = gameCamera_->WorldToScreenPoint(ball.transform().Position());
  const engine::Screen& screen = runtime().application().screen();
  const float width = static_cast<float>(std::max(screen.Width(), 1));
  const float height = static_cast<float>(std::max(screen.Height(), 1));
  return point.x <= 0.0f || point.y <= 0.0f || point.x >= width || point.y >= height;
}

void ShootBallScript::LoseBall(std::size_t index) {
  // The handle is not tested here, so the caller must have just checked that the ball exists, as
  // Update does.
  engine::GameObject& ball = *shots_[index]->ball.Get();
  // Copied out because RemoveShot frees the record that holds it.
  engine::AudioSource* audio = shots_[index]->audio;
  RemoveShot(index);
  // Observers hear of the loss before the count drops. If one of them refunds a ball through
  // IncrementBallsLeft, the balls left are already 1 instead of 0 when OnInFlightCount looks, and
  // no end wait starts.
  ballLost_.OnNext(rx::Unit{});
  BallHandled();
  if (ballExplosionParticleSystem_) {
    engine::GameObject& effect = runtime().sceneManager().Instantiate(*ballExplosionParticleSystem_);
    effect.transform().SetPosition(ball.transform().Position());
    effect.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    effect.SetActive(true);
  }
  PlayOn(audio, settings_->InGameSounds.BallRebound, false);
  currentScoreScript_->BallLost();
  // Comes last because the explosion's position and the audio source are both taken from the ball.
  runtime().Destroy(ball);
}

// ---- the end of a game ----------------------------------------------------------------------------

void ShootBallScript::OnInFlightCount(int32_t count) {
  if (!consumeReset_) {
    // The first value after a launch (the count put back to 0, or the first shot) ends nothing.
    consumeReset_ = true;
    return;
  }
  // A game has run dry only when nothing flies, nothing is left to shoot and no offer is open.
  // With 0 balls left and 2 in flight, the first one handled gives 1 and returns here; the second
  // gives 0 and starts the wait.
  if (count > 0 || currentBallsLeftCount_ != 0 || handlingSecondChance_) return;
  // Replaces a wait that is still running, so at most one check is pending and its two seconds
  // count from the latest ball.
  endWait_.Dispose();
  endWait_ = runtime().scheduler().Schedule(rx::TimeKind::Game, kEndWaitSeconds, [this] {
    // A refund, a second chance or a new shot during the wait keeps the game going.
    if (currentBallsLeftCount_ != 0 || handlingSecondChance_ || shootedBallCount_.Value() > 0) return;
    OfferSecondChance();
  });
}

// Unlike the way through the last ball, running out of time offers at once, without the wait and
// even with balls in flight. The flag keeps a repeated 0 from making a second offer.
void ShootBallScript::OnSecondsLeft(int32_t seconds) {
  if (seconds > 0 || handlingSecondChance_) return;
  OfferSecondChance();
}

void ShootBallScript::OfferSecondChance() {
  if (!gameLogicManager_->IsGameRunning()) return;
  // With a maximum of 1, the first call finds 0, raises it to 1 and makes the offer; the next call
  // in the same game finds 1 and ends the game.
  if (getSecondChanceCount_ >= GET_SECOND_CHANCE_MAX_COUNT) {
    PlayLoseSoundAndEndGame();
    return;
  }
  // Set before the offer goes out, so that whatever its observers do, neither the in-flight count
  // nor the countdown can start another one.
  handlingSecondChance_ = true;
  getSecondChanceCount_ += 1;
  getSecondChanceSubject_.OnNext(WantToAskForRewardedDueToSecondChance{});
}

void ShootBallScript::OnPopupState(const ::Popups::PopupState<PopupType>& state) {
  if (state.CustomInfo != PopupType::InGameRewardedSecondChance) return;
  if (state.TransitionState != PopupTransitionState::Closed) return;
  // Accept goes on to the video; AcceptError (no video ready) comes back to the offer.
  if (state.ClosingReason == PopupClosingReason::Accept || state.ClosingReason == PopupClosingReason::AcceptError)
    return;
  // Any other closing reason counts as turning the offer down.
  PlayLoseSoundAndEndGame();
}

void ShootBallScript::OnRewardedResult(const RewardedResult& result) {
  // Only the offer being handled is paid; a result after the end of its game is stale.
  if (!handlingSecondChance_) return;
  // A newer result replaces one still waiting, so a single offer cannot be paid twice.
  pendingRewarded_.Dispose();
  // Delivered once, on the return from the advertisement menu to the board (at once when the
  // board is back already).
  pendingRewarded_ = rx::Observable<Transitions::MenuState>(*menuStateStream_)
                         .Where([this](const Transitions::MenuState&) {
                           // Being on the board is not enough: the transition must be finished and
                           // must have come from the advertisement menu, so a state in the middle
                           // of the change is passed over and the next one is awaited.
                           return menuState_.TransitionState == TransitionState::Done &&
                                  menuState_.Current == MenuType::InGameMenu &&
                                  menuState_.Previous == MenuType::AdvertisementMenu;
                         })
                         .First()
                         .Subscribe([this, result](const Transitions::MenuState&) { DeliverRewardedResult(result); });
}

void ShootBallScript::DeliverRewardedResult(const RewardedResult& result) {
  // A video that was not completed earns nothing and ends the game in the same way as a refusal.
  if (result.ResultType != AdinCube::AdinCubeRewardedResultType::Completed) {
    handlingSecondChance_ = false;
    PlayLoseSoundAndEndGame();
    return;
  }
  if (gameModes_->TimedMode().Value().Toggled) {
    // The countdown waits for the next shot, with the extra seconds.
    timerManagerScript_->Launch();
    // Read after the timer's Launch, so the extra seconds are added to whatever that leaves. The
    // new value also reaches OnSecondsLeft, where handlingSecondChance_ is still set and holds
    // back another offer.
    timerManagerScript_->SecondsLeft.SetValue(Common::Utils::SaturatingAdd(timerManagerScript_->SecondsLeft.Value(),
                                                                           settings_->TimeIncrementPerRewardedVideo));
  }
  if (SoundEffectsOn()) PlayOn(cameraAudioSource_, settings_->InGameSounds.RechargeBalls, true);
  // The tween callback captures this handle rather than a pointer, so a vortex destroyed during
  // the shrinking is skipped instead of being touched. It stays empty when no vortex is authored.
  engine::Handle<engine::GameObject> vortex;
  if (centerVortexParticleSystem_) {
    centerVortexParticleSystem_->Play();
    vortex = engine::Handle<engine::GameObject>(centerVortexParticleSystem_->gameObject());
    vortex->transform().SetLocalScale(glm::vec3(kVortexStartScale));
  }
  vortexTween_.Kill();
  // The tween doubles as the timer of the refill: it runs even without a vortex to shrink, because
  // the balls are handed out in OnComplete, 1.5 seconds after the reward is delivered.
  vortexTween_ = runtime()
                     .tweens()
                     .Value(kVortexStartScale, 0.0f, kVortexSeconds,
                            [vortex](float scale) {
                              if (engine::GameObject* object = vortex.Get())
                                object->transform().SetLocalScale(glm::vec3(scale));
                            })
                     .SetLink(gameObject().LifeWatch())
                     .OnComplete([this] {
                       if (SoundEffectsOn())
                         PlayOn(cameraAudioSource_, settings_->InGameSounds.RechargeBallsExplode, true);
                       if (centerVortexParticleSystem_) centerVortexParticleSystem_->Stop();
                       IncrementBallsLeft(settings_->BallsIncrementPerRewardedVideo);
                       // Cleared only once the balls are in, so no check can find zero balls left
                       // and no second chance under way during the refill.
                       handlingSecondChance_ = false;
                     });
}

void ShootBallScript::PlayLoseSoundAndEndGame() {
  // One end per level load: a second end (the popup closing after the countdown already ended
  // the game, say) neither ends again nor plays the sound again.
  if (!gameLogicManager_->IsGameRunning()) return;
  gameLogicManager_->EndGame();
  // After the end's own reset, so that only the next level load cancels it.
  gameOverDelay_.Dispose();
  // The sound preference is read when the five frames are over, so a change made in between still
  // counts.
  gameOverDelay_ = runtime().scheduler().ScheduleFrames(kGameOverDelayFrames, [this] {
    if (SoundEffectsOn()) PlayOn(gameEventAudioSource_, settings_->InGameSounds.GameOver, true);
  });
}

// There is no cap at initialMaxBalls_: a refund at 20 of 20 balls shows 21. A call during the end
// wait keeps the game going, since the check at its end finds balls left.
void ShootBallScript::IncrementBallsLeft(int32_t n) {
  if (rewardedIncreaseBallParticleSystem_) rewardedIncreaseBallParticleSystem_->Play();
  currentBallsLeftCount_ = Common::Utils::SaturatingAdd(currentBallsLeftCount_, n);
  ShowBallsLeft();
}

// ---- helpers ------------------------------------------------------------------------------------

bool ShootBallScript::SoundEffectsOn() const { return userPreferences_->SoundEffectsToggled().Value().Toggled; }

// `restart`: stop the source first (the game's event sounds); a ball's own source just plays,
// enabled exactly when sound effects are on.
void ShootBallScript::PlayOn(engine::AudioSource* source, const std::string& clip, bool restart) const {
  if (source == nullptr) return;
  if (restart) {
    // This branch does not look at the sound preference, so callers that pass `restart` test
    // SoundEffectsOn first.
    source->Stop();
    source->SetClip(clip);
    if (source->IsActiveAndEnabled()) source->Play();
    return;
  }
  // Read anew for each sound, so a changed preference takes effect from the ball's next one. The
  // source is enabled before the test below, which would otherwise see its old state.
  const bool on = SoundEffectsOn();
  source->SetClip(clip);
  source->SetEnabled(on);
  if (on && source->IsActiveAndEnabled()) source->Play();
}

// The text does not follow the number by itself, so each change of currentBallsLeftCount_ in this
// class is followed by this call.
void ShootBallScript::ShowBallsLeft() { ballsLeftTextMesh_->SetText(std::to_string(currentBallsLeftCount_)); }

}  // namespace Velmora::Scripts::Shooting
