// Per-frame cost of the tween and animator phases, headless.
//   FrameWith1000Tweens: 1,000 local-move tweens running (none ends during the run).
//   FrameWith8ShownAnimators: eight show/hide animators resting in Shown, as the menus do.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/anim/AnimatorManager.hpp"
#include "platform/engine/tween/TweenManager.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

void FrameWith1000Tweens(benchmark::State& state) {
  engine::Runtime runtime;
  for (int i = 0; i < 1000; ++i)
    runtime.tweens()
        .LocalMove(runtime.CreateObject("Mover"), {1.0f, 2.0f, 3.0f}, 1.0e6)
        .SetEase(engine::Ease::InOutSine);
  // One untimed step runs first, so whatever the first frame alone has to do with the new tweens
  // stays out of the measurement.
  runtime.Step();
  for (auto _ : state) runtime.Step();
  // Read after the loop, so a count below 1000 in the report shows that tweens ended and the
  // timing covers less work than intended.
  state.counters["tweens"] = static_cast<double>(runtime.tweens().ActiveCount());
}
BENCHMARK(FrameWith1000Tweens);

void FrameWith8ShownAnimators(benchmark::State& state) {
  engine::Runtime runtime;
  const char* assets = std::getenv("VELMORA_ASSETS");
  // An unset or empty variable falls back to the folder fixed at build time.
  runtime.animators().SetAssetsFolder(assets && *assets ? std::filesystem::path(assets) : VELMORA_SOURCE_ASSETS);
  auto controller = runtime.animators().LoadController("ShowHideAC");
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < 8; ++i) {
    auto& animator = runtime.CreateObject("MenuRoot").AddComponent<engine::Animator>();
    animator.SetController(controller);
    animators.push_back(&animator);
  }
  // The order matters: one step with the controllers set, then the triggers, then a step to take
  // them in. Triggering inside the timed loop, or dropping the second step, would mix the
  // transition into the cost of resting.
  runtime.Step();
  for (auto* animator : animators) animator->SetTrigger("ShowInstant");
  runtime.Step();
  for (auto _ : state) runtime.Step();
}
BENCHMARK(FrameWith8ShownAnimators);

}  // namespace
