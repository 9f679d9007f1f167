/*
 * Checks that on desktop a rating can't be shown, yet a Show call is still counted.
 */
#include "engine/platform/app_rating.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace {

TEST(AppRatingTest, DesktopCannotShowAndShowsAreRecorded) {
  engine::Log::SetConsoleEnabled(false);
  engine::AppRating rating;
  EXPECT_FALSE(rating.CanShow());
  rating.Show();
  EXPECT_EQ(rating.ShowCount(), 1);
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
