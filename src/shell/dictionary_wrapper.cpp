/*
 * Looks up the menu, loads the dictionary into a new slot and wires the return button, whose click
 * relies on the menu found first.
 */
#include "shell/dictionary_wrapper.h"

#include "shell/placement_checks.h"

namespace courseware {

void Song::init() {
  findParent();
  loadInNewSlot(kDictionaryPath);
  wireReturnButton();
}

COURSEWARE_COMPONENT(Song);

static const bool songChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "Song", [](const engine::PlacementInfo& p) { return missingChildren(p, {"returnBtn"}); });
  return true;
}();

}  // namespace courseware
