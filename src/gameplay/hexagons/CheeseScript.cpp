/*
 * Runs the capture cycle of one hexagon. A ball entering a slot's trigger is parked, scored and
 * listed: the first one closes the slot, later ones count as bonus. When the regular list is full,
 * Complete consumes this hexagon and its neighbours, sending the held balls off and setting the
 * slots up afresh. The wall collider's enabled flag is the shared state that tells capture,
 * suction and pulling whether a slot is open. Parts must be resolved before Awake subscribes to
 * the triggers, and entries are ignored until a first Reset or Launch has set the slots up.
 */
#include "gameplay/hexagons/CheeseScript.hpp"

#include "gameplay/borders/ColliderHealthScript.hpp"
#include "gameplay/hexagons/AreaExposer.hpp"
#include "gameplay/score/CurrentScoreScript.hpp"
#include "gameplay/settings/GameSpecificSettings.hpp"
#include "gameplay/shooting/ShootBallScript.hpp"
#include "platform/engine/AuthoredPath.hpp"
#include "platform/engine/CallbackGuard.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonReader.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/render/ShapeRenderer.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "player_data/user/Contracts/IUserAccountAndPreferencesController.hpp"
#include "player_data/user_additional_preferences/Contracts/IUserAdditionalPreferencesController.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Velmora::Scripts::Hexagons {
namespace {

std::vector<std::string> Paths(const engine::JsonReader& list) {
  std::vector<std::string> paths;
  for (const engine::JsonReader& entry : list.Elements()) paths.push_back(entry.Text());
  return paths;
}

// Names a list entry for error messages: index 2 of "areas" gives "areas[2]".
std::string Field(const char* name, std::size_t index) { return std::string(name) + "[" + std::to_string(index) + "]"; }

// Every component T of `object` and its descendants, inactive ones included.
template <typename T, typename Visit>
void ForEachInTree(engine::GameObject& object, Visit&& visit) {
  // The cast also matches types derived from T. The object is visited before its children, and the
  // visitor must not add or remove components or children, as that would shift the indices being
  // walked.
  for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    if (auto* match = dynamic_cast<T*>(&object.ComponentAt(i))) visit(*match);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachInTree<T>(object.Child(i), visit);
}

void SetLayerInTree(engine::GameObject& object, int32_t layer) {
  // The children are set one by one because a ball's colliders may sit on objects below its root.
  object.SetLayer(layer);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayerInTree(object.Child(i), layer);
}

// The ball a collider belongs to: its body's object, or its own without a body.
engine::GameObject& BallOf(engine::Collider& collider) {
  if (engine::Rigidbody* body = collider.AttachedRigidbody()) return body->gameObject();
  return collider.gameObject();
}

}  // namespace

// Room is set aside up front so that captures during play seldom need to grow a list. These are
// not limits: bonus balls and pulls may go past them.
CheeseScript::CheeseScript() {
  ballsCaptured_.reserve(kAreaCount);
  bonusBallsCaptured_.reserve(2 * kAreaCount);
  pulls_.reserve(4 * kAreaCount);
  flights_.reserve(3 * kAreaCount);
}

CheeseScript::~CheeseScript() = default;

void CheeseScript::ReadFields(const nlohmann::json& fields) {
  const engine::JsonReader r(fields);
  r.Object().KnownMembers(
      {"areas", "neighbours", "bordersToRepop", "completionEffect", "ballCapturedEffect", "cameraAudioSource"});
  const engine::JsonReader areas = r.Required("areas");
  areaPaths_ = Paths(areas);
  if (areaPaths_.size() != kAreaCount)
    areas.Fail("a hexagon has exactly " + std::to_string(kAreaCount) + " areas, found " +
               std::to_string(areaPaths_.size()));
  if (const auto neighbours = r.Optional("neighbours")) neighbourPaths_ = Paths(*neighbours);
  const engine::JsonReader borders = r.Required("bordersToRepop");
  borderPaths_ = Paths(borders);
  // Regular ball i flies to border i, so six regular balls need six borders.
  if (borderPaths_.size() < kMinBordersToRepop)
    borders.Fail("at least " + std::to_string(kMinBordersToRepop) + " borders are needed, found " +
                 std::to_string(borderPaths_.size()));
  completionEffectPath_ = r.Required("completionEffect").Text();
  ballCapturedEffectPath_ = r.Required("ballCapturedEffect").Text();
  cameraAudioSourcePath_ = r.Required("cameraAudioSource").Text();
}

void CheeseScript::Inject(di::Injector& in) {
  in(score_);
  in(shooter_);
  in(account_);
  in(modes_);
  in(settings_);
  // Here rather than in Awake: an error here stops the scene load, one in Awake is only logged.
  ResolveAuthored();
}

void CheeseScript::ResolveAuthored() {
  if (resolved_) return;
  // The duplicate test looks at entries below i, which this same pass has just written, so
  // leftovers from an earlier failed pass do not matter. Two entries for one area would subscribe
  // to its trigger twice and leave one of the slot indices without an area of its own.
  for (std::size_t i = 0; i < kAreaCount; ++i) {
    const std::string field = Field("areas", i);
    AreaExposer& area = engine::RequireAuthoredComponent<AreaExposer>(*this, areaPaths_[i], field);
    for (std::size_t j = 0; j < i; ++j)
      if (areas_[j] == &area)
        throw std::invalid_argument(Describe() + ": " + field + " '" + areaPaths_[i] + "' names the same area as " +
                                    Field("areas", j));
    // The area may not have been resolved by anyone yet, and Awake and SetUp read its pointers
    // without testing them. A repeated call costs nothing.
    area.ResolveParts();
    areas_[i] = &area;
  }
  neighbours_.clear();
  for (std::size_t i = 0; i < neighbourPaths_.size(); ++i) {
    const std::string field = Field("neighbours", i);
    CheeseScript& neighbour = engine::RequireAuthoredComponent<CheeseScript>(*this, neighbourPaths_[i], field);
    if (&neighbour == this)
      throw std::invalid_argument(Describe() + ": " + field + " '" + neighbourPaths_[i] +
                                  "' names the hexagon itself, which is consumed anyway");
    const auto seen = std::find(neighbours_.begin(), neighbours_.end(), &neighbour);
    if (seen != neighbours_.end())
      throw std::invalid_argument(
          Describe() + ": " + field + " '" + neighbourPaths_[i] + "' names the same hexagon as " +
          Field("neighbours", static_cast<std::size_t>(seen - neighbours_.begin())) + " (it would be consumed twice)");
    neighbours_.push_back(&neighbour);
  }
  bordersToRepop_.clear();
  for (std::size_t i = 0; i < borderPaths_.size(); ++i)
    bordersToRepop_.push_back(&engine::RequireAuthoredComponent<Borders::ColliderHealthScript>(
        *this, borderPaths_[i], Field("bordersToRepop", i)));
  completionEffect_ = &engine::RequireAuthoredPath(*this, completionEffectPath_, "completionEffect");
  completionRenderer_ = completionEffect_->GetComponentInChildren<engine::ShapeRenderer>(true);
  if (!completionRenderer_)
    throw std::invalid_argument(Describe() + ": completionEffect '" + completionEffectPath_ +
                                "' has no ShapeRenderer to flash");
  ballCapturedEffect_ = &engine::RequireAuthoredPath(*this, ballCapturedEffectPath_, "ballCapturedEffect");
  cameraAudioSource_ =
      &engine::RequireAuthoredComponent<engine::AudioSource>(*this, cameraAudioSourcePath_, "cameraAudioSource");
  engine::SceneManager* scenes = runtime().TrySceneManager();
  // A missing scene manager is treated like a missing layer: both give a negative number and are
  // refused below. OnSlotEntered relies on this layer to recognise balls that are already trapped.
  capturedLayer_ = scenes ? scenes->NameToLayer(kCapturedLayerName) : -1;
  if (capturedLayer_ < 0)
    throw std::invalid_argument(Describe() + ": the scene names no physics layer \"" + kCapturedLayerName +
                                "\" for the trapped balls");
  resolved_ = true;
}

void CheeseScript::Awake() {
  ResolveAuthored();
  for (std::size_t slot = 0; slot < kAreaCount; ++slot) {
    AreaExposer& area = *areas_[slot];
    // The slot index is captured by value, so each handler knows which slot it serves. The
    // subscriptions are kept per slot for OnDestroy to dispose, since the handlers hold a bare
    // this.
    captureWatches_[slot] = area.TriggerCollider->TriggerEnters().Subscribe([this, slot](engine::Collider* other) {
      if (!other) return;
      engine::InvokeGuarded(
          "Capture", [this] { return Describe(); }, [&] { OnSlotEntered(slot, *other); });
    });
    suctionWatches_[slot] = area.BorderWallTrigger->TriggerEnters().Subscribe([this, slot](engine::Collider* other) {
      if (!other) return;
      engine::InvokeGuarded(
          "Suction", [this] { return Describe(); }, [&] { OnSuctionZoneEntered(slot, *other); });
    });
  }
}

void CheeseScript::OnDestroy() {
  for (rx::Subscription& watch : captureWatches_) watch.Dispose();
  for (rx::Subscription& watch : suctionWatches_) watch.Dispose();
  // Going with the scene: nothing is finished off, the objects go too.
  for (engine::Tween& wall : wallCloses_) wall.Kill();
  flashFade_.Kill();
  flashScale_.Kill();
  for (engine::Tween& flight : flights_) flight.Kill();
}

void CheeseScript::Reset() {
  // Animations are stopped here and not in ResetState, because ConsumeAndReset also calls
  // ResetState right after starting its flights and flash, and those must go on.
  StopAnimations();
  ResetState(true);
}

void CheeseScript::Launch() {
  StopAnimations();
  ResetState(false);
}

rx::Subscription CheeseScript::Subscribe(rx::ObserverPtr<BallCaptured> observer) {
  return ballCaptured_.Subscribe(std::move(observer));
}

rx::Subscription CheeseScript::Subscribe(rx::ObserverPtr<CheeseCompleted> observer) {
  return cheeseCompleted_.Subscribe(std::move(observer));
}

void CheeseScript::ResetState(bool emptyBonusBalls) {
  // Clearing drops the pointers and leaves the balls themselves alone; they are destroyed through
  // the shooter.
  ballsCaptured_.clear();
  if (emptyBonusBalls) bonusBallsCaptured_.clear();
  SetUp();
}

void CheeseScript::SetUp() {
  capturedIndex_.fill(0);
  // Observers are notified even when the state was already all false, so a reset of an untouched
  // hexagon still reaches them.
  CheeseCapturedState.SetValueAndForceNotify(std::array<bool, 6>{});
  pulls_.clear();
  const bool hoover = HooverOn();
  for (std::size_t slot = 0; slot < kAreaCount; ++slot) {
    AreaExposer& area = *areas_[slot];
    // A wall still closing lands closed, its resting look.
    wallCloses_[slot].Kill(true);
    // Disabling the wall collider is what opens the slot again: the next ball to enter will be a
    // regular one.
    area.BorderWallCollider->SetEnabled(false);
    if (auto* particles = area.BorderWallRenderer->GetComponent<engine::ParticleSystem>()) particles->Stop();
    area.CapturedParticleSystem->Stop();
    // The suction zone follows the hoover setting as it is at this moment. Switching the setting
    // on during play therefore takes effect at the next set-up, while switching it off is noticed
    // at the next entry, where OnSuctionZoneEntered asks again.
    area.BorderWallTrigger->SetEnabled(hoover);
  }
  setUp_ = true;
}

void CheeseScript::StopAnimations() {
  // Finishing the tween leaves the wall at full width, where a plain kill would freeze it half
  // closed.
  for (engine::Tween& wall : wallCloses_) wall.Kill(true);
  // The flash ends faded out and shrunk to nothing.
  flashFade_.Kill(true);
  flashScale_.Kill(true);
  // A stopped flight leaves its ball to the shooter, whose reset destroys every ball it shot.
  for (engine::Tween& flight : flights_) flight.Kill();
  flights_.clear();
}

void CheeseScript::FixedUpdate() {
  // Before the step: each pulled body heads for its slot's centre, for as long as the slot is
  // open and the body is there to pull. Entries only leave the list here, in place.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pulls_.size(); ++i) {
    engine::Rigidbody* body = pulls_[i].body.Get();
    const AreaExposer& area = *areas_[pulls_[i].slot];
    if (!body || !body->gameObject().ActiveInHierarchy() || area.BorderWallCollider->Enabled()) continue;
    // The velocity is the offset to the centre times a constant: at 2 units away it is twice what
    // it is at 1, so the body slows down as it arrives. It replaces the old velocity instead of
    // adding to it. A body listed for two open slots gets the velocity of the later entry.
    body->SetVelocity((area.TriggerCollider->transform().Position() - body->Position()) * kSuctionStrength);
    // Surviving entries slide down over dropped ones in their old order. With entries A, B, C and
    // B dropped, C moves to index 1 and the list is cut to 2.
    if (kept != i) pulls_[kept] = pulls_[i];
    ++kept;
  }
  pulls_.resize(kept);
}

void CheeseScript::OnSuctionZoneEntered(std::size_t slot, engine::Collider& other) {
  if (!setUp_ || !gameObject().ActiveInHierarchy()) return;
  if (!HooverOn() || areas_[slot]->BorderWallCollider->Enabled()) return;
  engine::Rigidbody* body = other.AttachedRigidbody();
  if (!body) return;
  // The same body may enter one zone repeatedly, for instance with several colliders, and needs
  // one entry per slot. Another slot may still list it as well.
  for (const Pull& pull : pulls_)
    if (pull.slot == slot && pull.body.Get() == body) return;
  // A handle is stored because the ball can be destroyed while it is being pulled; FixedUpdate
  // then gets null and drops the entry.
  pulls_.push_back(Pull{engine::Handle<engine::Rigidbody>(body), slot});
}

bool CheeseScript::Holds(const engine::GameObject& ball) const {
  // This covers the balls of this hexagon; one held by another hexagon is recognised by its layer
  // in OnSlotEntered.
  return std::find(ballsCaptured_.begin(), ballsCaptured_.end(), &ball) != ballsCaptured_.end() ||
         std::find(bonusBallsCaptured_.begin(), bonusBallsCaptured_.end(), &ball) != bonusBallsCaptured_.end();
}

void CheeseScript::OnSlotEntered(std::size_t slot, engine::Collider& other) {
  if (!setUp_ || !gameObject().ActiveInHierarchy()) return;
  engine::GameObject& ball = BallOf(other);
  // A ball taken earlier in this step (by this slot or another), or one on its way out, is not
  // captured again.
  if (!ball.ActiveInHierarchy() || ball.IsDestroyRequested() || ball.Layer() == capturedLayer_ || Holds(ball)) return;
  AreaExposer& area = *areas_[slot];

  // Read before the wall is enabled two lines down. Read afterwards, it would be true for the
  // first ball too, and no ball would ever count as regular.
  const bool closed = area.BorderWallCollider->Enabled();
  if (auto* particles = area.BorderWallCollider->gameObject().GetComponent<engine::ParticleSystem>()) particles->Play();
  area.BorderWallCollider->SetEnabled(true);

  // Parked in the slot, hidden, turning with the hexagon.
  engine::GameObject& parking = area.CapturedParticleSystem->gameObject();
  // Being inactive also takes the ball out of play for the rest of the step: further trigger
  // entries fail the test above, and FixedUpdate drops its pull.
  ball.SetActive(false);
  ball.transform().SetPosition(parking.transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f));
  ball.SetParent(parking.Parent(), true);

  // The effect is decoration: one that cannot be shown must not undo the capture.
  engine::InvokeGuarded(
      "Capture effect", [this] { return Describe(); }, [&] { ShowCaptureEffect(area); });

  (closed ? bonusBallsCaptured_ : ballsCaptured_).push_back(&ball);
  // The layer marks the ball as trapped for other hexagons too, whose lists do not contain it.
  SetLayerInTree(ball, capturedLayer_);
  score_->ShowScoreIncrementText(score_->ScoreDeltaPerBallCaptured(), 1, area.ScoreMultiplier,
                                 &area.TriggerCollider->transform(), true, true);

  // In a slot with multiplier 3, the first ball is announced as number 1 with multiplier 3, and
  // the next, arriving at the closed wall, as number 2 with multiplier 3. A bonus ball changes
  // neither the captured state nor the count towards completion.
  if (closed) {
    capturedIndex_[slot] += 1;
    ballCaptured_.OnNext(BallCaptured{capturedIndex_[slot], area.ScoreMultiplier});
    return;
  }
  capturedIndex_[slot] = 1;
  ballCaptured_.OnNext(BallCaptured{1, area.ScoreMultiplier});
  // The array is copied, changed and set as a whole, so that the property sees a new value and
  // notifies its observers.
  std::array<bool, 6> state = CheeseCapturedState.Value();
  state[slot] = true;
  CheeseCapturedState.SetValue(state);
  // A slot yields one regular ball between set-ups, so a full list means that every slot is
  // closed. Complete opens the slots again, which is why the method returns here: closing the wall
  // visibly afterwards would animate a slot that is already open.
  if (ballsCaptured_.size() >= kAreaCount) {
    Complete();
    return;
  }
  PlaySound(settings_->InGameSounds.TrapBall);
  CloseWallVisibly(slot);
}

void CheeseScript::ShowCaptureEffect(const AreaExposer& area) {
  const glm::vec3 at = area.CapturedParticleSystem->transform().Position();
  engine::GameObject& effect = runtime().sceneManager().Instantiate(*ballCapturedEffect_);
  effect.transform().SetPosition(at);
  effect.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const bool sound = SoundEffectsOn();
  // The sources are switched before the clone is activated, so with sound effects off a clone of
  // an inactive template comes up already silent.
  ForEachInTree<engine::AudioSource>(effect, [sound](engine::AudioSource& source) { source.SetEnabled(sound); });
  // An authored template may be kept inactive in the scene; its clone shows.
  effect.SetActive(true);

  // The capture glows in the slot multiplier's colour (first key only, alpha kept).
  const std::vector<engine::Color>& colors = settings_->Multiplier.MultiplierTextColor;
  // The multiplier is used directly as the index, so multiplier 3 needs a list of at least four
  // colours; with fewer, the particles keep the colour they had.
  if (area.ScoreMultiplier >= 1 && static_cast<std::size_t>(area.ScoreMultiplier) < colors.size()) {
    const engine::Color& color = colors[static_cast<std::size_t>(area.ScoreMultiplier)];
    // The colour is written to the slot's own particle systems, not to the clone, and before Play
    // so that the new burst starts with it.
    ForEachInTree<engine::ParticleSystem>(area.CapturedParticleSystem->gameObject(),
                                          [&color](engine::ParticleSystem& particles) {
                                            particles.colorStart = {color.r, color.g, color.b, particles.colorStart.a};
                                          });
  }
  area.CapturedParticleSystem->Play();
}

void CheeseScript::CloseWallVisibly(std::size_t slot) {
  engine::GameObject* wall = areas_[slot]->BorderWallRenderer;
  glm::vec3 scale = wall->transform().LocalScale();
  // Zero width is applied at once, so the wall is not seen at full size before the tween's first
  // step. It then grows along its local x, reaching 0.5 halfway through, while y and z keep their
  // values.
  scale.x = 0.0f;
  wall->transform().SetLocalScale(scale);
  wallCloses_[slot].Kill();
  wallCloses_[slot] = runtime()
                          .tweens()
                          .Value(0.0f, 1.0f, kWallCloseSeconds,
                                 [wall](float x) {
                                   glm::vec3 s = wall->transform().LocalScale();
                                   s.x = x;
                                   wall->transform().SetLocalScale(s);
                                 })
                          .SetLink(wall->LifeWatch());
}

void CheeseScript::Complete() {
  PlaySound(settings_->InGameSounds.HexagonCompleted);
  // In the timed modes the borders relaunch immediately, since the balls fly to the centre. In the
  // Normal mode they wait until the first ball lands, which ConsumeAndReset arranges.
  if (TimedModeOn())
    for (Borders::ColliderHealthScript* border : bordersToRepop_) border->Launch();
  // Copied: a neighbour's consumption must not see this list change under it.
  const std::vector<Borders::ColliderHealthScript*> borders = bordersToRepop_;
  ConsumeAndReset(true, borders);
  // Neighbours are consumed whether or not they are full, but the effect stops there:
  // ConsumeAndReset does not go on to their own neighbours, and they announce no completion. The
  // event follows last, when this hexagon and its neighbours are already set up again.
  for (CheeseScript* neighbour : neighbours_) neighbour->ConsumeAndReset(false, borders);
  cheeseCompleted_.OnNext(CheeseCompleted{});
}

void CheeseScript::ConsumeAndReset(bool repopWall, const std::vector<Borders::ColliderHealthScript*>& borders) {
  const bool timed = TimedModeOn();
  // Tested before any score is shown or ball sent off, because the flights below index the borders
  // by ball number. The timed modes use no border and need no such check.
  if (!timed && borders.size() < ballsCaptured_.size())
    throw std::invalid_argument(Describe() + ": ConsumeAndReset needs a border for each of the " +
                                std::to_string(ballsCaptured_.size()) + " balls held, got " +
                                std::to_string(borders.size()));
  // Counted now because ResetState at the end empties both lists. Six regular and three bonus
  // balls make 9, which is also the number of balls handed back to the shooter in a timed mode.
  const int32_t consumed = static_cast<int32_t>(ballsCaptured_.size() + bonusBallsCaptured_.size());
  // The multiplier passed is 1: the slots' own multipliers were already applied when each ball was
  // captured.
  score_->ShowScoreIncrementText(score_->ScoreDeltaPerBallCaptured(), consumed, 1, &transform(), false, true);

  // Finished flights are dropped here so that the list does not grow with every completion. Those
  // still running stay, as a later reset has to stop them.
  std::erase_if(flights_, [](const engine::Tween& flight) { return !flight.IsActive(); });
  const glm::vec3 turret(0.0f);
  for (std::size_t i = 0; i < ballsCaptured_.size(); ++i) {
    std::vector<Borders::ColliderHealthScript*> launchAtEnd;
    // The borders travel with the first ball alone, so they are launched once and not once per
    // ball. A neighbour is called with repopWall false and launches none.
    if (!timed && i == 0 && repopWall) launchAtEnd = borders;
    Fly(*ballsCaptured_[i], timed ? turret : borders[i]->BorderTransform()->transform().Position(),
        std::move(launchAtEnd));
  }
  // Bonus balls alternate between the first two borders of this hexagon's own list: balls 0, 1, 2
  // go to borders 0, 1, 0. In a neighbour these differ from the borders its regular balls fly to,
  // which are those of the hexagon that was completed.
  for (std::size_t j = 0; j < bonusBallsCaptured_.size(); ++j)
    Fly(*bonusBallsCaptured_[j], timed ? turret : bordersToRepop_[j % 2]->BorderTransform()->transform().Position(),
        {});

  // Not cancelled by a reset: the ropes' sound follows the balls even when a game ends.
  runtime().scheduler().Schedule(rx::TimeKind::Game, kRestoreRopesDelaySeconds, [self = LifeWatch(), this] {
    if (!self.expired()) PlaySound(settings_->InGameSounds.RestoreRopes);
  });
  Flash();
  if (timed) shooter_->IncrementBallsLeft(consumed);
  // Comes last, after the flights have taken their balls from the lists. It leaves flights and
  // flash running and opens the slots for new captures while the old balls are still in the air.
  ResetState(true);
}

void CheeseScript::Fly(engine::GameObject& ball, const glm::vec3& target,
                       std::vector<Borders::ColliderHealthScript*> launchAtEnd) {
  // The ball was hidden when it was parked, so it has to be shown again. Its colliders are then
  // disabled so that it passes through walls and triggers on its way, and the body is made
  // kinematic so that physics does not fight the tween over its position.
  ball.SetActive(true);
  ForEachInTree<engine::Collider>(ball, [](engine::Collider& collider) { collider.SetEnabled(false); });
  if (auto* body = ball.GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  engine::Handle<engine::GameObject> handle(ball);
  engine::Tween flight = runtime()
                             .tweens()
                             .Move(ball, target, kConsumeSeconds)
                             .SetEase(engine::Ease::InSine)
                             .OnComplete([self = LifeWatch(), this, handle, borders = std::move(launchAtEnd)] {
                               // A ball a reset destroyed meanwhile is the shooter's business already.
                               engine::GameObject* landed = handle.Get();
                               // The order matters: the expiry test guards every use of this, and
                               // the handle gives null for a ball that no longer exists. A ball
                               // already marked for destruction is skipped as well, so it is not
                               // destroyed twice.
                               if (self.expired() || !landed || landed->IsDestroyRequested()) return;
                               shooter_->DestroyBall(*landed);
                               for (Borders::ColliderHealthScript* border : borders) border->Launch();
                             });
  // Kept so that StopAnimations and OnDestroy can stop the flight; a plain kill there does not run
  // the landing callback.
  flights_.push_back(flight);
}

void CheeseScript::Flash() {
  engine::ShapeRenderer* renderer = completionRenderer_;
  engine::GameObject* effect = completionEffect_;
  // Full white at full alpha is restored first, because an earlier flash has left the renderer
  // faded out.
  renderer->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
  // An earlier flash that is still running is stopped, so that two tweens do not drive the same
  // alpha or scale.
  flashFade_.Kill();
  flashScale_.Kill();
  flashFade_ = runtime()
                   .tweens()
                   .Value(1.0f, 0.0f, kFlashSeconds, [renderer](float alpha) { renderer->color.a = alpha; })
                   .SetEase(engine::Ease::InOutQuad)
                   .SetLink(renderer->LifeWatch());
  flashScale_ =
      runtime().tweens().Scale(*effect, 1.0f, kFlashSeconds).SetEase(engine::Ease::InOutQuad).OnComplete([effect] {
        // The effect grows to full size while it fades, then drops to zero so that the next flash
        // can grow from nothing. StopAnimations gets the same end state by finishing the tween.
        effect->transform().SetLocalScale(glm::vec3(0.0f));
      });
}

void CheeseScript::PlaySound(const std::string& clip) {
  if (!SoundEffectsOn()) return;
  // One source serves the sounds played through here, so a new clip cuts off the one before it.
  cameraAudioSource_->Stop();
  cameraAudioSource_->SetClip(clip);
  cameraAudioSource_->Play();
}

// These three settings are read afresh at each call, and a controller that was not injected counts
// as off.
bool CheeseScript::SoundEffectsOn() const { return account_ && account_->SoundEffectsToggled().Value().Toggled; }
bool CheeseScript::TimedModeOn() const { return modes_ && modes_->TimedMode().Value().Toggled; }
bool CheeseScript::HooverOn() const { return modes_ && modes_->HooverMode().Value().Toggled; }

}  // namespace Velmora::Scripts::Hexagons
