/*
 * Gathers one message for each gap into a single vector: first the buttons missing under the
 * placement, then the faults of each panel symbol, which is looked up in the placement's library
 * and not among its children.
 */
#include "exercises/feedback/feedback_checks.h"

#include "engine/module.h"
#include "exercises/feedback/feedback.h"
#include "shell/placement_checks.h"

namespace courseware {

namespace {
bool hasChild(const engine::Symbol& sym, const std::string& name) {
  for (const engine::Placement& c : sym.children)
    if (c.name == name) return true;
  return false;
}
}  // namespace

std::vector<std::string> missingFeedbackParts(const engine::PlacementInfo& p, bool needsGood) {
  std::vector<std::string> missing =
      missingChildren(p, {Feedback::kCheckButton, Feedback::kAgainButton});
  auto panel = [&](const char* name, int minPages) {
    const engine::Symbol* sym = p.library.symbol(name);
    // Without the symbol there is no button or page count to look at, so this panel adds one
    // message and ends here.
    if (!sym) {
      missing.push_back(std::string("no ") + name + " symbol in the module");
      return;
    }
    if (!hasChild(*sym, Feedback::kCloseButton))
      missing.push_back(std::string(name) + " has no " + Feedback::kCloseButton);
    if (sym->pages < minPages)
      missing.push_back(std::string(name) + " has fewer than " + std::to_string(minPages) +
                        " pages");
  };
  // The good panel is examined only on request, and one page is enough for it.
  if (needsGood) panel(Feedback::kGoodSymbol, 1);
  panel(Feedback::kWrongSymbol, 2);
  return missing;
}

}  // namespace courseware
