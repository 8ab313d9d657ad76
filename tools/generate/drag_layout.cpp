#include "drag_layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "lessons.h"
#include "placement.h"

namespace gen::drag {

using namespace art;

namespace {
constexpr double kPlaceW = 150, kPlaceH = 48, kPlaceStep = 156, kSortRowStep = 60;
constexpr double kSortTop = kTop, kSortItemsGap = 30;  // the items' first row below the places
constexpr double kCategoryLabelW = 180, kPlacesX = 230;
constexpr double kSortItemsX = 40, kSortItemStep = 156;
// Four items to a row leave the right-hand column below the places free for the panels.
constexpr std::size_t kItemsPerRow = 4;

// The right-hand edge of the again button (centred at 594, 140 wide, with its shadow).
constexpr double kAgainRight = 594 + 70 + 4.5;

double sortRowY(int category) {
  return kSortTop + category * kSortRowStep;
}

// Takes the last category row's bottom and adds the gap: with 3 categories the last row starts at
// 226 and ends at 270, so the items start at 288.
double sortItemsTop(int categories) {
  return sortRowY(categories) - kSortRowStep + kPlaceH + kSortItemsGap;
}

// A sort's panels right of the items and below the places, where nothing is dropped; over the
// places (kPanelAt) only when the page leaves no room there.
engine::Point sortPanelAt(const courseware::content::DragSortRow& row) {
  const std::size_t columns = std::min(row.items.size(), kItemsPerRow);
  const double itemsRight =
      kSortItemsX + static_cast<double>(columns - 1) * kSortItemStep + kPlaceW + kShadowRight;
  const double placesBottom = sortRowY(row.categories - 1) + kPlaceH + kShadowDrop;
  const engine::Point at{std::max(itemsRight, kAgainRight) + kPanelGap, placesBottom + kPanelGap};
  if (at.y + kPanelBoundsH < kTurnTop && at.x + kPanelBoundsW <= kStageWidth) return at;
  return {kPanelAtX, kPanelAtY};
}

// The size of every clue of a screen, and whether the long ones wrap: on one line as large as
// all fit, up to 20 points and down to 16; else on two lines at 16.
constexpr double kClueSize = 20, kClueSmallest = 16;
struct ClueLook {
  double size;
  bool wraps;
};
ClueLook clueLook(const std::vector<Pair>& texts, std::size_t clues) {
  double size = kClueSize;
  for (std::size_t k = 0; k < clues && k < texts.size(); ++k)
    size = std::min(size, fittedSize(texts[k].clue, kClueW, kClueSize));
  if (size >= kClueSmallest) return {size, false};
  return {kClueSmallest, true};
}

// A clue beside its slot, right-aligned, centred on the row; a long one is broken onto two
// lines when the screen's clues wrap, in a box that holds both.
void clue(SymbolBuilder& ex, const std::string& text, ClueLook look, double y, double h,
          engine::Point o) {
  const std::string broken =
      look.wraps && fittedSize(text, kClueW, look.size) < look.size ? twoLines(text) : "";
  const double boxH = broken.empty() ? 34 : twoLineHeight(look.size);
  Text t = label(broken.empty() ? text : broken, look.size, colour::ink, kClueW, boxH,
                 Text::Align::Right);
  ex.add()
      .mouse(false)
      .at(kCluesX - o.x, y - o.y + (h - boxH) / 2)
      .text(broken.empty() ? t : t.multiline());
}

// The width left for an item's label beside its picture, as art::item lays it out.
double labelWidth(double w, double h, bool pictured) {
  return pictured ? w - (h - 6) - 6 : w;
}
Look sameSizeLook(Look look, const std::vector<std::string>& texts,
                  const std::vector<std::string>& pictures, double w, double h) {
  for (std::size_t k = 0; k < texts.size(); ++k)
    look.fontSize = std::min(
        look.fontSize, fittedSize(texts[k], labelWidth(w, h, !pictures[k].empty()), look.fontSize));
  return look;
}

}  // namespace

std::string lessonFile(int unit) {
  return "unit" + std::to_string(unit) + ".json";
}

// Returns a reference into `lesson`, which must outlive its use.
const nlohmann::json& lessonData(const nlohmann::json& lesson, int unit, const std::string& key) {
  if (!lesson.contains(key) || !lesson.at(key).is_object())
    throw std::runtime_error(lessonFile(unit) + ": \"" + key + "\" missing");
  return lesson.at(key);
}

// A missing "pairs" list counts as empty and so fails the count below. Callers can rely on at
// least nine entries.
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
  // A panel point of (100, 50) meant for (342, 130) gives the origin (242, 80).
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

PairRows pairRows(std::size_t n) {
  constexpr double kHeight = 450, kMostStep = 90, kMostItemH = 56;
  const double rows = static_cast<double>(std::max<std::size_t>(n, 1));
  const double step = std::min(kMostStep, kHeight / rows);
  const double itemH = std::min(kMostItemH, step - 8);
  return {kTop + (kHeight - step * rows) / 2, step, itemH};
}

void pairsScreen(PageContext& p, SymbolBuilder& ex, engine::Point o,
                 const std::vector<int>& numbers, const std::vector<Pair>& texts, PairsUse use) {
  const std::size_t n = numbers.size();
  const PairRows rows = pairRows(n);
  const double h = rows.itemH;
  const ClueLook clues = clueLook(texts, std::min(use.unused, n));
  for (std::size_t row = 0; row < n; ++row) {
    const double y = rows.y(row);
    const std::string name = "drop" + std::to_string(numbers[row]);
    if (row >= use.unused) {
      unusedSlot(ex, name, kSlotsX - o.x, y - o.y);
      continue;
    }
    slot(ex, name, kSlotsX - o.x, y - o.y, kItemW, h);
    clue(ex, texts[row].clue, clues, y, h, o);
  }
  // The items that the pupil moves start in shuffled rows among their own; worked examples
  // start on their slots.
  const std::size_t moved = std::min(use.given, n);
  const std::vector<int> order =
      placement::homeOrder(moved, placement::seedOf(p.module.path(), ex.name()));
  std::vector<std::string> words, pictures;
  for (std::size_t row = 0; row < n; ++row) {
    words.push_back(texts[row].item);
    pictures.push_back(pictureOf(p.lesson, texts[row].item));
  }
  const Look look = sameSizeLook(itemLook(), words, pictures, kItemW, h);
  const Look given = sameSizeLook(quietLook(), words, pictures, kItemW, h);
  for (std::size_t row = 0; row < n; ++row) {
    const bool example = row >= moved;
    const double x = example ? kSlotsX : kItemsX;
    const double y = example ? rows.y(row) : rows.y(static_cast<std::size_t>(order[row]));
    item(p.module, ex, "drag" + std::to_string(numbers[row]), words[row], x - o.x, y - o.y, kItemW,
         h, example ? given : look, pictures[row]);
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
  // Every category name at the page's label size, on one line when all fit, else on up to two
  // lines; two lines at 18 points stand 58 high, which the rows' 60-point step leaves room for.
  constexpr double kNameSize = 18;
  bool oneLine = true;
  for (const nlohmann::json& name : lesson.categories)
    oneLine =
        oneLine && fittedSize(name.get<std::string>(), kCategoryLabelW, kNameSize) >= kNameSize;
  double size = kNameSize;  // shrunk only when a broken name's longer line still runs over
  if (!oneLine)
    for (const nlohmann::json& name : lesson.categories) {
      const std::string broken = twoLines(name.get<std::string>());
      const std::size_t cut = broken.find('\n');
      const std::vector<std::string> lines =
          broken.empty() ? std::vector<std::string>{name.get<std::string>()}
                         : std::vector<std::string>{broken.substr(0, cut), broken.substr(cut + 1)};
      for (const std::string& line : lines)
        size = std::min(size, fittedSize(line, kCategoryLabelW, kNameSize));
    }
  for (int c = 0; c < row.categories; ++c) {
    const std::string name = lesson.categories.at(c).get<std::string>();
    const std::string broken = oneLine ? "" : twoLines(name);
    const double boxH = broken.empty() ? 34 : twoLineHeight(size);
    Text t = label(broken.empty() ? name : broken, size, colour::ink, kCategoryLabelW, boxH,
                   Text::Align::Right);
    ex.add()
        .at(40 - o.x, sortRowY(c) - o.y + (kPlaceH - boxH) / 2)
        .text(broken.empty() ? t : t.multiline())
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

void sortItems(PageContext& p, SymbolBuilder& ex, const std::vector<SortItem>& items,
               int categories, engine::Point o) {
  // A display order whose categories do not read in order (grouped, reversed or shifted),
  // so that the items' places do not sort them.
  const auto readsInOrder = [&](const std::vector<int>& cells) {
    std::vector<int> shown(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
      shown[static_cast<std::size_t>(cells[k])] = items[k].category;
    return categoriesInOrder(shown);
  };
  const std::vector<int> cells = placement::homeOrder(
      items.size(), placement::seedOf(p.module.path(), ex.name()), readsInOrder);
  // A long word keeps its whole card rather than shrink every label of the sort beside its
  // picture ("pencil case").
  constexpr double kSmallestBesidePicture = 18;
  std::vector<std::string> texts, pictures;
  for (const SortItem& i : items) {
    texts.push_back(i.text);
    const bool fits = fittedSize(i.text, labelWidth(kPlaceW, kPlaceH, true),
                                 kSmallestBesidePicture) >= kSmallestBesidePicture;
    pictures.push_back(fits ? pictureOf(p.lesson, i.text) : "");
  }
  const Look look = sameSizeLook(itemLook(), texts, pictures, kPlaceW, kPlaceH);
  for (std::size_t k = 0; k < items.size(); ++k) {
    const auto cell = static_cast<std::size_t>(cells[k]);
    const std::size_t itemRow = cell / kItemsPerRow, column = cell % kItemsPerRow;
    const double x = kSortItemsX + static_cast<double>(column) * kSortItemStep;
    const double y = sortItemsTop(categories) + static_cast<double>(itemRow) * kSortRowStep;
    item(p.module, ex, items[k].name, texts[k], x - o.x, y - o.y, kPlaceW, kPlaceH, look,
         pictures[k]);
  }
}

bool categoriesInOrder(const std::vector<int>& shown) {
  const std::size_t n = shown.size();
  for (std::size_t start = 0; start < n; ++start)
    for (int direction : {1, -1}) {
      bool ordered = true;
      for (std::size_t k = 1; k < n && ordered; ++k) {
        const int before = shown[(start + k - 1) % n], now = shown[(start + k) % n];
        ordered = direction > 0 ? now >= before : now <= before;
      }
      if (ordered) return true;
    }
  return false;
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

namespace gen::drag {

PlacedExercise examplesExercise(PageContext& p, const courseware::content::DragSlotRow& row,
                                const nlohmann::json& data, const std::string& what) {
  p.addFeedbackPanels();
  std::vector<Pair> texts;
  for (const nlohmann::json& pair : data.value("pairs", nlohmann::json::array()))
    texts.push_back({pair.at("item").get<std::string>(), pair.at("clue").get<std::string>()});
  if (texts.size() != row.numbers.size())
    throw std::runtime_error(what + " needs " + std::to_string(row.numbers.size()) + " pairs");
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("DragSlotExercise");
  const engine::Point o = placeExercise(p, row.symbol, row.goodPoint);
  instruction(ex, o, data, what);
  PairsUse use;
  use.given = static_cast<std::size_t>(row.testedPairs);
  pairsScreen(p, ex, o, row.numbers, texts, use);
  return {ex, o};
}

}  // namespace gen::drag
