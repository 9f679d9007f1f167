// Cost of drawing a menu-like screen offscreen at 1080 x 1920 (background picture, a grid of
// labelled buttons, a clipped scroll list), and of one pointer hit-test over the same tree.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/picture_library.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

void BuildScreen(Scene& scene) {
  SceneObject& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<Canvas>()->SetScreenSize({1080, 1920});
  SceneObject& bg = canvas.CreateChild("bg");
  bg.Rect().Stretch();
  bg.AddComponent<Image>()->SetPicture("bg_sky");
  for (int i = 0; i < 30; ++i) {
    SceneObject& b = canvas.CreateChild("button" + std::to_string(i));
    b.Rect().SetSizeDelta({300, 140});
    b.Rect().SetAnchoredPosition({-350.f + 350.f * static_cast<float>(i % 3), 800.f - 160.f * static_cast<float>(i / 3)});
    auto* img = b.AddComponent<Image>();
    img->SetPicture("button_blue");
    img->SetSlicedBorders({20, 20, 20, 20});
    b.AddComponent<Button>();
    SceneObject& l = b.CreateChild("label");
    l.Rect().Stretch();
    auto* t = l.AddComponent<Text>();
    t->SetText("Level " + std::to_string(i + 1));
    t->SetFontSize(48);
  }
  SceneObject& view = canvas.CreateChild("list");
  view.Rect().SetSizeDelta({1000, 400});
  view.Rect().SetAnchoredPosition({0, -700});
  view.AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  SceneObject& content = view.CreateChild("content");
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.Rect().SetSizeDelta({0, 2000});
  for (int i = 0; i < 20; ++i) {
    SceneObject& row = content.CreateChild("row");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    row.Rect().SetPivot({0.5f, 1});
    row.Rect().SetSizeDelta({0, 90});
    row.Rect().SetAnchoredPosition({0, -100.f * static_cast<float>(i)});
    row.AddComponent<Image>()->SetPicture("panel_light");
  }
  view.AddComponent<ScrollView>()->SetContent(&content);
}

void BM_DrawMenuScreen(benchmark::State& state) {
  PictureLibrary::SetAssetDir(QRV_DEFAULT_ASSET_DIR);
  Scene scene;
  BuildScreen(scene);
  std::string error;
  auto renderer = Renderer::Offscreen(1080, 1920, error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer->DrawScene(scene);  // warm the picture and text caches
  for (auto _ : state) renderer->DrawScene(scene);
}
BENCHMARK(BM_DrawMenuScreen)->Unit(benchmark::kMillisecond);

void BM_HitTestMenuScreen(benchmark::State& state) {
  Scene scene;
  BuildScreen(scene);
  for (auto _ : state) benchmark::DoNotOptimize(HitTest(scene.Root(), {540, 1300}));
}
BENCHMARK(BM_HitTestMenuScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
