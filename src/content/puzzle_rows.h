#pragma once
// Parameters of the puzzle exercises (word search, crossword, letter boxes), keyed by module
// path and symbol. Their keys (grids, hidden words, letters) are lesson data in the module.

#include <string>
#include <vector>

namespace courseware::content {

struct PanelPoint {
  double x = 0, y = 0;
};

struct WordSearchRow {
  int unit;
  std::string section;
  std::string symbol;
  PanelPoint goodPoint;  // the `Good` panel
  PanelPoint gridPoint;  // the cell container
};

struct CrosswordRow {
  int unit;
  std::string section;
  std::string symbol;
  PanelPoint wrongPoint;  // the `Wrong` panel
  int firstX, firstY;     // the top left box
  int padding;            // gap between neighbouring boxes
};

struct LetterBoxesRow {
  int unit;
  std::string section;
  std::string symbol;
  PanelPoint panelPoint;  // both panels
  int boxes;              // inPut0 .. inPut<boxes-1>
};

const std::vector<WordSearchRow>& wordSearchRows();
const std::vector<CrosswordRow>& crosswordRows();
const std::vector<LetterBoxesRow>& letterBoxesRows();

// The row of a placement, by its module path and symbol name; none when it has no row.
const WordSearchRow* findWordSearchRow(const std::string& modulePath, const std::string& symbol);
const CrosswordRow* findCrosswordRow(const std::string& modulePath, const std::string& symbol);
const LetterBoxesRow* findLetterBoxesRow(const std::string& modulePath, const std::string& symbol);

}  // namespace courseware::content
