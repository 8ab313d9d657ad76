// The category sort (unit 2 review, with tested places that take no item) and the decoy
// exercise (unit 5 workbook).

#include <gtest/gtest.h>

#include "content/drag_rows.h"
#include "drag_fixture.h"
#include "exercises/drag/drag_slot_exercise.h"
#include "exercises/drag/drag_sort_exercise.h"

namespace {

using courseware::DragSlotExercise;
using courseware::content::dragModulePath;
using drag_test::DragFixture;
using drag_test::Layout;

// Unit 2 review exe_a: ten items, places ch<c><p> for 3 categories x 5 places, 110 apart.
// Key: items 0-4 in category 0, 5-6 in 1, 7-9 in 2.
Layout unit2Sort() {
  Layout l;
  l.className = "DragSortExercise";
  l.modulePath = dragModulePath(2, "review");
  l.symbol = "exe_a";
  l.data = {{"dragQuestion", "0000011222"}};
  for (int c = 0; c < 3; ++c)
    for (int p = 0; p < 5; ++p)
      l.children["ch" + std::to_string(c) + std::to_string(p)] = {300.0 + 110 * p, 60.0 * c};
  for (int k = 0; k < 10; ++k)
    l.children["drag" + std::to_string(k)] = {k < 5 ? 0.0 : 120.0, 300.0 + 50 * (k % 5)};
  return l;
}

const DragSlotExercise& exercise(const DragFixture& f) {
  return *f.ex().componentAs<DragSlotExercise>();
}

void sortAllRight(DragFixture& f) {
  const char* places[] = {"ch00", "ch01", "ch02", "ch03", "ch04",
                          "ch10", "ch11", "ch20", "ch21", "ch22"};
  for (int k = 0; k < 10; ++k) f.dropOn(f.item(k), f.child(places[k]));
}

TEST(CategorySort, ItemsAreRightOnAnyPlaceOfTheirCategory) {
  DragFixture f(unit2Sort());
  f.dropOn(f.item(5), f.child("ch11"));  // category 1, either order
  f.dropOn(f.item(6), f.child("ch10"));
  f.dropOn(f.item(0), f.child("ch20"));  // category 0 on a free place of category 2: snaps
  EXPECT_DOUBLE_EQ(f.item(0).y(), 120);
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_DOUBLE_EQ(f.item(5).x(), 410);
  EXPECT_DOUBLE_EQ(f.item(6).x(), 300);
  EXPECT_TRUE(f.atHome(0));
  EXPECT_TRUE(exercise(f).slotFree(f.child("ch20")));
  EXPECT_FALSE(exercise(f).slotFree(f.child("ch10")));
  EXPECT_FALSE(exercise(f).slotFree(f.child("ch11")));
}

TEST(CategorySort, UnlistedPlacesTakeNoItemButCountAtTheCheck) {
  Layout l = unit2Sort();
  l.children["drag5"] = l.children["ch12"];  // at home on an unlisted place of its category
  DragFixture f(l);
  f.dropOn(f.item(7), f.child("ch23"));  // unlisted: no item is taken there
  EXPECT_TRUE(f.atHome(7));
  f.grabAndRelease(f.item(6));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_DOUBLE_EQ(f.item(5).x(), l.children["ch12"].x);  // right where it lies
  EXPECT_TRUE(f.atHome(6));
}

TEST(CategorySort, AMovedRightItemFreesThePlaceItLeft) {
  DragFixture f(unit2Sort());
  f.dropOn(f.item(0), f.child("ch00"));
  f.clickCheck();
  ASSERT_FALSE(exercise(f).slotFree(f.child("ch00")));
  f.dropOn(f.item(0), f.child("ch01"));
  f.clickCheck();
  EXPECT_TRUE(exercise(f).slotFree(f.child("ch00")));
  f.dropOn(f.item(1), f.child("ch00"));
  EXPECT_DOUBLE_EQ(f.item(1).x(), 300);
}

TEST(CategorySort, ClosesHideAndAHiddenWrongIsReplacedByTheNext) {
  DragFixture f(unit2Sort());
  f.grabAndRelease(f.item(0));
  f.clickCheck();
  f.closeWrong();
  EXPECT_EQ(f.wrongPage(), 0);
  EXPECT_EQ(f.panels("Wrong"), 1);  // hidden, still a child
  f.clickCheck();
  EXPECT_EQ(f.panels("Wrong"), 1);  // the hidden one is discarded, not piled up
  EXPECT_EQ(f.wrongPage(), 3);
  f.closeWrong();

  sortAllRight(f);
  f.clickCheck();
  ASSERT_TRUE(f.goodShown());
  EXPECT_FALSE(f.item(3).mouseEnabled());
  f.closeGood();
  EXPECT_FALSE(f.goodShown());
  EXPECT_EQ(f.panels("Good"), 1);
  f.clickAgain();
  EXPECT_EQ(f.panels("Good"), 0);
  EXPECT_EQ(f.panels("Wrong"), 0);
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(f.atHome(k));
  EXPECT_FALSE(f.armed("checkBtn"));
  f.grabAndRelease(f.item(0));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
}

TEST(CategorySort, TheKeyIsReadInItsForms) {
  using courseware::parseCategoryKey;
  EXPECT_EQ(parseCategoryKey("0120"), (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(parseCategoryKey(nlohmann::json::array({3, "1"})), (std::vector<int>{3, 1}));
  EXPECT_FALSE(parseCategoryKey("01a"));
  EXPECT_FALSE(parseCategoryKey(nlohmann::json::array({12})));
  EXPECT_FALSE(parseCategoryKey(5));
}

// Unit 5 workbook Symbol1copy2: drag0-2 scored on drop0-2, drag3-4 decoys.
Layout decoy() {
  Layout l = drag_test::pairs(dragModulePath(5, "workbook"), "Symbol1copy2", {0, 1, 2, 3, 4});
  l.className = "DragDecoyExercise";
  return l;
}

void scoredOnTheirSlots(DragFixture& f) {
  for (int k = 0; k < 3; ++k) f.dropOn(f.item(k), f.slot(k));
}

// Every placement of the five items (each at home or on one of the scored slots): only the
// three scored items on their own slots with both decoys at home passes. A decoy on a scored
// slot is a wrong answer, whether or not the other decoy stayed at home.
TEST(Decoy, NoWrongPlacementPasses) {
  DragFixture f(decoy());
  int passed = 0;
  for (int code = 0; code < 4 * 4 * 4 * 4 * 4; ++code) {
    std::vector<int> where;  // per item: -1 at home, else the scored slot it lies on
    for (int k = 0, c = code; k < 5; ++k, c /= 4) where.push_back(c % 4 - 1);
    for (int k = 0; k < 5; ++k)
      if (where[k] >= 0) f.dropOn(f.item(k), f.slot(where[k]));
    f.clickCheck();
    const bool right = where == std::vector<int>{0, 1, 2, -1, -1};
    EXPECT_EQ(f.goodShown(), right) << "placement " << code;
    if (f.goodShown()) {
      ++passed;
      f.clickAgain();
    } else {
      for (int k = 0; k < 5; ++k) EXPECT_TRUE(f.atHome(k)) << "placement " << code << " item " << k;
    }
  }
  EXPECT_EQ(passed, 1);
}

TEST(Decoy, EveryItemOffItsHomeXFailsAndSendsAllHome) {
  DragFixture f(decoy());
  scoredOnTheirSlots(f);
  f.dropOn(f.item(3), f.slot(0));
  f.dropOn(f.item(4), f.slot(1));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(f.atHome(k)) << k;
}

TEST(Decoy, OnlyXCountsAsMoved) {
  Layout l = decoy();
  l.children["drag4"] = {400, 500};  // its home x is the slots' x
  DragFixture f(l);
  scoredOnTheirSlots(f);
  f.dropOn(f.item(4), f.slot(2));
  f.clickCheck();
  EXPECT_TRUE(f.goodShown());
  EXPECT_FALSE(f.item(4).mouseEnabled());  // locked where it lies
}

TEST(Decoy, AScoredItemOffItsSlotFailsAndSendsAllHome) {
  DragFixture f(decoy());
  f.dropOn(f.item(0), f.slot(0));
  f.dropOn(f.item(1), f.slot(1));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_TRUE(f.atHome(0));
  EXPECT_TRUE(f.atHome(1));
  f.dropOn(f.item(0), f.slot(1));  // drag0 on drop1, clear of drop0
  f.dropOn(f.item(1), f.slot(1));
  f.dropOn(f.item(2), f.slot(2));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 3);
}

TEST(Decoy, OnlyScoredSlotsTakeItemsAndAnyNumberAtOnce) {
  DragFixture f(decoy());
  for (int k = 0; k < 3; ++k) f.dropOn(f.item(k), f.slot(0));
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(f.item(k).y(), 0) << k;
  f.dropOn(f.item(3), f.slot(3));
  EXPECT_TRUE(f.atHome(3));
  f.clickCheck();  // all at home but the three on drop0: the scored test fails
  EXPECT_EQ(f.wrongPage(), 2);
}

}  // namespace
