#pragma once
// The layout the drag pages share (drag_content.cpp, drag_late_content.cpp): the instruction
// at the top, items on the left, clues in the middle, slots right of them and a free column
// at the right where the panels land, the check and again buttons at the bottom between the
// turn buttons. A sort's panels land right of its items, below its places. So the panels cover
// nothing the pupil works with or reads, and no button. All positions are in stage
// coordinates; `o` is the exercise's origin on the stage.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "art.h"
#include "content/drag_rows.h"
#include "content/row_lookup.h"
#include "engine/geometry.h"
#include "registry.h"

namespace gen::drag {

constexpr double kInstructionY = 110;
constexpr double kItemW = 170, kItemH = 42, kRowStep = 50, kTop = 156;
constexpr double kItemsX = 40, kCluesX = 222, kClueW = 250, kSlotsX = 484;
constexpr double kPanelAtX = 672, kPanelAtY = kTop;  // right of the slots
constexpr double kButtonsY = 690;
constexpr double kWordsY = 600, kWordH = 52;  // a row of speaking words above the buttons

// An item and the clue beside its slot.
struct Pair {
  std::string item, clue;
};

// "unit<unit>.json", to say where bad lesson data is.
std::string lessonFile(int unit);
// The lesson's object under `key`; throws when there is none.
const nlohmann::json& lessonData(const nlohmann::json& lesson, int unit, const std::string& key);
// The pairs under `key`."pairs"; throws when there are fewer than nine.
std::vector<Pair> lessonPairs(const nlohmann::json& lesson, int unit, const std::string& key);

// Places the exercise so that `panel` (its own coordinates) lands at `at` on the stage;
// returns the origin, to turn stage positions into the exercise's.
engine::Point placeExercise(PageContext& p, const std::string& symbol, engine::Point panel,
                            engine::Point at = {kPanelAtX, kPanelAtY});
// The exercise's instruction line, `data`."instruction"; throws naming `what` without one.
void instruction(SymbolBuilder& ex, engine::Point o, const nlohmann::json& data,
                 const std::string& what);
// A child that stands where the exercise needs a slot that takes nothing: it shows nothing.
PlacementBuilder& unusedSlot(SymbolBuilder& ex, const std::string& name, double x, double y);
// The check and again buttons.
void checkButtons(PageContext& p, SymbolBuilder& ex, engine::Point o);
// The rows of a pairs screen of `n` rows: they spread over the page's working height, with
// larger items when there are few of them, and stand in the middle of it.
struct PairRows {
  double top, step, itemH;
  double y(std::size_t row) const { return top + static_cast<double>(row) * step; }
};
PairRows pairRows(std::size_t n);

// How the rows of a pairs screen are used: rows from `unused` on have a clue-less slot that
// takes nothing and shows nothing (their items are decoys); rows from `given` on are worked
// examples, their items starting on their own slots in a quieter look.
struct PairsUse {
  std::size_t unused = SIZE_MAX;
  std::size_t given = SIZE_MAX;
};
// Slots drop<k> with their clues row by row; items drag<k> (with their pictures) on the left,
// in the order that placement::homeOrder gives the exercise, so that no pattern of place
// gives an answer away. Every item's label has one size, and so has every clue.
void pairsScreen(PageContext& p, SymbolBuilder& ex, engine::Point o,
                 const std::vector<int>& numbers, const std::vector<Pair>& texts,
                 PairsUse use = {});

// A category sort: categories as rows of places ch<c><p> with their names on the left, the
// items below, six to a row.
struct SortData {
  const nlohmann::json& categories;
  const nlohmann::json& items;
};
struct PlacedSort {
  SymbolBuilder& symbol;
  engine::Point origin;
  SortData lesson;  // the lesson's categories and items
};
// The sort exercise of `row` (class DragSortExercise), placed, with the feedback panels and
// its lesson data under `key`."sort", which must fit the row (it throws otherwise). Row by
// row, each category's name goes on the left and `addPlaces(symbol, category, origin)` adds
// its places; the page adds the items, the key and the check buttons.
using PlaceRowBuilder = std::function<void(SymbolBuilder&, int, engine::Point)>;
PlacedSort sortExercise(PageContext& p, const courseware::content::DragSortRow& row,
                        const std::string& key, const PlaceRowBuilder& addPlaces);
// Place ch<category><place>: a slot, or when it takes nothing an unusedSlot.
PlacementBuilder& sortPlace(SymbolBuilder& ex, int category, int place, engine::Point o,
                            bool used = true);
// A sort's item: its name (drag<k>), its word and the category it belongs to.
struct SortItem {
  std::string name, text;
  int category;
};
// The items of a sort with `categories` category rows, below the places, four to a row, in a
// shuffled order in which their categories do not read in order; their labels at one size.
void sortItems(PageContext& p, SymbolBuilder& ex, const std::vector<SortItem>& items,
               int categories, engine::Point o);
// Whether categories shown in this reading order are grouped in order, up or down, from any
// starting item round (so that "first row, first items" would sort them).
bool categoriesInOrder(const std::vector<int>& shown);

// A drag-to-slot exercise of class DragSlotExercise, placed, with its pairs screen: the
// lesson's pairs under `key` in turn from pair `firstPair` on, wrapping round. The page adds
// the rest (at least the check buttons) to `symbol`.
struct PlacedExercise {
  SymbolBuilder& symbol;
  engine::Point origin;
};
PlacedExercise slotExercise(PageContext& p, const courseware::content::DragSlotRow& row,
                            const std::string& key, std::size_t firstPair);
// The same with the pairs and instruction of `data` (an object like the one under `key`) as
// they stand, and the row's untested pairs as worked examples, already on their slots.
PlacedExercise examplesExercise(PageContext& p, const courseware::content::DragSlotRow& row,
                                const nlohmann::json& data, const std::string& what);

// Fills a page of `row` by `build(p, row, index)` or, for builders that need no index,
// `build(p, row)`.
template <class Row, class Build>
void buildPage(const Build& build, PageContext& p, const Row& row, [[maybe_unused]] int index) {
  if constexpr (std::is_invocable_v<Build, PageContext&, const Row&, int>)
    build(p, row, index);
  else
    build(p, row);
}

// Registers a family's pages: one per row, in its section module, ordered from `firstOrder`
// on in the order the rows are added.
class SectionPages {
 public:
  explicit SectionPages(int firstOrder) : firstOrder_(firstOrder) {}

  // A page per row, built as buildPage says; `index` counts this family's pages of the row's
  // module before it.
  template <class Row, class Build>
  void addAll(const std::vector<Row>& rows, Build build) {
    for (const Row& row : rows) {
      const int index = taken_[courseware::content::unitModulePath(row.unit, row.section)]++;
      registerSectionPage(row.unit, row.section, firstOrder_ + index,
                          [row, index, build](PageContext& p) { buildPage(build, p, row, index); });
    }
  }

 private:
  int firstOrder_;
  std::map<std::string, int> taken_;
};

}  // namespace gen::drag
