/*
 * Keeps one connector clip per item in a map and redraws just the one chosen by the latest grab,
 * through a stage tick keyed by kRedrawKey and this clip. Set-up empties the map and removes the
 * tick, and item initialisation fills the map again. The content row is read twice by module path
 * and symbol name: once for the drag parameters, once for the connectors' layer and colour.
 */
#include "exercises/lines/line_match_exercise.h"

#include "content/line_rows.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "exercises/drag/drag_checks.h"

namespace courseware {

std::optional<DragSlotParams> LineMatchExercise::findParams() const {
  const content::LineMatchRow* row = content::findLineMatchRow(modulePath(), symbolName());
  if (!row) return std::nullopt;
  DragSlotParams p = pairedParams(row->pairs);
  // One panel at a time: either panel takes the place of the other.
  p.feedback = dragFeedbackSettings(row->kind, true);
  // The two points are set after the assignment above, which replaces the whole feedback member
  // and would overwrite them.
  p.feedback.goodPoint = row->goodPoint;
  p.feedback.wrongPoint = row->wrongPoint;
  return p;
}

void LineMatchExercise::setUpVariant() {
  const content::LineMatchRow* row = content::findLineMatchRow(modulePath(), symbolName());
  layer_ = row ? row->layer : 0;
  colour_ = row ? row->colour : content::kSectionLineColour;
  // The tick goes before the connectors do, so no redraw stays hooked from an earlier run; the
  // next grab hooks it again.
  stage().offTick(kRedrawKey, &clip());
  lineSprite.reset();
  line.clear();
}

void LineMatchExercise::onInitItem(std::size_t, engine::Clip& item) {
  // At the exercise's origin, so that it draws in the exercise's own coordinates. Every
  // connector goes in at the same index: the last item's ends up lowest.
  engine::ClipPtr connector = engine::Clip::create(&stage());
  connector->setMouseEnabled(false);  // never takes a press meant for an item
  clip().addChildAt(connector, layer_);
  line[&item] = connector;
}

void LineMatchExercise::onGrab(engine::Clip& item) {
  auto it = line.find(&item);
  // An item without a connector leaves this null, and drawLine then returns without drawing.
  lineSprite = it == line.end() ? nullptr : it->second;
  // The hook stays in place after a drop, so a later grab usually finds it there and merely
  // changes which connector is redrawn.
  if (!redrawHooked()) stage().onTick(kRedrawKey, &clip(), [this] { drawLine(); });
}

void LineMatchExercise::drawLine() {
  if (!lineSprite || !currentObj) return;
  const engine::Point home = homeOf(*currentObj);
  engine::Graphics& g = lineSprite->graphics();
  // The old segment is wiped on each tick, or every position passed during the drag would leave
  // its own line behind.
  g.clear();
  g.lineStyle(content::kLineWidth, colour_, 1);
  g.moveTo(home.x, home.y);
  g.lineTo(currentObj->x(), currentObj->y());
}

void LineMatchExercise::clearLine(const engine::Clip& item) {
  auto it = line.find(&item);
  if (it != line.end()) it->second->graphics().clear();
}

void LineMatchExercise::onWrongItem(std::size_t, engine::Clip& item) {
  clearLine(item);
}

void LineMatchExercise::onWrongCheck() {
  // If the tick stayed hooked, it could draw the last grabbed item's connector again just after
  // clearLine had emptied it.
  stage().offTick(kRedrawKey, &clip());
}

void LineMatchExercise::onAgainItem(std::size_t, engine::Clip& item) {
  clearLine(item);
}

engine::Clip* LineMatchExercise::lineOf(const engine::Clip& item) const {
  auto it = line.find(&item);
  return it == line.end() ? nullptr : it->second.get();
}

bool LineMatchExercise::redrawHooked() const {
  return stage().hasTick(kRedrawKey, &clip());
}

COURSEWARE_COMPONENT(LineMatchExercise);

namespace {

// Counts the placements whose page range includes page 1: one from 1 to 3 counts, one from 2 to 3
// does not.
int childrenOnFirstPage(const engine::Symbol& symbol) {
  int n = 0;
  for (const engine::Placement& c : symbol.children)
    if (c.from <= 1 && c.to >= 1) ++n;
  return n;
}

// The constant exists for the sake of its initialiser, which registers the content check while the
// program's static objects are set up.
const bool lineMatchChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "LineMatchExercise", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        const content::LineMatchRow* row = content::findLineMatchRow(p.modulePath, p.symbol.name);
        if (!row) return {"no line-matching row for " + p.modulePath + " " + p.symbol.name};
        const DragSlotParams params = pairedParams(row->pairs);
        std::vector<std::string> names = params.items;
        names.insert(names.end(), params.slots.begin(), params.slots.end());
        std::vector<std::string> missing = missingExerciseParts(p, names);
        const int children = childrenOnFirstPage(p.symbol);
        // The layer is an insertion index, so it may equal the number of children but not exceed
        // it: with 4 children, layer 4 passes and layer 5 is reported.
        if (row->layer > children)
          missing.push_back("connector layer " + std::to_string(row->layer) + " above its " +
                            std::to_string(children) + " children");
        return missing;
      });
  return true;
}();

}  // namespace

}  // namespace courseware
