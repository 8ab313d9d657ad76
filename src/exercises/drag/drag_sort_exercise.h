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
