// A text's measured size is the size of the bitmap drawn for it left-aligned (centred wrapped
// lines are drawn as wide as the wrap), whichever way it was measured (a single line read off the
// font, or wrapped lines rendered) and whatever sizes were measured before (the measuring font is
// set from size to size).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/render/worker_pool.h"
#include "engine/resources/font_library.h"
#include "engine/resources/texture_cache.h"

namespace engine {
namespace {

// The library starts the font library itself; it is left running for the tests after these.
class FontLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override { FontLibrary::Clear(); }
};

TEST_F(FontLibraryTest, MeasureIsTheSizeOfTheRenderedText) {
  struct Case {
    std::string text;
    int wrap;
  };
  const Case cases[] = {
      {"Level 12", 0},
      {"  spaced out  ", 0},
      {"d\xC3\xA9j\xC3\xA0 vu", 0},           // UTF-8
      {"first line\nsecond", 0},              // breaks at line feeds without a wrap width
      {"daily challenge", 2000},              // fits its wrap width: one line
      {"The quick brown fox jumps", 200},     // wraps into lines
      {"WWWWWWWWWWWWWWWWWWWW", 150},          // one word wider than the wrap width
  };
  // Sizes up and down and back, in both weights, so the measuring font changes size between reads.
  const int sizes[] = {40, 13, 97, 40, 60, 13};
  for (const bool bold : {false, true})
    for (const int size : sizes)
      for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(size) + (bold ? " bold" : "") + " wrap " + std::to_string(c.wrap));
        const Vec2 measured = FontLibrary::Measure(c.text, size, bold, c.wrap);
        SDL_Surface* drawn = FontLibrary::Render(c.text, size, bold, c.wrap, Alignment::UpperLeft);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(measured.x, static_cast<float>(drawn->w));
        EXPECT_EQ(measured.y, static_cast<float>(drawn->h));
        SDL_FreeSurface(drawn);
      }
}

TEST_F(FontLibraryTest, FontsOpenAgainAfterClear) {
  const Vec2 before = FontLibrary::Measure("again", 30, false, 0);
  FontLibrary::Clear();
  EXPECT_EQ(FontLibrary::Measure("again", 30, false, 0).x, before.x);
  ASSERT_NE(FontLibrary::Get(30, true), nullptr);
}

TEST_F(FontLibraryTest, TextsOfNewSizesAreGatheredThenDrawnTogetherAsTheyWouldBeOneByOne) {
  struct Case {
    std::string text;
    int size;
    bool bold;
    int wrap;
  };
  const std::vector<Case> cases = {
      {"QUORVANE", 140, true, 0}, {"PLAY", 80, true, 0},        {"LEVELS", 54, true, 0},
      {"THEMES", 54, true, 0},    {"SCORE", 40, false, 0},      {"pieces of words, falling", 40, false, 300},
      {"0", 63, true, 0},         {"first\nsecond", 33, false, 0},
  };
  // Handed to tasks that draw while the texts are still being asked for (measured meanwhile, as
  // a frame does), or drawn at the end in parts.
  for (const bool tasks : {true, false}) {
    SCOPED_TRACE(tasks ? "tasks" : "parts");
    FontLibrary::Clear();
    WorkerPool pool(3);
    TextureCache gathered, oneByOne;
    if (tasks)
      gathered.SetTaskRunner([&](std::function<void()> task) { pool.Post(std::move(task)); }, [&] { pool.WaitPosted(); });
    else
      gathered.SetPartRunner([&](int count, const std::function<void(int)>& part) { pool.Run(count, part); });
    gathered.Gather();
    for (const Case& c : cases) {
      EXPECT_EQ(gathered.Text(c.text, c.size, c.bold, c.wrap, Alignment::MiddleCenter, nullptr), nullptr) << c.text;
      FontLibrary::Measure(c.text, c.size - 1, c.bold, c.wrap);
    }
    ASSERT_TRUE(gathered.EndGathering());
    FontLibrary::Clear();  // the reference draws every text with fonts opened anew
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      const Bitmap* a = gathered.Text(c.text, c.size, c.bold, c.wrap, Alignment::MiddleCenter, nullptr);
      const Bitmap* b = oneByOne.Text(c.text, c.size, c.bold, c.wrap, Alignment::MiddleCenter, nullptr);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(a->width, b->width);
      EXPECT_EQ(a->height, b->height);
      EXPECT_TRUE(a->pixels == b->pixels);
    }
    // A text of a size already open is drawn at once, and nothing is left to gather.
    gathered.Gather();
    EXPECT_NE(gathered.Text("MORE", 54, true, 0, Alignment::MiddleCenter, nullptr), nullptr);
    EXPECT_FALSE(gathered.EndGathering());
  }
}

}  // namespace
}  // namespace engine
