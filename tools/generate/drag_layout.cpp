#include "drag_layout.h"

#include <stdexcept>

namespace gen::drag {

using namespace art;

namespace {
constexpr double kPlaceW = 120, kPlaceH = 44, kPlaceStep = 134, kSortRowStep = 62;
constexpr double kCategoryLabelW = 200, kPlacesX = 260;
constexpr std::size_t kItemsPerRow = 6;

double sortRowY(int category) {
  return kTop + category * kSortRowStep;
}

void clue(SymbolBuilder& ex, const std::string& text, double y, engine::Point o) {
  ex.add()
      .at(kCluesX - o.x, y - o.y + (kItemH - 34) / 2)
      .text(label(text, 20, colour::ink, kClueW, 34, Text::Align::Right))
      .mouse(false);
}
}  // namespace

std::string lessonFile(int unit) {
  return "unit" + std::to_string(unit) + ".json";
}

const nlohmann::json& lessonData(const nlohmann::json& lesson, int unit, const std::string& key) {
  if (!lesson.contains(key) || !lesson.at(key).is_object())
    throw std::runtime_error(lessonFile(unit) + ": \"" + key + "\" missing");
  return lesson.at(key);
}

std::vector<Pair> lessonPairs(const nlohmann::json& lesson, int unit, const std::string& key) {
  std::vector<Pair> pairs;
  for (const nlohmann::json& p :
       lessonData(lesson, unit, key).value("pairs", nlohmann::json::array()))
    pairs.push_back({p.at("item").get<std::string>(), p.at("clue").get<std::string>()});
  if (pairs.size() < 9)
    throw std::runtime_error(lessonFile(unit) + ": \"" + key + "\" needs nine pairs");
  return pairs;
}

engine::Point placeExercise(PageContext& p, const std::string& symbol, engine::Point panel) {
  const engine::Point origin{kPanelAtX - panel.x, kPanelAtY - panel.y};
  p.place(symbol, symbol).at(origin.x, origin.y);
  return origin;
}

void checkButtons(PageContext& p, SymbolBuilder& ex, engine::Point o) {
  button(p.module, ex, "checkBtn", "Check", 430 - o.x, kButtonsY - o.y, 140, 52, accentLook());
  button(p.module, ex, "againBtn", "Again", 594 - o.x, kButtonsY - o.y, 140, 52, accentLook());
}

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

PlacedSort sortExercise(PageContext& p, const courseware::content::DragSortRow& row,
                        const std::string& key, const PlaceRowBuilder& addPlaces) {
  p.addFeedbackPanels();
  const nlohmann::json& sort = lessonData(p.lesson, row.unit, key).at("sort");
  const SortData lesson{sort.at("categories"), sort.at("items")};
  if (static_cast<int>(lesson.categories.size()) != row.categories ||
      lesson.items.size() != row.items.size())
    throw std::runtime_error(lessonFile(row.unit) + ": \"" + key + "\".\"sort\" does not fit " +
                             row.symbol);
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("DragSortExercise");
  const engine::Point o = placeExercise(p, row.symbol, row.panelPoint);
  for (int c = 0; c < row.categories; ++c) {
    ex.add()
        .at(40 - o.x, sortRowY(c) - o.y + 5)
        .text(label(lesson.categories.at(c).get<std::string>(), 18, colour::ink, kCategoryLabelW,
                    34, Text::Align::Right))
        .mouse(false);
    addPlaces(ex, c, o);
  }
  return {ex, o, lesson};
}

PlacementBuilder& sortPlace(SymbolBuilder& ex, int category, int place, engine::Point o) {
  return slot(ex, "ch" + std::to_string(category) + std::to_string(place),
              kPlacesX + place * kPlaceStep - o.x, sortRowY(category) - o.y, kPlaceW, kPlaceH);
}

void sortItem(PageContext& p, SymbolBuilder& ex, const std::string& name, const std::string& text,
              std::size_t index, int categories, engine::Point o) {
  const std::size_t itemRow = index / kItemsPerRow, column = index % kItemsPerRow;
  const double x = 60 + static_cast<double>(column) * 150;
  const double y = sortRowY(categories) + 40 + static_cast<double>(itemRow) * kSortRowStep;
  item(p.module, ex, name, text, x - o.x, y - o.y, kPlaceW, kPlaceH);
}

PlacedExercise slotExercise(PageContext& p, const courseware::content::DragSlotRow& row,
                            const std::string& key, std::size_t firstPair) {
  p.addFeedbackPanels();
  const std::vector<Pair> all = lessonPairs(p.lesson, row.unit, key);
  std::vector<Pair> texts;
  for (std::size_t k = 0; k < row.numbers.size(); ++k)
    texts.push_back(all[(firstPair + k) % all.size()]);
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("DragSlotExercise");
  const engine::Point o = placeExercise(p, row.symbol, row.goodPoint);
  pairsScreen(p, ex, o, row.numbers, texts);
  return {ex, o};
}

}  // namespace gen::drag
