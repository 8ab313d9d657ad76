/*
 * Supplies the decoy rules for the slot exercise: findParams() turns a content row into paired
 * items and slots, and setUpVariant() picks out the scored pairs that dropWalk() and judge() work
 * on. Items outside DragArrN are the decoys; with 5 items and 3 scored, these are drag3 and drag4.
 */
#include "exercises/drag/drag_decoy_exercise.h"

#include <algorithm>

#include "content/drag_rows.h"
#include "engine/module.h"
#include "exercises/drag/drag_checks.h"

namespace courseware {

namespace {
std::vector<int> firstNumbers(int n) {
  std::vector<int> numbers;
  for (int k = 0; k < n; ++k) numbers.push_back(k);
  return numbers;
}
}  // namespace

std::optional<DragSlotParams> DragDecoyExercise::findParams() const {
  const content::DragDecoyRow* row = content::findDragDecoyRow(modulePath(), symbolName());
  if (!row) return std::nullopt;
  DragSlotParams p = pairedParams(firstNumbers(row->items));
  p.feedback = dragFeedbackSettings(content::DragHandlerKind::CheckWords, false);
  // The point is set after the assignment above, which would otherwise overwrite it.
  p.feedback.at(row->panelPoint.x, row->panelPoint.y);
  return p;
}

void DragDecoyExercise::setUpVariant() {
  const content::DragDecoyRow* row = content::findDragDecoyRow(modulePath(), symbolName());
  DragArrN.clear();
  DropArrN.clear();
  const int scored = row ? row->scored : 0;
  // The scored pairs by name, so that a left-out pair shifts no other.
  for (std::size_t n = 0; n < DragArr.size(); ++n) {
    // With drag1 left out and 3 scored, the lists hold the pairs 0 and 2; taking the first three
    // entries would score drag3.
    const std::string& name = DragArr[n]->name();
    for (int k = 0; k < scored; ++k)
      if (name == "drag" + std::to_string(k)) {
        DragArrN.push_back(DragArr[n]);
        DropArrN.push_back(DropArr[n]);
      }
  }
}

// Several items may share a slot, since no free flag is read. The walk goes on after a snap, so a
// later overlapped slot wins. `flag` must be false on entry, or a missed item is not sent home.
void DragDecoyExercise::dropWalk(engine::Clip& item) {
  for (const auto& slot : DropArrN) {
    if (!item.overlaps(*slot)) continue;
    snapOnto(item, *slot);
    flag = true;
  }
  if (!flag) sendHome(item);
}

void DragDecoyExercise::sendAllHome() {
  for (const auto& item : DragArr) sendHome(*item);
}

bool DragDecoyExercise::judge() {
  flagDrag = true;
  // Decoy test: every item that no slot scores must still stand at its home x. (Asking only
  // that some item stands there would pass a decoy laid on a scored slot while the other
  // decoy stays at home.)
  bool decoyMoved = false;
  for (const auto& item : DragArr)
    if (std::find(DragArrN.begin(), DragArrN.end(), item) == DragArrN.end() &&
        item->x() != homeOf(*item).x)
      decoyMoved = true;
  if (decoyMoved) {
    sendAllHome();
    flagDrag = false;
  }
  for (std::size_t k = 0; k < DragArrN.size(); ++k)
    if (!DragArrN[k]->overlaps(*DropArrN[k])) {
      sendAllHome();
      flagDrag = false;
      // One miss has already sent all the items home, so the remaining pairs need no test.
      break;
    }
  // With no scored pair the loop tests nothing, and the check would otherwise pass.
  if (DragArrN.empty()) flagDrag = false;
  return flagDrag;
}

COURSEWARE_COMPONENT(DragDecoyExercise);

namespace {
const bool dragDecoyChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "DragDecoyExercise", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        const content::DragDecoyRow* row = content::findDragDecoyRow(p.modulePath, p.symbol.name);
        if (!row) return {"no decoy row for " + p.modulePath + " " + p.symbol.name};
        // Builds the names as findParams() does, so the check asks for the same children the
        // exercise will use.
        const DragSlotParams params = pairedParams(firstNumbers(row->items));
        std::vector<std::string> names = params.items;
        names.insert(names.end(), params.slots.begin(), params.slots.end());
        return missingExerciseParts(p, names);
      });
  return true;
}();
}  // namespace

}  // namespace courseware
