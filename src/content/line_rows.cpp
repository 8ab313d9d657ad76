/*
 * Holds the line-matching exercises as one table and finds a placement's row in it by module path
 * and symbol name. The entries go through a small builder that takes the connector colour from the
 * section and puts both feedback panels on one point; a pass over the finished list then moves a
 * single panel. The table is a function-local static built on the first call, so the pointers the
 * look-up returns stay valid while the program runs.
 */
#include "content/line_rows.h"

namespace courseware::content {

namespace {

LineMatchRow row(int unit, const char* section, const char* symbol, std::vector<int> pairs,
                 int layer, double x, double y,
                 DragHandlerKind kind = DragHandlerKind::CheckAnswer) {
  // Compared as a std::string, because == on two char pointers would compare addresses, not text.
  const uint32_t colour =
      std::string(section) == "workbook" ? kWorkbookLineColour : kSectionLineColour;
  return LineMatchRow{unit, section, symbol, std::move(pairs), layer, colour, {x, y}, {x, y}, kind};
}

constexpr DragHandlerKind kWords = DragHandlerKind::CheckWords;

}  // namespace

const std::vector<LineMatchRow>& lineMatchRows() {
  static const std::vector<LineMatchRow> rows = [] {
    std::vector<LineMatchRow> r{
        row(1, "reading", "Symbol1copy2", numberRange(0, 3), 7, 73, 91),
        row(1, "activities", "exe_a2", {0, 1, 3, 4}, 9, -18, -3),
        row(1, "review", "exe_c", numberRange(0, 4), 10, -17.05, -3.25),
        row(1, "workbook", "exe_d", numberRange(0, 2), 7, -15, -23, kWords),
        row(1, "workbook", "exe_ecopy2", numberRange(0, 3), 7, -41.25, -33.15, kWords),
        row(2, "grammar", "practice2copy2", numberRange(0, 2), 4, -454.95, -291),
        row(3, "reading", "Symbol1copy2", numberRange(0, 4), 13, 73, 92.4),
        row(4, "activities", "exe_a2", numberRange(0, 4), 8, -17.15, -3.9),
        row(4, "workbook", "exe_bcopy", numberRange(0, 4), 10, -14.7, -15.95),
        row(6, "reading", "exe_c", numberRange(0, 2), 10, -17.05, -3.25),
        row(6, "workbook", "exe_e", numberRange(0, 3), 10, -15.5, -33, kWords),
        row(6, "workbook", "exe_ecopy", numberRange(0, 4), 10, -15.5, -33, kWords),
        row(10, "workbook", "Symbol1copy3", numberRange(0, 3), 8, 53.95, 84),
    };
    // The one instance whose panels stand apart: Wrong 27 to the right of Good.
    for (LineMatchRow& each : r)
      if (each.unit == 1 && each.symbol == "exe_ecopy2") each.wrongPoint = {-14.25, -33.15};
    return r;
  }();
  return rows;
}

const LineMatchRow* findLineMatchRow(const std::string& modulePath, const std::string& symbol) {
  // The first row that matches wins, so a second row with the same unit, section and symbol would
  // never be found.
  return findRowByUnitSection(lineMatchRows(), modulePath, symbol);
}

}  // namespace courseware::content
