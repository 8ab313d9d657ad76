#pragma once
// The inventory of an application folder: every component placement of every module file,
// with what its class's content check finds missing. Header-only so the content tests take
// the same inventory as the tool.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/module.h"

namespace inventory {

struct Line {
  std::string modulePath;
  std::string symbolName;  // empty for a module that could not be read
  std::string className;
  std::vector<std::string> missing;  // empty: complete
  bool unreadable = false;

  bool ok() const { return !unreadable && missing.empty(); }
  // "module<TAB>symbol<TAB>class<TAB>ok or what is missing", or "module<TAB>unreadable".
  std::string text() const {
    if (unreadable) return modulePath + "\tunreadable";
    std::string what;
    for (const std::string& m : missing) what += (what.empty() ? "" : "; ") + m;
    return modulePath + "\t" + symbolName + "\t" + className + "\t" + (ok() ? "ok" : what);
  }
};

// Module paths (relative, without ".json") of every module file under the folder, sorted.
inline std::vector<std::string> modulePaths(const std::string& appDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(appDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string rel = fs::relative(it->path(), appDir).generic_string();
    if (rel == "course.json") continue;  // the course's settings, not a module
    paths.push_back(rel.substr(0, rel.size() - 5));
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

inline std::vector<std::string> checkClass(const engine::Library& lib, const engine::Symbol& sym) {
  const auto& registry = engine::ComponentRegistry::instance();
  if (!registry.has(sym.className)) return {"unknown class"};
  return registry.check(sym.className, engine::PlacementInfo{lib, sym, lib.path()});
}

// One line per placed symbol with a class (the root too, if it has one), once per module and
// symbol; one "unreadable" line per module that does not load.
inline std::vector<Line> take(const std::string& appDir) {
  std::vector<Line> lines;
  for (const std::string& path : modulePaths(appDir)) {
    auto lib = engine::Library::load(appDir, path);
    if (!lib) {
      lines.push_back(Line{path, "", "", {}, true});
      continue;
    }
    std::set<std::string> seen;
    auto report = [&](const std::string& symbolName) {
      const engine::Symbol* sym = lib->symbol(symbolName);
      if (!sym || sym->className.empty() || !seen.insert(symbolName).second) return;
      lines.push_back(Line{path, symbolName, sym->className, checkClass(*lib, *sym), false});
    };
    report(lib->rootSymbol());
    for (const engine::Symbol& s : lib->symbols())
      for (const engine::Placement& p : s.children)
        if (!p.symbol.empty()) report(p.symbol);
  }
  return lines;
}

}  // namespace inventory
