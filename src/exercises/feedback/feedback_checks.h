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

}  // namespace courseware
