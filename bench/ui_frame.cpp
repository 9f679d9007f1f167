// Cost of a frame of a menu-like screen drawn offscreen at 1080 x 1920 (background picture, a grid
// of labelled buttons, a clipped scroll list) that changes as a live screen does: the list
// scrolls every frame, one button pulses (new drawn sizes, so its picture and label are resampled
// as the cache meets them) and a countdown label takes a new text every second. Frames run through
// the scene, so caches are as a real frame finds them. Also one pointer hit-test over the tree.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/resources/picture_library.h"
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

struct Screen {
  SceneObject* content = nullptr;
  SceneObject* pulsing = nullptr;
  Text* countdown = nullptr;
};

Screen BuildScreen(Scene& scene) {
  Screen screen;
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
    if (i == 4) screen.pulsing = &b;
    if (i == 7) screen.countdown = t;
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
  screen.content = &content;
  return screen;
}

void BM_DrawMenuScreen(benchmark::State& state) {
  PictureLibrary::SetAssetDir(QRV_DEFAULT_ASSET_DIR);
  Scene scene;
  const Screen screen = BuildScreen(scene);
  std::string error;
  Renderer* renderer = scene.AddSystem(Renderer::Offscreen(1080, 1920, error));
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  scene.RunFrame(1.0 / 60);
  int frame = 0;
  const std::uint64_t drawnBefore = renderer->FramesDrawn();
  for (auto _ : state) {
    ++frame;
    screen.content->Rect().SetAnchoredPosition({0, static_cast<float>((frame * 7) % 1600)});
    const float pulse = 1.f + 0.2f * static_cast<float>(frame % 12) / 12.f;
    screen.pulsing->Rect().SetLocalScale({pulse, pulse, 1});
    if (frame % 60 == 0) {
      const int left = 86399 - frame / 60;
      char text[16];
      std::snprintf(text, sizeof text, "%02d:%02d:%02d ", left / 3600, left / 60 % 60, left % 60);
      screen.countdown->SetText(text);
    }
    scene.RunFrame(1.0 / 60);
  }
  state.counters["drawnShare"] = static_cast<double>(renderer->FramesDrawn() - drawnBefore) / frame;
}
BENCHMARK(BM_DrawMenuScreen)->Unit(benchmark::kMillisecond);

// The first frame of the screen with nothing loaded: its pictures read from the asset folder,
// its labels rendered, then drawn. Building the scene and tearing it down are left out.
void BM_FirstFrameOfANewScreen(benchmark::State& state) {
  PictureLibrary::SetAssetDir(QRV_DEFAULT_ASSET_DIR);
  for (auto _ : state) {
    state.PauseTiming();
    PictureLibrary::Clear();
    auto scene = std::make_unique<Scene>();
    BuildScreen(*scene);
    std::string error;
    Renderer* renderer = scene->AddSystem(Renderer::Offscreen(1080, 1920, error));
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.ResumeTiming();
    scene->RunFrame(1.0 / 60);
    benchmark::DoNotOptimize(renderer->PixelAt(540, 960));  // an offscreen frame is drawn when read
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  PictureLibrary::Clear();
}
BENCHMARK(BM_FirstFrameOfANewScreen)->Unit(benchmark::kMillisecond);

void BM_HitTestMenuScreen(benchmark::State& state) {
  Scene scene;
  BuildScreen(scene);
  for (auto _ : state) benchmark::DoNotOptimize(HitTest(scene.Root(), {540, 1300}));
}
BENCHMARK(BM_HitTestMenuScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
