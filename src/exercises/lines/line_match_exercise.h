#pragma once
// The line-matching exercise: the drag-to-slot exercise with a connector per item, a straight
// line from the item's home to where it stands. While an item is dragged its connector follows
// it tick by tick; after a drop it stays drawn to the item's slot (or shrinks to a dot at home).
// A wrong check clears the wrong items' connectors and stops the redraw until the next grab;
// again clears them all and init makes new, empty ones.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "exercises/drag/drag_slot_exercise.h"

namespace courseware {

class LineMatchExercise : public DragSlotExercise {
 public:
  static constexpr const char* kRedrawKey = "drawLine";

  using DragSlotExercise::DragSlotExercise;

  // For inspection: an item's connector as init made it last, the connector the redraw
  // draws on, and whether the redraw is hooked.
  engine::Clip* lineOf(const engine::Clip& item) const;
  engine::Clip* lineSpriteClip() const { return lineSprite.get(); }
  bool redrawHooked() const;

 protected:
  std::optional<DragSlotParams> findParams() const override;
  void setUpVariant() override;
  void onInitItem(std::size_t k, engine::Clip& item) override;
  void onGrab(engine::Clip& item) override;
  void onWrongItem(std::size_t k, engine::Clip& item) override;
  void onWrongCheck() override;
  void onAgainItem(std::size_t k, engine::Clip& item) override;

 private:
  void drawLine();
  void clearLine(const engine::Clip& item);

  int layer_ = 0;
  uint32_t colour_ = 0;
  std::map<const engine::Clip*, engine::ClipPtr> line;  // the item property `line`
  engine::ClipPtr lineSprite;
};

}  // namespace courseware
