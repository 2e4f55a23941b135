#pragma once
// Runtime: one running engine — clocks, main-thread scheduler and dispatcher, input,
// application state, the loaded scene and the frame loop.
//
// One frame (Step) runs these phases in order:
//   1. posted tasks (Post), in posting order; a task posted meanwhile waits for the next frame
//   2. input: the input source's events (keys, pointer, focus, pause, quit, screen size — written
//      into application().screen()), then held keys, then focus/pause changes
//      start pass: Start of components awaiting it
//   3. fixed steps on game time (0..5, none at time scale 0), each: FixedUpdate of components,
//      EveryFixedUpdate ticks, FrameHook::FixedStep phases (physics)
//      start pass again (components added during the fixed steps)
//   4. Update of components in creation order, EveryUpdate ticks, due timers and frame delays
//   5. FrameHook::Animators, then FrameHook::Tweens phases
//   6. LateUpdate of components
//   7. FrameHook::Render phases (none in headless runs)
//   8. end of frame: WaitForEndOfFrame actions (one queued meanwhile waits for the next
//      frame's end), then deferred destroys (OnDisable, OnDestroy, handles die, memory freed)
//      scene loads: a scene requested during the frame replaces the current one (the scene
//      manager's safe point), so the new scene is live for the next frame
// Every call into game code goes through the callback boundary (CallbackGuard.hpp).
//
// While a runtime is alive it is Runtime::Current() on its thread and its scheduler is the
// rx main-thread scheduler; the previous ones come back when it goes away. Runtimes nest
// (tests make their own), the newest alive being current.
//
// Headless runs call Step() with the configured frame delta (1/60 s by default), so a run is
// repeatable; a windowed loop calls Step(measuredSeconds).

#include "platform/engine/Application.hpp"
#include "platform/engine/Dispatcher.hpp"
#include "platform/engine/FramePhase.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Scheduler.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/input/Input.hpp"
#include "platform/engine/input/ScriptedInputSource.hpp"
#include "platform/engine/ui/UiScreen.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimatorManager;
class IAudioBackend;
class MaterialLibrary;
class SceneManager;
class TweenManager;

struct RuntimeOptions {
  // Real seconds per frame of Step() without an argument.
  double frameDeltaSeconds = 1.0 / 60.0;
};

class Runtime final {
 public:
  explicit Runtime(RuntimeOptions options = {});
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // Unloads the scene manager's scene (see SceneManager), then destroys every remaining scene
  // object (OnDisable, OnDestroy), drops queued tasks and timers.
  ~Runtime();

  // The runtime alive on this thread; std::logic_error when there is none.
  static Runtime& Current();
  static Runtime* TryCurrent();

  // Runs one frame of the configured frame delta / of `realDeltaSeconds` (windowed runs).
  // std::logic_error when called from inside a frame.
  void Step();
  void Step(double realDeltaSeconds);
  void RunFrames(int64_t frames);
  double FrameDeltaSeconds() const { return frameDelta_; }
  // Must be finite and > 0 (std::invalid_argument).
  void SetFrameDeltaSeconds(double seconds);
  bool InFrame() const { return inFrame_; }

  // Asks the loop to end after the current frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Thread-safe: runs `task` on the main thread in the next frame's task phase.
  void Post(std::function<void()> task) { dispatcher_.Post(std::move(task)); }
  // As above, dropped unrun when `owner` is gone by then.
  void Post(std::weak_ptr<const void> owner, std::function<void()> task) {
    dispatcher_.Post(std::move(owner), std::move(task));
  }
  void Post(const LifeToken& owner, std::function<void()> task) { dispatcher_.Post(owner, std::move(task)); }
  // Runs `action` at the end of this frame (before deferred destroys); called from the end
  // of frame itself, at the end of the next frame.
  void WaitForEndOfFrame(std::function<void()> action);

  // Creates an active object at the root of the scene, or under `parent` (local pose identity).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; the children go too. Repeated calls do nothing.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  GameObject* Find(std::string_view path) const { return scene_.Find(path); }
  // Destroys every object of the scene now, not at the end of the frame (the scene loader's
  // unload). Allowed between frames and at the scene loader's safe point only, where no
  // component callback is running (std::logic_error elsewhere).
  void DestroyAllObjectsNow();

  // The scene loader, owned by the runtime; std::logic_error when one is attached already.
  // The application's streaming-assets folder becomes the loader's assets folder when unset.
  SceneManager& SetSceneManager(std::unique_ptr<SceneManager> manager);
  // std::logic_error when none is attached.
  SceneManager& sceneManager();
  SceneManager* TrySceneManager() { return sceneManager_.get(); }

  void AddFramePhase(FrameHook hook, IFramePhase& phase);
  void RemoveFramePhase(IFramePhase& phase);

  // The scripted source is used until another source is set (nullptr: back to the scripted one).
  void SetInputSource(IInputSource* source) { inputSource_ = source ? source : &scriptedInput_; }
  ScriptedInputSource& scriptedInput() { return scriptedInput_; }

  engine::Time& time() { return time_; }
  const engine::Time& time() const { return time_; }
  engine::Scheduler& scheduler() { return scheduler_; }
  engine::Dispatcher& dispatcher() { return dispatcher_; }
  engine::Input& input() { return input_; }
  engine::Application& application() { return application_; }
  engine::Scene& scene() { return scene_; }
  // The animator and tween managers, registered at FrameHook::Animators and FrameHook::Tweens
  // when the runtime is made.
  AnimatorManager& animators() { return *animators_; }
  TweenManager& tweens() { return *tweens_; }
  // Where audio sources play: a NullAudioBackend until a device backend is set (nullptr: back
  // to a fresh null backend). Only the desktop window sets one (SDL_mixer, when a device
  // opens); headless runs and tests keep the silent one.
  IAudioBackend& audio() { return *audio_; }
  void SetAudioBackend(std::unique_ptr<IAudioBackend> backend);
  // The shared materials that scene data names; they live as long as the runtime.
  MaterialLibrary& materials() { return *materials_; }
  // How the interface is laid out on application().screen(), which holds the size (the window
  // or the renderer sets it; the layout reads it, never below 1x1).
  engine::UiScreen& uiScreen() { return uiScreen_; }
  const engine::UiScreen& uiScreen() const { return uiScreen_; }

  // Components alive in the scene (pending destroys included).
  std::size_t ComponentCount() const { return components_.size(); }

 private:
  friend class GameObject;
  friend class Component;

  struct PendingDestroy {
    Object* target;
    bool isObject;
  };

  void RegisterComponent(Component& component);
  // Calls `Callback` of every started component that is enabled and active, in creation order.
  template <void (Component::*Callback)()>
  void RunComponentPass(const char* kind);
  void RunInputPhase();
  void RunStartPass();
  void RunFixedSteps(int32_t steps);
  void RunHook(FrameHook hook);
  void RunEndOfFrame();
  void RunSceneLoads();
  void ProcessDestroys();
  void DestroyObjectNow(GameObject& object);
  // An empty list from objectLists_ (a new one when none is spare: a walk started from a
  // callback of another walk gets a list of its own), and back.
  std::vector<GameObject*> TakeObjectList();
  void ReturnObjectList(std::vector<GameObject*>&& list);
  void DestroyComponentNow(Component& component);
  void DestroyAllObjects();

  // First, so they outlive every scene object (components unregister from them when they go).
  std::unique_ptr<IAudioBackend> audio_;
  std::unique_ptr<MaterialLibrary> materials_;
  std::unique_ptr<AnimatorManager> animators_;
  std::unique_ptr<TweenManager> tweens_;
  double frameDelta_;
  engine::Time time_;
  engine::Scheduler scheduler_;
  engine::Dispatcher dispatcher_;
  engine::Input input_;
  engine::Application application_;
  engine::Scene scene_;
  engine::UiScreen uiScreen_{application_.screen()};
  ScriptedInputSource scriptedInput_;
  IInputSource* inputSource_ = &scriptedInput_;
  std::vector<InputEvent> inputEvents_;

  // Every live component in creation order; destroyed ones are removed at the end of frame.
  std::vector<Component*> components_;
  std::vector<Component*> awaitingStart_;
  std::array<std::vector<IFramePhase*>, 4> phases_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<std::function<void()>> endOfFrameRunning_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<PendingDestroy> destroysRunning_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  // Spare object lists for the hierarchy walks (destroys, activation changes), kept with their
  // capacity so a walk allocates nothing once they have grown.
  std::vector<std::vector<GameObject*>> objectLists_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::unique_ptr<SceneManager> sceneManager_;
  bool componentsDied_ = false;
  bool inFrame_ = false;
  bool atSafePoint_ = false;  // the scene loads of step 8
  bool quitRequested_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
