#include "shell/slot_holder.h"

namespace courseware {

engine::ModuleSlot& SlotHolder::replace(engine::Clip& owner) {
  clear();
  slot_ = engine::ModuleSlot::create(owner.stage());
  owner.addChild(slot_);
  return *slot_;
}

void SlotHolder::clear() {
  if (!slot_) return;
  // Discarding unloads the module in it, stops its sounds and takes the slot off the screen.
  slot_->discard();
  slot_.reset();
}

}  // namespace courseware
