// The rows of the unit 6 workbook and units 7 to 9 and what sets them apart from the earlier
// drag members: one feedback panel at a time, so a new Good replaces a Wrong still open.

#include <gtest/gtest.h>

#include <set>

#include "content/drag_rows.h"
#include "content/drag_rows_late.h"
#include "exercises/drag/drag_slot_exercise.h"
#include "exercises_drag/drag_fixture.h"

namespace {

namespace rows = courseware::content;
using drag_test::DragFixture;
using drag_test::Layout;

std::string key(const std::string& path, const std::string& symbol) {
  return path + " " + symbol;
}

TEST(LateDragRows, SeventeenMembersFoundByModuleAndSymbol) {
  ASSERT_EQ(rows::lateDragSlotRows().size(), 16u);
  ASSERT_EQ(rows::lateDragSortRows().size(), 1u);
  std::set<std::string> keys;
  for (const auto& r : rows::dragSlotRows())
    keys.insert(key(rows::dragModulePath(r.unit, r.section), r.symbol));
  for (const auto& r : rows::lateDragSlotRows()) {
    const std::string path = rows::dragModulePath(r.unit, r.section);
    EXPECT_TRUE(keys.insert(key(path, r.symbol)).second) << key(path, r.symbol);
    EXPECT_EQ(rows::findDragSlotRow(path, r.symbol), &r);
    EXPECT_TRUE(r.onePanelAtATime) << r.symbol;
    EXPECT_EQ(r.goodPoint.x, r.wrongPoint.x) << r.symbol;
    EXPECT_EQ(r.goodPoint.y, r.wrongPoint.y) << r.symbol;
  }
  const rows::DragSortRow& sort = rows::lateDragSortRows().front();
  EXPECT_EQ(rows::findDragSortRow(rows::dragModulePath(9, "activities"), "exe_a1"), &sort);
  EXPECT_EQ(sort.items, (std::vector<int>{0, 1, 3, 4, 5, 6}));
  EXPECT_EQ(sort.slots.size(), 20u);
  EXPECT_EQ(sort.slots.front(), "ch00");
  EXPECT_EQ(sort.slots[4], "ch10");
  EXPECT_EQ(sort.slots.back(), "ch43");
  EXPECT_EQ(sort.numOfChoose, 4);
  EXPECT_TRUE(sort.onePanelAtATime);

  // One symbol name, different members: unit 8 workbook exe_ecopy2 is pairs 1-7, unit 10's is
  // another row; unit 9 activities exe_a2 speaks, unit 9 workbook exe_a2 does not.
  EXPECT_EQ(rows::findDragSlotRow(rows::dragModulePath(8, "workbook"), "exe_ecopy2")->numbers,
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(rows::findDragSlotRow(rows::dragModulePath(9, "activities"), "exe_a2")->speakingWords,
            2);
  EXPECT_EQ(rows::findDragSlotRow(rows::dragModulePath(9, "workbook"), "exe_a2")->speakingWords, 0);
  const auto* reveal = rows::findDragSlotRow(rows::dragModulePath(7, "workbook"), "exe_a2copy");
  ASSERT_TRUE(reveal);
  EXPECT_EQ(reveal->testedPairs, 4);
  EXPECT_TRUE(reveal->revealOnWrong);
  int unusual = 0;
  for (const auto& r : rows::lateDragSlotRows())
    unusual += r.testedPairs != 0 || r.revealOnWrong || r.speakingWords != 0;
  EXPECT_EQ(unusual, 2);
}

struct Member {
  int unit;
  const char* section;
  const char* symbol;
  std::vector<int> pairs;
  engine::Point panel;
};

// Every member whose check tests every pair, with the pairs and panel point of its row.
const std::vector<Member> kEveryPairTested{
    {6, "workbook", "exe_b", {0, 1}, {-14.1, -15.5}},
    {6, "workbook", "exe_ecopy3", {0, 1, 2, 3, 4, 5}, {-14, -32}},
    {7, "activities", "exe_a1", {0, 1, 2, 3}, {-14.05, -100}},
    {7, "review", "exe_d", {0, 1, 2, 3, 4, 5}, {-14.4, -16.95}},
    {8, "activities", "exe_a1", {0, 1, 2}, {-14.05, -100}},
    {8, "review", "exe_a", {0, 1, 2, 3, 4}, {-14.05, -100.05}},
    {8, "review", "exe_d", {0, 1, 2, 3}, {-14.4, -16.95}},
    {8, "workbook", "exe_b", {0, 1, 2, 3}, {-15, -16.5}},
    {8, "workbook", "exe_ecopy2", {1, 2, 3, 4, 5, 6, 7}, {-14, -32}},
    {9, "activities", "exe_a2", {0, 1, 2, 3}, {-14.4, -16.95}},
    {9, "activities", "exe_a2copy", {0, 1, 2, 3}, {-17.15, -3.9}},
    {9, "review", "exe_a", {0, 1, 2, 3}, {-13.45, -99.45}},
    {9, "review", "exe_d", {0, 1, 2, 3, 4}, {-14.4, -16.95}},
    {9, "review", "exe_dcopy", {0, 1, 2}, {-14.4, -16.95}},
    {9, "workbook", "exe_a2", {1, 2, 3, 4}, {-17.35, -3.45}},
};

bool at(const engine::Clip& c, engine::Point p) {
  return c.x() == p.x && c.y() == p.y;
}

// For each member and each of its items: that item left at home fails the check while the
// others stand right; the Wrong panel stands at the member's panel point; then, with Wrong
// still open, the item put right makes Good replace it.
TEST(LateDragMembers, EveryPairIsTestedAndGoodReplacesAnOpenWrong) {
  for (const Member& m : kEveryPairTested)
    for (int left : m.pairs) {
      SCOPED_TRACE(std::string(m.symbol) + " unit " + std::to_string(m.unit) + " " + m.section +
                   ", drag" + std::to_string(left) + " left at home");
      Layout l = drag_test::pairs(rows::dragModulePath(m.unit, m.section), m.symbol, m.pairs);
      if (m.unit == 9 && std::string(m.section) == "activities" &&
          std::string(m.symbol) == "exe_a2")
        l.children["word0"] = l.children["word1"] = {700, 300};
      DragFixture f(l);
      for (int k : m.pairs)
        if (k != left) f.dropOn(f.item(k), f.slot(k));
      f.clickCheck();
      ASSERT_EQ(f.wrongPage(), 2);
      EXPECT_TRUE(f.atHome(left));
      EXPECT_TRUE(at(*f.panel("Wrong"), m.panel));
      for (int k : m.pairs)
        if (k != left) {
          EXPECT_TRUE(at(f.item(k), f.pos(f.slot(k)))) << "drag" << k;
        }

      f.dropOn(f.item(left), f.slot(left));
      f.clickCheck();
      EXPECT_TRUE(f.goodShown());
      EXPECT_TRUE(at(*f.panel("Good"), m.panel));
      EXPECT_EQ(f.panels("Wrong"), 0);
      EXPECT_EQ(f.panels("Good"), 1);
      EXPECT_TRUE(f.debug.lines.empty()) << f.debug.lines.front();
    }
}

// A second wrong check takes the first Wrong panel's place and shows the next page; again
// then discards the panel that is open and starts the counter afresh.
TEST(LateDragMembers, OneWrongPanelAtATimeAndAgainStartsAfresh) {
  DragFixture f(drag_test::pairs(rows::dragModulePath(8, "review"), "exe_d", {0, 1, 2, 3}));
  f.grabAndRelease(f.item(0));
  f.clickCheck();
  f.clickCheck();
  EXPECT_EQ(f.panels("Wrong"), 1);
  EXPECT_EQ(f.wrongPage(), 3);
  EXPECT_FALSE(f.armed("againBtn"));
  for (int k = 0; k < 4; ++k) f.dropOn(f.item(k), f.slot(k));
  f.clickCheck();
  ASSERT_TRUE(f.goodShown());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(f.item(k).mouseEnabled());
  f.clickAgain();
  EXPECT_EQ(f.panels("Good") + f.panels("Wrong"), 0);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(f.atHome(k));
  f.grabAndRelease(f.item(1));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
}

}  // namespace
