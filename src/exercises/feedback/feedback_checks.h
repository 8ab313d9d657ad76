#pragma once
// Content checks of the feedback protocol: what a placed exercise needs of its symbol and of
// its module for the check and again buttons and the two panels.

#include <string>
#include <vector>

#include "engine/component.h"

namespace courseware {

// "no child checkBtn", "no Wrong symbol", "Wrong has no exitTry", "Wrong has fewer than 2
// pages"... for whatever the placement and its module lack; empty when complete.
std::vector<std::string> missingFeedbackParts(const engine::PlacementInfo& p,
                                              bool needsGood = true);
// "no child X" for each child the symbol lacks: missingChildren (shell/placement_checks.h)
// under the name the drag checks call it by.
std::vector<std::string> missingNamedChildren(const engine::PlacementInfo& p,
                                              const std::vector<std::string>& names);

}  // namespace courseware
