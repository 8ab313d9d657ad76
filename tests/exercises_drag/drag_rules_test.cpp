// The drag-to-slot rules: snapping onto free slots, going home, occupied slots, the walk
// that goes on from an item's new place, judging by overlap with the item's own slot, and the
// lock after Good.

#include <gtest/gtest.h>

#include "content/drag_rows.h"
#include "drag_fixture.h"
#include "exercises/drag/drag_slot_exercise.h"

namespace {

using courseware::DragSlotExercise;
using courseware::content::dragModulePath;
using drag_test::DragFixture;
using drag_test::Layout;

// Unit 4 review exe_d: pairs 0..2. Slots at x 400, y 0 / 60 / 120; items at x 0, y 300...
Layout threePairs() {
  return drag_test::pairs(dragModulePath(4, "review"), "exe_d", {0, 1, 2});
}

const DragSlotExercise& exercise(const DragFixture& f) {
  return *f.ex().componentAs<DragSlotExercise>();
}

TEST(DragRules, ReleaseSnapsOntoAFreeSlotOrGoesHome) {
  DragFixture f(threePairs());
  f.dropOn(f.item(0), f.slot(1));
  EXPECT_DOUBLE_EQ(f.item(0).x(), 400);
  EXPECT_DOUBLE_EQ(f.item(0).y(), 60);
  EXPECT_FALSE(exercise(f).slotFree(f.slot(1)));
  EXPECT_EQ(exercise(f).slotOf(f.item(0)), &f.slot(1));

  // Lifted and released over nothing: home, and the slot it came from is free.
  f.dropAt(f.item(0), {900, 700});
  EXPECT_TRUE(f.atHome(0));
  EXPECT_TRUE(exercise(f).slotFree(f.slot(1)));
  EXPECT_EQ(exercise(f).slotOf(f.item(0)), nullptr);

  // Lifted and released over the slot it was lifted from: it takes it again.
  f.dropOn(f.item(0), f.slot(1));
  f.dropOn(f.item(0), f.slot(1));
  EXPECT_DOUBLE_EQ(f.item(0).y(), 60);
  EXPECT_FALSE(exercise(f).slotFree(f.slot(1)));
}

TEST(DragRules, AnOccupiedSlotTakesNoSecondItem) {
  DragFixture f(threePairs());
  f.dropOn(f.item(0), f.slot(0));
  f.dropOn(f.item(1), f.slot(1));
  f.dropOn(f.item(1), f.slot(0));  // from slot 1 over the occupied slot 0
  EXPECT_TRUE(f.atHome(1));
  EXPECT_TRUE(exercise(f).slotFree(f.slot(1)));
  EXPECT_FALSE(exercise(f).slotFree(f.slot(0)));
  EXPECT_DOUBLE_EQ(f.item(0).y(), 0);
}

TEST(DragRules, TheWalkGoesOnFromTheNewPlaceAcrossTwoFreeSlots) {
  Layout l = threePairs();
  l.children["drop1"] = {400, 20};  // overlaps drop0
  l.children["drop2"] = {400, 200};
  DragFixture f(l);
  f.dropOn(f.item(2), f.slot(0));
  // Snapped onto drop0, it still overlaps drop1 there, so it ends on drop1.
  EXPECT_DOUBLE_EQ(f.item(2).y(), 20);
  EXPECT_EQ(exercise(f).slotOf(f.item(2)), &f.slot(1));
  EXPECT_FALSE(exercise(f).slotFree(f.slot(0)));
  EXPECT_FALSE(exercise(f).slotFree(f.slot(1)));
}

TEST(DragRules, AnItemOnANeighbouringSlotThatOverlapsItsOwnIsRight) {
  Layout l = drag_test::pairs(dragModulePath(5, "workbook"), "exe_b", {0, 1});
  l.children["drop1"] = {400, 20};  // overlaps drop0
  l.children["drag1"] = {400, 50};  // at home over drop1 only
  DragFixture f(l);
  // Released below drop0, over drop1 alone: it snaps onto drop1, which overlaps drop0.
  f.dropAt(f.item(0), {100 + 400 + 50, 100 + 60});
  ASSERT_DOUBLE_EQ(f.item(0).y(), 20);
  f.clickCheck();
  EXPECT_TRUE(f.goodShown());
  EXPECT_DOUBLE_EQ(f.item(0).y(), 20);
}

TEST(DragRules, TheCheckSendsWrongItemsHomeAndFreesTheirOwnSlots) {
  DragFixture f(threePairs());
  f.dropOn(f.item(0), f.slot(0));
  f.dropOn(f.item(1), f.slot(2));  // wrong, sitting on item 2's slot
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_DOUBLE_EQ(f.item(0).y(), 0);  // right: stays, still draggable
  EXPECT_TRUE(f.item(0).mouseEnabled());
  EXPECT_TRUE(f.atHome(1));
  EXPECT_TRUE(f.atHome(2));
  EXPECT_TRUE(exercise(f).slotFree(f.slot(1)));
  EXPECT_TRUE(exercise(f).slotFree(f.slot(2)));  // item 2 was wrong as well
  EXPECT_FALSE(exercise(f).slotFree(f.slot(0)));
  // A second click without a drag judges the same layout and shows the next page.
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 3);
}

TEST(DragRules, GoodLocksTheItemsUntilAgain) {
  DragFixture f(threePairs());
  for (int k = 0; k < 3; ++k) f.dropOn(f.item(k), f.slot(k));
  f.clickCheck();
  ASSERT_TRUE(f.goodShown());
  f.dropAt(f.item(0), {900, 700});
  EXPECT_DOUBLE_EQ(f.item(0).x(), 400);  // a locked item does not move
  EXPECT_FALSE(f.stage.handCursor());
  f.closeGood();
  f.clickCheck();
  EXPECT_FALSE(f.goodShown());
  EXPECT_EQ(f.panels("Wrong"), 0);

  f.clickAgain();
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(f.atHome(k));
    EXPECT_TRUE(f.item(k).mouseEnabled());
    EXPECT_TRUE(exercise(f).slotFree(f.slot(k)));
  }
  EXPECT_EQ(f.item(0).numChildren(), 0);
  // The next press arms the check again; init added no second press handler.
  f.dropOn(f.item(0), f.slot(0));
  EXPECT_DOUBLE_EQ(f.item(0).y(), 0);
  EXPECT_TRUE(f.armed("checkBtn"));
}

TEST(DragRules, ADraggedItemKeepsItsPlaceAmongTheChildren) {
  DragFixture f(threePairs());
  const int before = f.ex().childIndex(&f.item(0));
  const engine::Point c = testing_support::centre(f.item(0));
  f.stage.mouseMove(c.x, c.y);
  f.stage.mouseDown(c.x, c.y);
  f.stage.mouseMove(c.x + 200, c.y - 100);
  EXPECT_EQ(f.ex().childIndex(&f.item(0)), before);
  EXPECT_DOUBLE_EQ(f.item(0).x(), 200);
  f.stage.mouseUp(c.x + 200, c.y - 100);
}

TEST(DragRules, ListsComeFromTheRowNotFromTheChildren) {
  // Unit 10 activities exe_b pairs 0, 2, 3: a drag1 that the content holds takes no part.
  Layout l = drag_test::pairs(dragModulePath(10, "activities"), "exe_b", {0, 1, 2, 3});
  DragFixture f(l);
  EXPECT_EQ(exercise(f).dragArr().size(), 3u);
  EXPECT_FALSE(f.item(1).handCursor());
  for (int k : {0, 2, 3}) f.dropOn(f.item(k), f.slot(k));
  f.clickCheck();
  EXPECT_TRUE(f.goodShown());

  // Unit 3 review exe_d counts from 1: no child numbered 0 is looked for.
  Layout from1 = drag_test::pairs(dragModulePath(3, "review"), "exe_d", {1, 2, 3, 4, 5, 6, 7});
  DragFixture g(from1);
  EXPECT_EQ(exercise(g).dragArr().size(), 7u);
  EXPECT_FALSE(g.debug.any("drag0"));
}

TEST(DragRules, AMissingChildDropsItsPairWithADebugLine) {
  Layout l = threePairs();
  l.children.erase("drop1");
  DragFixture f(l);
  EXPECT_TRUE(f.debug.any("no drop1"));
  EXPECT_EQ(exercise(f).dragArr().size(), 2u);
  f.dropOn(f.item(0), f.slot(0));
  f.dropOn(f.item(2), f.slot(2));
  f.clickCheck();
  EXPECT_TRUE(f.goodShown());
}

TEST(DragRules, AnExerciseWithNoValidPairNeverShowsGood) {
  Layout l = threePairs();
  for (int k = 0; k < 3; ++k) l.children.erase("drop" + std::to_string(k));
  DragFixture f(l);
  EXPECT_TRUE(exercise(f).dragArr().empty());
  f.grabAndRelease(f.item(0));  // no longer an item of the exercise
  f.clickCheck();
  EXPECT_FALSE(f.goodShown());
  EXPECT_FALSE(f.armed("checkBtn"));
}

TEST(DragRules, APlacementWithoutARowStaysInertWithADebugLine) {
  DragFixture f(drag_test::pairs(dragModulePath(7, "review"), "nothing_here", {0, 1}));
  EXPECT_TRUE(f.debug.any("no drag exercise parameters"));
  f.dropOn(f.item(0), f.slot(0));
  EXPECT_TRUE(f.atHome(0));
}

}  // namespace
