/*
 * Drives the frame loop and decides when scene objects live and die. Step calls the phase runners
 * in a fixed order. The scene tree owns the objects, while components_ and awaitingStart_ hold
 * bare pointers into it, so Destroy merely queues a target and ProcessDestroys finishes the work
 * at the end of the frame: callbacks run, ownership moves to the dead lists, the bare pointers are
 * pruned, and then the memory is freed. A thread-local stack of runtimes decides which one is
 * current and whose scheduler rx uses.
 */
#include "platform/engine/Runtime.hpp"

#include "platform/engine/CallbackGuard.hpp"
#include "platform/engine/anim/AnimatorManager.hpp"
#include "platform/engine/media/MaterialLibrary.hpp"
#include "platform/engine/media/NullAudioBackend.hpp"
#include "platform/engine/scene/SceneManager.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/log/Log.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// The runtimes alive on this thread, oldest first; the last one is current.
thread_local std::vector<Runtime*> aliveRuntimes;
// The rx scheduler that was installed before the first of them.
thread_local rx::IMainThreadScheduler* schedulerBeforeRuntimes = nullptr;

constexpr const char* HookName(FrameHook hook) {
  switch (hook) {
    case FrameHook::FixedStep:
      return "Fixed-step phase";
    case FrameHook::Animators:
      return "Animator phase";
    case FrameHook::Tweens:
      return "Tween phase";
    case FrameHook::Render:
      return "Render phase";
  }
  return "Frame phase";
}

// Teardown gives callbacks that create new objects a few rounds, then stops calling them.
constexpr int kTeardownRounds = 8;

}  // namespace

Runtime::Runtime(RuntimeOptions options) : frameDelta_(1.0 / 60.0), scheduler_(time_) {
  // Checked before the runtime joins aliveRuntimes: a throwing constructor gets no destructor
  // call, so a rejected delta must not leave a dangling pointer on that stack.
  SetFrameDeltaSeconds(options.frameDeltaSeconds);
  application_.SetQuitHandler([this] { Quit(); });
  // Saved by the outermost runtime alone; a nested one would otherwise overwrite it with its
  // predecessor's scheduler, and the original could not be restored.
  if (aliveRuntimes.empty()) schedulerBeforeRuntimes = rx::TryMainThreadScheduler();
  aliveRuntimes.push_back(this);
  rx::SetMainThreadScheduler(&scheduler_);
  audio_ = std::make_unique<NullAudioBackend>();
  materials_ = std::make_unique<MaterialLibrary>();
  animators_ = std::make_unique<AnimatorManager>(*this);
  tweens_ = std::make_unique<TweenManager>();
  // Registered here, ahead of anything added later, so the built-in managers run first at their
  // hooks.
  AddFramePhase(FrameHook::Animators, *animators_);
  AddFramePhase(FrameHook::Tweens, *tweens_);
}

void Runtime::SetAudioBackend(std::unique_ptr<IAudioBackend> backend) {
  // audio_ is never left null, because audio() dereferences it unchecked. The old backend dies in
  // this assignment, so references obtained from audio() earlier must not be kept.
  audio_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

Runtime::~Runtime() {
  // The scene's container is disposed before the scene's objects go, as at any unload.
  sceneManager_.reset();
  tearingDown_ = true;
  DestroyAllObjects();
  application_.SetQuitHandler(nullptr);
  // Erased by value, not popped, because runtimes need not die in reverse order. With A then B
  // alive, destroying A leaves B's scheduler installed; destroying B afterwards brings back the
  // saved one.
  std::erase(aliveRuntimes, this);
  rx::SetMainThreadScheduler(aliveRuntimes.empty() ? schedulerBeforeRuntimes : &aliveRuntimes.back()->scheduler_);
}

Runtime& Runtime::Current() {
  if (aliveRuntimes.empty()) throw std::logic_error("No engine runtime is alive on this thread");
  return *aliveRuntimes.back();
}

Runtime* Runtime::TryCurrent() { return aliveRuntimes.empty() ? nullptr : aliveRuntimes.back(); }

void Runtime::SetFrameDeltaSeconds(double seconds) {
  // NaN would slip past the <= 0 comparison, so finiteness is tested as well.
  if (!std::isfinite(seconds) || seconds <= 0.0)
    throw std::invalid_argument("The frame delta must be a finite number of seconds > 0, got " +
                                std::to_string(seconds));
  frameDelta_ = seconds;
}

void Runtime::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) Step();
}

template <void (Component::*Callback)()>
void Runtime::RunComponentPass(const char* kind) {
  // Indexed, not iterated: a callback may add components (appended, and not started yet, so
  // skipped here). Nothing is removed before the end of the frame.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // The pointer is copied out because a callback that adds a component may reallocate the
    // vector.
    Component* component = components_[i];
    // Tested right before each call, so a component disabled earlier in the same pass is skipped.
    // One that is merely queued for destruction still gets its callbacks until the end of the
    // frame.
    if (!component->started_ || component->destroyed_ || !component->enabled_ || !component->owner_->activeInHierarchy_)
      continue;
    InvokeGuarded(
        kind, [component] { return component->Describe(); }, [component] { (component->*Callback)(); });
  }
}

void Runtime::Step() { Step(frameDelta_); }

void Runtime::Step(double realDeltaSeconds) {
  if (inFrame_) throw std::logic_error("Runtime::Step called from inside a frame");
  inFrame_ = true;
  const int32_t fixedSteps = time_.BeginFrame(realDeltaSeconds);
  // 1. posted tasks, 2. input
  dispatcher_.RunPending();
  RunInputPhase();
  RunStartPass();
  // 3. fixed steps
  RunFixedSteps(fixedSteps);
  // Without this second pass, components added during the fixed steps would miss this frame's
  // Update, since component passes skip those not started.
  RunStartPass();
  // 4. Update, ticks, timers
  RunComponentPass<&Component::Update>("Update");
  scheduler_.PublishUpdateTick();
  scheduler_.RunDue();
  // 5. animators and tweens, 6. LateUpdate, 7. render
  RunHook(FrameHook::Animators);
  RunHook(FrameHook::Tweens);
  RunComponentPass<&Component::LateUpdate>("LateUpdate");
  RunHook(FrameHook::Render);
  // 8. end of frame, then scene loads
  RunEndOfFrame();
  RunSceneLoads();
  inFrame_ = false;
}

void Runtime::RunInputPhase() {
  // The buffer is a member so its capacity is reused; last frame's events must go or they would be
  // applied again.
  inputEvents_.clear();
  InvokeGuarded("Input source", [this] { inputSource_->Poll(inputEvents_); });
  input_.BeginFrame();
  for (const InputEvent& event : inputEvents_) {
    switch (event.kind) {
      case InputEventKind::Focus:
        application_.SetFocus(event.value);
        break;
      case InputEventKind::Pause:
        application_.SetPaused(event.value);
        break;
      case InputEventKind::Quit:
        Quit();
        break;
      case InputEventKind::ScreenSize:
        // Negative sizes are clamped per axis: (-5, 720) is stored as (0, 720).
        application_.screen().SetSize(std::max(0, event.size.x), std::max(0, event.size.y));
        break;
      default:
        input_.Apply(event);
        break;
    }
  }
  input_.EndFrame();
  // Called once after the whole batch, when the focus and pause values are final for this frame.
  application_.PublishChanges();
}

void Runtime::RunStartPass() {
  if (awaitingStart_.empty()) return;
  // Start may add components; they are appended and wait for the next pass.
  const std::size_t count = awaitingStart_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = awaitingStart_[i];
    if (!component->destroyed_ && component->IsActiveAndEnabled()) component->CallStart();
  }
  // A component that is inactive or disabled keeps its place and is tried again at each later
  // pass, so its Start waits until it is first active.
  std::erase_if(awaitingStart_, [](const Component* c) { return c->started_ || c->destroyed_; });
}

void Runtime::RunFixedSteps(int32_t steps) {
  for (int32_t step = 0; step < steps; ++step) {
    // The begin and end calls bracket the component pass, the ticks and the hook, so all three run
    // within the same fixed step of the clock.
    time_.BeginFixedStep();
    RunComponentPass<&Component::FixedUpdate>("FixedUpdate");
    scheduler_.PublishFixedUpdateTick();
    RunHook(FrameHook::FixedStep);
    time_.EndFixedStep();
  }
}

void Runtime::AddFramePhase(FrameHook hook, IFramePhase& phase) {
  auto& list = phases_.at(static_cast<std::size_t>(hook));
  // A phase is listed once per hook, though it may sit at several hooks. The pointer is not owned,
  // so the phase must be removed before it is destroyed.
  if (std::find(list.begin(), list.end(), &phase) == list.end()) list.push_back(&phase);
}

void Runtime::RemoveFramePhase(IFramePhase& phase) {
  // Cleared, not erased: the list may be running right now. Empty slots go after the run.
  for (auto& list : phases_)
    for (auto& slot : list)
      if (slot == &phase) slot = nullptr;
}

void Runtime::RunHook(FrameHook hook) {
  auto& list = phases_[static_cast<std::size_t>(hook)];
  if (list.empty()) return;
  // The size is read again each turn, so a phase added to this hook by a running phase still runs
  // in this pass.
  for (std::size_t i = 0; i < list.size(); ++i) {
    IFramePhase* phase = list[i];
    if (phase) InvokeGuarded(HookName(hook), [&] { phase->RunPhase(*this); });
  }
  std::erase(list, nullptr);
}

void Runtime::WaitForEndOfFrame(std::function<void()> action) {
  // Refused here, where the caller is still on the stack, rather than failing later when the empty
  // function is called.
  if (!action) throw std::invalid_argument("WaitForEndOfFrame: an action is required");
  endOfFrame_.push_back(std::move(action));
}

void Runtime::RunEndOfFrame() {
  if (!endOfFrame_.empty()) {
    // Swapping leaves endOfFrame_ empty to collect actions queued meanwhile, so the vector being
    // walked never changes, and both buffers keep their capacity.
    endOfFrameRunning_.swap(endOfFrame_);
    for (auto& action : endOfFrameRunning_) InvokeGuarded("End-of-frame action", action);
    endOfFrameRunning_.clear();
  }
  ProcessDestroys();
}

void Runtime::RunSceneLoads() {
  if (!sceneManager_) return;
  // inFrame_ is still true during scene loads, so this flag is what lets DestroyAllObjectsNow
  // through at this point.
  atSafePoint_ = true;
  InvokeGuarded("Scene load", [this] { sceneManager_->RunPendingLoad(); });
  atSafePoint_ = false;
}

SceneManager& Runtime::SetSceneManager(std::unique_ptr<SceneManager> manager) {
  if (!manager) throw std::invalid_argument("SetSceneManager: a scene manager is required");
  if (sceneManager_) throw std::logic_error("A scene manager is attached to this runtime already");
  sceneManager_ = std::move(manager);
  // The shipped files lie in the assets folder unless the program said otherwise.
  if (application_.StreamingAssetsPath().empty()) application_.SetStreamingAssetsPath(sceneManager_->AssetsFolder());
  return *sceneManager_;
}

SceneManager& Runtime::sceneManager() {
  if (!sceneManager_) throw std::logic_error("No scene manager is attached to this runtime");
  return *sceneManager_;
}

void Runtime::DestroyAllObjectsNow() {
  if (inFrame_ && !atSafePoint_)
    throw std::logic_error("DestroyAllObjectsNow cannot run while a frame's callbacks run; use Destroy");
  DestroyAllObjects();
}

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
  if (parent && &parent->runtime_ != this)
    throw std::invalid_argument("CreateObject: the parent '" + parent->Path() + "' belongs to another runtime");
  // A parent that is only queued for destruction is accepted; the new child then goes with it,
  // because the subtree is gathered when the destroy is carried out.
  if (parent && parent->destroyed_)
    throw std::logic_error("CreateObject: the parent '" + parent->Path() + "' is destroyed");
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject& created = *object;
  created.parent_ = parent;
  // Under an inactive parent the new object starts out inactive in the hierarchy, so its
  // components get no frame callbacks.
  created.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  if (parent)
    parent->children_.push_back(std::move(object));
  else
    scene_.AddRoot(std::move(object));
  return created;
}

void Runtime::Destroy(GameObject& object) {
  if (&object.runtime_ != this)
    throw std::invalid_argument("Destroy: '" + object.Path() + "' belongs to another runtime");
  // destroyRequested_ catches repeated calls; destroyed_ catches an object that went down with its
  // parent and was never asked for itself.
  if (object.destroyRequested_ || object.destroyed_) return;
  object.destroyRequested_ = true;
  // The target is stored as a plain Object pointer, and the flag must match its real type, since
  // ProcessDestroys uses it to choose the static_cast.
  pendingDestroys_.push_back({&object, true});
}

void Runtime::Destroy(Component& component) {
  // The owner is checked first because the runtime check below dereferences it.
  if (!component.owner_) throw std::logic_error("Destroy: " + component.Describe() + " is not attached");
  if (&component.owner_->runtime_ != this)
    throw std::invalid_argument("Destroy: " + component.Describe() + " belongs to another runtime");
  if (component.destroyRequested_ || component.destroyed_) return;
  component.destroyRequested_ = true;
  pendingDestroys_.push_back({&component, false});
}

void Runtime::RegisterComponent(Component& component) {
  components_.push_back(&component);
  awaitingStart_.push_back(&component);
}

void Runtime::ProcessDestroys() {
  // OnDestroy may ask for more destroys; they are handled in the same end of frame.
  while (!pendingDestroys_.empty()) {
    destroysRunning_.swap(pendingDestroys_);
    for (const PendingDestroy& pending : destroysRunning_) {
      // Targets are only freed below, after every round, so these pointers are still valid;
      // one destroyed with an earlier target of this round is marked destroyed and skipped.
      if (pending.isObject)
        DestroyObjectNow(*static_cast<GameObject*>(pending.target));
      else
        DestroyComponentNow(*static_cast<Component*>(pending.target));
    }
    destroysRunning_.clear();
  }
  if (!componentsDied_) return;
  componentsDied_ = false;
  // Both lists are pruned before the dead objects are freed: the predicates read destroyed_
  // through the pointers, which would otherwise refer to freed memory.
  std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
  std::erase_if(awaitingStart_, [](const Component* c) { return c->destroyed_; });
  deadComponents_.clear();
  deadObjects_.clear();
}

std::vector<GameObject*> Runtime::TakeObjectList() {
  if (objectLists_.empty()) return {};
  std::vector<GameObject*> list = std::move(objectLists_.back());
  objectLists_.pop_back();
  return list;
}

void Runtime::ReturnObjectList(std::vector<GameObject*>&& list) {
  list.clear();
  objectLists_.push_back(std::move(list));
}

void Runtime::DestroyObjectNow(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> subtree = TakeObjectList();
  object.AppendSubtree(subtree);
  // Every object of the tree is marked first, so a callback that asks to destroy one of them
  // again, or to re-activate it, does nothing.
  for (GameObject* o : subtree) o->destroyed_ = true;
  // The whole tree is disabled before the first OnDestroy, so no OnDestroy meets a sibling or
  // child still awaiting its disable call. Components are indexed because a callback may add one
  // to the list.
  for (GameObject* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->CallDisable();
  for (GameObject* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->CallDestroy();
  // Lives end only after all callbacks have run, so handles between members of the tree still
  // resolve inside OnDisable and OnDestroy.
  for (GameObject* o : subtree) {
    o->activeInHierarchy_ = false;
    for (const auto& component : o->components_) {
      component->destroyed_ = true;
      component->EndLife();
    }
    o->EndLife();
  }
  ReturnObjectList(std::move(subtree));
  componentsDied_ = true;
  // Detaching the top object is enough, since it owns its children. It is parked, not freed,
  // because the current round may still hold pointers into the tree.
  if (auto owned = object.DetachFromParent()) deadObjects_.push_back(std::move(owned));
}

void Runtime::DestroyComponentNow(Component& component) {
  if (component.destroyed_) return;
  component.CallDisable();
  component.CallDestroy();
  component.EndLife();
  componentsDied_ = true;
  auto& list = component.owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() != &component) continue;
    // Ownership moves out before the erase, which would otherwise free the component while
    // components_ still points to it.
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
    break;
  }
}

void Runtime::DestroyAllObjects() {
  pendingDestroys_.clear();
  for (int round = 0; round < kTeardownRounds && scene_.RootCount() > 0; ++round) {
    while (scene_.RootCount() > 0) DestroyObjectNow(scene_.Root(0));
    // Destroys asked for by OnDestroy target objects that are already gone or new ones.
    pendingDestroys_.clear();
    // The queue was just emptied, so ProcessDestroys goes straight to pruning the lists and
    // freeing what died.
    componentsDied_ = true;
    ProcessDestroys();
  }
  if (scene_.RootCount() > 0)
    logging::Warning("Runtime teardown: {} objects created during teardown were freed without callbacks",
                     scene_.RootCount());
  components_.clear();
  awaitingStart_.clear();
  for (auto& root : scene_.roots_) root->destroyed_ = true;
  scene_.roots_.clear();
}

}  // namespace engine
