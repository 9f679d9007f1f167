// The toast's queue: one message at a time, each for its own time plus one second to disappear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/presentation/popups/toast.h"

namespace {

using game::Toast;

constexpr double kStep = 0.05;

class ToastTest : public ::testing::Test {
 protected:
  ToastTest() {
    scene.Build([&] {
      auto& root = scene.CreateObject("Toast");
      auto& background = root.CreateChild("Background");
      auto& message = root.CreateChild("Message");
      text = message.AddComponent<engine::Text>();
      animator = root.AddComponent<engine::Animator>();
      toast = root.AddComponent<Toast>();
      toast->backgroundTransform = &background;
      toast->messageTransform = &message;
    });
  }

  bool ChildrenShown() const {
    for (const auto& child : toast->Object().Children())
      if (!child->ActiveSelf()) return false;
    return true;
  }
  // Runs the clock to `until`, noting each time a message first comes on screen.
  void RunTo(double until) {
    while (scene.GetClock().Time() + 1e-9 < until) {
      scene.RunFrame(kStep);
      const std::string now = toast->CurrentMessage();
      if (!now.empty() && now != last) shown.push_back({now, scene.GetClock().Time()});
      if (!toast->IsShowing()) last.clear();
      else last = now;
    }
  }

  struct Shown {
    std::string msg;
    double at;
  };
  engine::Scene scene;
  engine::Text* text = nullptr;
  engine::Animator* animator = nullptr;
  Toast* toast = nullptr;
  std::vector<Shown> shown;
  std::string last;
};

TEST_F(ToastTest, StartsHiddenAndIsTheInstance) {
  EXPECT_EQ(Toast::instance, toast);
  EXPECT_FALSE(toast->IsShowing());
  for (const auto& child : toast->Object().Children()) EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(ToastTest, ThreeMessagesAtOnceShowAtZeroTwoAndAHalfAndFiveSeconds) {
  toast->ShowMessage("one", 1.5f);
  toast->ShowMessage("two", 1.5f);
  toast->ShowMessage("one", 1.5f);  // the same text again shows again
  // The first is on screen in the very call, before any frame.
  EXPECT_TRUE(toast->IsShowing());
  EXPECT_EQ(text->GetText(), "one");
  EXPECT_TRUE(ChildrenShown());
  EXPECT_TRUE(animator->GetBool("show"));
  shown.push_back({"one", 0});
  last = "one";
  RunTo(8);
  ASSERT_EQ(shown.size(), 3u);
  const double expected[] = {0, 2.5, 5};
  const char* texts[] = {"one", "two", "one"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shown[i].msg, texts[i]) << i;
    EXPECT_NEAR(shown[i].at, expected[i], kStep + 1e-6) << i;
  }
  EXPECT_FALSE(toast->IsShowing());
  EXPECT_FALSE(ChildrenShown());
  EXPECT_EQ(toast->QueuedCount(), 0u);
}

TEST_F(ToastTest, DisappearanceStartsAfterItsTimeAndLastsOneSecond) {
  struct Case {
    float time;
  } cases[] = {{1.5f}, {0.f}};
  for (const Case& c : cases) {
    const double start = scene.GetClock().Time();
    toast->ShowMessage("hello", c.time);
    RunTo(start + c.time + 0.5 * kStep);
    EXPECT_FALSE(animator->GetBool("show")) << c.time;  // hiding has begun
    EXPECT_TRUE(toast->IsShowing()) << c.time;
    EXPECT_TRUE(ChildrenShown()) << c.time;
    // A message sent while it disappears waits for that second to end.
    toast->ShowMessage("next", 2.f);
    EXPECT_EQ(text->GetText(), "hello");
    RunTo(start + c.time + 1.0 + 1.5 * kStep);
    EXPECT_EQ(text->GetText(), "next") << c.time;
    EXPECT_TRUE(animator->GetBool("show"));
    RunTo(scene.GetClock().Time() + 3.2);
    EXPECT_FALSE(toast->IsShowing());
  }
}

}  // namespace
