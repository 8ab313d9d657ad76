/*
 * Judges items by category, although a drop ignores it. setUpVariant reads the key from the clip's
 * data into dragQuestion, one digit per item of DragArr. judge compares each item with the places
 * of its digit, collects the matched names in blankArray and rebuilds the free flags from them.
 * checkSort examines a placement's data through the same categoriesOf, so both read a key alike.
 */
#include "exercises/drag/drag_sort_exercise.h"

#include <algorithm>
#include <map>

#include "content/drag_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "exercises/drag/drag_checks.h"

namespace courseware {

std::optional<std::vector<int>> parseCategoryKey(const nlohmann::json& key) {
  std::vector<int> digits;
  // Appends the digit as a side effect, so the conditions below both test an entry and store it.
  auto digit = [&](char c) {
    if (c < '0' || c > '9') return false;
    digits.push_back(c - '0');
    return true;
  };
  if (key.is_string()) {
    for (char c : key.get<std::string>())
      if (!digit(c)) return std::nullopt;
    // The text "0012" gives 0, 0, 1, 2; an empty text gives an empty list, not none.
    return digits;
  }
  if (!key.is_array()) return std::nullopt;
  for (const auto& entry : key) {
    // The type is tested before get<int>, which throws on a text entry. Both 10 and "10" are
    // refused, so an entry stands for one digit.
    if (entry.is_number_integer() && entry.get<int>() >= 0 && entry.get<int>() <= 9)
      digits.push_back(entry.get<int>());
    else if (!(entry.is_string() && entry.get<std::string>().size() == 1 &&
               digit(entry.get<std::string>()[0])))
      return std::nullopt;
  }
  return digits;
}

std::optional<std::vector<int>> categoriesOf(const nlohmann::json& key,
                                             const std::vector<std::string>& items) {
  if (!key.is_object()) return parseCategoryKey(key);
  std::vector<int> digits;
  for (const std::string& name : items) {
    if (!key.contains(name)) return std::nullopt;
    // Wrapping the value in a one-entry list accepts 2 and "2" but refuses "12", and it ensures
    // that front() below has a digit to return.
    std::optional<std::vector<int>> one = parseCategoryKey(nlohmann::json::array({key.at(name)}));
    if (!one) return std::nullopt;
    digits.push_back(one->front());
  }
  return digits;
}

std::optional<DragSlotParams> DragSortExercise::findParams() const {
  const content::DragSortRow* row = content::findDragSortRow(modulePath(), symbolName());
  if (!row) return std::nullopt;
  DragSlotParams p;
  for (int k : row->items) p.items.push_back("drag" + std::to_string(k));
  p.slots = row->slots;
  // No item belongs to the slot of its own index here, so a missing child leaves out only itself,
  // and judge is overridden because the base one pairs by index.
  p.paired = false;
  p.feedback = dragFeedbackSettings(content::DragHandlerKind::CheckWords, row->onePanelAtATime);
  p.feedback.at(row->panelPoint.x, row->panelPoint.y);
  p.feedback.wrongCloseHides = true;
  p.feedback.goodCloseHides = true;
  return p;
}

void DragSortExercise::setUpVariant() {
  const content::DragSortRow* row = content::findDragSortRow(modulePath(), symbolName());
  numOfChoose = row ? row->numOfChoose : 0;
  blankArray.clear();
  dragQuestion.clear();
  const nlohmann::json& data = clip().data();
  std::optional<std::vector<int>> key;
  std::vector<std::string> itemNames;
  // Names come from the items present, so a key that names its items stays right when one is left
  // out.
  for (const auto& item : DragArr) itemNames.push_back(item->name());
  if (data.is_object() && data.contains(content::kSortKeyField))
    key = categoriesOf(data[content::kSortKeyField], itemNames);
  if (key) dragQuestion = *key;
  if (dragQuestion.size() < DragArr.size())
    engine::debugLog(modulePath() + " " + symbolName() + ": its " + content::kSortKeyField +
                     " names no category for some items; they are never right");
}

bool DragSortExercise::judge() {
  blankArray.clear();
  flagDrag = true;
  for (std::size_t k = 0; k < DragArr.size(); ++k) {
    engine::Clip& item = *DragArr[k];
    bool right = false;
    // An item beyond the end of the key has no place to match and is sent home as wrong.
    if (k < dragQuestion.size()) {
      // Category 2 with numOfChoose 3 tries ch20, ch21 and ch22 in turn and stops at the first
      // overlap.
      const std::string category = "ch" + std::to_string(dragQuestion[k]);
      for (int p = 0; p < numOfChoose && !right; ++p) {
        const std::string name = category + std::to_string(p);
        engine::ClipPtr place = clip().child(name);
        if (!place) {
          engine::debugLog(modulePath() + " " + symbolName() + ": no " + name + "; skipped");
          continue;
        }
        if (item.overlaps(*place)) {
          blankArray.push_back(name);
          right = true;
        }
      }
    }
    if (right) continue;
    sendHome(item);
    clearLink(item);
    flagDrag = false;
    onWrongItem(k, item);
  }
  // Exactly the places recorded for right items are taken now.
  for (const auto& slot : DropArr)
    setFree(*slot,
            std::find(blankArray.begin(), blankArray.end(), slot->name()) == blankArray.end());
  return flagDrag;
}

void DragSortExercise::restoreAnswers() {
  blankArray.clear();
  DragSlotExercise::restoreAnswers();
}

COURSEWARE_COMPONENT(DragSortExercise);

namespace {
std::vector<std::string> checkSort(const engine::PlacementInfo& p) {
  const content::DragSortRow* row = content::findDragSortRow(p.modulePath, p.symbol.name);
  if (!row) return {"no category-sort row for " + p.modulePath + " " + p.symbol.name};
  std::vector<std::string> names;
  // The item names must come first: the key is read below against the first items.size() entries
  // of this list.
  for (int k : row->items) names.push_back("drag" + std::to_string(k));
  for (const std::string& s : content::sortPlaceNames(row->categories, row->numOfChoose))
    names.push_back(s);
  for (const std::string& s : row->slots)
    if (std::find(names.begin(), names.end(), s) == names.end()) names.push_back(s);
  std::vector<std::string> missing = missingExerciseParts(p, names);

  const nlohmann::json& data = p.symbol.data;
  std::optional<std::vector<int>> key;
  if (data.is_object() && data.contains(content::kSortKeyField))
    key = categoriesOf(data[content::kSortKeyField],
                       {names.begin(), names.begin() + row->items.size()});
  const std::string field = content::kSortKeyField;
  if (!key) {
    missing.push_back("no " + field + " of category digits");
    return missing;
  }
  // Only a short key is reported; digits beyond the last item are ignored by the loop below.
  if (key->size() < row->items.size())
    missing.push_back(field + " has " + std::to_string(key->size()) + " digits for " +
                      std::to_string(row->items.size()) + " items");
  std::map<int, int> perCategory, listed;
  for (std::size_t k = 0; k < key->size() && k < row->items.size(); ++k) {
    const int c = (*key)[k];
    if (c >= row->categories)
      missing.push_back(field + " names category " + std::to_string(c) + ", which has no places");
    ++perCategory[c];
  }
  // The third character is taken as the category digit, so ch12 counts for category 1; the listed
  // names must have this form.
  for (const std::string& s : row->slots) ++listed[s[2] - '0'];
  // Three items in category 1 with only ch10 and ch11 listed give 3 against 2 and a report. A
  // category out of range was reported above and is passed over; one without listed places counts
  // as 0.
  for (const auto& [c, n] : perCategory)
    if (c < row->categories && n > listed[c])
      missing.push_back(field + " puts " + std::to_string(n) + " items in category " +
                        std::to_string(c) + ", which takes " + std::to_string(listed[c]));
  return missing;
}

const bool dragSortChecked = [] {
  engine::ComponentRegistry::instance().setCheck("DragSortExercise", checkSort);
  return true;
}();
}  // namespace

}  // namespace courseware
