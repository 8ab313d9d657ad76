#include "drag_layout.h"

#include <stdexcept>

#include "lessons.h"

namespace gen::drag {

using namespace art;

namespace {
constexpr double kPlaceW = 120, kPlaceH = 42, kPlaceStep = 134, kSortRowStep = 50;
constexpr double kSortTop = kTop, kSortItemsGap = 12;  // the items' first row below the places
constexpr double kCategoryLabelW = 200, kPlacesX = 260;
constexpr std::size_t kItemsPerRow = 6;

// The right-hand edge of the again button (centred at 594, 140 wide, with its shadow).
constexpr double kAgainRight = 594 + 70 + 4.5;

double sortRowY(int category) {
  return kSortTop + category * kSortRowStep;
}

double sortItemsTop(int categories) {
  return sortRowY(categories) - kSortRowStep + kPlaceH + kSortItemsGap;
}

// A sort's panels beside the buttons and below the items, where nothing is dropped; over the
// places (kPanelAt) only when the items leave no room there.
engine::Point sortPanelAt(const courseware::content::DragSortRow& row) {
  const std::size_t itemRows = (row.items.size() + kItemsPerRow - 1) / kItemsPerRow;
  const double itemsBottom = sortItemsTop(row.categories) +
                             static_cast<double>(itemRows - 1) * kSortRowStep + kPlaceH +
                             kShadowDrop;
  const engine::Point at{kAgainRight + kPanelGap, itemsBottom + kPanelGap};
  if (at.y + kPanelBoundsH < kTurnTop && at.x + kPanelBoundsW <= kStageWidth) return at;
  return {kPanelAtX, kPanelAtY};
}

// A clue on one line beside its slot, or on two smaller lines when one would be too small.
void clue(SymbolBuilder& ex, const std::string& text, double y, engine::Point o) {
  constexpr double kSize = 20, kSmallest = 16, kTwoLineSize = 16;
  const double size = fittedSize(text, kClueW, kSize);
  PlacementBuilder& c = ex.add().mouse(false);
  if (size >= kSmallest) {
    c.at(kCluesX - o.x, y - o.y + (kItemH - 34) / 2)
        .text(label(text, size, colour::ink, kClueW, 34, Text::Align::Right));
    return;
  }
  c.at(kCluesX - o.x, y - o.y - 1)
      .text(label(text, kTwoLineSize, colour::ink, kClueW, kItemH + 2, Text::Align::Right)
                .multiline());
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

engine::Point placeExercise(PageContext& p, const std::string& symbol, engine::Point panel,
                            engine::Point at) {
  const engine::Point origin{at.x - panel.x, at.y - panel.y};
  p.place(symbol, symbol).at(origin.x, origin.y);
  return origin;
}

void instruction(SymbolBuilder& ex, engine::Point o, const nlohmann::json& data,
                 const std::string& what) {
  const std::string text = data.value("instruction", std::string());
  if (text.empty()) throw std::runtime_error(what + ": \"instruction\" missing");
  ex.add()
      .at(kItemsX - o.x, kInstructionY - o.y)
      .text(label(text, 22, colour::deepSea, kStageWidth - 2 * kItemsX, 34, Text::Align::Left))
      .mouse(false);
}

PlacementBuilder& unusedSlot(SymbolBuilder& ex, const std::string& name, double x, double y) {
  return ex.add(name).at(x, y);
}

void checkButtons(PageContext& p, SymbolBuilder& ex, engine::Point o) {
  button(p.module, ex, "checkBtn", "Check", 430 - o.x, kButtonsY - o.y, 140, 52, accentLook());
  button(p.module, ex, "againBtn", "Again", 594 - o.x, kButtonsY - o.y, 140, 52, accentLook());
}

void pairsScreen(PageContext& p, SymbolBuilder& ex, engine::Point o,
                 const std::vector<int>& numbers, const std::vector<Pair>& texts,
                 std::size_t unused) {
  const std::size_t n = numbers.size();
  for (std::size_t row = 0; row < n; ++row) {
    const double y = kTop + static_cast<double>(row) * kRowStep;
    const std::string name = "drop" + std::to_string(numbers[row]);
    if (row >= unused) {
      unusedSlot(ex, name, kSlotsX - o.x, y - o.y);
      continue;
    }
    slot(ex, name, kSlotsX - o.x, y - o.y, kItemW, kItemH);
    clue(ex, texts[row].clue, y, o);
  }
  for (std::size_t row = 0; row < n; ++row) {
    const double y = kTop + static_cast<double>(n - 1 - row) * kRowStep;
    const std::string& text = texts[row].item;
    item(p.module, ex, "drag" + std::to_string(numbers[row]), text, kItemsX - o.x, y - o.y, kItemW,
         kItemH, itemLook(), pictureOf(p.lesson, text));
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
  const engine::Point o = placeExercise(p, row.symbol, row.panelPoint, sortPanelAt(row));
  instruction(ex, o, sort, lessonFile(row.unit) + ": \"" + key + "\".\"sort\"");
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

PlacementBuilder& sortPlace(SymbolBuilder& ex, int category, int place, engine::Point o,
                            bool used) {
  const std::string name = "ch" + std::to_string(category) + std::to_string(place);
  const double x = kPlacesX + place * kPlaceStep - o.x, y = sortRowY(category) - o.y;
  return used ? slot(ex, name, x, y, kPlaceW, kPlaceH) : unusedSlot(ex, name, x, y);
}

void sortItem(PageContext& p, SymbolBuilder& ex, const std::string& name, const std::string& text,
              std::size_t index, int categories, engine::Point o) {
  const std::size_t itemRow = index / kItemsPerRow, column = index % kItemsPerRow;
  const double x = 60 + static_cast<double>(column) * 150;
  const double y = sortItemsTop(categories) + static_cast<double>(itemRow) * kSortRowStep;
  item(p.module, ex, name, text, x - o.x, y - o.y, kPlaceW, kPlaceH, itemLook(),
       pictureOf(p.lesson, text));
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
  instruction(ex, o, lessonData(p.lesson, row.unit, key),
              lessonFile(row.unit) + ": \"" + key + "\"");
  pairsScreen(p, ex, o, row.numbers, texts);
  return {ex, o};
}

}  // namespace gen::drag
