// The feedback panels of every exercise of the generated course, put at their panel points
// as the exercise puts them, against everything the pupil works with or reads on the page:
// items, slots, options, prompts, boxes, cells, words, the page's own texts and buttons.
// Every overlap is named; only those in the table of accepted ones, each with its reason,
// may stay.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "content/choice_rows.h"
#include "content/container_rows.h"
#include "content/drag_rows.h"
#include "content/drag_rows_late.h"
#include "content/line_rows.h"
#include "content/puzzle_rows.h"
#include "content/row_lookup.h"
#include "course_pages.h"
#include "engine/module.h"
#include "engine/text_field.h"

namespace {

using course_pages::pageContainer;
using course_pages::pagedModules;

namespace rows = courseware::content;
using engine::ClipPtr;
using engine::Point;
using engine::Rect;

struct PanelAt {
  std::string panel;  // "Good" or "Wrong"
  Point at;           // in the exercise's coordinates
};

// The panel points that the exercise's row gives, by the exercise's class; none for a clip
// that is no exercise.
std::vector<PanelAt> panelPoints(const std::string& cls, const std::string& module,
                                 const std::string& symbol) {
  const auto both = [](Point good, Point wrong) {
    return std::vector<PanelAt>{{"Good", good}, {"Wrong", wrong}};
  };
  const auto one = [&](Point p) { return both(p, p); };
  const auto point = [](rows::PanelPoint p) { return Point{p.x, p.y}; };
  if (cls == "DragSlotExercise")
    if (auto* r = rows::findDragSlotRow(module, symbol)) return both(r->goodPoint, r->wrongPoint);
  if (cls == "DragSortExercise")
    if (auto* r = rows::findDragSortRow(module, symbol)) return one(r->panelPoint);
  if (cls == "DragDecoyExercise")
    if (auto* r = rows::findDragDecoyRow(module, symbol)) return one(r->panelPoint);
  if (cls == "ChoiceExercise")
    if (auto* r = rows::findChoiceRow(module, symbol)) return both(r->goodPoint, r->wrongPoint);
  if (cls == "MultiPickExercise")
    if (auto* r = rows::findMultiPickRow(module, symbol)) return one(r->panelPoint);
  if (cls == "LineMatchExercise")
    if (auto* r = rows::findLineMatchRow(module, symbol)) return both(r->goodPoint, r->wrongPoint);
  if (cls == "WordSearchPuzzle")
    if (auto* r = rows::findWordSearchRow(module, symbol))
      return {{"Good", point(r->goodPoint)}};  // it has no Wrong panel
  if (cls == "CrosswordExercise")
    if (auto* r = rows::findCrosswordRow(module, symbol)) return one(point(r->wrongPoint));
  if (cls == "LetterBoxesExercise")
    if (auto* r = rows::findLetterBoxesRow(module, symbol)) return one(point(r->panelPoint));
  return {};
}

// Overlaps that stay, with the reason:
// - a story quiz's panel points lie 400 px left of its options, so wherever the quiz card
//   stands on the story page its panels fall on the page's illustration (the scene's
//   pictures), never on the question, the options or the story's text.
struct Accepted {
  const char* module;
  const char* exercise;
  const char* panel;
  const char* itemPrefix;
};
const Accepted kAccepted[] = {
    {"contents/mainScenes/story/story1", "Symbol2", "Good", "picture "},
    {"contents/mainScenes/story/story1", "Symbol2", "Wrong", "picture "},
    {"contents/mainScenes/story/story2", "Symbol2", "Good", "picture "},
    {"contents/mainScenes/story/story2", "Symbol2", "Wrong", "picture "},
};

bool accepted(const std::string& module, const std::string& exercise, const std::string& panel,
              const std::string& item) {
  for (const Accepted& a : kAccepted)
    if (module == a.module && exercise == a.exercise && panel == a.panel &&
        item.rfind(a.itemPrefix, 0) == 0)
      return true;
  return false;
}

struct Piece {
  std::string what;
  Rect bounds;  // on the stage
};

// An unnamed picture of the page (a text in the picture face) is named "picture" and its emoji.
std::string describe(const engine::Clip& c) {
  if (!c.name().empty()) return c.name();
  const engine::TextField* field = c.textFieldIfAny();
  std::string text = field ? field->text() : "";
  if (field && field->format().font == "Noto Color Emoji") return "picture " + text;
  if (text.size() > 30) text = text.substr(0, 27) + "...";
  return "\"" + text + "\"";
}

bool shown(const engine::Clip& c) {
  return c.visible() && c.alpha() > 0 && !c.bounds().empty();
}

// Clips the exercise draws for itself beneath or above the work, not the work.
bool layer(const std::string& name) {
  for (const char* n : {"lineSprite", "solvedWords", "bb_mc"})
    if (name == n) return true;
  return name.rfind("selector", 0) == 0;
}

// What the pupil works with or reads among `parent`'s children: every named child that shows,
// and every unnamed one with a text; the word search's cells inside its `sprite`.
void collect(const engine::Clip& parent, const std::set<const engine::Clip*>& skip, double minTop,
             std::vector<Piece>& out) {
  for (const ClipPtr& c : parent.children()) {
    if (skip.count(c.get()) || !shown(*c) || layer(c->name())) continue;
    if (c->name() == "sprite") {
      for (const ClipPtr& cell : c->children())
        if (shown(*cell)) out.push_back({"cell " + cell->name(), cell->bounds()});
      continue;
    }
    const bool text = c->textFieldIfAny() && !c->textFieldIfAny()->text().empty();
    if (c->name().empty() && !text) continue;
    if (c->bounds().y < minTop) continue;
    out.push_back({describe(*c), c->bounds()});
  }
}

// The text below the tab strip and the header ribbon that the page itself shows.
constexpr double kPageTextTop = 110;

std::vector<std::string> overlapsOfModule(const std::string& module,
                                          std::set<std::string>& exercises) {
  std::vector<std::string> found;
  auto session = app::Session::headless(APP_DIR);
  if (!session->start(module)) return {module + ": does not start"};
  session->tick(2);
  engine::Stage& stage = session->stage();
  ClipPtr container = pageContainer(stage);
  if (!container) return {module + ": no page container"};
  for (int page = 1; page <= container->totalPages(); ++page) {
    stage.dispatch([&] { container->gotoPage(page); });
    session->tick(3);  // the puzzles turn to their second page by playing
    for (const ClipPtr& ex : container->children()) {
      const engine::Symbol* sym = ex->symbol();
      if (!sym) continue;
      const std::vector<PanelAt> points = panelPoints(sym->className, module, ex->name());
      if (points.empty()) continue;
      exercises.insert(module + " " + ex->name());
      std::vector<Piece> work;
      collect(*ex, {}, 0, work);
      collect(*container, {ex.get()}, kPageTextTop, work);
      for (const PanelAt& p : points) {
        ClipPtr panel = ex->library()->build(stage, p.panel, ex->moduleId());
        if (!panel) {
          found.push_back(module + " " + ex->name() + ": no " + p.panel + " symbol");
          continue;
        }
        stage.dispatch([&] {
          ex->addChild(panel);
          panel->setPosition(p.at.x, p.at.y);
        });
        const Rect r = panel->bounds();
        stage.dispatch([&] { ex->removeChild(panel); });
        for (const Piece& w : work)
          if (r.overlaps(w.bounds) && !accepted(module, ex->name(), p.panel, w.what))
            found.push_back(module + " page " + std::to_string(page) + " " + ex->name() + ": " +
                            p.panel + " covers " + w.what);
      }
    }
  }
  return found;
}

// Every exercise that a row places: "<module path> <symbol>".
std::set<std::string> placedExercises() {
  std::set<std::string> out;
  const auto byPath = [&](const auto& list) {
    for (const auto& r : list) out.insert(r.modulePath + " " + r.symbol);
  };
  const auto bySection = [&](const auto& list) {
    for (const auto& r : list) out.insert(rows::unitModulePath(r.unit, r.section) + " " + r.symbol);
  };
  byPath(rows::choiceRows());
  byPath(rows::multiPickRows());
  bySection(rows::lineMatchRows());
  bySection(rows::dragSlotRows());
  bySection(rows::lateDragSlotRows());
  bySection(rows::dragSortRows());
  bySection(rows::lateDragSortRows());
  bySection(rows::dragDecoyRows());
  bySection(rows::wordSearchRows());
  bySection(rows::crosswordRows());
  bySection(rows::letterBoxesRows());
  return out;
}

TEST(PanelOverlap, NoFeedbackPanelCoversWhatThePupilWorksWithOrReads) {
  std::set<std::string> reached;
  std::vector<std::string> overlaps;
  for (const std::string& module : pagedModules())
    for (const std::string& o : overlapsOfModule(module, reached)) overlaps.push_back(o);
  std::ostringstream all;
  for (const std::string& o : overlaps) all << "\n  " << o;
  EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps:" << all.str();
  // The walk reached every exercise, so none went unchecked.
  for (const std::string& ex : placedExercises())
    EXPECT_TRUE(reached.count(ex)) << ex << " not reached";
}

}  // namespace
