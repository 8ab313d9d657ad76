// One round of the soak walk: every unit's sections page by page, every story and the
// dictionary, every button pressed; the walk reaches every screen and nothing crashes.
#include <gtest/gtest.h>

#include "../../tools/soak/course_walk.h"
#include "app/session.h"

TEST(SoakRound, EveryScreenPageAndButtonOnce) {
  auto session = app::Session::headless(APP_DIR);
  ASSERT_TRUE(session->start());
  walk::CourseWalk course(*session);
  ASSERT_TRUE(course.toMenu());
  std::string failure;
  EXPECT_TRUE(course.round(failure)) << failure;
  EXPECT_EQ(course.figures.screens, 10 * 6 + 5 + 1);
  EXPECT_GE(course.figures.pages, course.figures.screens);
}
