// The drag exercises of the unit 6 workbook and units 7 to 9 (src/content/drag_rows_late),
// each on a page of its own in its section. Texts come from each unit's lesson data under
// "dragLate": "instruction", "pairs" (an item and the clue beside its slot), and in unit 9 "words"
// (the two speaking words of the activities matching exercise) and "sort" (categories and items
// with the category each belongs to).
//
// Screens are laid out in stage coordinates like the other drag pages (drag_layout.h).

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "content/drag_rows_late.h"
#include "drag_layout.h"
#include "registry.h"

namespace gen {
namespace {

using namespace art;
using namespace drag;
namespace rows = courseware::content;

constexpr int kFirstOrder = 600;  // this family's pages come last in each section
constexpr const char* kLessonKey = "dragLate";

// Places the exercise holds but no list names: they take no item, so they show nothing.
void inertPlaces(SymbolBuilder& ex, engine::Point o, int firstRow, int first, int last) {
  for (int k = first; k <= last; ++k)
    unusedSlot(ex, "drop" + std::to_string(k), kSlotsX - o.x,
               pairRows(static_cast<std::size_t>(firstRow))
                       .y(static_cast<std::size_t>(firstRow + k - first)) -
                   o.y);
}

// The exercise's speaking words in a row above the buttons; their texts are what their
// recordings say.
void speakingWords(PageContext& p, SymbolBuilder& ex, engine::Point o, int count) {
  const nlohmann::json& words =
      lessonData(p.lesson, p.unit, kLessonKey).value("words", nlohmann::json());
  if (!words.is_array() || static_cast<int>(words.size()) < count)
    throw std::runtime_error(lessonFile(p.unit) + ": \"dragLate\".\"words\" needs " +
                             std::to_string(count) + " words");
  // From the left, clear of the panels' column on the right, under the heading that the
  // choice pages' speaking words have too.
  const double w = 200, gap = 24, left = kItemsX;
  const nlohmann::json& choice = p.gen.lessons().course.value("choice", nlohmann::json::object());
  ex.add()
      .at(left - o.x, kWordsY - kWordH / 2 - 42 - o.y)
      .text(label(choice.value("listenHeading", std::string("Listen.")), 22, colour::deepSea,
                  2 * w + gap, 36, Text::Align::Left));
  Look look = quietLook();  // every word of the row at one size
  for (int k = 0; k < count; ++k)
    look.fontSize =
        std::min(look.fontSize, fittedSize(words.at(k).get<std::string>(), w, look.fontSize));
  for (int k = 0; k < count; ++k) {
    const std::string text = words.at(k).get<std::string>();
    const std::string symbol = "DragLateWord" + std::to_string(k);
    buttonSymbol(p.module, symbol, text, w, kWordH, look);
    ex.place("word" + std::to_string(k), symbol)
        .at(left + k * (w + gap) + w / 2 - o.x, kWordsY - o.y);
    p.gen.speech("sounds/activities/word" + std::to_string(k) + ".mp3", text);
  }
}

void slotPage(PageContext& p, const rows::DragSlotRow& row, int memberIndex) {
  const bool inert = row.unit == 9 && row.section == "review" && row.symbol == "exe_a";
  const int kInertFirst = 6, kInertLast = 9;
  // An exercise that judges only some of its pairs shows the others as worked examples, under
  // its own "examples" entry.
  const nlohmann::json& lesson = lessonData(p.lesson, row.unit, kLessonKey);
  const bool examples = row.testedPairs > 0 && lesson.contains("examples");
  const PlacedExercise ex =
      examples ? examplesExercise(p, row, lesson.at("examples"),
                                  lessonFile(row.unit) + ": \"dragLate\".\"examples\"")
               : slotExercise(p, row, kLessonKey, static_cast<std::size_t>(memberIndex) * 3);
  if (inert)
    inertPlaces(ex.symbol, ex.origin, static_cast<int>(row.numbers.size()), kInertFirst,
                kInertLast);
  if (row.speakingWords > 0) speakingWords(p, ex.symbol, ex.origin, row.speakingWords);
  checkButtons(p, ex.symbol, ex.origin);
}

// Categories as rows of places, the items below. The key goes into the symbol's data by item
// name: {"drag0": 2, ...}.
void sortPage(PageContext& p, const rows::DragSortRow& row) {
  const PlacedSort ex =
      sortExercise(p, row, kLessonKey, [&](SymbolBuilder& symbol, int c, engine::Point o) {
        for (int pl = 0; pl < row.numOfChoose; ++pl) sortPlace(symbol, c, pl, o);
      });
  Json key = Json::object();
  std::vector<SortItem> items;
  for (std::size_t k = 0; k < ex.lesson.items.size(); ++k) {
    const nlohmann::json& entry = ex.lesson.items.at(k);
    const std::string name = "drag" + std::to_string(row.items[k]);
    if (entry.at("item").get<std::string>() != name)
      throw std::runtime_error(lessonFile(row.unit) + ": \"dragLate\".\"sort\" item " +
                               std::to_string(k) + " must be " + name);
    const int category = entry.at("category").get<int>();
    if (category < 0 || category >= row.categories)
      throw std::runtime_error(lessonFile(row.unit) + ": " + name + " has no such category");
    key[name] = category;
    items.push_back({name, entry.at("text").get<std::string>(), category});
  }
  sortItems(p, ex.symbol, items, row.categories, ex.origin);
  ex.symbol.data(rows::kSortKeyField, key);
  checkButtons(p, ex.symbol, ex.origin);
}

const bool registered = [] {
  SectionPages pages(kFirstOrder);
  pages.addAll(rows::lateDragSlotRows(), slotPage);
  pages.addAll(rows::lateDragSortRows(), sortPage);
  return true;
}();

}  // namespace
}  // namespace gen
