// Unit 9 activities exe_a1: six items (drag0, drag1, drag3 to drag6; there is no drag2) sorted
// onto five categories of four places, judged by a key that names each item's category by
// the item's name.

#include <gtest/gtest.h>

#include "content/drag_rows.h"
#include "exercises/drag/drag_sort_exercise.h"
#include "exercises_drag/drag_fixture.h"

namespace {

using courseware::DragSlotExercise;
using drag_test::DragFixture;
using drag_test::Layout;

const std::vector<int> kItems{0, 1, 3, 4, 5, 6};

// Places ch<c><p> at x 300 + 110 p, y 60 c; items in a row at y 400. Categories: drag0 0,
// drag1 1, drag3 and drag4 2, drag5 3, drag6 4.
Layout unit9Sort() {
  Layout l;
  l.className = "DragSortExercise";
  l.modulePath = courseware::content::dragModulePath(9, "activities");
  l.symbol = "exe_a1";
  l.data = {
      {"dragQuestion",
       {{"drag0", 0}, {"drag1", "1"}, {"drag3", 2}, {"drag4", 2}, {"drag5", 3}, {"drag6", 4}}}};
  for (int c = 0; c < 5; ++c)
    for (int p = 0; p < 4; ++p)
      l.children["ch" + std::to_string(c) + std::to_string(p)] = {300.0 + 110 * p, 60.0 * c};
  for (std::size_t k = 0; k < kItems.size(); ++k)
    l.children["drag" + std::to_string(kItems[k])] = {110.0 * k, 400};
  return l;
}

const DragSlotExercise& exercise(const DragFixture& f) {
  return *f.ex().componentAs<DragSlotExercise>();
}

engine::Clip& place(const DragFixture& f, int c, int p) {
  return f.child("ch" + std::to_string(c) + std::to_string(p));
}

void allRight(DragFixture& f) {
  f.dropOn(f.item(0), place(f, 0, 2));
  f.dropOn(f.item(1), place(f, 1, 0));
  f.dropOn(f.item(3), place(f, 2, 3));
  f.dropOn(f.item(4), place(f, 2, 1));
  f.dropOn(f.item(5), place(f, 3, 0));
  f.dropOn(f.item(6), place(f, 4, 3));
}

TEST(Unit9Sort, TheCheckWorksOnlyAfterADragStartAndFindsItemsAtHomeWrong) {
  DragFixture f(unit9Sort());
  EXPECT_EQ(exercise(f).dragArr().size(), 6u);
  EXPECT_EQ(exercise(f).dropArr().size(), 20u);
  f.clickCheck();
  EXPECT_EQ(f.panels("Wrong"), 0);
  f.grabAndRelease(f.item(4));
  EXPECT_TRUE(f.armed("checkBtn"));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_TRUE(f.debug.lines.empty()) << f.debug.lines.front();
}

TEST(Unit9Sort, TwoItemsOfACategoryAreRightOnAnyOfItsPlacesInEitherOrder) {
  DragFixture f(unit9Sort());
  f.dropOn(f.item(4), place(f, 2, 0));
  f.dropOn(f.item(3), place(f, 2, 3));
  f.dropOn(f.item(0), place(f, 1, 2));  // another category's place
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_EQ(f.item(4).x(), 300);
  EXPECT_EQ(f.item(3).x(), 630);
  EXPECT_FALSE(exercise(f).slotFree(place(f, 2, 0)));
  EXPECT_FALSE(exercise(f).slotFree(place(f, 2, 3)));
  EXPECT_TRUE(f.atHome(0));
  EXPECT_TRUE(exercise(f).slotFree(place(f, 1, 2)));
  EXPECT_EQ(exercise(f).slotOf(f.item(0)), nullptr);
  // Every place but the two kept takes items again, the one drag0 left included.
  f.dropOn(f.item(1), place(f, 1, 2));
  EXPECT_EQ(f.item(1).y(), 60);
  EXPECT_TRUE(f.item(3).mouseEnabled());
}

TEST(Unit9Sort, ARightItemMovedWithinItsCategoryFreesItsFormerPlace) {
  DragFixture f(unit9Sort());
  f.dropOn(f.item(5), place(f, 3, 0));
  f.clickCheck();
  ASSERT_FALSE(exercise(f).slotFree(place(f, 3, 0)));
  f.dropOn(f.item(5), place(f, 3, 2));
  f.clickCheck();
  EXPECT_TRUE(exercise(f).slotFree(place(f, 3, 0)));
  EXPECT_FALSE(exercise(f).slotFree(place(f, 3, 2)));
  f.dropOn(f.item(6), place(f, 3, 0));
  EXPECT_EQ(f.item(6).y(), 180);
}

TEST(Unit9Sort, AnItemOverTwoPlacesOfItsCategoryMarksTheFirst) {
  Layout l = unit9Sort();
  l.children["ch01"] = {360, 0};   // overlaps ch00 (300..400)
  l.children["drag0"] = {330, 0};  // at home over both
  DragFixture f(l);
  f.grabAndRelease(f.item(1));
  f.clickCheck();
  EXPECT_EQ(f.item(0).x(), 330);
  EXPECT_FALSE(exercise(f).slotFree(place(f, 0, 0)));
  EXPECT_TRUE(exercise(f).slotFree(place(f, 0, 1)));
}

TEST(Unit9Sort, AWrongCheckReplacesAnOpenWrongAndGoodLocksUntilAgain) {
  DragFixture f(unit9Sort());
  f.grabAndRelease(f.item(0));
  f.clickCheck();
  f.clickCheck();
  EXPECT_EQ(f.panels("Wrong"), 1);
  EXPECT_EQ(f.wrongPage(), 3);

  allRight(f);
  f.clickCheck();  // Wrong still open: Good takes its place
  ASSERT_TRUE(f.goodShown());
  EXPECT_EQ(f.panels("Wrong"), 0);
  EXPECT_FALSE(f.armed("checkBtn"));
  const engine::Point before = f.pos(f.item(3));
  f.dropAt(f.item(3), {900, 700});  // locked: not picked up
  EXPECT_EQ(f.pos(f.item(3)).x, before.x);
  f.clickCheck();
  EXPECT_EQ(f.panels("Good"), 1);

  f.clickAgain();
  EXPECT_EQ(f.panels("Good") + f.panels("Wrong"), 0);
  for (int k : kItems) EXPECT_TRUE(f.atHome(k) && f.item(k).mouseEnabled()) << k;
  for (const auto& slot : exercise(f).dropArr()) EXPECT_TRUE(exercise(f).slotFree(*slot));
  f.clickCheck();
  EXPECT_EQ(f.panels("Wrong"), 0);
  f.grabAndRelease(f.item(6));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
}

// Read by name, each item keeps its own category even when an item is missing from the
// symbol; a key read by position would hand drag3's category to drag4 and so on.
TEST(Unit9Sort, TheKeyByNameKeepsEachItemsCategory) {
  Layout l = unit9Sort();
  l.children.erase("drag1");
  DragFixture f(l);
  ASSERT_EQ(exercise(f).dragArr().size(), 5u);
  f.dropOn(f.item(0), place(f, 0, 0));
  f.dropOn(f.item(3), place(f, 2, 0));
  f.dropOn(f.item(4), place(f, 2, 1));
  f.dropOn(f.item(5), place(f, 3, 0));
  f.dropOn(f.item(6), place(f, 4, 0));
  f.clickCheck();
  EXPECT_TRUE(f.goodShown());
}

TEST(Unit9Sort, AKeyByNameMustNameEveryItemWithOneDigit) {
  using courseware::categoriesOf;
  const std::vector<std::string> items{"drag0", "drag1", "drag3"};
  EXPECT_EQ(categoriesOf(nlohmann::json{{"drag3", 4}, {"drag0", "2"}, {"drag1", 0}}, items),
            (std::vector<int>{2, 0, 4}));
  EXPECT_FALSE(categoriesOf(nlohmann::json{{"drag0", 1}, {"drag1", 1}}, items));
  EXPECT_FALSE(categoriesOf(nlohmann::json{{"drag0", 1}, {"drag1", 12}, {"drag3", 1}}, items));
  EXPECT_FALSE(categoriesOf(nlohmann::json{{"drag0", 1}, {"drag1", "x"}, {"drag3", 1}}, items));
  // The positional forms are parsed as before, whatever the item names.
  EXPECT_EQ(categoriesOf("0122340", {"drag0", "drag1"}), (std::vector<int>{0, 1, 2, 2, 3, 4, 0}));
}

TEST(Unit9Sort, AMalformedKeyMakesNoItemRightAndSaysSo) {
  Layout l = unit9Sort();
  l.data = {{"dragQuestion", {{"drag0", 0}}}};
  DragFixture f(l);
  EXPECT_TRUE(f.debug.any("dragQuestion"));
  allRight(f);
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
}

}  // namespace
