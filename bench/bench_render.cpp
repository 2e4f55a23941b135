// A software-rendered 1080x1920 frame of one menu-like canvas: a camera clear, a backdrop, a
// title, six buttons with labels, a progress bar and a few more text lines (ten texts in
// all). Texts are drawn into their textures on the first frame and kept afterwards, as in a
// menu that is just being looked at.
#include "platform/engine/Runtime.hpp"
#include "platform/engine/render/Camera.hpp"
#include "platform/engine/render/Renderer.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

#include "support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

engine::GameObject& Item(engine::Runtime& runtime, engine::GameObject* parent, glm::vec2 position, glm::vec2 size) {
  engine::GameObject& object = runtime.CreateObject("Item", parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

void BuildMenu(engine::Runtime& runtime) {
  auto& camera = runtime.CreateObject("Camera").AddComponent<engine::Camera>();
  camera.clearColor = {0.07f, 0.07f, 0.11f, 1.0f};
  engine::GameObject& canvasObject = Item(runtime, nullptr, {0, 0}, {0, 0});
  canvasObject.GetComponent<engine::RectTransform>()->anchorMin = {0, 0};
  canvasObject.GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::CanvasGroup>().SetAlpha(1.0f);  // a shown menu
  Item(runtime, &canvasObject, {0, 0}, {1000, 1700}).AddComponent<engine::Image>().color = {0.15f, 0.2f, 0.3f, 1.0f};
  auto& title = Item(runtime, &canvasObject, {0, 700}, {900, 200}).AddComponent<engine::Text>();
  title.SetText("VELMORA");
  title.SetAutoSize(40, 160);
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& button = Item(runtime, &canvasObject, {0, 400.0f - 170.0f * static_cast<float>(i)}, {700, 140});
    button.AddComponent<engine::Image>().color = {0.9f, 0.5f, 0.2f, 1.0f};
    button.AddComponent<engine::Button>();
    auto& label = Item(runtime, &button, {0, 0}, {650, 120}).AddComponent<engine::Text>();
    label.SetText("Menu entry " + std::to_string(i + 1));
    label.SetFontSize(60);
  }
  Item(runtime, &canvasObject, {0, -700}, {800, 40}).AddComponent<engine::Image>().SetFillAmount(0.6f);
  for (int i = 0; i < 3; ++i) {
    auto& line = Item(runtime, &canvasObject, {0, -780.0f - 50.0f * static_cast<float>(i)}, {900, 50})
                     .AddComponent<engine::Text>();
    line.SetText("Best score 12,345 - level " + std::to_string(i + 7));
    line.SetFontSize(36);
  }
}

void BM_SoftwareMenuFrame(benchmark::State& state) {
  engine::Runtime runtime;
  BuildMenu(runtime);
  auto renderer = engine::Renderer::CreateSoftware(1080, 1920);
  renderer->Render(runtime);  // first frame draws the text textures
  renderer->Render(runtime);
  int64_t before = bench_support::Allocations();
  for (auto _ : state) {
    renderer->Render(runtime);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SoftwareMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
