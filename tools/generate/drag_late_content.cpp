// The drag exercises of the unit 6 workbook and units 7 to 9 (src/content/drag_rows_late),
// each on a page of its own in its section. Texts come from each unit's lesson data under
// "dragLate": "pairs" (an item and the clue beside its slot), and in unit 9 "words" (the two
// speaking words of the activities matching exercise) and "sort" (categories and items with
// the category each belongs to).
//
// Screens are laid out in stage coordinates like the other drag pages: items on the left,
// clues in the middle, slots on the right, the buttons at the bottom between the turn
// buttons, and the exercise placed so that its panel point lands at kPanelAt, where the
// panels cover clues but never a button.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "content/drag_rows_late.h"
#include "registry.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

constexpr int kFirstOrder = 600;  // this family's pages come last in each section
constexpr double kPanelAtX = 342, kPanelAtY = 130;
constexpr double kItemW = 200, kItemH = 44, kRowStep = 58, kTop = 124;
constexpr double kItemsX = 60, kCluesX = 280, kClueW = 400, kSlotsX = 700;
constexpr double kButtonsY = 690;
constexpr double kWordsY = 600;

struct Pair {
  std::string item, clue;
};

std::string where(int unit) {
  return "unit" + std::to_string(unit) + ".json";
}

const nlohmann::json& lateData(const nlohmann::json& lesson, int unit) {
  if (!lesson.contains("dragLate") || !lesson.at("dragLate").is_object())
    throw std::runtime_error(where(unit) + ": \"dragLate\" missing");
  return lesson.at("dragLate");
}

std::vector<Pair> lessonPairs(const nlohmann::json& lesson, int unit) {
  std::vector<Pair> pairs;
  for (const nlohmann::json& p : lateData(lesson, unit).value("pairs", nlohmann::json::array()))
    pairs.push_back({p.at("item").get<std::string>(), p.at("clue").get<std::string>()});
  if (pairs.size() < 9) throw std::runtime_error(where(unit) + ": \"dragLate\" needs nine pairs");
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

// Slots with their clues row by row; the items on the left in reverse order, so that no item
// starts beside its own slot.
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

// Faint places under the slots that look like slots but take no item (they are in no list).
void inertPlaces(SymbolBuilder& ex, engine::Point o, int firstRow, int first, int last) {
  for (int k = first; k <= last; ++k) {
    const double y = kTop + (firstRow + k - first) * kRowStep;
    slot(ex, "drop" + std::to_string(k), kSlotsX - o.x, y - o.y, kItemW, kItemH).alpha(0.45);
  }
}

// The exercise's speaking words in a row above the buttons; their texts are what their
// recordings say.
void speakingWords(PageContext& p, SymbolBuilder& ex, engine::Point o, int count) {
  const nlohmann::json& words = lateData(p.lesson, p.unit).value("words", nlohmann::json());
  if (!words.is_array() || static_cast<int>(words.size()) < count)
    throw std::runtime_error(where(p.unit) + ": \"dragLate\".\"words\" needs " +
                             std::to_string(count) + " words");
  const double w = 240, gap = 40;
  const double left = (kStageWidth - count * w - (count - 1) * gap) / 2;
  for (int k = 0; k < count; ++k) {
    const std::string text = words.at(k).get<std::string>();
    const std::string symbol = "DragLateWord" + std::to_string(k);
    buttonSymbol(p.module, symbol, text, w, 52, quietLook());
    ex.place("word" + std::to_string(k), symbol)
        .at(left + k * (w + gap) + w / 2 - o.x, kWordsY - o.y);
    p.gen.speech("sounds/activities/word" + std::to_string(k) + ".mp3", text);
  }
}

void slotPage(PageContext& p, const rows::DragSlotRow& row, int memberIndex) {
  p.addFeedbackPanels();
  const std::vector<Pair> all = lessonPairs(p.lesson, row.unit);
  std::vector<Pair> texts;
  for (std::size_t k = 0; k < row.numbers.size(); ++k)
    texts.push_back(all[(memberIndex * 3 + k) % all.size()]);
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("DragSlotExercise");
  const engine::Point o = placeExercise(p, row.symbol, row.goodPoint);
  pairsScreen(p, ex, o, row.numbers, texts);
  if (row.unit == 9 && row.section == "review" && row.symbol == "exe_a")
    inertPlaces(ex, o, static_cast<int>(row.numbers.size()), 6, 9);
  if (row.speakingWords > 0) speakingWords(p, ex, o, row.speakingWords);
  buttons(p, ex, o);
}

// Categories as rows of places with their names on the left, the items below. The key goes
// into the symbol's data by item name: {"drag0": 2, ...}.
void sortPage(PageContext& p, const rows::DragSortRow& row) {
  p.addFeedbackPanels();
  const nlohmann::json& sort = lateData(p.lesson, row.unit).at("sort");
  const nlohmann::json& categories = sort.at("categories");
  const nlohmann::json& items = sort.at("items");
  if (static_cast<int>(categories.size()) != row.categories || items.size() != row.items.size())
    throw std::runtime_error(where(row.unit) + ": \"dragLate\".\"sort\" does not fit " +
                             row.symbol);

  const double placeW = 120, placeH = 44, placeStep = 134, rowStep = 62;
  const double labelW = 200, placesX = 260;
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("DragSortExercise");
  const engine::Point o = placeExercise(p, row.symbol, row.panelPoint);
  for (int c = 0; c < row.categories; ++c) {
    const double y = kTop + c * rowStep;
    ex.add()
        .at(40 - o.x, y - o.y + 5)
        .text(label(categories.at(c).get<std::string>(), 18, colour::ink, labelW, 34,
                    Text::Align::Right))
        .mouse(false);
    for (int pl = 0; pl < row.numOfChoose; ++pl)
      slot(ex, "ch" + std::to_string(c) + std::to_string(pl), placesX + pl * placeStep - o.x,
           y - o.y, placeW, placeH);
  }
  Json key = Json::object();
  const double itemsTop = kTop + row.categories * rowStep + 40;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::string name = "drag" + std::to_string(row.items[k]);
    if (items.at(k).at("item").get<std::string>() != name)
      throw std::runtime_error(where(row.unit) + ": \"dragLate\".\"sort\" item " +
                               std::to_string(k) + " must be " + name);
    const int category = items.at(k).at("category").get<int>();
    if (category < 0 || category >= row.categories)
      throw std::runtime_error(where(row.unit) + ": " + name + " has no such category");
    key[name] = category;
    item(p.module, ex, name, items.at(k).at("text").get<std::string>(), 60 + k * 150 - o.x,
         itemsTop - o.y, placeW, placeH);
  }
  ex.data(rows::kSortKeyField, key);
  buttons(p, ex, o);
}

const bool registered = [] {
  std::map<std::string, int> perModule;
  auto order = [&](int unit, const std::string& section) {
    return kFirstOrder + perModule[rows::dragModulePath(unit, section)]++;
  };
  for (const rows::DragSlotRow& row : rows::lateDragSlotRows()) {
    const int n = order(row.unit, row.section);
    registerSectionPage(row.unit, row.section, n,
                        [row, n](PageContext& p) { slotPage(p, row, n - kFirstOrder); });
  }
  for (const rows::DragSortRow& row : rows::lateDragSortRows())
    registerSectionPage(row.unit, row.section, order(row.unit, row.section),
                        [row](PageContext& p) { sortPage(p, row); });
  return true;
}();

}  // namespace
}  // namespace gen
