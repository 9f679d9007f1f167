// The application's automation commands, in process on a headless application: what each refuses
// and that a refused command changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/automation.h"
#include "engine/storage/files.h"
#include "tests/support/test_support.h"

namespace {

using nlohmann::json;

// Gives each test its own opened headless application with a 108 by 192 screen, small enough that
// a changed size is easy to tell. Commands go in as JSON text lines, just as HandleLine takes
// them, and the answers are parsed back for checking.
class AutomationCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AppOptions options;
    options.headless = true;
    options.automation = true;
    options.dataDir = (dir.Path() / "data").string();
    options.screenWidth = 108;
    options.screenHeight = 192;
    app = std::make_unique<engine::Application>(options);
    std::string error;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test talks to an
    // application that did not open.
    ASSERT_TRUE(app->Open(error)) << error;
  }
  json Ask(const std::string& line) { return json::parse(app->Automation().HandleLine(line)); }
  double Time() { return Ask(R"({"cmd":"state"})")["time"].get<double>(); }

  // Declared before app so that it is destroyed after it: the application's data folder lies
  // inside this directory.
  qrvtest::TempDir dir;
  std::unique_ptr<engine::Application> app;
};

TEST_F(AutomationCommands, AdvanceIsCappedAtAnHourAndRefusesWhatItCannotRun) {
  // Covers a negative number, one just over the limit, numbers too large for a 64-bit integer, a
  // string and a missing field. All must give the same message.
  for (const char* line : {R"({"cmd":"advance","seconds":-1})", R"({"cmd":"advance","seconds":3600.5})",
                           R"({"cmd":"advance","seconds":9.2e16})", R"({"cmd":"advance","seconds":1e19})",
                           R"({"cmd":"advance","seconds":1e308})", R"({"cmd":"advance","seconds":"soon"})",
                           R"({"cmd":"advance"})"}) {
    SCOPED_TRACE(line);
    const json answer = Ask(line);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", std::string()).find("\"seconds\" must be a number from 0 to 3600"),
              std::string::npos)
        << answer;
  }
  // The clock still stands at zero, so no refused command advanced it even partly.
  EXPECT_EQ(Time(), 0.0);
  const json answer = Ask(R"({"cmd":"advance","seconds":0.5})");
  EXPECT_EQ(answer["ok"], true);
  EXPECT_NEAR(answer["time"].get<double>(), 0.5, 1e-6);
}

TEST_F(AutomationCommands, ScreenshotAnswersAnErrorForEveryFailedWrite) {
  const std::filesystem::path file = dir.Path() / "plain.txt";
  ASSERT_TRUE(engine::Files::WriteText(file, "x"));
  struct Case {
    const char* name;
    std::string path;
  };
  // On Linux /dev/full can be opened but every write to it fails for lack of space, so this case
  // needs the write result checked, not just the open. The others have paths that cannot be opened
  // as a file for writing.
  const std::vector<Case> cases = {
      {"a full device", "/dev/full"},
      {"a missing folder", (dir.Path() / "missing" / "shot.png").string()},
      {"a file as the folder", (file / "shot.png").string()},
      {"a folder as the file", dir.Path().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const json answer = Ask(json{{"cmd", "screenshot"}, {"path", c.path}}.dump());
    EXPECT_EQ(answer["ok"], false) << answer;
    EXPECT_NE(answer.value("error", std::string()).find("cannot write " + c.path), std::string::npos) << answer;
  }

  // A NUL would cut the name short at the file system: refused before anything is written.
  const std::string cut = (dir.Path() / "shot").string();
  // dump() escapes the NUL inside the JSON string, so it survives the text line and reaches the
  // command as part of the path.
  const json answer = Ask(json{{"cmd", "screenshot"}, {"path", cut + std::string(1, '\0') + ".png"}}.dump());
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer.value("error", std::string()).find("NUL"), std::string::npos) << answer;
  EXPECT_FALSE(std::filesystem::exists(cut));

  const std::string good = (dir.Path() / "good.png").string();
  const json saved = Ask(json{{"cmd", "screenshot"}, {"path", good}}.dump());
  EXPECT_EQ(saved["ok"], true) << saved;
  EXPECT_EQ(saved["width"], 108);
  const auto bytes = engine::Files::ReadText(good);
  ASSERT_TRUE(bytes);
  // The first eight bytes are the PNG signature. The explicit length makes the comparison cover
  // exactly those bytes.
  EXPECT_EQ(bytes->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(AutomationCommands, ResizeRefusesSizesThatWouldWrapIntoRange) {
  // 2^32 + 1024 would read as 1024 if it were narrowed to an int.
  const json answer = Ask(R"({"cmd":"resize","w":4294968320,"h":1920})");
  EXPECT_EQ(answer["ok"], false) << answer;
  EXPECT_EQ(app->ScreenWidth(), 108);
  // The same width asked for directly is accepted, so the refusal above was for the large number
  // and not for 1024 itself.
  EXPECT_EQ(Ask(R"({"cmd":"resize","w":1024,"h":1920})")["ok"], true);
  EXPECT_EQ(app->ScreenWidth(), 1024);
}

// A command's whole numbers are taken only inside their range: nothing wraps into it.
TEST(AutomationFields, IntegersOutsideTheRangeOrNotWholeAreRefused) {
  struct Case {
    const char* value;
    bool accepted;
  };
  // 4294967297 is 2^32 + 1 and -4294967295 is 1 - 2^32: both become 1 when cut to 32 bits, which
  // is inside 1 to 10. 2^64 + 1 would do the same at 64 bits, and 2^63 is one more than a signed
  // 64-bit integer holds. 3.0 is refused for its JSON type although its value is whole.
  for (const Case& c : {Case{"3", true}, Case{"1", true}, Case{"10", true}, Case{"0", false}, Case{"-1", false},
                        Case{"11", false}, Case{"4294967297", false}, Case{"-4294967295", false},
                        Case{"9223372036854775808", false}, Case{"18446744073709551617", false},
                        Case{"3.0", false}, Case{"\"3\"", false}, Case{"true", false}, Case{"null", false}}) {
    SCOPED_TRACE(c.value);
    // The value is spliced in as raw text so that the JSON parser decides its type, as it would
    // for a real command.
    const json request = json::parse(std::string(R"({"cmd":"play","level":)") + c.value + "}");
    if (c.accepted) {
      EXPECT_EQ(engine::AutomationServer::IntegerField(request, "level", 1, 10), json::parse(c.value).get<long long>());
    } else {
      EXPECT_THROW(engine::AutomationServer::IntegerField(request, "level", 1, 10), std::invalid_argument);
    }
  }
  // A field that is absent throws the same exception as a bad one.
  EXPECT_THROW(engine::AutomationServer::IntegerField(json::object(), "level", 1, 10), std::invalid_argument);
}

}  // namespace
