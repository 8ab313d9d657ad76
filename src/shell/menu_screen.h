#pragma once
// What the three screens in the menu's slot share (the unit tab bar, the story tab bar and the
// dictionary wrapper): a slot of their own for the module they show, the link to the menu
// three levels up, and the return button that unloads them and brings the menu back.

#include <string>

#include "engine/component.h"
#include "shell/slot_holder.h"
#include "shell/starting_clip.h"

namespace courseware {

class MenuScreen : public engine::Component, public StartingClip {
 public:
  using Component::Component;
  void onEnterPage(int page) override;

  const engine::ModuleSlot* slot() const { return loader_.get(); }
  engine::ClipPtr myParent() const { return myParent_.lock(); }

 protected:
  // Finds the menu: this clip's parent is its module's root, whose parent is the menu's
  // slot, whose parent is the menu.
  void findParent();
  // Slot replacement, then the new slot starts loading `path`.
  void loadInNewSlot(const std::string& path);
  void wireReturnButton();
  // Wires a button's click as a whole, with the hand cursor.
  static void wireButton(engine::Clip& button, const std::string& key, engine::Handler h);

 private:
  void onReturnToMenu();

  SlotHolder loader_;
  // Weak: the menu owns this screen through its slot, not the other way round.
  engine::ClipWeak myParent_;
};

}  // namespace courseware
