// The small helpers of Utilities besides the ease curves and the JSON builder: characters and
// numbers, the screen measures, the pointer, the canvas lookup and the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/application.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/utilities.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

using game::Utilities;

namespace {

// The neighbours of the capital range are the cases that matter: '@' comes just before 'A' and '['
// just after 'Z', so a bound wrong by one would change them. '\xC4' lies outside ASCII, and is
// negative where char is signed; it must come back as the same byte.
TEST(UtilitiesHelpers, CharToLowerChangesOnlyCapitals) {
  const std::vector<std::pair<char, char>> cases = {{'A', 'a'}, {'M', 'm'}, {'Z', 'z'}, {'a', 'a'}, {'z', 'z'},
                                                    {'@', '@'}, {'[', '['}, {'5', '5'}, {' ', ' '}, {'\xC4', '\xC4'}};
  for (const auto& [in, out] : cases) EXPECT_EQ(Utilities::CharToLower(in), out) << in;
}

// For 12 and 18 the count starts at 12 and the first number dividing both is 6. Order of the
// arguments makes no difference, as 18 and 12 show. With a smaller argument of 1, 0 or less there
// is nothing to count through, so {0, 5} and {-6, -9} give 1, where the mathematical answers would
// be 5 and 3. Callers that divide by the result therefore do not meet a zero in these cases.
TEST(UtilitiesHelpers, GcdCountsDownFromTheSmallerToTwo) {
  // {a, b, expected}: anything below 2 has only the answer 1.
  const std::vector<std::tuple<int, int, int>> cases = {{12, 18, 6}, {18, 12, 6}, {100, 75, 25}, {7, 13, 1},
                                                        {9, 9, 9},   {2, 4, 2},   {1, 8, 1},    {0, 5, 1},
                                                        {-4, 8, 1},  {-6, -9, 1}};
  for (const auto& [a, b, expected] : cases) EXPECT_EQ(Utilities::GCD(a, b), expected) << a << ", " << b;
}

// Covers both sources of the measures: the fixed 1080 x 1920 answer while no application exists,
// then the live application's screen.
TEST(UtilitiesHelpers, ScreenMeasuresFollowTheApplicationsScreen) {
  // The default values below hold only while no application is alive, so an instance left behind
  // by another test stops this one here.
  ASSERT_EQ(engine::Application::Instance(), nullptr);
  EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 1080);
  EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 1920);
  EXPECT_FLOAT_EQ(Utilities::XScale(), 1);
  EXPECT_FLOAT_EQ(Utilities::YScale(), 1);

  // {width, height}: the world is the screen in pixels, the scales are against 1080 x 1920.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {1920, 1080}, {1536, 2048}}) {
    // Declared before the application so that it is destroyed after it: the data folder outlives
    // its user. Both are rebuilt on every pass, which also shows that the helpers follow the
    // current instance and keep no earlier size.
    qrvtest::TempDir dir;
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = dir.Str();
    options.screenWidth = w;
    options.screenHeight = h;
    engine::Application app(options);
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), static_cast<float>(w));
    EXPECT_FLOAT_EQ(Utilities::WorldHeight(), static_cast<float>(h));
    // Each axis has its own scale. 540 x 960 gives 0.5 on both, while 1920 x 1080 gives about 1.78
    // across and 0.5625 down, so swapped axes would fail.
    EXPECT_FLOAT_EQ(Utilities::XScale(), static_cast<float>(w) / 1080.f);
    EXPECT_FLOAT_EQ(Utilities::YScale(), static_cast<float>(h) / 1920.f);
  }
}

// Follows one press through five frames. The down and up flags last a single frame each, and
// "none" is not simply the opposite of "down": it is false while the pointer is held and already
// true in the release frame, together with "up".
TEST(UtilitiesHelpers, PointerHelpersFollowOnePressFrameByFrame) {
  EXPECT_EQ(engine::InputSystem::Current(), nullptr);
  EXPECT_TRUE(Utilities::MouseNone()) << "no input: nothing pressed";
  EXPECT_FALSE(Utilities::MouseDown());

  engine::Scene scene;
  // The scene owns the system; the raw pointer is kept only to queue events and is valid as long
  // as the scene is.
  auto* input = scene.AddSystem(std::make_unique<engine::InputSystem>());
  const engine::Vec2 at{120, 340};
  struct Frame {
    const char* what;
    bool down, up, none;
    engine::Vec2 position;
  };
  // The position is reported from the press up to and including the release frame. Before and
  // after that it falls back to a default Vec2, so code that needs the release point has to read
  // it in that same frame.
  const Frame frames[] = {
      {"idle", false, false, true, {}},
      {"press", true, false, false, at},
      {"held", false, false, false, at},
      {"release", false, true, true, at},
      {"after", false, false, true, {}},
  };
  for (const Frame& f : frames) {
    // Events are queued before RunFrame, so the frame that follows takes them in and the checks
    // below see their effect at once.
    if (std::string(f.what) == "press") input->QueuePointerDown(at);
    if (std::string(f.what) == "release") input->QueuePointerUp(at);
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(Utilities::MouseDown(), f.down) << f.what;
    EXPECT_EQ(Utilities::MouseUp(), f.up) << f.what;
    EXPECT_EQ(Utilities::MouseNone(), f.none) << f.what;
    EXPECT_EQ(Utilities::MousePosition(), f.position) << f.what;
  }
}

// Two canvases are nested so that the nearest one can be told from the outermost: "Text" sits
// under both and must find the inner one, while "Button" skips the plain "Panel" on its way up to
// the outer one. An object with no canvas above it gets null, which callers must expect.
TEST(UtilitiesHelpers, GetCanvasFindsTheNearestCanvasAboveAndNoCamera) {
  engine::Scene scene;
  engine::Canvas* outer = nullptr;
  engine::Canvas* inner = nullptr;
  engine::SceneObject *deep = nullptr, *underOuter = nullptr, *loose = nullptr;
  scene.Build([&] {
    engine::SceneObject& root = scene.CreateObject("Canvas");
    outer = root.AddComponent<engine::Canvas>();
    underOuter = &root.CreateChild("Panel").CreateChild("Button");
    engine::SceneObject& sub = root.CreateChild("Sub");
    inner = sub.AddComponent<engine::Canvas>();
    deep = &sub.CreateChild("Row").CreateChild("Text");
    loose = &scene.CreateObject("Loose");
  });
  EXPECT_EQ(Utilities::GetCanvas(*underOuter), outer);
  EXPECT_EQ(Utilities::GetCanvas(*deep), inner);
  EXPECT_EQ(Utilities::GetCanvas(inner->Object()), inner) << "its own object first";
  EXPECT_EQ(Utilities::GetCanvas(*loose), nullptr);
  // Every canvas draws as a screen overlay.
  EXPECT_EQ(Utilities::GetCanvasCamera(*deep), nullptr);
}

// The helper's reading is held between two readings of the system clock converted in the same way,
// so no tolerance is needed. The last check tells the units apart: a count of seconds would be
// about a thousand times smaller than the bound.
TEST(UtilitiesHelpers, SystemTimeIsUniversalMilliseconds) {
  using namespace std::chrono;
  const double before = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
  const double now = Utilities::SystemTimeInMilliseconds();
  const double after = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  EXPECT_GT(now, 1.7e12) << "milliseconds, not seconds";
}

using Rows = std::vector<std::vector<std::string>>;

// Rows end at '\n' alone, so a Windows line ending leaves its '\r' on the last field. Separators
// also produce empty fields: "x\n" has a second row holding one empty string, "c;" ends in an
// empty field, and even empty text yields one row with one field. Callers cannot take an empty
// result as the sign of empty input.
TEST(UtilitiesHelpers, ParseCsvSplitsLinesThenFieldsWithoutTrimming) {
  const std::vector<std::tuple<std::string, char, Rows>> cases = {
      {"a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
      {"a;b\r\n c;", ';', {{"a", "b\r"}, {" c", ""}}},
      {"x\n", ',', {{"x"}, {""}}},
      {"", ',', {{""}}},
      {"a,,b", ',', {{"a", "", "b"}}},
  };
  for (const auto& [text, delimiter, rows] : cases) EXPECT_EQ(Utilities::ParseCSVFile(text, delimiter), rows) << text;
}

// The two searches walk the same tree in different orders: FindFile finishes one subfolder before
// it enters the next, while GetFilesRecursively takes the shallower folders first.
TEST(UtilitiesHelpers, FileSearchesGoDepthFirstOrBreadthFirst) {
  namespace fs = std::filesystem;
  qrvtest::TempDir dir;
  // Makes the parent folders first, because an ofstream does not create them and would fail
  // without a sound.
  const auto touch = [&](const std::string& rel) {
    fs::create_directories((dir.Path() / rel).parent_path());
    std::ofstream(dir.Path() / rel) << "x";
  };
  // "level" occurs under both a and b, and "Level" differs only by its capital, so the table below
  // can tell search order and letter case apart.
  for (const char* f : {"top.txt", "a/deep/level.json", "a/other.png", "b/level.txt", "b/notes.txt", "c/Level.txt"})
    touch(f);
  const auto rel = [&](const std::string& p) { return fs::relative(p, dir.Path()).string(); };

  // {name, found}: the folder itself first, then each subfolder in name order, all the way down.
  const std::vector<std::pair<std::string, std::string>> finds = {
      {"top", "top.txt"}, {"level", "a/deep/level.json"}, {"notes", "b/notes.txt"}, {"Level", "c/Level.txt"}};
  // For "level" the walk goes down through a to a/deep before it looks at b, so the deeper .json
  // file wins over b/level.txt. "Level" passes both of them by and is found in c.
  for (const auto& [name, found] : finds) {
    auto path = Utilities::FindFile(name, dir.Str());
    ASSERT_TRUE(path) << name;
    EXPECT_EQ(rel(*path), found) << name;
  }
  EXPECT_FALSE(Utilities::FindFile("level.json", dir.Str())) << "the name is compared without its extension";
  // A folder that does not exist gives an empty answer, the same as a name that is not found.
  EXPECT_FALSE(Utilities::FindFile("top", (dir.Path() / "missing").string()));

  std::vector<std::string> txt;
  for (const std::string& p : Utilities::GetFilesRecursively(dir.Str(), "*.txt")) txt.push_back(rel(p));
  // The pattern leaves out the .json and .png files; what remains comes folder by folder, the
  // starting folder first.
  EXPECT_EQ(txt, (std::vector<std::string>{"top.txt", "b/level.txt", "b/notes.txt", "c/Level.txt"}));
  std::vector<std::string> all;
  for (const std::string& p : Utilities::GetFilesRecursively(dir.Str(), "*")) all.push_back(rel(p));
  // Depth first would have listed this file before anything in b or c. Only the last place is
  // checked, not the order of the rest.
  EXPECT_EQ(all.back(), "a/deep/level.json") << "the deepest folder comes last";
  EXPECT_TRUE(Utilities::GetFilesRecursively((dir.Path() / "missing").string(), "*").empty());
}

// The last row takes its expected value from the function itself, so it shows only that the two
// UTF-8 bytes of the accented letter become a single '?'. The fixed digests in the other rows are
// what pin the algorithm.
TEST(UtilitiesHelpers, Md5OfTheAsciiBytes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"caf\xC3\xA9", Utilities::CalculateMD5Hash("caf?")},  // one character outside ASCII: one '?'
  };
  for (const auto& [text, md5] : cases) EXPECT_EQ(Utilities::CalculateMD5Hash(text), md5) << text;
}

TEST(UtilitiesHelpers, VectorsPicturesAndRectangles) {
  // {vector, degrees, turned}
  const std::vector<std::tuple<engine::Vec2, float, engine::Vec2>> turns = {
      {{1, 0}, 90, {0, 1}}, {{1, 0}, 180, {-1, 0}}, {{0, 2}, -90, {2, 0}}, {{3, 4}, 0, {3, 4}}};
  // Positive angles turn counter-clockwise: (1, 0) by 90 degrees lands on (0, 1). The comparison
  // allows a small error because the sine and cosine of such angles are not exact in floating
  // point.
  for (const auto& [v, degrees, turned] : turns) {
    const engine::Vec2 r = Utilities::Rotate(v, degrees);
    EXPECT_NEAR(r.x, turned.x, 1e-5f) << degrees;
    EXPECT_NEAR(r.y, turned.y, 1e-5f) << degrees;
  }

  auto picture = Utilities::CreateTexture(3, 2, engine::Color(1, 0, 0, 1));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 3);
  EXPECT_EQ(picture->h, 2);
  EXPECT_EQ(picture->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
  // The pitch is in bytes and may include padding, so it is divided by the four bytes of a pixel
  // to step from row to row; using the width instead would be wrong for padded rows.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(static_cast<const Uint32*>(picture->pixels)[y * picture->pitch / 4 + x], 0xFFFF0000u) << x << "," << y;

  engine::Scene scene;
  engine::SceneObject *from = nullptr, *to = nullptr;
  engine::Image* image = nullptr;
  scene.Build([&] {
    engine::SceneObject& root = scene.CreateObject("Root");
    from = &root.CreateChild("From");
    from->Rect().SetAnchoredPosition({100, 50});
    from->Rect().SetSizeDelta({40, 40});
    to = &root.CreateChild("To");
    to->Rect().SetAnchoredPosition({30, -20});
    to->Rect().SetSizeDelta({200, 100});
    to->Rect().SetPivot({0, 0});
    image = to->AddComponent<engine::Image>();
  });
  const engine::Vec3 fw = from->Rect().WorldPosition();
  // The answer is checked twice: against the rectangle's own conversion of the world point, then
  // against plain numbers. Both objects share a parent, so the vertical distance is 50 - (-20) =
  // 70.
  const engine::Vec2 expected = to->Rect().WorldToLocalPoint({fw.x, fw.y});
  const engine::Vec2 local = Utilities::SwitchToRect(*from, *to);
  EXPECT_FLOAT_EQ(local.x, expected.x);
  EXPECT_FLOAT_EQ(local.y, expected.y);
  EXPECT_FLOAT_EQ(local.x, 70);  // 100 - 30: the same point seen from the other rectangle
  EXPECT_FLOAT_EQ(local.y, 70);

  // Three different colour parts make it visible if SetAlpha touches anything besides the alpha.
  image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
  Utilities::SetAlpha(*image, 0.25f);
  EXPECT_EQ(image->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST(UtilitiesHelpers, ListHelpers) {
  std::vector<int> numbers = {1, 2, 3, 4, 5, 6};
  // Filter edits the list in place and removes what the predicate accepts, the reverse of
  // std::copy_if: the even numbers go and the odd ones stay. Map works on that shortened list and
  // returns a new one.
  Utilities::Filter<int>(numbers, [](const int& n) { return n % 2 == 0; });
  EXPECT_EQ(numbers, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ((Utilities::Map<int, std::string>(numbers, [](const int& n) { return std::to_string(n * 10); })),
            (std::vector<std::string>{"10", "30", "50"}));

  // CompareLists ignores order but counts duplicates, and it uses up its arguments: matched
  // elements are removed from both lists, so equal lists end empty. The after fields record what
  // is left.
  struct Case {
    std::vector<int> first, second;
    bool same;
    std::vector<int> firstAfter, secondAfter;
  };
  const std::vector<Case> cases = {
      {{1, 2, 2}, {2, 1, 2}, true, {}, {}},
      {{1, 2}, {1, 2, 3}, false, {1, 2}, {1, 2, 3}},  // counts differ: nothing removed
      {{1, 2, 3}, {3, 3, 1}, false, {1, 2}, {3, 1}},  // 3 matched and removed, then 2 has no match
      {{}, {}, true, {}, {}},
  };
  // Taken by value because the call changes both lists and the table is const. Code that still
  // needs its lists after comparing them has to pass copies too.
  for (Case c : cases) {
    EXPECT_EQ(Utilities::CompareLists(c.first, c.second), c.same);
    EXPECT_EQ(c.first, c.firstAfter);
    EXPECT_EQ(c.second, c.secondAfter);
  }
}

// The check comes after a whole frame has run, so callers should not count on an empty child list
// straight after the call.
TEST(UtilitiesHelpers, DestroyAllChildrenEmptiesTheObjectAtTheEndOfTheFrame) {
  engine::Scene scene;
  engine::SceneObject* parent = nullptr;
  scene.Build([&] {
    parent = &scene.CreateObject("Parent");
    for (const char* name : {"a", "b", "c"}) parent->CreateChild(name).CreateChild("grandchild");
  });
  Utilities::DestroyAllChildren(*parent);
  scene.RunFrame(1.0 / 60);
  EXPECT_TRUE(parent->Children().empty());
}

// The helpers with nothing to show for themselves: the Android call answers its default with one
// warning naming the method, the list printer leaves its list alone, and layers are kept and read
// back, on the whole subtree only when asked.
TEST(UtilitiesHelpers, StandInsListPrinterAndLayersTable) {
  engine::Scene scene;
  engine::SceneObject *root = nullptr, *a = nullptr, *a1 = nullptr, *a1x = nullptr, *b = nullptr;
  scene.Build([&] {
    root = &scene.CreateObject("Root");
    a = &root->CreateChild("A");
    a1 = &a->CreateChild("A1");
    a1x = &a1->CreateChild("A1x");
    b = &root->CreateChild("B");
  });
  // The layers of root, A, A1, A1x and B, in that order.
  const auto layers = [&] {
    // Returns a fresh snapshot, so each row compares the whole tree and also notices a layer
    // changed on an object it should not touch.
    return std::vector<int>{root->Layer(), a->Layer(), a1->Layer(), a1x->Layer(), b->Layer()};
  };
  std::vector<int> ints = {3, 1, 2};
  std::vector<std::string> words = {"CAT", "", "DOG"};
  std::vector<float> none;

  // One row of the table. The run functions share the lists and the tree above, so the layer rows
  // build on each other and their order matters: root gets 5, then A's subtree 8 with root still
  // at 5, then everything 2, and finally the leaf -1.
  struct Case {
    const char* what;
    std::function<bool()> run;  // does the thing; true when its answer is right
    const char* warningNames;   // the method the one warning names, or null for no warning
  };
  const std::vector<Case> cases = {
      {"Android call", [] { Utilities::CallExternalAndroid("shareText", {"hello", 3}); return true; }, "shareText"},
      {"Android int", [] { return Utilities::CallExternalAndroid<int>("getBatteryLevel", {}) == 0; }, "getBatteryLevel"},
      {"Android text", [] { return Utilities::CallExternalAndroid<std::string>("getLocale", {true}).empty(); },
       "getLocale"},
      {"Android bool", [] { return !Utilities::CallExternalAndroid<bool>("isTablet", {}); }, "isTablet"},
      {"print ints", [&] { Utilities::PrintList(ints); return ints == std::vector<int>{3, 1, 2}; }, nullptr},
      {"print words", [&] { Utilities::PrintList(words); return words == std::vector<std::string>{"CAT", "", "DOG"}; },
       nullptr},
      {"print empty", [&] { Utilities::PrintList(none); return none.empty(); }, nullptr},
      {"layer alone", [&] { Utilities::SetLayer(*root, 5, false); return layers() == std::vector<int>{5, 0, 0, 0, 0}; },
       nullptr},
      {"layer subtree", [&] { Utilities::SetLayer(*a, 8, true); return layers() == std::vector<int>{5, 8, 8, 8, 0}; },
       nullptr},
      {"layer everything", [&] { Utilities::SetLayer(*root, 2, true); return layers() == std::vector<int>(5, 2); },
       nullptr},
      {"layer leaf", [&] { Utilities::SetLayer(*a1x, -1, true); return layers() == std::vector<int>{2, 2, 2, -1, 2}; },
       nullptr},
  };
  for (const Case& c : cases) {
    // A new capture for every row, so the count of entries below belongs to that row's call alone.
    qrvtest::LogCapture log;
    EXPECT_TRUE(c.run()) << c.what;
    if (c.warningNames) {
      // An ASSERT, because the next line reads the first entry and must not run on an empty list.
      ASSERT_EQ(log.Entries().size(), 1u) << c.what;
      EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning) << c.what;
      EXPECT_TRUE(log.Contains(c.warningNames)) << c.what;
    } else {
      EXPECT_TRUE(log.Entries().empty()) << c.what;
    }
  }
}

}  // namespace
