/*
 * Answers questions about a symbol's content from the library's placement data, without building
 * any clip. The path search in findPlacement carries the other checks, which turn its result into
 * messages or a page count.
 */
#include "shell/placement_checks.h"

#include <algorithm>

#include "engine/module.h"

namespace courseware {

// Walks the path one step at a time: for "a/b" it finds child a, moves to the symbol placed there
// and looks for b among that symbol's children. Where two children share a name, the first one
// counts. A step below a child without a symbol finds nothing.
const engine::Placement* findPlacement(const engine::Library& lib, const engine::Symbol& sym,
                                       const std::string& path) {
  const engine::Symbol* in = &sym;
  const engine::Placement* found = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string step =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!in) return nullptr;
    found = nullptr;
    for (const engine::Placement& child : in->children)
      if (child.name == step) {
        found = &child;
        break;
      }
    if (!found) return nullptr;
    if (slash == std::string::npos) return found;
    in = found->symbol.empty() ? nullptr : lib.symbol(found->symbol);
    start = slash + 1;
  }
  return found;
}

std::vector<std::string> missingChildren(const engine::PlacementInfo& p,
                                         const std::vector<std::string>& paths) {
  std::vector<std::string> missing;
  for (const std::string& path : paths)
    if (!findPlacement(p.library, p.symbol, path)) missing.push_back("no child " + path);
  return missing;
}

int placedPageCount(const engine::PlacementInfo& p, const std::string& path) {
  const engine::Placement* placed = findPlacement(p.library, p.symbol, path);
  return placed && !placed->symbol.empty() ? p.library.pageCount(placed->symbol) : 0;
}

std::vector<std::string> numberedNames(const std::string& prefix, int count,
                                       const std::string& inside) {
  std::vector<std::string> names;
  // The max keeps a negative count from becoming a huge unsigned size; the loop then adds nothing.
  names.reserve(std::max(0, count));
  // Prefix "btnTab", count 2 and inside "txt" give "btnTab0/txt" and "btnTab1/txt".
  for (int i = 0; i < count; ++i)
    names.push_back(prefix + std::to_string(i) + (inside.empty() ? "" : "/" + inside));
  return names;
}

}  // namespace courseware
