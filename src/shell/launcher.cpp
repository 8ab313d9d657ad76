/*
 * Reacts to page 1 alone: it sends its own clip to that page and then asks the system for a
 * full-screen display.
 */
#include "shell/launcher.h"

#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

void Launcher::onEnterPage(int page) {
  if (page != 1) return;
  clip().gotoPage(1);
  stage().system().setFullScreen(true);
}

COURSEWARE_COMPONENT(Launcher);

static const bool launcherChecked = [] {
  engine::ComponentRegistry::instance().setCheck("Launcher", [](const engine::PlacementInfo& p) {
    return missingChildren(p, {"mainScene_mc"});
  });
  return true;
}();

}  // namespace courseware
