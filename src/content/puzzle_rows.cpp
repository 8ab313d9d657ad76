/*
 * Keeps the placement data of the three kinds of puzzle, one table per kind, and looks rows up by
 * module path and symbol name. Each table is built on its first use and never changes, so a
 * returned pointer stays usable.
 */
#include "content/puzzle_rows.h"

#include "content/row_lookup.h"

namespace courseware::content {

const std::vector<WordSearchRow>& wordSearchRows() {
  static const std::vector<WordSearchRow> rows{
      {2, "workbook", "Symbol1copy9", {55, 85}, {170, 160}},
  };
  return rows;
}

const std::vector<CrosswordRow>& crosswordRows() {
  // The point is written as {x, y}; the boxes then start at 100, 120 with a gap of 1 between
  // neighbours.
  static const std::vector<CrosswordRow> rows{
      {10, "reading", "exe_b", {-11, -12}, 100, 120, 1},
  };
  return rows;
}

const std::vector<LetterBoxesRow>& letterBoxesRows() {
  static const std::vector<LetterBoxesRow> rows{
      {3, "activities", "exe_b", {-14.5, -16.5}, 21},
  };
  return rows;
}

const WordSearchRow* findWordSearchRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByUnitSection(wordSearchRows(), modulePath, symbol);
}
const CrosswordRow* findCrosswordRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByUnitSection(crosswordRows(), modulePath, symbol);
}
const LetterBoxesRow* findLetterBoxesRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByUnitSection(letterBoxesRows(), modulePath, symbol);
}

}  // namespace courseware::content
