#pragma once
// Parameters of the line-matching exercises, one row per placed symbol, keyed by module path
// and symbol name.

#include <cstdint>
#include <string>
#include <vector>

#include "content/drag_rows.h"
#include "content/row_lookup.h"
#include "engine/geometry.h"

namespace courseware::content {

// Connector colours: the unit sections' and the workbooks'.
constexpr uint32_t kSectionLineColour = 0x1E95A2;
constexpr uint32_t kWorkbookLineColour = 0x999999;
constexpr double kLineWidth = 3;

struct LineMatchRow {
  int unit;
  std::string section;
  std::string symbol;
  std::vector<int> pairs;  // item drag<k> belongs on slot drop<k>, in list order
  int layer;               // child index at which init inserts the connectors
  uint32_t colour;
  engine::Point goodPoint;
  engine::Point wrongPoint;
  DragHandlerKind kind = DragHandlerKind::CheckAnswer;

  std::string modulePath() const { return unitModulePath(unit, section); }
};

const std::vector<LineMatchRow>& lineMatchRows();

// The row of a placement by its module path and symbol name; null when it has none.
const LineMatchRow* findLineMatchRow(const std::string& modulePath, const std::string& symbol);

}  // namespace courseware::content
