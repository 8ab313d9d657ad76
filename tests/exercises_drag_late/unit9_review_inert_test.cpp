// Unit 9 review exe_a: its symbol holds drop6..drop9 beside the four slots, but no list names
// them, so they take no item and play no part in the check.

#include <gtest/gtest.h>

#include "content/drag_rows.h"
#include "exercises/drag/drag_slot_exercise.h"
#include "exercises_drag/drag_fixture.h"

namespace {

using drag_test::DragFixture;

drag_test::Layout withInertPlaces() {
  drag_test::Layout l =
      drag_test::pairs(courseware::content::dragModulePath(9, "review"), "exe_a", {0, 1, 2, 3});
  for (int k = 6; k <= 9; ++k) l.children["drop" + std::to_string(k)] = {550, 60.0 * (k - 6)};
  return l;
}

TEST(Unit9ReviewInertPlaces, AnItemReleasedOverOneGoesHome) {
  DragFixture f(withInertPlaces());
  EXPECT_EQ(f.ex().componentAs<courseware::DragSlotExercise>()->dropArr().size(), 4u);
  for (int k = 6; k <= 9; ++k) {
    f.dropOn(f.item(k - 6), f.child("drop" + std::to_string(k)));
    EXPECT_TRUE(f.atHome(k - 6)) << "drop" << k;
  }
  // From a slot onto an inert place: home, and the slot it left is free for another item.
  f.dropOn(f.item(0), f.slot(0));
  f.dropOn(f.item(0), f.child("drop6"));
  EXPECT_TRUE(f.atHome(0));
  f.dropOn(f.item(1), f.slot(0));
  EXPECT_EQ(f.item(1).y(), f.slot(0).y());
  EXPECT_TRUE(f.debug.lines.empty());
}

TEST(Unit9ReviewInertPlaces, OverAnInertPlaceAndAFreeSlotTheSlotTakesTheItem) {
  drag_test::Layout l = withInertPlaces();
  l.children["drop6"] = {450, 20};  // overlaps drop0 (at 400, 0)
  DragFixture f(l);
  f.dropAt(f.item(2), {100 + 500, 100 + 40});  // over both
  EXPECT_EQ(f.item(2).x(), 400);
  EXPECT_EQ(f.item(2).y(), 0);
}

TEST(Unit9ReviewInertPlaces, TheCheckJudgesOnlyTheFourPairs) {
  DragFixture f(withInertPlaces());
  for (int k = 0; k < 4; ++k) f.dropOn(f.item(k), f.slot(k));
  f.clickCheck();
  EXPECT_TRUE(f.goodShown());
}

}  // namespace
