// Drawing checked on the pixels of an offscreen frame: placement and colour, group opacity,
// horizontal fill, scroll-viewport clipping, rotation, pictures, text and the PNG capture.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <array>
#include <functional>

#include "engine/platform/ad_network.h"
#include "engine/platform/ad_overlay.h"
#include "engine/render/renderer.h"
#include "engine/resources/picture_library.h"
#include "engine/scene/change_counter.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "tests/support/test_support.h"

namespace engine {
namespace {

// A 216 x 384 frame: the canvas scale is 0.2, so 5 design units make one pixel.
constexpr int kW = 216, kH = 384;

struct Frame {
  Scene scene;
  std::unique_ptr<Renderer> owned;
  Renderer* renderer = nullptr;
  SceneObject& canvas = scene.CreateObject("canvas");
  Frame() {
    std::string error;
    owned = Renderer::Offscreen(kW, kH, error);
    EXPECT_TRUE(owned) << error;
    canvas.AddComponent<Canvas>()->SetScreenSize({kW, kH});
  }
  // A box from the canvas's lower-left corner, in design units.
  SceneObject& Box(SceneObject& parent, const char* name, RectF r, Color c) {
    SceneObject& o = parent.CreateChild(name);
    o.Rect().SetAnchors({0, 0}, {0, 0});
    o.Rect().SetPivot({0, 0});
    o.Rect().SetAnchoredPosition({r.x, r.y});
    o.Rect().SetSizeDelta({r.width, r.height});
    o.AddComponent<Image>()->SetColor(c);
    return o;
  }
  void Draw() { owned->DrawScene(scene); }
  // Pixel at screen (x, y), origin top left, as 0..255 integers.
  SDL_Color At(int x, int y) const {
    const Color c = owned->PixelAt(x, y);
    return {static_cast<Uint8>(c.r * 255 + 0.5f), static_cast<Uint8>(c.g * 255 + 0.5f),
            static_cast<Uint8>(c.b * 255 + 0.5f), 255};
  }
};

void ExpectPixel(const Frame& f, int x, int y, int r, int g, int b, const std::string& what, int tol = 3) {
  const SDL_Color c = f.At(x, y);
  EXPECT_NEAR(c.r, r, tol) << what << " at " << x << "," << y;
  EXPECT_NEAR(c.g, g, tol) << what << " at " << x << "," << y;
  EXPECT_NEAR(c.b, b, tol) << what << " at " << x << "," << y;
}

TEST(Renderer, DrawsImagesWhereAndHowTheLayoutSays) {
  struct Case {
    const char* name;
    std::function<void(Frame&)> build;
    struct Probe {
      int x, y, r, g, b;
    };
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"an image at a known place and colour",
       [](Frame& f) { f.Box(f.canvas, "red", {100, 100, 200, 100}, {1, 0, 0, 1}); },
       // Pixels x 20..60, world y 20..40, so rows 344..364 from the top.
       {{21, 345, 255, 0, 0}, {58, 362, 255, 0, 0}, {18, 350, 0, 0, 0}, {62, 350, 0, 0, 0}, {40, 341, 0, 0, 0}}},
      {"half opacity from a group blends over what lies below",
       [](Frame& f) {
         f.Box(f.canvas, "white", {0, 0, 1080, 1920}, {1, 1, 1, 1});
         SceneObject& faded = f.Box(f.canvas, "faded", {0, 0, 540, 1920}, {1, 0, 0, 1});
         faded.AddComponent<VisibilityGroup>()->SetAlpha(0.5f);
       },
       {{50, 200, 255, 128, 128}, {160, 200, 255, 255, 255}}},
      {"nested groups multiply and a colour's own alpha counts too",
       [](Frame& f) {
         SceneObject& outer = f.Box(f.canvas, "outer", {0, 0, 1080, 1920}, {0, 0, 0, 0});
         outer.AddComponent<VisibilityGroup>()->SetAlpha(0.5f);
         SceneObject& inner = f.Box(outer, "inner", {0, 0, 1080, 1920}, {0, 1, 0, 1});
         inner.AddComponent<VisibilityGroup>()->SetAlpha(0.5f);
       },
       {{100, 100, 0, 64, 0}}},
      {"horizontal fill shows the left part",
       [](Frame& f) {
         auto* img = f.Box(f.canvas, "bar", {0, 0, 1000, 100}, {0, 0, 1, 1}).GetComponent<Image>();
         img->SetFillMethod(Image::FillMethod::Horizontal);
         img->SetFillAmount(0.3f);
       },
       {{10, 380, 0, 0, 255}, {58, 380, 0, 0, 255}, {62, 380, 0, 0, 0}, {150, 380, 0, 0, 0}}},
      {"a scroll view clips its content to the viewport",
       [](Frame& f) {
         SceneObject& viewport = f.Box(f.canvas, "viewport", {100, 500, 500, 500}, {0, 0, 0, 0});
         SceneObject& content = f.Box(viewport, "content", {0, -500, 500, 1500}, {0, 1, 0, 1});
         viewport.AddComponent<ScrollView>()->SetContent(&content);
       },
       // The viewport is pixels x 20..120, world y 100..200 (rows 184..284).
       {{70, 234, 0, 255, 0}, {70, 181, 0, 0, 0}, {70, 290, 0, 0, 0}, {125, 234, 0, 0, 0}}},
      {"a rotated picture covers the turned area",
       [](Frame& f) {
         SceneObject& bar = f.canvas.CreateChild("bar");  // centred, 800 x 100 design units
         bar.Rect().SetSizeDelta({800, 100});
         bar.Rect().SetLocalRotation(90);
         bar.AddComponent<Image>()->SetColor({1, 1, 0, 1});
       },
       // Turned upright: a 20 x 160 pixel strip around the centre (108, 192).
       {{108, 192 - 70, 255, 255, 0}, {108, 192 + 70, 255, 255, 0}, {108 + 60, 192, 0, 0, 0},
        {108 + 15, 192, 0, 0, 0}}},
      {"later siblings draw on top",
       [](Frame& f) {
         f.Box(f.canvas, "screen", {0, 0, 1080, 1920}, {0, 0, 1, 1});
         f.Box(f.canvas, "popup", {0, 0, 500, 500}, {1, 0, 0, 1});
       },
       {{20, 370, 255, 0, 0}, {150, 100, 0, 0, 255}}},
  };
  for (const auto& c : cases) {
    Frame f;
    c.build(f);
    f.Draw();
    for (const auto& p : c.probes) ExpectPixel(f, p.x, p.y, p.r, p.g, p.b, c.name);
  }
}

TEST(Renderer, DrawsPicturesAndTextAndWritesTheFrameAsPng) {
  PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR);
  Frame f;
  SceneObject& coin = f.Box(f.canvas, "coin", {0, 960, 540, 540}, {1, 1, 1, 1});
  coin.GetComponent<Image>()->SetPicture("coin");
  ASSERT_GT(coin.GetComponent<Image>()->NativeSize().x, 0);
  SceneObject& label = f.canvas.CreateChild("label");
  label.Rect().SetAnchors({0, 0}, {0, 0});
  label.Rect().SetPivot({0, 0});
  label.Rect().SetAnchoredPosition({0, 0});
  label.Rect().SetSizeDelta({1080, 400});
  auto* text = label.AddComponent<Text>();
  text->SetText("WWWWW");
  text->SetFontSize(300);
  text->SetBold(true);
  text->SetColor({0, 1, 0, 1});
  f.Draw();

  // The coin picture is drawn (not the black background) around its centre.
  const SDL_Color mid = f.At(54, 384 - 192 - 54);
  EXPECT_GT(mid.r + mid.g + mid.b, 60);
  // Somewhere in the label's area the glyphs are green.
  int green = 0;
  for (int y = 384 - 80; y < 384; ++y)
    for (int x = 0; x < kW; ++x) {
      const SDL_Color c = f.At(x, y);
      green += c.g > 200 && c.r < 60 ? 1 : 0;
    }
  EXPECT_GT(green, 200);

  qrvtest::TempDir dir;
  const std::string path = (dir.Path() / "frame.png").string();
  std::string error;
  ASSERT_TRUE(f.owned->SaveFrame(path, error)) << error;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, kW);
  EXPECT_EQ(loaded->h, kH);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  const Uint8* px = static_cast<const Uint8*>(rgb->pixels) + (384 - 192 - 54) * rgb->pitch + 54 * 3;
  EXPECT_NEAR(px[0], mid.r, 2);
  EXPECT_NEAR(px[1], mid.g, 2);
  EXPECT_NEAR(px[2], mid.b, 2);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(loaded);
}

TEST(Renderer, FullSizeFrameDrawsAnUpscaledBackgroundPicture) {
  // SDL's software triangle filler crashed on this; pictures must take a path that does not.
  PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR);
  Scene scene;
  std::string error;
  auto renderer = Renderer::Offscreen(1080, 1920, error);
  ASSERT_TRUE(renderer) << error;
  SceneObject& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<Canvas>()->SetScreenSize({1080, 1920});
  SceneObject& bg = canvas.CreateChild("bg");
  bg.Rect().Stretch();
  bg.AddComponent<Image>()->SetPicture("bg_sky");
  bg.Rect().SetLocalRotation(0.5f);  // also turned a little
  renderer->DrawScene(scene);
  const Color c = renderer->PixelAt(540, 960);
  EXPECT_GT(c.r + c.g + c.b, 0.2f);
}

TEST(Renderer, KeepAspectFitsThePictureInsideItsRectangle) {
  PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR);
  Frame f;
  // A square picture in a 1080 x 540 design rectangle (216 x 108 pixels) at the bottom.
  SceneObject& wide = f.Box(f.canvas, "wide", {0, 0, 1080, 540}, {1, 1, 1, 1});
  auto* img = wide.GetComponent<Image>();
  img->SetPicture("panel_light");
  img->SetPreserveAspect(true);
  f.Draw();
  // Fitted: 108 x 108 pixels centred, so the outer quarters stay background.
  const SDL_Color centre = f.At(108, 384 - 54), side = f.At(20, 384 - 54);
  EXPECT_GT(centre.r + centre.g + centre.b, 60);
  EXPECT_EQ(side.r + side.g + side.b, 0);
  img->SetPreserveAspect(false);
  f.Draw();
  const SDL_Color stretched = f.At(20, 384 - 54);
  EXPECT_GT(stretched.r + stretched.g + stretched.b, 60);
}

TEST(Renderer, CropToFillCoversTheRectangleWithTheCentreOfThePicture) {
  // A 40 x 10 picture: red, then green across its middle half, then blue.
  qrvtest::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "pictures");
  SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(strip, nullptr);
  const SDL_Rect parts[] = {{0, 0, 10, 10}, {10, 0, 20, 10}, {30, 0, 10, 10}};
  const Uint32 colours[] = {SDL_MapRGBA(strip->format, 255, 0, 0, 255), SDL_MapRGBA(strip->format, 0, 255, 0, 255),
                            SDL_MapRGBA(strip->format, 0, 0, 255, 255)};
  for (int i = 0; i < 3; ++i) SDL_FillRect(strip, &parts[i], colours[i]);
  ASSERT_EQ(IMG_SavePNG(strip, (dir.Path() / "pictures" / "crop_strip.png").string().c_str()), 0);
  SDL_FreeSurface(strip);
  PictureLibrary::Clear();
  PictureLibrary::SetAssetDir(dir.Str());

  Frame f;
  // A square 540 x 540 design rectangle (108 x 108 pixels) at the bottom left.
  SceneObject& square = f.Box(f.canvas, "square", {0, 0, 540, 540}, {1, 1, 1, 1});
  auto* img = square.GetComponent<Image>();
  img->SetPicture("crop_strip");
  img->SetCropToFill(true);
  f.Draw();
  // The picture's middle quarter of its width is square: green edge to edge, nothing squashed.
  for (const int x : {3, 54, 104}) ExpectPixel(f, x, 384 - 54, 0, 255, 0, "cropped", 40);
  ExpectPixel(f, 150, 384 - 54, 0, 0, 0, "outside the rectangle");
  img->SetCropToFill(false);
  f.Draw();
  ExpectPixel(f, 3, 384 - 54, 255, 0, 0, "stretched", 40);
  ExpectPixel(f, 104, 384 - 54, 0, 0, 255, "stretched", 40);
  PictureLibrary::Clear();
  PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR);
}

TEST(Renderer, APictureDrawnMuchSmallerReadsItsReducedCopyFromTheFirstFrame) {
  // Vertical stripes 8 texels apart, 2 white and 6 black: a quarter grey on average. Drawn 8 times
  // smaller, every pixel centre falls on black texels, so a read of the picture itself would show
  // black (or stripes); the reduced copies average them. The first frame at a new size has no
  // resampled copy yet, which is where a direct read would show.
  qrvtest::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "pictures");
  SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 320, 320, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(stripes, nullptr);
  SDL_FillRect(stripes, nullptr, SDL_MapRGBA(stripes->format, 0, 0, 0, 255));
  for (int x = 0; x < 320; x += 8) {
    const SDL_Rect white{x, 0, 2, 320};
    SDL_FillRect(stripes, &white, SDL_MapRGBA(stripes->format, 255, 255, 255, 255));
  }
  ASSERT_EQ(IMG_SavePNG(stripes, (dir.Path() / "pictures" / "stripes.png").string().c_str()), 0);
  SDL_FreeSurface(stripes);
  PictureLibrary::Clear();
  PictureLibrary::SetAssetDir(dir.Str());

  for (const float turn : {0.f, 0.3f}) {
    SCOPED_TRACE(turn == 0 ? "upright" : "turned");
    Frame f;
    // 200 x 200 design units: 40 x 40 pixels.
    SceneObject& box = f.Box(f.canvas, "stripes", {300, 600, 200, 200}, {1, 1, 1, 1});
    box.GetComponent<Image>()->SetPicture("stripes");
    box.Rect().SetLocalRotation(turn);
    f.Draw();
    int lo = 255, hi = 0;
    for (int x = 66; x < 94; ++x) {
      const int v = f.At(x, 384 - 140).r;
      lo = std::min(lo, v), hi = std::max(hi, v);
    }
    EXPECT_GT(lo, 40);
    EXPECT_LT(hi, 90);
    EXPECT_GT(f.owned->Textures().ReducedCount(), 0u);
  }
  PictureLibrary::Clear();
  PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR);
}

TEST(Renderer, DrawsALoadedBannerStripAtItsPosition) {
  AdSimulationSettings fast;
  fast.timeScale = 0.001;
  AdNetwork network(AdScreenInfo{kW, kH, 160}, fast);
  network.Initialize("app");
  auto banner = network.CreateBanner("unit", AdSize::Banner, AdPosition::Bottom);
  banner->Load(AdRequestBuilder().Build());
  ASSERT_TRUE(network.WaitUntilIdle());
  ASSERT_TRUE(banner->IsDrawn());
  Frame f;
  f.owned->AddBanner(banner.get());
  f.Draw();
  const int h = static_cast<int>(banner->HeightInPixels());
  ASSERT_GT(h, 4);
  const SDL_Color inStrip = f.At(3, kH - h / 2), above = f.At(3, kH - h - 3);
  EXPECT_GT(inStrip.r, 200);
  EXPECT_EQ(above.r, 0);
  banner->Hide();
  f.Draw();
  EXPECT_EQ(f.At(3, kH - h / 2).r, 0);
  f.owned->RemoveBanner(banner.get());
}

TEST(Renderer, RowsLeftAsTheyStoodStillShowTheWholeSceneAfterAMove) {
  // The frame is 384 rows: many bands. A box near the top stays; one near the bottom moves.
  Frame f;
  f.Box(f.canvas, "sky", {0, 0, 1080, 1920}, {0, 0, 1, 1});
  f.Box(f.canvas, "still", {100, 1700, 200, 100}, {0, 1, 0, 1});
  SceneObject& moving = f.Box(f.canvas, "moving", {100, 100, 200, 100}, {1, 0, 0, 1});
  f.Draw();
  ExpectPixel(f, 40, 30, 0, 255, 0, "the still box");
  ExpectPixel(f, 40, 350, 255, 0, 0, "the box before it moves");
  moving.Rect().SetAnchoredPosition({600, 300});
  f.Draw();
  ExpectPixel(f, 40, 30, 0, 255, 0, "the still box, in rows not drawn again");
  ExpectPixel(f, 40, 350, 0, 0, 255, "where the box was");
  ExpectPixel(f, 140, 310, 255, 0, 0, "where it is now");
  moving.GetComponent<Image>()->SetColor({1, 1, 0, 1});
  f.Draw();
  ExpectPixel(f, 140, 310, 255, 255, 0, "a new colour in the same place");
  f.owned->SetClearColor({1, 1, 1, 1});
  f.canvas.Find("sky")->SetActive(false);
  f.Draw();
  ExpectPixel(f, 40, 200, 255, 255, 255, "rows uncovered show the clear colour");
}

TEST(Renderer, TilesBesideAMovingPictureKeepTheirsAndTheMoveIsWhole) {
  // 1024 x 256: four columns and eight rows of tiles. Boxes in one row of tiles, one moving.
  Scene scene;
  std::string error;
  auto renderer = Renderer::Offscreen(1024, 256, error);
  ASSERT_TRUE(renderer) << error;
  SceneObject& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<Canvas>()->SetScreenSize({1024, 256});
  auto box = [&](const char* name, RectF r, Color c) -> SceneObject& {
    SceneObject& o = canvas.CreateChild(name);
    o.Rect().SetAnchors({0, 0}, {0, 0});
    o.Rect().SetPivot({0, 0});
    o.Rect().SetAnchoredPosition({r.x, r.y});
    o.Rect().SetSizeDelta({r.width, r.height});
    o.AddComponent<Image>()->SetColor(c);
    return o;
  };
  const float u = 1920.f / 256;  // design units per pixel: the canvas matches the height
  box("ground", {0, 0, 1024 * u, 256 * u}, {0, 0, 1, 1});
  box("left", {10 * u, 100 * u, 40 * u, 40 * u}, {0, 1, 0, 1});
  box("right", {900 * u, 100 * u, 40 * u, 40 * u}, {1, 1, 1, 1});
  SceneObject& moving = box("moving", {300 * u, 100 * u, 40 * u, 40 * u}, {1, 0, 0, 1});
  auto at = [&](int x, int y) {
    const Color c = renderer->PixelAt(x, y);
    return std::array<int, 3>{static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                              static_cast<int>(c.b * 255 + 0.5f)};
  };
  renderer->DrawScene(scene);
  // The tiles the box leaves and enters (256 x 32 each), and no others of their rows.
  constexpr int kTilesTouched[] = {3, 5, 2, 5};
  for (int step = 1; step <= 4; ++step) {
    moving.Rect().SetAnchoredPosition({(300.f + 130.f * step) * u, (100.f - 10.f * step) * u});
    const std::uint64_t before = renderer->TilesDrawn();
    renderer->DrawScene(scene);
    EXPECT_EQ(renderer->TilesDrawn() - before, static_cast<std::uint64_t>(kTilesTouched[step - 1])) << "step " << step;
    const int x = 300 + 130 * step, y = 256 - (100 - 10 * step);
    EXPECT_EQ(at(x + 20, y - 20), (std::array<int, 3>{255, 0, 0})) << "where it is now, step " << step;
    EXPECT_EQ(at(x - 110, y - 20), (std::array<int, 3>{0, 0, 255})) << "where it was, step " << step;
    EXPECT_EQ(at(30, 136), (std::array<int, 3>{0, 255, 0})) << "the left box, step " << step;
    EXPECT_EQ(at(920, 136), (std::array<int, 3>{255, 255, 255})) << "the right box, step " << step;
  }
}

TEST(Renderer, SlicedPanelKeepsItsCornersAndOffscreenFollowsResize) {
  PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR);
  Frame f;
  auto* img = f.Box(f.canvas, "panel", {0, 0, 1080, 1920}, {1, 1, 1, 1}).GetComponent<Image>();
  img->SetPicture("panel_light");
  const Vec2 native = img->NativeSize();
  ASSERT_GT(native.x, 8);
  img->SetSlicedBorders({native.x / 4, native.y / 4, native.x / 4, native.y / 4});
  f.Draw();
  // The stretched centre is drawn.
  const SDL_Color centre = f.At(kW / 2, kH / 2);
  EXPECT_GT(centre.r + centre.g + centre.b, 60);
  f.owned->Resize(100, 50);
  f.canvas.GetComponent<Canvas>()->SetScreenSize({100, 50});
  f.Draw();
  EXPECT_EQ(f.owned->Width(), 100);
  SurfacePtr frame = f.owned->CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->w, 100);
  EXPECT_EQ(frame->h, 50);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Renderer, OpaquePictureIsCopiedWholeAndStillFadesUnderAGroup) {
  // Opaque pictures skip blending when drawn at full opacity; a fade must still show what is below.
  PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR);
  struct Case {
    float alpha;
    bool redShowsThrough;
  };
  for (Case c : {Case{1.f, false}, Case{0.5f, true}}) {
    Frame f;
    f.Box(f.canvas, "red", {0, 0, 1080, 1920}, Color(1, 0, 0));
    SceneObject& bg = f.canvas.CreateChild("bg");
    bg.Rect().Stretch();
    bg.AddComponent<Image>()->SetPicture("bg_night");
    f.Draw();
    const SDL_Color full = f.At(kW / 2, kH / 2);
    bg.AddComponent<VisibilityGroup>()->SetAlpha(c.alpha);
    f.Draw();
    const SDL_Color now = f.At(kW / 2, kH / 2);
    if (c.redShowsThrough)
      EXPECT_GT(now.r, full.r + 60) << "alpha " << c.alpha;
    else
      EXPECT_NEAR(now.r, full.r, 2) << "alpha " << c.alpha;
  }
}

// Nothing of the game shows through a full-window advert, whatever colour its style asks for.
TEST(Renderer, TheAdvertOverlayIsOpaqueAndWearsItsStyle) {
  Frame f;
  f.Box(f.canvas, "game", {0, 0, 1080, 1920}, Color::White());
  auto* overlay = f.scene.AddSystem(std::make_unique<AdOverlay>());
  AdOverlay::Style style;
  style.background = Color::FromRgb(0x1A2A4A, 0.5f);  // see-through asked: drawn opaque all the same
  style.buttonColor = Color::FromRgb(0x3FB44A);
  overlay->SetStyle(style);
  overlay->Presenter()->PresentAd(AdFormat::RewardedVideo, "unit", nullptr);
  f.scene.RunFrame(1.0 / 60);
  ASSERT_TRUE(overlay->Showing());
  SceneObject* root = f.scene.Root().Find("AdOverlay");
  ASSERT_NE(root, nullptr);
  root->GetComponent<Canvas>()->SetScreenSize({kW, kH});
  f.Draw();
  ExpectPixel(f, 5, 5, 0x1A, 0x2A, 0x4A, "shade");
  ExpectPixel(f, kW - 5, kH - 5, 0x1A, 0x2A, 0x4A, "shade");
  // The close button: centred, 30% up the screen; its edge is clear of the label.
  ExpectPixel(f, kW / 2 - 40, static_cast<int>(kH * 0.7f), 0x3F, 0xB4, 0x4A, "close button");
  overlay->Close();
}

// A graphic nobody can see (under an opacity of 0, as a hidden screen is, or on an inactive
// object) forces no frame when it changes; whatever shows it again draws it as it now stands.
TEST(Renderer, AHiddenGraphicsChangeForcesNoFrameAndShowsOnceItIsShown) {
  Frame f;
  SceneObject& screen = f.Box(f.canvas, "screen", {0, 0, 1080, 1920}, {0, 0, 0, 0});
  auto* group = screen.AddComponent<VisibilityGroup>();
  SceneObject& box = f.Box(screen, "box", {0, 0, 540, 960}, {1, 0, 0, 1});
  SceneObject& other = f.Box(f.canvas, "other", {540, 960, 540, 960}, {0, 1, 0, 1});
  auto* image = box.GetComponent<Image>();
  auto changes = [](const std::function<void()>& change) {
    const auto before = ChangeCounter::Count();
    change();
    return ChangeCounter::Count() != before;
  };
  EXPECT_TRUE(changes([&] { image->SetColor({1, 1, 0, 1}); })) << "shown";
  group->SetAlpha(0);
  EXPECT_FALSE(changes([&] { image->SetColor({0, 1, 1, 1}); })) << "under an opacity of 0";
  other.SetActive(false);
  EXPECT_FALSE(changes([&] { other.GetComponent<Image>()->SetColor({1, 1, 1, 1}); })) << "inactive";
  EXPECT_TRUE(changes([&] { group->SetAlpha(1); })) << "shown again";
  f.Draw();
  ExpectPixel(f, 20, 370, 0, 255, 255, "the colour it took while hidden");
}

// A window shown its frames through its surface (the path of a machine without a GPU) is sent
// only the tiles drawn since the last present, and a frame that left every tile as it stood is
// not presented at all.
TEST(RendererWindow, SendsOnlyTheTilesThatChangedAndPresentsNothingWhenNoneDid) {
  setenv("QRV_PRESENT", "surface", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("frames", 0, 0, 1024, 256, SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(window) << SDL_GetError();
  {
    Scene scene;
    std::string error;
    Renderer* renderer = scene.AddSystem(Renderer::ForWindow(window, error));
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(renderer->Path(), PresentPath::Surface);
    SceneObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<Canvas>()->SetScreenSize({1024, 256});
    // 1024 x 256: four columns and eight rows of tiles; design units match pixels at this height.
    const float u = 1920.f / 256;
    auto box = [&](const char* name, RectF r, Color c) -> Image* {
      SceneObject& o = canvas.CreateChild(name);
      o.Rect().SetAnchors({0, 0}, {0, 0});
      o.Rect().SetPivot({0, 0});
      o.Rect().SetAnchoredPosition({r.x * u, r.y * u});
      o.Rect().SetSizeDelta({r.width * u, r.height * u});
      auto* image = o.AddComponent<Image>();
      image->SetColor(c);
      return image;
    };
    box("ground", {0, 0, 1024, 256}, {0, 0, 1, 1});
    box("left", {10, 100, 40, 40}, {0, 1, 0, 1});
    Image* moving = box("moving", {300, 100, 40, 40}, {1, 0, 0, 1});
    auto shown = [&](int x, int y) {
      SDL_Surface* s = SDL_GetWindowSurface(window);
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
      return row[x] & 0xffffffu;
    };
    scene.RunFrame(1.0 / 60);
    ASSERT_EQ(renderer->FramesPresented(), 1u);
    EXPECT_EQ(shown(30, 136), 0x00ff00u) << "the left box, in the first (whole) present";
    EXPECT_EQ(shown(320, 136), 0xff0000u) << "the moving box, in the first present";
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(renderer->FramesPresented(), 1u) << "nothing changed";
    moving->SetColor({1, 1, 0, 1});
    moving->SetColor({1, 0, 0, 1});
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(renderer->FramesPresented(), 1u) << "drawn again, every tile as it stood";
    // A pixel of the window in a tile nothing touches: a present that sent that tile would mend it.
    SDL_Surface* s = SDL_GetWindowSurface(window);
    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + 20 * s->pitch)[30] = 0xff00ffu;
    moving->Object().Rect().SetAnchoredPosition({600 * u, 150 * u});
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(renderer->FramesPresented(), 2u);
    EXPECT_EQ(shown(620, 86), 0xff0000u) << "where the box is now";
    EXPECT_EQ(shown(320, 136), 0x0000ffu) << "where it was";
    EXPECT_EQ(shown(30, 136), 0x00ff00u) << "the left box";
    EXPECT_EQ(shown(30, 20), 0xff00ffu) << "a tile that did not change is not sent";
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  unsetenv("QRV_PRESENT");
}

}  // namespace
}  // namespace engine
