#pragma once
// The one module slot a slot owner holds at a time (its field `loader`), and the interface by
// which a screen loaded into that slot reaches it again on its way back to the menu.

#include <memory>

#include "engine/clip.h"
#include "engine/module_slot.h"

namespace courseware {

class SlotHolder {
 public:
  // Slot replacement: the slot held is unloaded, taken off the screen and forgotten; a new
  // empty slot becomes the topmost child of `owner`.
  engine::ModuleSlot& replace(engine::Clip& owner);
  // Unloads the slot held, takes it off the screen and forgets it.
  void clear();
  engine::ModuleSlot* get() const { return slot_.get(); }

 private:
  std::shared_ptr<engine::ModuleSlot> slot_;
};

// A component whose slot a screen inside it may unload.
class SlotOwner {
 public:
  virtual ~SlotOwner() = default;
  virtual SlotHolder& loader() = 0;
};

}  // namespace courseware
