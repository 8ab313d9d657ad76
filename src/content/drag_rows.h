#pragma once
// Parameters of the drag exercises (drag-to-slot, category sort, decoy), one row per placed
// symbol, keyed by module path and symbol name: one symbol name means different exercises in
// different sections.

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace courseware::content {

// The module a drag row is placed in: unitModulePath(unit, section) of content/row_lookup.h.
std::string dragModulePath(int unit, const std::string& section);

// Which names the exercise's check and `Wrong` close handlers carry.
enum class DragHandlerKind {
  CheckWords,   // checkWords / removefeedBack
  CheckAnswer,  // checkAnswer / removeFeedback
};

struct DragSlotRow {
  int unit;
  std::string section;
  std::string symbol;
  std::vector<int> numbers;  // item drag<k> belongs on slot drop<k>, in ascending k
  engine::Point goodPoint;
  engine::Point wrongPoint;
  DragHandlerKind kind = DragHandlerKind::CheckWords;
  // The again button is armed by init, from the set-up on, and restarts at any time.
  bool againFromSetUp = false;
  // Only the first `testedPairs` pairs are judged (0: every pair).
  int testedPairs = 0;
  // Every wrong check puts every item on its own slot, locked, after recording the tested
  // items' places as their homes.
  bool revealOnWrong = false;
  // Speaking words word0..word<n-1> wired by init ("sounds/activities/word<k>.mp3").
  int speakingWords = 0;
  // Showing either panel first removes the other (otherwise `Good` shows above `Wrong`).
  bool onePanelAtATime = false;
};

struct DragSortRow {
  int unit;
  std::string section;
  std::string symbol;
  std::vector<int> items;          // drag<k>, in list order
  int categories;                  // places are ch<c><p>, c in 0..categories-1
  std::vector<std::string> slots;  // the places that take items, in drop order
  int numOfChoose;                 // places 0..numOfChoose-1 of a category are tested
  engine::Point panelPoint;
  bool onePanelAtATime = false;  // as in DragSlotRow
};

struct DragDecoyRow {
  int unit;
  std::string section;
  std::string symbol;
  int items;   // drag0..drag<items-1>, with drop0..drop<items-1>
  int scored;  // the first `scored` pairs are scored; the rest are decoys
  engine::Point panelPoint;
};

// The module data key that holds a sort exercise's categories, one digit per item.
constexpr const char* kSortKeyField = "dragQuestion";

const std::vector<DragSlotRow>& dragSlotRows();
const std::vector<DragSortRow>& dragSortRows();
const std::vector<DragDecoyRow>& dragDecoyRows();

// The row of a placement by its module path and symbol name; null when it has none.
const DragSlotRow* findDragSlotRow(const std::string& modulePath, const std::string& symbol);
const DragSortRow* findDragSortRow(const std::string& modulePath, const std::string& symbol);
const DragDecoyRow* findDragDecoyRow(const std::string& modulePath, const std::string& symbol);

// "ch<c><p>" for every category and place below `places`, category by category.
std::vector<std::string> sortPlaceNames(int categories, int places);

}  // namespace courseware::content
