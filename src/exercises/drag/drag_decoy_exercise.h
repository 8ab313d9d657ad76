#pragma once
// The decoy exercise: of its items only the first few are scored, each on its own slot, and
// only the scored slots take items (any number at once, with no free flag). A check fails
// when a decoy item has left its home x, or when a scored item is off its slot; a failed
// check sends every item home.

#include <optional>
#include <vector>

#include "exercises/drag/drag_slot_exercise.h"

namespace courseware {

class DragDecoyExercise : public DragSlotExercise {
 public:
  using DragSlotExercise::DragSlotExercise;

 protected:
  std::optional<DragSlotParams> findParams() const override;
  void setUpVariant() override;
  void dropWalk(engine::Clip& item) override;
  bool judge() override;

  std::vector<engine::ClipPtr> DragArrN;  // scored items
  std::vector<engine::ClipPtr> DropArrN;  // their slots

 private:
  void sendAllHome();
};

}  // namespace courseware
