// The drag exercises: every drag-to-slot, category-sort and decoy member of src/content/
// drag_rows on a page of its own in its section. Texts come from each unit's lesson data under
// "drag": "pairs" (an item and the clue beside its slot), "sort" (categories and their items)
// and "decoy" (the two items that belong nowhere).
//
// Every screen is laid out in stage coordinates and the exercise's origin is put where its
// panel point lands at kPanelAt, so the panels stand over the clues and never cover a button.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "content/drag_rows.h"
#include "registry.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

constexpr int kFirstOrder = 140;  // this family's pages follow the others' in each section
constexpr double kPanelAtX = 342, kPanelAtY = 130;
constexpr double kItemW = 200, kItemH = 44, kRowStep = 58, kTop = 124;
constexpr double kItemsX = 60, kCluesX = 280, kClueW = 400, kSlotsX = 700;
constexpr double kButtonsY = 690;

struct Pair {
  std::string item, clue;
};

std::string where(int unit) {
  return "unit" + std::to_string(unit) + ".json";
}

const nlohmann::json& dragData(const nlohmann::json& lesson, int unit) {
  if (!lesson.contains("drag") || !lesson.at("drag").is_object())
    throw std::runtime_error(where(unit) + ": \"drag\" missing");
  return lesson.at("drag");
}

std::vector<Pair> lessonPairs(const nlohmann::json& lesson, int unit) {
  std::vector<Pair> pairs;
  for (const nlohmann::json& p : dragData(lesson, unit).value("pairs", nlohmann::json::array()))
    pairs.push_back({p.at("item").get<std::string>(), p.at("clue").get<std::string>()});
  if (pairs.size() < 9) throw std::runtime_error(where(unit) + ": \"drag\" needs nine pairs");
  return pairs;
}

// Places the exercise so that `panel` (its own coordinates) lands at kPanelAt; returns the
// origin, to turn stage positions into the exercise's.
engine::Point placeExercise(PageContext& p, const std::string& symbol, engine::Point panel) {
  const engine::Point origin{kPanelAtX - panel.x, kPanelAtY - panel.y};
  p.place(symbol, symbol).at(origin.x, origin.y);
  return origin;
}

void buttons(PageContext& p, SymbolBuilder& ex, engine::Point o) {
  button(p.module, ex, "checkBtn", "Check", 430 - o.x, kButtonsY - o.y, 140, 52, accentLook());
  button(p.module, ex, "againBtn", "Again", 594 - o.x, kButtonsY - o.y, 140, 52, accentLook());
}

void clue(SymbolBuilder& ex, const std::string& text, double y, engine::Point o) {
  ex.add()
      .at(kCluesX - o.x, y - o.y + (kItemH - 34) / 2)
      .text(label(text, 20, colour::ink, kClueW, 34, Text::Align::Right))
      .mouse(false);
}

// Items on the left in reverse order, slots on the right with their clues beside them.
void pairsScreen(PageContext& p, SymbolBuilder& ex, engine::Point o,
                 const std::vector<int>& numbers, const std::vector<Pair>& texts) {
  const int n = static_cast<int>(numbers.size());
  for (int row = 0; row < n; ++row) {
    const double y = kTop + row * kRowStep;
    slot(ex, "drop" + std::to_string(numbers[row]), kSlotsX - o.x, y - o.y, kItemW, kItemH);
    clue(ex, texts[row].clue, y, o);
  }
  for (int row = 0; row < n; ++row) {
    const double y = kTop + (n - 1 - row) * kRowStep;
    item(p.module, ex, "drag" + std::to_string(numbers[row]), texts[row].item, kItemsX - o.x,
         y - o.y, kItemW, kItemH);
  }
}

void slotPage(PageContext& p, const rows::DragSlotRow& row, int memberIndex) {
  p.addFeedbackPanels();
  const std::vector<Pair> all = lessonPairs(p.lesson, row.unit);
  std::vector<Pair> texts;
  for (std::size_t k = 0; k < row.numbers.size(); ++k)
    texts.push_back(all[(memberIndex + k) % all.size()]);
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("DragSlotExercise");
  const engine::Point o = placeExercise(p, row.symbol, row.goodPoint);
  pairsScreen(p, ex, o, row.numbers, texts);
  buttons(p, ex, o);
}

void decoyPage(PageContext& p, const rows::DragDecoyRow& row) {
  p.addFeedbackPanels();
  const std::vector<Pair> all = lessonPairs(p.lesson, row.unit);
  const nlohmann::json& decoy = dragData(p.lesson, row.unit).at("decoy");
  std::vector<Pair> texts(all.begin(), all.begin() + row.scored);
  for (int k = row.scored; k < row.items; ++k)
    texts.push_back({decoy.at("decoys").at(k - row.scored).get<std::string>(),
                     decoy.at("spareClues").at(k - row.scored).get<std::string>()});
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("DragDecoyExercise");
  const engine::Point o = placeExercise(p, row.symbol, row.panelPoint);
  std::vector<int> numbers;
  for (int k = 0; k < row.items; ++k) numbers.push_back(k);
  pairsScreen(p, ex, o, numbers, texts);
  buttons(p, ex, o);
}

// Categories as rows of places with their names on the left; the items below, in lesson
// order. The key written into the symbol's data is the items' category digits.
void sortPage(PageContext& p, const rows::DragSortRow& row) {
  p.addFeedbackPanels();
  const nlohmann::json& sort = dragData(p.lesson, row.unit).at("sort");
  const nlohmann::json& categories = sort.at("categories");
  const nlohmann::json& items = sort.at("items");
  if (static_cast<int>(categories.size()) != row.categories || items.size() != row.items.size())
    throw std::runtime_error(where(row.unit) + ": \"drag\".\"sort\" does not fit " + row.symbol);

  const double placeW = 120, placeH = 44, placeStep = 134, rowStep = 62;
  const double labelW = 200, placesX = 260;
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("DragSortExercise");
  const engine::Point o = placeExercise(p, row.symbol, row.panelPoint);
  const int places = std::max(row.numOfChoose, 1);
  for (int c = 0; c < row.categories; ++c) {
    const double y = kTop + c * rowStep;
    ex.add()
        .at(40 - o.x, y - o.y + 5)
        .text(label(categories.at(c).get<std::string>(), 18, colour::ink, labelW, 34,
                    Text::Align::Right))
        .mouse(false);
    for (int pl = 0; pl < places; ++pl) {
      const std::string name = "ch" + std::to_string(c) + std::to_string(pl);
      bool listed = false;
      for (const std::string& s : row.slots) listed = listed || s == name;
      slot(ex, name, placesX + pl * placeStep - o.x, y - o.y, placeW, placeH)
          .alpha(listed ? 1 : 0.45);
    }
  }
  std::string key;
  const double itemsTop = kTop + row.categories * rowStep + 40;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const int category = items.at(k).at(1).get<int>();
    key += std::to_string(category);
    item(p.module, ex, "drag" + std::to_string(row.items[k]), items.at(k).at(0).get<std::string>(),
         60 + (k % 6) * 150 - o.x, itemsTop + (k / 6) * rowStep - o.y, placeW, placeH);
  }
  ex.data(rows::kSortKeyField, key);
  buttons(p, ex, o);
}

const bool registered = [] {
  std::map<std::string, int> perModule;
  auto order = [&](int unit, const std::string& section) {
    return kFirstOrder + perModule[rows::dragModulePath(unit, section)]++;
  };
  for (const rows::DragSlotRow& row : rows::dragSlotRows()) {
    const int n = order(row.unit, row.section);
    registerSectionPage(row.unit, row.section, n,
                        [row, n](PageContext& p) { slotPage(p, row, n - kFirstOrder); });
  }
  for (const rows::DragSortRow& row : rows::dragSortRows())
    registerSectionPage(row.unit, row.section, order(row.unit, row.section),
                        [row](PageContext& p) { sortPage(p, row); });
  for (const rows::DragDecoyRow& row : rows::dragDecoyRows())
    registerSectionPage(row.unit, row.section, order(row.unit, row.section),
                        [row](PageContext& p) { decoyPage(p, row); });
  return true;
}();

}  // namespace
}  // namespace gen
