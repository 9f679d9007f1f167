/*
 * Checks which addresses UrlOpener accepts and how it passes them on. A launcher given to the
 * constructor records the argument list in place of starting a program, so a refused address shows
 * as no launch at all.
 */
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace {

TEST(UrlOpenerTest, OnlyHttpAddressesAreHandedOverAsOneArgument) {
  struct Case {
    std::string url;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://play.example.com/store/apps/details?id=com.qrv.game", true},
      {"HTTP://example.com/a b", false},  // spaces are no part of an address
      {"http://example.com/x;rm -rf ~", false},
      {"https://example.com/x;$(reboot)&y=`id`", true},  // no shell: just characters
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"mailto:a@b.c", false},
      {"", false},
      {std::string("https://example.com/\n--help"), false},
  };
  engine::Log::SetConsoleEnabled(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::vector<std::vector<std::string>> launches;
    engine::UrlOpener opener([&](const std::vector<std::string>& argv) {
      launches.push_back(argv);
      return true;
    });
    EXPECT_EQ(opener.Open(c.url), c.opened);
    if (c.opened) {
      ASSERT_EQ(launches.size(), 1u);
      // The address stays one unaltered element of the list, so characters such as $( and ` reach
      // xdg-open as plain text.
      EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launches.empty());
    }
  }
  engine::Log::SetConsoleEnabled(true);
}

TEST(UrlOpenerTest, FailedLaunchIsReported) {
  engine::Log::SetConsoleEnabled(false);
  engine::UrlOpener opener([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(opener.Open("https://example.com"));
  // SpawnDetached starts real programs: one that can't be found has to be reported as false,
  // although the launch is detached.
  EXPECT_FALSE(engine::UrlOpener::SpawnDetached({"qrv-no-such-program-here"}));
  EXPECT_TRUE(engine::UrlOpener::SpawnDetached({"true"}));
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
