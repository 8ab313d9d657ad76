/*
 * Holds the tables for three kinds of drag exercise and finds a placement's row by its module path
 * and symbol. Slot and sort rows are split between this code and the late tables, and their
 * lookups try the tables here first. Callers should therefore use the find functions, because
 * dragSlotRows and dragSortRows alone give only part of the rows. Each table is built on its first
 * call and stays unchanged, which keeps the returned pointers valid.
 */
#include "content/drag_rows.h"

#include "content/drag_rows_late.h"
#include "content/row_lookup.h"

namespace courseware::content {

std::string dragModulePath(int unit, const std::string& section) {
  return unitModulePath(unit, section);
}

namespace {

// Uses one point for both panels. Fields it does not list, such as againFromSetUp, keep their
// defaults until a caller sets them.
DragSlotRow row(int unit, const char* section, const char* symbol, std::vector<int> numbers,
                double x, double y) {
  return DragSlotRow{unit, section, symbol, std::move(numbers), {x, y}, {x, y}};
}

}  // namespace

// Unit, section and symbol together identify a row; a symbol alone does not, as exe_a1 appears in
// the activities of units 1, 2, 3 and 10.
const std::vector<DragSlotRow>& dragSlotRows() {
  static const std::vector<DragSlotRow> rows = [] {
    std::vector<DragSlotRow> r{
        row(1, "reading", "Symbol1copy4", numberRange(0, 2), 73, 90.5),
        row(1, "grammar", "practice1copy2", numberRange(0, 2), -455, -303),
        row(1, "grammar", "practice1copy", numberRange(0, 3), -455, -303),
        row(1, "activities", "exe_a1", numberRange(0, 4), -14.05, -100),
        row(1, "activities", "exe_b", numberRange(0, 4), -15, -16),
        row(1, "review", "exe_a", numberRange(0, 5), -14.05, -100.25),
        row(1, "review", "exe_acopy", numberRange(0, 3), -14.05, -100.25),
        row(1, "workbook", "exe_a2", numberRange(0, 4), -17.35, -3.45),
        row(2, "reading", "Symbol1copy2", numberRange(0, 2), 74.65, 92.8),
        row(2, "activities", "exe_a1", numberRange(0, 3), -13.85, -100.05),
        row(2, "review", "exe_d", numberRange(0, 4), -14.4, -16.95),
        row(2, "workbook", "exe_ecopy", numberRange(0, 3), -14.05, -33),
        row(2, "workbook", "exe_d", numberRange(0, 8), -14.3, -22.9),
        row(2, "workbook", "exe_dcopy", numberRange(0, 5), -14.3, -22.9),
        row(3, "grammar", "practice2copy3", numberRange(0, 3), -455.5, -291.5),
        row(3, "activities", "exe_a1", numberRange(0, 5), -14.05, -100),
        row(3, "activities", "exe_a2", numberRange(0, 3), -17.3, -3.45),
        row(3, "review", "exe_a", numberRange(0, 4), -14.05, -100.25),
        row(3, "review", "exe_c", numberRange(0, 4), -17.05, -3.25),
        row(3, "review", "exe_d", numberRange(1, 7), -15, -16.4),
        row(3, "workbook", "exe_a2", numberRange(0, 3), -17.35, -3.45),
        row(3, "workbook", "exe_d", numberRange(0, 4), -14.4, -22.7),
        row(3, "workbook", "exe_e", numberRange(0, 4), -14, -32.8),
        row(4, "grammar", "practice2copy2", numberRange(0, 4), -455.05, -291),
        row(4, "review", "exe_a", numberRange(1, 5), -14.05, -100.05),
        row(4, "review", "exe_d", numberRange(0, 2), -14.4, -16.95),
        row(5, "reading", "Symbol1copy4", numberRange(0, 4), 73, 92.4),
        row(5, "grammar", "practice2copy2", numberRange(0, 3), -455.5, -291.56),
        row(5, "workbook", "Symbol1copy9", numberRange(0, 3), 53.85, 84.1),
        row(5, "workbook", "exe_b", numberRange(0, 1), -14.9, -15.95),
        row(6, "activities", "exe_a2", numberRange(2, 4), -18, -3),
        row(6, "activities", "exe_b", numberRange(0, 7), -15, -16),
        row(6, "review", "exe_c", numberRange(1, 3), -16, -3),
        row(10, "activities", "exe_a1", numberRange(0, 4), -14.05, -100),
        row(10, "activities", "exe_b", {0, 2, 3}, -15, -16),
        row(10, "review", "exe_d", numberRange(0, 3), -15, -16.4),
        row(10, "workbook", "exe_a2", numberRange(0, 5), -17.35, -3.45),
        row(10, "workbook", "exe_ecopy2", numberRange(0, 2), -14.1, -32.85),
    };
    // Changes a single row after the list is built, because row() cannot give the two panels
    // different points.
    for (DragSlotRow& each : r)
      if (each.unit == 2 && each.section == "activities" && each.symbol == "exe_a1") {
        // The wrong panel stands at x -13.08 instead of -13.85; y is the same for both.
        each.wrongPoint = {-13.08, -100.05};
        each.againFromSetUp = true;
      }
    return r;
  }();
  return rows;
}

// Names run place by place within a category: 4 categories of 4 places give ch00 to ch03, then
// ch10 to ch13, up to ch33. Names stay unique only up to 10 places, since category 1 place 11 and
// category 11 place 1 would both be ch111.
std::vector<std::string> sortPlaceNames(int categories, int places) {
  std::vector<std::string> names;
  for (int c = 0; c < categories; ++c)
    for (int p = 0; p < places; ++p) names.push_back("ch" + std::to_string(c) + std::to_string(p));
  return names;
}

const std::vector<DragSortRow>& dragSortRows() {
  // Unit 10 has equal categories, so its names are generated. Unit 2 lists its ten names by hand
  // because its categories take 5, 2 and 3 items, which sortPlaceNames cannot express.
  static const std::vector<DragSortRow> rows{
      {10, "review", "exe_a", numberRange(0, 10), 4, sortPlaceNames(4, 4), 4, {-14.05, -100.05}},
      // Places ch12-ch14 and ch23-ch24 are tested by the check but take no item.
      {2,
       "review",
       "exe_a",
       numberRange(0, 9),
       3,
       {"ch00", "ch01", "ch02", "ch03", "ch04", "ch10", "ch11", "ch20", "ch21", "ch22"},
       5,
       {-14.05, -100.05}},
  };
  return rows;
}

const std::vector<DragDecoyRow>& dragDecoyRows() {
  static const std::vector<DragDecoyRow> rows{
      {5, "workbook", "Symbol1copy2", 5, 3, {53.95, 83.3}},
  };
  return rows;
}

// Should both tables hold the same key, the row here wins. Null comes back only after the late
// table has been searched too.
const DragSlotRow* findDragSlotRow(const std::string& modulePath, const std::string& symbol) {
  if (const DragSlotRow* r = findRowByUnitSection(dragSlotRows(), modulePath, symbol)) return r;
  return findRowByUnitSection(lateDragSlotRows(), modulePath, symbol);
}
// Searches in the same order as findDragSlotRow.
const DragSortRow* findDragSortRow(const std::string& modulePath, const std::string& symbol) {
  if (const DragSortRow* r = findRowByUnitSection(dragSortRows(), modulePath, symbol)) return r;
  return findRowByUnitSection(lateDragSortRows(), modulePath, symbol);
}
// Decoy rows are looked up in this one table, with no late table to follow.
const DragDecoyRow* findDragDecoyRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByUnitSection(dragDecoyRows(), modulePath, symbol);
}

}  // namespace courseware::content
