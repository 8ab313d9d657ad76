#include "content/drag_rows_late.h"

#include "content/row_lookup.h"

namespace courseware::content {

namespace {

DragSlotRow row(int unit, const char* section, const char* symbol, std::vector<int> numbers,
                double x, double y) {
  DragSlotRow r{unit, section, symbol, std::move(numbers), {x, y}, {x, y}};
  r.onePanelAtATime = true;
  return r;
}

}  // namespace

const std::vector<DragSlotRow>& lateDragSlotRows() {
  static const std::vector<DragSlotRow> rows = [] {
    std::vector<DragSlotRow> r{
        row(6, "workbook", "exe_b", numberRange(0, 1), -14.1, -15.5),
        row(6, "workbook", "exe_ecopy3", numberRange(0, 5), -14, -32),
        row(7, "activities", "exe_a1", numberRange(0, 3), -14.05, -100),
        row(7, "review", "exe_d", numberRange(0, 5), -14.4, -16.95),
        row(7, "workbook", "exe_a2copy", numberRange(0, 8), -17.35, -3.45),
        row(8, "activities", "exe_a1", numberRange(0, 2), -14.05, -100),
        row(8, "review", "exe_a", numberRange(0, 4), -14.05, -100.05),
        row(8, "review", "exe_d", numberRange(0, 3), -14.4, -16.95),
        row(8, "workbook", "exe_b", numberRange(0, 3), -15, -16.5),
        row(8, "workbook", "exe_ecopy2", numberRange(1, 7), -14, -32),
        row(9, "activities", "exe_a2", numberRange(0, 3), -14.4, -16.95),
        row(9, "activities", "exe_a2copy", numberRange(0, 3), -17.15, -3.9),
        // Its symbol also holds drop6..drop9, which no list names: they take no item.
        row(9, "review", "exe_a", numberRange(0, 3), -13.45, -99.45),
        row(9, "review", "exe_d", numberRange(0, 4), -14.4, -16.95),
        row(9, "review", "exe_dcopy", numberRange(0, 2), -14.4, -16.95),
        row(9, "workbook", "exe_a2", numberRange(1, 4), -17.35, -3.45),
    };
    for (DragSlotRow& each : r) {
      if (each.unit == 7 && each.section == "workbook" && each.symbol == "exe_a2copy") {
        // Only drag0..drag3 are judged; a wrong check shows the whole answer, locked.
        each.testedPairs = 4;
        each.revealOnWrong = true;
      }
      if (each.unit == 9 && each.section == "activities" && each.symbol == "exe_a2")
        each.speakingWords = 2;
    }
    return r;
  }();
  return rows;
}

const std::vector<DragSortRow>& lateDragSortRows() {
  // Six items (there is no drag2) on five categories of four places; the key names each
  // item's category by the item's name.
  static const std::vector<DragSortRow> rows{
      {9,
       "activities",
       "exe_a1",
       {0, 1, 3, 4, 5, 6},
       5,
       sortPlaceNames(5, 4),
       4,
       {-14.05, -100.05},
       true},
  };
  return rows;
}

}  // namespace courseware::content
