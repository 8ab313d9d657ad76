#pragma once
// Content checks shared by the shell's classes: which named children a placed symbol lacks.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/module.h"

namespace courseware {

// The placement of `path` ("countact_mc/website_mc": a child, then a child of its symbol)
// under a symbol, on any page; none when a step is missing.
const engine::Placement* findPlacement(const engine::Library& lib, const engine::Symbol& sym,
                                       const std::string& path);
// "no child X" for each path that the placement's symbol lacks.
std::vector<std::string> missingChildren(const engine::PlacementInfo& p,
                                         const std::vector<std::string>& paths);
// Pages of the symbol placed at `path` (0 when it is missing or a plain child).
int placedPageCount(const engine::PlacementInfo& p, const std::string& path);
// "name0" .. "name{count-1}" (with "/" + `inside` appended when given).
std::vector<std::string> numberedNames(const std::string& prefix, int count,
                                       const std::string& inside = "");

}  // namespace courseware
