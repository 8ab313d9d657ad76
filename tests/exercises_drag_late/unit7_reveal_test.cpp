// Unit 7 workbook exe_a2copy: nine pairs of which the check tests drag0-drag3, and after every
// wrong check the whole answer in place, locked, with the tested items' places kept as homes.

#include <gtest/gtest.h>

#include "content/drag_rows.h"
#include "exercises/drag/drag_slot_exercise.h"
#include "exercises_drag/drag_fixture.h"

namespace {

using courseware::DragSlotExercise;
using drag_test::DragFixture;

DragFixture revealExercise() {
  return DragFixture(drag_test::pairs(courseware::content::dragModulePath(7, "workbook"),
                                      "exe_a2copy", {0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

const DragSlotExercise& exercise(const DragFixture& f) {
  return *f.ex().componentAs<DragSlotExercise>();
}

bool onOwnSlot(const DragFixture& f, int k) {
  return f.item(k).x() == f.slot(k).x() && f.item(k).y() == f.slot(k).y();
}

TEST(Unit7Reveal, TheFirstFourRightIsGoodWhateverTheRestDo) {
  {
    DragFixture f = revealExercise();
    for (int k = 0; k < 4; ++k) f.dropOn(f.item(k), f.slot(k));
    f.clickCheck();
    ASSERT_TRUE(f.goodShown());
    for (int k = 0; k < 9; ++k) EXPECT_FALSE(f.item(k).mouseEnabled()) << k;
    for (int k = 4; k < 9; ++k) EXPECT_TRUE(f.atHome(k)) << k;
  }
  {
    DragFixture f = revealExercise();
    for (int k = 0; k < 4; ++k) f.dropOn(f.item(k), f.slot(k));
    f.dropOn(f.item(5), f.slot(6));
    f.dropOn(f.item(6), f.slot(5));
    f.clickCheck();
    ASSERT_TRUE(f.goodShown());
    EXPECT_EQ(f.pos(f.item(5)).y, f.slot(6).y());
    EXPECT_EQ(f.pos(f.item(6)).y, f.slot(5).y());
    EXPECT_FALSE(f.item(5).mouseEnabled());
  }
}

// The road of the edge case: drag2 left at home, reveal, Good, again.
TEST(Unit7Reveal, AWrongCheckRevealsTheAnswerAndAgainKeepsTheRightPlacesAsHomes) {
  DragFixture f = revealExercise();
  for (int k : {0, 1, 3}) f.dropOn(f.item(k), f.slot(k));
  f.dropOn(f.item(4), f.slot(8));  // an untested item on another slot
  f.clickCheck();

  EXPECT_EQ(f.wrongPage(), 2);
  for (int k = 0; k < 9; ++k) {
    EXPECT_TRUE(onOwnSlot(f, k)) << k;
    EXPECT_FALSE(f.item(k).mouseEnabled()) << k;
  }
  // The reveal moves items but leaves the slot flags and links the check left.
  EXPECT_TRUE(exercise(f).slotFree(f.slot(2)));
  EXPECT_EQ(exercise(f).slotOf(f.item(2)), nullptr);
  EXPECT_FALSE(exercise(f).slotFree(f.slot(0)));
  EXPECT_EQ(exercise(f).slotOf(f.item(0)), &f.slot(0));
  EXPECT_EQ(exercise(f).slotOf(f.item(4)), &f.slot(8));
  EXPECT_TRUE(exercise(f).slotFree(f.slot(4)));
  EXPECT_TRUE(f.armed("checkBtn"));
  EXPECT_FALSE(f.armed("againBtn"));

  f.clickAgain();  // unarmed: nothing happens
  EXPECT_TRUE(onOwnSlot(f, 2));
  EXPECT_EQ(f.panels("Wrong"), 1);

  f.clickCheck();
  ASSERT_TRUE(f.goodShown());
  EXPECT_EQ(f.panels("Wrong"), 0);
  EXPECT_EQ(exercise(f).feedback().counter(), 2);
  EXPECT_TRUE(f.armed("againBtn"));
  EXPECT_FALSE(f.armed("checkBtn"));

  f.clickAgain();
  for (int k : {0, 1, 3}) EXPECT_TRUE(onOwnSlot(f, k)) << k;
  for (int k : {2, 4, 5, 6, 7, 8}) EXPECT_TRUE(f.atHome(k)) << k;
  for (int k = 0; k < 9; ++k) {
    EXPECT_TRUE(exercise(f).slotFree(f.slot(k))) << k;
    EXPECT_EQ(exercise(f).slotOf(f.item(k)), nullptr) << k;
    EXPECT_TRUE(f.item(k).mouseEnabled()) << k;
  }
  EXPECT_EQ(exercise(f).feedback().counter(), 1);
  EXPECT_FALSE(f.armed("checkBtn"));

  // drag0's home is now its slot: dropped over nothing it returns there, and it counts as
  // right with drag1 and drag3 where again left them.
  f.dropAt(f.item(0), {900, 700});
  EXPECT_TRUE(onOwnSlot(f, 0));
  f.dropOn(f.item(2), f.slot(2));
  f.clickCheck();
  EXPECT_TRUE(f.goodShown());
  EXPECT_EQ(f.wrongPage(), 0);
}

// Every wrong check reveals, not just the first of an attempt: after a right item is moved
// off its slot in a new attempt the reveal comes again, at the next page.
TEST(Unit7Reveal, EveryWrongCheckRevealsAgain) {
  DragFixture f = revealExercise();
  f.grabAndRelease(f.item(0));
  f.clickCheck();  // all four wrong: they keep their first homes
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(onOwnSlot(f, k)) << k;
  f.clickCheck();
  f.clickAgain();
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(f.atHome(k)) << k;

  f.dropOn(f.item(1), f.slot(1));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(onOwnSlot(f, k) && !f.item(k).mouseEnabled()) << k;
  f.closeWrong();
  EXPECT_EQ(f.panels("Wrong"), 0);
  f.clickCheck();
  EXPECT_TRUE(f.goodShown());
}

}  // namespace
