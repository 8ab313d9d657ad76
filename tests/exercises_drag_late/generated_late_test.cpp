// The seventeen members against the generated application folder: each stands in its section
// module with every child it needs, a pupil can solve it (items snap onto their own slot
// alone, homes clear of slots, the panels clear of the check button), the inventory finds it
// complete, and the unit 7 workbook reveal runs through the built script driver.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../../tools/inventory/inventory.h"
#include "content/drag_rows.h"
#include "content/drag_rows_late.h"
#include "exercises/drag/drag_slot_exercise.h"
#include "support/test_stage.h"

namespace {

namespace rows = courseware::content;

// One file stands for the whole generated folder: without it the tests skip, while a folder that
// has it but lacks a member's module fails in build().
bool haveContent() {
  return std::filesystem::exists(APP_DIR "/contents/mainScenes/units/unit9/activities.json");
}

// A row of either table, slot or sort, cut down to what the checks below compare, so one loop can
// run over both kinds.
struct Member {
  std::string path, symbol, className;
  std::vector<std::string> children;  // every child the member needs by name
  engine::Point panel;
};

std::vector<Member> members() {
  std::vector<Member> out;
  for (const auto& r : rows::lateDragSlotRows()) {
    // The good point serves for both panels, since late_rows_test.cpp holds goodPoint and
    // wrongPoint equal in the late slot rows.
    Member m{
        rows::dragModulePath(r.unit, r.section), r.symbol, "DragSlotExercise", {}, r.goodPoint};
    for (int k : r.numbers) {
      m.children.push_back("drag" + std::to_string(k));
      m.children.push_back("drop" + std::to_string(k));
    }
    for (int k = 0; k < r.speakingWords; ++k) m.children.push_back("word" + std::to_string(k));
    // No row lists drop6 to drop9, as they take no item, so the names this symbol must still hold
    // are added by hand.
    if (r.unit == 9 && r.section == "review" && r.symbol == "exe_a")
      for (int k = 6; k <= 9; ++k) m.children.push_back("drop" + std::to_string(k));
    out.push_back(m);
  }
  for (const auto& r : rows::lateDragSortRows()) {
    Member m{rows::dragModulePath(r.unit, r.section), r.symbol, "DragSortExercise", r.slots,
             r.panelPoint};
    for (int k : r.items) m.children.push_back("drag" + std::to_string(k));
    out.push_back(m);
  }
  return out;
}

// Members are destroyed in reverse order, so the clip and the library let go before the stage they
// were built on.
struct Built {
  engine::Stage stage{engine::StageConfig{APP_DIR}};
  std::shared_ptr<engine::Library> lib;
  engine::ClipPtr ex;
};

// A failed ASSERT_ returns from this function alone and leaves b.ex null, which the caller has to
// test before going on.
void build(Built& b, const Member& m) {
  b.lib = engine::Library::load(APP_DIR, m.path);
  ASSERT_TRUE(b.lib);
  const engine::Symbol* sym = b.lib->symbol(m.symbol);
  ASSERT_TRUE(sym);
  EXPECT_EQ(sym->className, m.className);
  b.ex = b.lib->build(b.stage, m.symbol, b.stage.newModuleId());
  ASSERT_TRUE(b.ex);
  b.stage.dispatch([&] {
    b.stage.root().addChild(b.ex);
    b.ex->enter();
  });
}

TEST(GeneratedLateDrag, EveryMemberBuildsWithAllItsChildrenAndCanBeSolved) {
  if (!haveContent()) GTEST_SKIP() << "no generated content in " APP_DIR;
  const std::vector<Member> all = members();
  ASSERT_EQ(all.size(), 17u);
  for (const Member& m : all) {
    SCOPED_TRACE(m.path + " " + m.symbol);
    // Made before the build so that lines written while the member is built and entered are caught
    // too.
    testing_support::DebugLines debug;
    Built b;
    build(b, m);
    // Moves on to the next member, whereas a failed ASSERT_ in this body ends the test for the
    // members still to come.
    if (!b.ex) continue;
    EXPECT_TRUE(debug.lines.empty()) << debug.lines.front();
    for (const std::string& name : m.children) EXPECT_TRUE(b.ex->child(name)) << name;
    ASSERT_TRUE(b.ex->child("checkBtn") && b.ex->child("againBtn"));

    const auto* exercise = b.ex->componentAs<courseware::DragSlotExercise>();
    ASSERT_TRUE(exercise);
    const auto& items = exercise->dragArr();
    const auto& slots = exercise->dropArr();
    const engine::Rect check = b.ex->child("checkBtn")->bounds(b.ex.get());
    // An exercise that judges only its first pairs shows the others as worked examples,
    // each starting on its own slot; every other item starts clear of every slot.
    const auto* row = rows::findDragSlotRow(m.path, m.symbol);
    // The sort has no slot row and a testedPairs of 0 means no limit, so in both cases every item
    // counts as tested. With testedPairs 4, the items from index 4 on are the worked examples.
    const std::size_t tested =
        row && row->testedPairs > 0 ? static_cast<std::size_t>(row->testedPairs) : items.size();
    for (std::size_t k = 0; k < items.size(); ++k) {
      const auto& item = items[k];
      // Items and slots pair by index. With four tested pairs, item 4 must overlap slot 4 and no
      // other, while item 3 must overlap none.
      for (std::size_t j = 0; j < slots.size(); ++j)
        EXPECT_EQ(item->overlaps(*slots[j]), k >= tested && j == k)
            << item->name() << " at home on " << slots[j]->name();
      EXPECT_FALSE(item->bounds(b.ex.get()).overlaps(check)) << item->name();
    }
    // On a slot an item touches no other slot, so a drop ends there: each item on its own
    // slot, or in the sort every item on every place.
    const bool sort = m.className == "DragSortExercise";
    for (std::size_t k = 0; k < items.size(); ++k) {
      const engine::Point home{items[k]->x(), items[k]->y()};
      // For pairs the range is the single index k; for the sort it is every place, so 6 items on
      // 20 places give 120 placements.
      for (std::size_t on = sort ? 0 : k; on < (sort ? slots.size() : k + 1); ++on) {
        items[k]->setPosition(slots[on]->x(), slots[on]->y());
        for (std::size_t j = 0; j < slots.size(); ++j)
          EXPECT_EQ(items[k]->overlaps(*slots[j]), j == on)
              << items[k]->name() << " on " << slots[on]->name() << " / " << slots[j]->name();
      }
      items[k]->setPosition(home.x, home.y);
    }
    // Both buttons must stay clear of an open panel, because the check can be clicked again while
    // Wrong is showing. Bounds are all taken in the exercise's own coordinates, the ones the panel
    // point is given in.
    for (const char* panel : {"Good", "Wrong"}) {
      engine::ClipPtr p = b.lib->build(b.stage, panel, b.stage.newModuleId());
      ASSERT_TRUE(p);
      p->setPosition(m.panel.x, m.panel.y);
      b.stage.dispatch([&] { b.ex->addChild(p); });
      EXPECT_FALSE(p->bounds(b.ex.get()).overlaps(check)) << panel;
      EXPECT_FALSE(p->bounds(b.ex.get()).overlaps(b.ex->child("againBtn")->bounds(b.ex.get())))
          << panel;
    }
  }
}

TEST(GeneratedLateDrag, TheSortKeyNamesEachItemsCategory) {
  if (!haveContent()) GTEST_SKIP() << "no generated content in " APP_DIR;
  auto lib = engine::Library::load(APP_DIR, rows::dragModulePath(9, "activities"));
  ASSERT_TRUE(lib);
  const nlohmann::json& key = lib->symbol("exe_a1")->data.at("dragQuestion");
  ASSERT_TRUE(key.is_object());
  EXPECT_EQ(key.size(), 6u);
  // With the size fixed at 6, finding these six names also proves that the key holds no other,
  // such as a drag2.
  for (const char* item : {"drag0", "drag1", "drag3", "drag4", "drag5", "drag6"})
    EXPECT_TRUE(key.contains(item)) << item;
}

TEST(GeneratedLateDrag, TheInventoryFindsAllSeventeenComplete) {
  if (!haveContent()) GTEST_SKIP() << "no generated content in " APP_DIR;
  std::set<std::string> wanted;
  // The path is part of the key because symbol names repeat: exe_a1 stands in the activities of
  // units 7, 8 and 9.
  for (const Member& m : members()) wanted.insert(m.path + "|" + m.symbol);
  std::set<std::string> found;
  for (const inventory::Line& line : inventory::take(APP_DIR)) {
    const std::string key = line.modulePath + "|" + line.symbolName;
    if (!wanted.count(key)) continue;
    EXPECT_TRUE(line.ok()) << line.text();
    found.insert(key);
  }
  // Catches a member that the inventory never lists, which the loop above would pass over in
  // silence.
  EXPECT_EQ(found, wanted);
}

// The page of the exercise among the section's pages: the turns from the title page.
int pageOf(const std::string& modulePath, const std::string& symbol) {
  auto lib = engine::Library::load(APP_DIR, modulePath);
  if (!lib) return 0;
  const engine::Symbol* main = lib->symbol(lib->rootSymbol());
  // The first placement of that name decides. A symbol that is not placed gives 0, which the
  // caller's ASSERT_GT turns into a failure.
  for (const engine::Placement& p : main->children)
    if (p.name == symbol) return p.from;
  return 0;
}

TEST(GeneratedLateDrag, TheUnit7WorkbookRevealRunsThroughTheScriptDriver) {
  const std::string driver = BUILD_DIR "/courseware-script";
  if (!haveContent() || !std::filesystem::exists(driver))
    GTEST_SKIP() << "needs the generated content and courseware-script";
  const int page = pageOf(rows::dragModulePath(7, "workbook"), "exe_a2copy");
  ASSERT_GT(page, 1);

  std::ifstream in(std::string(FIXTURES_DIR) +
                   "/../exercises_drag_late/scripts/unit7_workbook_reveal.txt");
  ASSERT_TRUE(in);
  testing_support::TempAppFolder tmp;
  std::ostringstream script;
  for (std::string line; std::getline(in, line);) {
    if (line == "NEXT_CLICKS") {
      // The script starts on page 1, so page 5 takes four clicks.
      for (int k = 1; k < page; ++k) script << "click next_mc\n";
      continue;
    }
    // Each placeholder becomes a path in the temporary folder that still ends in its own name, so
    // SHOT_GOOD is written as SHOT_GOOD.png, the file looked for at the end. One replacement per
    // name and line is made, so the name inside the new path is not replaced again.
    for (const char* shot : {"SHOT_REVEALED", "SHOT_GOOD"}) {
      const auto at = line.find(shot);
      if (at != std::string::npos)
        line.replace(at, std::string(shot).size(), tmp.path() + "/" + shot + ".png");
    }
    script << line << "\n";
  }
  tmp.write("reveal.txt", script.str());
  const std::string cmd =
      driver + " --app " APP_DIR " " + tmp.path() + "/reveal.txt > " + tmp.path() + "/out.txt 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // The picture shows that the script got as far as its Good shot, which the exit status alone
  // would not tell.
  EXPECT_TRUE(std::filesystem::exists(tmp.path() + "/SHOT_GOOD.png"));
}

}  // namespace
