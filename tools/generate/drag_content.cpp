// The drag exercises: every drag-to-slot, category-sort and decoy member of src/content/
// drag_rows on a page of its own in its section. Texts come from each unit's lesson data under
// "drag": "instruction" and "pairs" (an item and the clue beside its slot), "sort" (its
// instruction, categories and items) and "decoy" (its instruction and the two items that
// belong nowhere).
//
// Every screen is laid out in stage coordinates and the exercise's origin is put where its
// panel point lands where drag_layout.h says, so the panels never cover a button.

#include <algorithm>
#include <string>
#include <vector>

#include "art.h"
#include "content/drag_rows.h"
#include "content/row_lookup.h"
#include "drag_layout.h"
#include "registry.h"

namespace gen {
namespace {

using namespace art;
using namespace drag;
namespace rows = courseware::content;

constexpr int kFirstOrder = 140;  // this family's pages follow the others' in each section
constexpr const char* kLessonKey = "drag";

void slotPage(PageContext& p, const rows::DragSlotRow& row, int memberIndex) {
  // Each exercise of a module starts at other pairs than the one before it.
  const PlacedExercise ex =
      slotExercise(p, row, kLessonKey, static_cast<std::size_t>(memberIndex) * row.numbers.size());
  checkButtons(p, ex.symbol, ex.origin);
}

// Categories as rows of places (a place that no slot list names takes nothing and shows
// nothing), the items below in lesson order. The key written into the symbol's data is the items'
// category digits.
void sortPage(PageContext& p, const rows::DragSortRow& row) {
  const int places = std::max(row.numOfChoose, 1);
  const PlacedSort ex =
      sortExercise(p, row, kLessonKey, [&](SymbolBuilder& symbol, int c, engine::Point o) {
        for (int pl = 0; pl < places; ++pl) {
          const std::string name = "ch" + std::to_string(c) + std::to_string(pl);
          const bool listed =
              std::find(row.slots.begin(), row.slots.end(), name) != row.slots.end();
          sortPlace(symbol, c, pl, o, listed);
        }
      });
  std::string key;
  std::vector<SortItem> items;
  for (std::size_t k = 0; k < ex.lesson.items.size(); ++k) {
    const nlohmann::json& entry = ex.lesson.items.at(k);
    key += std::to_string(entry.at(1).get<int>());
    items.push_back({"drag" + std::to_string(row.items[k]), entry.at(0).get<std::string>(),
                     entry.at(1).get<int>()});
  }
  sortItems(p, ex.symbol, items, row.categories, ex.origin);
  ex.symbol.data(rows::kSortKeyField, key);
  checkButtons(p, ex.symbol, ex.origin);
}

void decoyPage(PageContext& p, const rows::DragDecoyRow& row) {
  p.addFeedbackPanels();
  const std::vector<Pair> all = lessonPairs(p.lesson, row.unit, kLessonKey);
  const nlohmann::json& decoy = lessonData(p.lesson, row.unit, kLessonKey).at("decoy");
  std::vector<Pair> texts(all.begin(), all.begin() + row.scored);
  for (int k = row.scored; k < row.items; ++k)
    texts.push_back({decoy.at("decoys").at(k - row.scored).get<std::string>(), ""});
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("DragDecoyExercise");
  const engine::Point o = placeExercise(p, row.symbol, row.panelPoint);
  instruction(ex, o, decoy, lessonFile(row.unit) + ": \"drag\".\"decoy\"");
  // The decoys' slots take nothing, so they show neither a slot nor a clue.
  pairsScreen(p, ex, o, rows::numberRange(0, row.items - 1), texts,
              {static_cast<std::size_t>(row.scored)});
  checkButtons(p, ex, o);
}

const bool registered = [] {
  SectionPages pages(kFirstOrder);
  pages.addAll(rows::dragSlotRows(), slotPage);
  pages.addAll(rows::dragSortRows(), sortPage);
  pages.addAll(rows::dragDecoyRows(), decoyPage);
  return true;
}();

}  // namespace
}  // namespace gen
