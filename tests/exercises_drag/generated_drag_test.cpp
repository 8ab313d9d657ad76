// The drag rows against the generated application folder: every row's member stands in its
// section module with every child it needs, and the typical road runs through the built
// script driver.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "../../tools/inventory/inventory.h"
#include "content/drag_rows.h"
#include "support/test_stage.h"

namespace {

namespace rows = courseware::content;

// One module file stands for the whole generated folder. The tests that read the folder skip
// themselves when it is absent, so a build without generated content does not fail.
bool haveContent() {
  return std::filesystem::exists(APP_DIR "/contents/mainScenes/units/unit3/activities.json");
}

// Works on the compiled tables alone and so runs without generated content. The sizes add up to 38
// + 2 + 1 = 41, the total expected from the inventory further down.
TEST(DragRows, TheTablesHoldEveryMemberOnce) {
  EXPECT_EQ(rows::dragSlotRows().size(), 38u);
  EXPECT_EQ(rows::dragSortRows().size(), 2u);
  EXPECT_EQ(rows::dragDecoyRows().size(), 1u);
  std::set<std::string> keys;
  for (const auto& r : rows::dragSlotRows()) {
    // A symbol name repeats across sections, so only path and symbol together identify a member.
    // The insert reports false for a pair already seen.
    EXPECT_TRUE(keys.insert(rows::dragModulePath(r.unit, r.section) + " " + r.symbol).second);
    EXPECT_GE(r.numbers.size(), 2u) << r.symbol;
    EXPECT_LE(r.numbers.size(), 9u) << r.symbol;
    EXPECT_TRUE(std::is_sorted(r.numbers.begin(), r.numbers.end())) << r.symbol;
  }
  const auto* u2 = rows::findDragSlotRow(rows::dragModulePath(2, "activities"), "exe_a1");
  ASSERT_TRUE(u2);
  EXPECT_TRUE(u2->againFromSetUp);
  EXPECT_DOUBLE_EQ(u2->goodPoint.x, -13.85);
  EXPECT_DOUBLE_EQ(u2->wrongPoint.x, -13.08);
  // One symbol name, several members: each section has its own row.
  EXPECT_EQ(rows::findDragSlotRow(rows::dragModulePath(3, "review"), "exe_d")->numbers.size(), 7u);
  EXPECT_EQ(rows::findDragSlotRow(rows::dragModulePath(3, "workbook"), "exe_d")->numbers.size(),
            5u);
  EXPECT_EQ(rows::findDragSlotRow(rows::dragModulePath(10, "activities"), "exe_b")->numbers,
            (std::vector<int>{0, 2, 3}));
  // This member is the category sort and has its own table; a lookup among the slot rows must give
  // null for it.
  EXPECT_FALSE(rows::findDragSlotRow(rows::dragModulePath(2, "review"), "exe_a"));
}

// Builds every member from its module file and finds each child its lists name.
TEST(GeneratedDragContent, EveryRowBuildsWithAllItsChildren) {
  if (!haveContent()) GTEST_SKIP() << "no generated content in " APP_DIR;
  std::map<std::string, std::string> classOf;
  for (const auto& r : rows::dragSlotRows())
    classOf[rows::dragModulePath(r.unit, r.section) + "|" + r.symbol] = "DragSlotExercise";
  for (const auto& r : rows::dragSortRows())
    classOf[rows::dragModulePath(r.unit, r.section) + "|" + r.symbol] = "DragSortExercise";
  for (const auto& r : rows::dragDecoyRows())
    classOf[rows::dragModulePath(r.unit, r.section) + "|" + r.symbol] = "DragDecoyExercise";

  for (const auto& [key, cls] : classOf) {
    // The key is cut at its first bar, so the separator must not occur in a module path.
    const std::string path = key.substr(0, key.find('|'));
    const std::string symbol = key.substr(key.find('|') + 1);
    SCOPED_TRACE(key);
    testing_support::DebugLines debug;
    // Each member gets its own stage, and the debug collector is created before it, so lines from
    // loading, building and entering all land in the collector for this member.
    engine::Stage stage(engine::StageConfig{APP_DIR});
    auto lib = engine::Library::load(APP_DIR, path);
    ASSERT_TRUE(lib);
    const engine::Symbol* sym = lib->symbol(symbol);
    ASSERT_TRUE(sym);
    EXPECT_EQ(sym->className, cls);
    engine::ClipPtr ex = lib->build(stage, symbol, stage.newModuleId());
    ASSERT_TRUE(ex);
    stage.dispatch([&] {
      stage.root().addChild(ex);
      ex->enter();
    });
    // A missing child drops its pair with a debug line, so silence here means the lists were found
    // in full. The message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(debug.lines.empty()) << debug.lines.front();
    EXPECT_TRUE(ex->child("checkBtn") && ex->child("againBtn"));
  }
  // The same members through the inventory: all 41 complete.
  int ok = 0;
  // The inventory also covers symbols that are no drag exercises, hence the filter. A member it
  // leaves out produces no failing line, but the count then falls short of 41.
  for (const inventory::Line& line : inventory::take(APP_DIR))
    if (classOf.count(line.modulePath + "|" + line.symbolName)) {
      EXPECT_TRUE(line.ok()) << line.text();
      ok += line.ok();
    }
  EXPECT_EQ(ok, 41);
}

TEST(GeneratedDragContent, TheTypicalRoadRunsThroughTheScriptDriver) {
  const std::string driver = BUILD_DIR "/courseware-script";
  if (!haveContent() || !std::filesystem::exists(driver))
    GTEST_SKIP() << "needs the generated content and courseware-script";
  const std::string script =
      std::string(FIXTURES_DIR) + "/../exercises_drag/scripts/unit3_activities_road.txt";
  const std::string cmd = driver + " --app " APP_DIR " " + script + " > /dev/null 2>&1";
  // The script's own checks reach this test only as the exit status of the driver; its output is
  // thrown away, so the command is printed for a rerun by hand.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

}  // namespace
