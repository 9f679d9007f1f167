/*
 * Tagged lines go to the engine's log and, when a Logger exists in the scene, are also appended to
 * its on-screen text. Runtime exceptions reach the same text through a log subscription, while
 * ordinary engine errors do not. The tests build a scene with a Logger and a text, log through the
 * static methods and compare both outputs. The registered instance is shared by all static calls,
 * so some tests check what happens with none, with two, and after the only one is destroyed.
 */
#include "game/services/logging/logger.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "tests/support/log_capture.h"

namespace {

using game::MyScript::Logger;

// Holds a scene with one Logger that writes to a text on the same object; colouring stays off
// until a test turns it on.
struct LoggerScene {
  engine::Scene scene;
  Logger* logger = nullptr;
  engine::Text* text = nullptr;
  LoggerScene() {
    scene.Build([&] {
      engine::SceneObject& o = scene.CreateObject("Logger");
      text = o.AddComponent<engine::Text>();
      logger = o.AddComponent<Logger>();
      logger->logText = text;
    });
  }
};

TEST(LoggerTest, TaggedLineGoesToTheConsoleAndTheScreenText) {
  qrvtest::LogCapture logs;
  LoggerScene s;
  Logger::Log("MobileAdsManager", "Initializing ads");
  // Exactly one entry: writing to the screen text must not log the line a second time.
  ASSERT_EQ(logs.Entries().size(), 1u);
  EXPECT_EQ(logs.Entries()[0].message, "[MobileAdsManager] Initializing ads");
  EXPECT_EQ(logs.Entries()[0].type, engine::LogType::Info);
  Logger::LogWarning("AdMob", "slow");
  Logger::LogError("AdMob", "failed");
  EXPECT_EQ(logs.Entries()[1].type, engine::LogType::Warning);
  EXPECT_EQ(logs.Entries()[2].type, engine::LogType::Error);
  // Each line is put in with a line feed before it, so the text starts with one.
  EXPECT_EQ(s.text->GetText(), "\n[MobileAdsManager] Initializing ads\n[AdMob] slow\n[AdMob] failed")
      << "no colour tags while colouring is off";
}

TEST(LoggerTest, ColouringWrapsWarningsAndErrorsOnly) {
  qrvtest::LogCapture logs;
  LoggerScene s;
  s.logger->enableTextColor = true;
  s.logger->errorColor = engine::Color(1, 0, 0, 1);
  Logger::Log("T", "plain");
  Logger::LogWarning("T", "warn");
  Logger::LogError("T", "err");
  // The warning colour was not set, so its default, opaque white, appears as FFFFFFFF. The plain
  // line gets no tag even with colouring on.
  EXPECT_EQ(s.text->GetText(),
            "\n[T] plain\n<color=#FFFFFFFF>[T] warn</color>\n<color=#FF0000FF>[T] err</color>");
}

TEST(LoggerTest, ColourTagsRoundEachChannelToTwoHexDigits) {
  // Each channel is multiplied by 255 and rounded, in the order red, green, blue, alpha. In the
  // last case 0.5 gives 127.5, so 128 or 80; 0.2 gives 51 or 33; 1/255 gives 01; and 0.998 gives
  // 254.49, so 254 or FE. Cutting off the fraction would turn the 80 into 7F.
  struct Case {
    engine::Color color;
    const char* hex;
  } cases[] = {
      {{1, 0, 0, 1}, "FF0000FF"},
      {{0, 0, 0, 0}, "00000000"},
      {{0.5f, 0.2f, 1.0f / 255, 0.998f}, "803301FE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Logger::AddColorTags("x", c.color), std::string("<color=#") + c.hex + ">x</color>") << c.hex;
}

TEST(LoggerTest, ExceptionsFromTheRuntimeShowWithoutTheTrailingLineFeed) {
  qrvtest::LogCapture logs;
  LoggerScene s;
  s.logger->enableTextColor = true;
  s.logger->errorColor = engine::Color(0, 0, 1, 1);
  engine::Log::Exception("boom", "at a\nat b\n");
  engine::Log::Error("an ordinary error is not mirrored");
  engine::Log::Exception("bare");
  // Message and stack are joined by a line feed and the one ending the stack is dropped. "bare"
  // has no stack, so the joining line feed remains before its closing tag.
  EXPECT_EQ(s.text->GetText(), "\n<color=#0000FFFF>boom\nat a\nat b</color>\n<color=#0000FFFF>bare\n</color>");
}

TEST(LoggerTest, WithoutALoggerLinesGoToTheConsoleOnly) {
  qrvtest::LogCapture logs;
  engine::Scene scene;
  Logger::Log("Tag", "message");
  EXPECT_EQ(Logger::Instance(), nullptr);
  ASSERT_EQ(logs.Entries().size(), 1u);
  EXPECT_EQ(logs.Entries()[0].message, "[Tag] message");
}

TEST(LoggerTest, TheFirstLoggerMirrorsAndASecondWarnsAtCreation) {
  qrvtest::LogCapture logs;
  engine::Scene scene;
  engine::Text *firstText = nullptr, *secondText = nullptr;
  Logger* first = nullptr;
  scene.Build([&] {
    engine::SceneObject& a = scene.CreateObject("a");
    firstText = a.AddComponent<engine::Text>();
    first = a.AddComponent<Logger>();
    first->logText = firstText;
    engine::SceneObject& b = scene.CreateObject("b");
    secondText = b.AddComponent<engine::Text>();
    b.AddComponent<Logger>()->logText = secondText;
  });
  // The warning comes while the scene is built, before anything is logged through either Logger.
  EXPECT_EQ(logs.Count("[Logger] There is more than one Logger in the scene."), 1);
  EXPECT_EQ(Logger::Instance(), first);
  engine::Log::Exception("only once");
  EXPECT_EQ(firstText->GetText(), "\nonly once\n") << "one subscription, the registered one's";
  EXPECT_EQ(secondText->GetText(), "");
}

TEST(LoggerTest, ADestroyedLoggerStopsMirroringAndIsSearchedForAgain) {
  qrvtest::LogCapture logs;
  LoggerScene s;
  s.logger->Object().Destroy();
  // Destroy takes effect during a frame, so one has to run before the instance is gone.
  s.scene.RunFrame(0.01);
  EXPECT_EQ(Logger::Instance(), nullptr);
  engine::Log::Exception("after");  // must not touch the freed component

  engine::Text* text = nullptr;
  s.scene.Build([&] {
    engine::SceneObject& o = s.scene.CreateObject("again");
    text = o.AddComponent<engine::Text>();
    o.AddComponent<Logger>()->logText = text;
  });
  // The static call finds the new Logger by itself, although the earlier one had been registered
  // before it.
  Logger::Log("T", "back");
  EXPECT_EQ(text->GetText(), "\n[T] back");
}

}  // namespace
