// Every line-matching row against the generated application folder: its symbol is placed on a
// page of its module with exactly the row's pairs, the connectors go in at the row's layer above
// artwork and below every named child, they draw in the row's colour, and the panels stand at
// the row's points with the kind's handler names.

#include <gtest/gtest.h>

#include <set>

#include "content/line_rows.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "exercises/lines/line_match_exercise.h"
#include "support/test_stage.h"

namespace {

using courseware::LineMatchExercise;
using courseware::content::DragHandlerKind;
using courseware::content::LineMatchRow;

std::string rowName(const LineMatchRow& r) {
  return "unit " + std::to_string(r.unit) + " " + r.section + " " + r.symbol;
}

// The placement of the exercise on its module's page container (the root, or the root's
// `Main`).
const engine::Placement* placementOf(const engine::Library& lib, const std::string& symbol) {
  for (const engine::Symbol& s : lib.symbols())
    for (const engine::Placement& c : s.children)
      if (c.symbol == symbol) return &c;
  return nullptr;
}

engine::Clip* shown(const engine::Clip& ex, const std::string& name) {
  for (const auto& c : ex.children())
    if (c->name() == name && c->visible()) return c.get();
  return nullptr;
}

void expectAt(const engine::Clip* panel, engine::Point p, const std::string& what) {
  ASSERT_TRUE(panel) << what << " not shown";
  EXPECT_DOUBLE_EQ(panel->x(), p.x) << what;
  EXPECT_DOUBLE_EQ(panel->y(), p.y) << what;
}

TEST(LineContent, EveryRowStandsInTheGeneratedContent) {
  ASSERT_EQ(courseware::content::lineMatchRows().size(), 13u);
  for (const LineMatchRow& row : courseware::content::lineMatchRows()) {
    SCOPED_TRACE(rowName(row));
    std::shared_ptr<engine::Library> lib = engine::Library::load(APP_DIR, row.modulePath());
    ASSERT_TRUE(lib) << "no module " << row.modulePath() << " in " << APP_DIR;
    const engine::Symbol* sym = lib->symbol(row.symbol);
    ASSERT_TRUE(sym);
    EXPECT_EQ(sym->className, "LineMatchExercise");
    const engine::Placement* placed = placementOf(*lib, row.symbol);
    ASSERT_TRUE(placed) << "not placed on a page of its module";

    // Exactly the row's items and slots.
    std::set<std::string> want, have;
    for (int k : row.pairs) {
      want.insert("drag" + std::to_string(k));
      want.insert("drop" + std::to_string(k));
    }
    for (const engine::Placement& c : sym->children)
      if (c.name.rfind("drag", 0) == 0 || c.name.rfind("drop", 0) == 0) have.insert(c.name);
    EXPECT_EQ(have, want);

    engine::Stage stage(engine::StageConfig{APP_DIR});
    testing_support::DebugLines debug;
    engine::ClipPtr ex = lib->build(stage, row.symbol, stage.newModuleId());
    ASSERT_TRUE(ex);
    stage.dispatch([&] {
      ex->setPosition(placed->x, placed->y);
      stage.root().addChild(ex);
      ex->enter();
    });
    auto* exercise = ex->componentAs<LineMatchExercise>();
    ASSERT_TRUE(exercise);
    EXPECT_TRUE(debug.lines.empty()) << debug.lines.front();
    auto item = [&](int k) { return ex->child("drag" + std::to_string(k)); };

    // The connectors at the layer, the last item's lowest, artwork beneath, named children above.
    const int count = static_cast<int>(row.pairs.size());
    for (int n = 0; n < count; ++n)
      EXPECT_EQ(ex->childIndex(exercise->lineOf(*item(row.pairs[n]))), row.layer + count - 1 - n);
    for (int index = 0; index < row.layer + count; ++index)
      EXPECT_TRUE(ex->childAt(index)->name().empty()) << "a named child below the lines";

    // A grab and a tick draw in the row's colour; a release away sends the item home.
    const int first = row.pairs.front();
    const engine::Point from = testing_support::centre(*item(first));
    stage.mouseMove(from.x, from.y);
    stage.mouseDown(from.x, from.y);
    stage.mouseMove(from.x + 40, from.y + 30);
    stage.tick();
    const engine::Graphics& g = exercise->lineOf(*item(first))->graphics();
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(g.commands().front().color, row.colour);
    EXPECT_DOUBLE_EQ(g.commands().front().a, 3);
    stage.mouseUp(1020, 764);

    // A wrong check: the Wrong panel at its point, with the kind's handler names.
    const bool words = row.kind == DragHandlerKind::CheckWords;
    engine::ClipPtr check = ex->child("checkBtn");
    EXPECT_TRUE(check->hasHandler(engine::EventType::Click, words ? "checkWords" : "checkAnswer"));
    testing_support::click(stage, *check);
    engine::Clip* wrong = shown(*ex, "Wrong");
    expectAt(wrong, row.wrongPoint, "Wrong");
    if (wrong) {
      EXPECT_TRUE(wrong->child("exitTry")->hasHandler(engine::EventType::Click,
                                                      words ? "removefeedBack" : "removeFeedback"));
    }

    // Solved: the Good panel at its point takes the Wrong panel's place, every line drawn.
    for (int k : row.pairs) {
      testing_support::dragTo(stage, *item(k),
                              testing_support::centre(*ex->child("drop" + std::to_string(k))));
      stage.tick();
    }
    testing_support::click(stage, *check);
    expectAt(shown(*ex, "Good"), row.goodPoint, "Good");
    EXPECT_FALSE(shown(*ex, "Wrong"));
    for (int k : row.pairs) EXPECT_FALSE(exercise->lineOf(*item(k))->graphics().empty()) << k;
  }
}

TEST(LineContent, TheInventoryCheckNamesWhatAPlacementLacks) {
  // Unit 6 reading exe_c wants drag0..2, drop0..2 and its connectors at 10: this one lacks
  // drop1 and has too few children for the layer.
  const std::string module = R"({"root": "exe_c", "symbols": [
    {"name": "Btn"},
    {"name": "Good", "children": [{"name": "exitTry", "symbol": "Btn"}]},
    {"name": "Wrong", "pages": 6, "children": [{"name": "exitTry", "symbol": "Btn"}]},
    {"name": "exe_c", "class": "LineMatchExercise", "children": [
      {"name": "drag0"}, {"name": "drag1"}, {"name": "drag2"}, {"name": "drop0"},
      {"name": "drop2"}, {"name": "checkBtn"}, {"name": "againBtn"}]}]})";
  const std::string path = courseware::content::unitModulePath(6, "reading");
  auto lib = testing_support::parseModule(module, path);
  ASSERT_TRUE(lib);
  auto check = [&](const std::string& modulePath) {
    return engine::ComponentRegistry::instance().check(
        "LineMatchExercise", engine::PlacementInfo{*lib, *lib->symbol("exe_c"), modulePath});
  };
  EXPECT_EQ(check(path), (std::vector<std::string>{"no child drop1",
                                                   "connector layer 10 above its 7 children"}));
  // The same symbol in a module without a row for it.
  const std::vector<std::string> noRow = check(courseware::content::unitModulePath(6, "review"));
  ASSERT_EQ(noRow.size(), 1u);
  EXPECT_NE(noRow[0].find("no line-matching row"), std::string::npos);
}

}  // namespace
