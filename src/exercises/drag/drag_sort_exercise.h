#pragma once
// The category sort: items snap onto any free listed place `ch<c><p>`, whatever its
// category, and the check counts an item right when it overlaps one of the first
// `numOfChoose` places of its own category (`dragQuestion`, from the module's data). Closing
// a panel only hides it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "exercises/drag/drag_slot_exercise.h"

namespace courseware {

// A category key: a text of digits ("0012"), or a list of digits or one-digit texts. None
// when it has another form or a non-digit entry.
std::optional<std::vector<int>> parseCategoryKey(const nlohmann::json& key);
// The categories of `items`, in their order: a key of the forms above, read by position, or
// an object naming each item's category ({"drag0": 2, "drag3": "1"}), read by name so that a
// gap in the item numbers cannot shift one item onto another's entry. None when malformed or
// when the object leaves an item out.
std::optional<std::vector<int>> categoriesOf(const nlohmann::json& key,
                                             const std::vector<std::string>& items);

class DragSortExercise : public DragSlotExercise {
 public:
  using DragSlotExercise::DragSlotExercise;

 protected:
  std::optional<DragSlotParams> findParams() const override;
  void setUpVariant() override;
  bool judge() override;
  void restoreAnswers() override;

  std::vector<int> dragQuestion;
  int numOfChoose = 0;
  std::vector<std::string> blankArray;
};

}  // namespace courseware
