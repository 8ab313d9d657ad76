#pragma once
// What the parameter tables of src/content share: the module paths they are keyed by, the
// numbered lists they are written with, and the look-up of a placement's row by its module
// path and symbol name.

#include <algorithm>
#include <string>
#include <vector>

namespace courseware::content {

// "contents/mainScenes/units/unit<unit>"
inline std::string unitFolder(int unit) {
  return "contents/mainScenes/units/unit" + std::to_string(unit);
}

// "contents/mainScenes/units/unit<unit>/<section>"
inline std::string unitModulePath(int unit, const std::string& section) {
  return unitFolder(unit) + "/" + section;
}

// "contents/mainScenes/story/story<story>"
inline std::string storyModulePath(int story) {
  return "contents/mainScenes/story/story" + std::to_string(story);
}

// first, first + 1, ..., last (empty when last < first).
inline std::vector<int> numberRange(int first, int last) {
  std::vector<int> numbers;
  numbers.reserve(std::max(0, last - first + 1));
  for (int k = first; k <= last; ++k) numbers.push_back(k);
  return numbers;
}

// The row placed at `modulePath` as `symbol`, for rows that hold their module path; null when
// there is none.
template <class Row>
const Row* findRowByPath(const std::vector<Row>& rows, const std::string& modulePath,
                         const std::string& symbol) {
  for (const Row& r : rows)
    if (r.symbol == symbol && r.modulePath == modulePath) return &r;
  return nullptr;
}

// The same for rows that name their module by unit and section.
template <class Row>
const Row* findRowByUnitSection(const std::vector<Row>& rows, const std::string& modulePath,
                                const std::string& symbol) {
  for (const Row& r : rows)
    if (r.symbol == symbol && unitModulePath(r.unit, r.section) == modulePath) return &r;
  return nullptr;
}

}  // namespace courseware::content
