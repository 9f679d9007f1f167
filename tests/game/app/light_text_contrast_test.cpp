// Light text over a theme's picture stays readable wherever it sits: each such text of the real
// game (menu title and tagline, the header's title and subtitle, the level's name in the middle of
// the field, the praise, a found word flying to the board) is drawn as the game styles it over the lightest and the darkest part of
// every theme's background, and the pixels right around its glyphs must keep WCAG's 3:1 large-text
// contrast with the text's colour.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/resources/picture_library.h"
#include "engine/render/renderer.h"
#include "engine/resources/picture_library.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "tests/game/app/built_game.h"
#include "tests/support/test_support.h"

namespace {

using engine::Color;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lightest and the darkest 40 x 40 block of a background (all of it: a wide screen shows all),
// each saved as a picture of its own.
std::vector<std::string> Extremes(const engine::Bitmap& bg, const std::filesystem::path& dir, const std::string& name) {
  constexpr int kBlock = 40;
  double best[2] = {-1, 2};
  int at[2][2] = {};
  for (int by = 0; by + kBlock <= bg.height; by += kBlock / 2)
    for (int bx = 0; bx + kBlock <= bg.width; bx += kBlock / 2) {
      double sum = 0;
      for (int y = by; y < by + kBlock; y += 4)
        for (int x = bx; x < bx + kBlock; x += 4) {
          const std::uint32_t p = bg.Row(y)[x];
          sum += Luminance({((p >> 16) & 0xff) / 255.f, ((p >> 8) & 0xff) / 255.f, (p & 0xff) / 255.f, 1});
        }
      if (sum > best[0]) best[0] = sum, at[0][0] = bx, at[0][1] = by;
      if (sum < best[1]) best[1] = sum, at[1][0] = bx, at[1][1] = by;
    }
  std::vector<std::string> files;
  for (int k = 0; k < 2; ++k) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kBlock, kBlock, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kBlock; ++y)
      std::copy_n(bg.Row(at[k][1] + y) + at[k][0], kBlock,
                  reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch));
    files.push_back((dir / (name + (k == 0 ? "_lightest.png" : "_darkest.png"))).string());
    EXPECT_EQ(IMG_SavePNG(s, files.back().c_str()), 0);
    SDL_FreeSurface(s);
  }
  return files;
}

struct Styled {
  std::string object, sample;
  engine::Text* text = nullptr;
};

TEST(LightTextOverPictures, KeepsLargeTextContrastOverTheLightestAndDarkestPartOfEveryTheme) {
  apptest::BuiltGame built;
  engine::Application& app = built.app;
  qrvtest::TempDir patches;
  ASSERT_NE(game::GameManager::instance, nullptr);

  // The texts as the game builds them, found by their objects' names.
  std::vector<Styled> texts = {{"Title", "QUORVANE"},
                               {"Tagline", "pieces of words, falling into place"},
                               {"Title", "Level 12"},  // the header's
                               {"Subtitle", "Bathroom"},
                               {"Text", "Bathroom"},  // the level's name in the middle of the field
                               {"PraiseText", "Unbelievable!"}};
  const std::vector<std::string> parents = {"Body", "Body", "Header", "Header", "MainCaption", "Praise"};
  for (engine::Text* t : app.GetScene().FindAll<engine::Text>(true)) {
    engine::SceneObject* parent = t->Object().Parent();
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (!texts[i].text && t->Object().Name() == texts[i].object && parent && parent->Name() == parents[i])
        texts[i].text = t;
  }
  // And a found word flying to the board, made from its effect template.
  engine::Scene effects;
  engine::SceneObject& flying = game::MakeTextMoveEffectTemplate().Make(effects, nullptr);
  texts.push_back({"TextMoveEffect", "GARDEN", flying.GetComponent<engine::Text>()});
  for (const Styled& s : texts) ASSERT_NE(s.text, nullptr) << s.object << " under its parent";

  std::vector<std::string> regions;
  for (const std::string& name : game::GameManager::instance->GetThemesSprite()) {
    const auto bg = engine::PictureLibrary::Get(name);
    ASSERT_NE(bg, nullptr) << name;
    for (const std::string& f : Extremes(*bg, patches.Path(), std::filesystem::path(name).stem().string()))
      regions.push_back(f);
  }

  // Each text in a scene of its own on the reference screen, the region stretched behind it.
  std::string error2;
  auto renderer = engine::Renderer::Offscreen(1080, 1920, error2);
  ASSERT_TRUE(renderer) << error2;
  for (const Styled& s : texts) {
    for (const std::string& region : regions) {
      SCOPED_TRACE(s.object + " \"" + s.sample + "\" over " + std::filesystem::path(region).filename().string());
      engine::Scene scene;
      engine::SceneObject& canvas = scene.CreateObject("canvas");
      canvas.AddComponent<engine::Canvas>()->SetScreenSize({1080, 1920});
      engine::SceneObject& back = canvas.CreateChild("back");
      back.Rect().Stretch();
      back.AddComponent<engine::Image>()->SetPicture(region);
      engine::SceneObject& holder = canvas.CreateChild("text");
      holder.Rect().SetSizeDelta(s.text->Rect().Size());
      auto* text = holder.AddComponent<engine::Text>();
      text->SetText(s.sample);
      text->SetFontSize(s.text->FontSize());
      text->SetBold(s.text->Bold());
      text->SetBestFit(s.text->BestFit(), s.text->BestFitMinSize());
      text->SetOutline(s.text->OutlineColor(), s.text->OutlineWidth());
      // The glyphs alone, in pure red: where the text's own pixels are.
      text->SetColor({1, 0, 0, 1});
      renderer->DrawScene(scene);
      const auto marked = renderer->CaptureFrame();
      text->SetColor(s.text->GetColor());
      renderer->DrawScene(scene);
      const auto shown = renderer->CaptureFrame();
      ASSERT_TRUE(marked && shown);
      const auto pixel = [](SDL_Surface* f, int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(f->pixels) + y * f->pitch + x * 3;
        return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
      };
      const auto red = [&](int x, int y) {
        const Color c = pixel(marked.get(), x, y);
        return c.r - std::max(c.g, c.b);
      };
      // Around the glyphs: pixels two or three from a fully red one, with no red of their own.
      const int w = marked->w, h = marked->h;
      std::vector<char> core(static_cast<std::size_t>(w) * h);
      int glyphPixels = 0, x0 = w, y0 = h, x1 = 0, y1 = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (red(x, y) > 0.9f) {
            core[static_cast<std::size_t>(y) * w + x] = 1, ++glyphPixels;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
          }
      ASSERT_GT(glyphPixels, 100);
      std::vector<double> ratios;
      const Color colour = s.text->GetColor();
      for (int y = std::max(3, y0 - 3); y < std::min(h - 3, y1 + 4); ++y)
        for (int x = std::max(3, x0 - 3); x < std::min(w - 3, x1 + 4); ++x) {
          if (red(x, y) > 0.02f) continue;
          bool near = false, touching = false;
          for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
              if (core[static_cast<std::size_t>(y + dy) * w + x + dx]) {
                (std::max(std::abs(dx), std::abs(dy)) <= 1 ? touching : near) = true;
              }
          if (near && !touching) ratios.push_back(Contrast(colour, pixel(shown.get(), x, y)));
        }
      ASSERT_FALSE(ratios.empty());
      std::sort(ratios.begin(), ratios.end());
      // All but the odd pixel (where two glyphs' halos thin out between them).
      EXPECT_GE(ratios[ratios.size() / 20], 3.0) << "worst " << ratios.front();
    }
  }
}

}  // namespace
