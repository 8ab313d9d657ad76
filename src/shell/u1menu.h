#pragma once
// The main menu (`mainMenu_mc` of the menu module): ten unit buttons, the stories, the
// dictionary and quit. Page 2 loads the chosen screen into the menu's slot and starts it with
// the unit number `ii`, or ends the application.

#include <array>
#include <string>

#include "content/unit_titles.h"
#include "engine/component.h"
#include "engine/events.h"
#include "shell/slot_holder.h"
#include "shell/starting_clip.h"

namespace courseware {

class U1menu : public engine::Component, public StartingClip, public SlotOwner {
 public:
  static constexpr int kButtons = 13;
  static constexpr int kStoryButton = 10, kDictionaryButton = 11, kQuitButton = 12;

  using Component::Component;
  void onEnterPage(int page) override;

  // Writes the titles (and the running numbers while `counter` is below 11), wires the
  // buttons and replaces the slot by a new empty one.
  void init() override;
  SlotHolder& loader() override { return loader_; }

  int counter() const { return counter_; }
  int currentUnit() const { return currentUnit_; }
  int currentClickedNum() const { return currentClickedNum_; }

 private:
  void over(engine::Event& e);
  void out(engine::Event& e);
  void onUnitNvagation(engine::Event& e);
  void mediaLoaded();
  // Page 2's choice: a screen into the slot, or the end of the application.
  void openChosen();

  SlotHolder loader_;
  std::array<std::string, content::kUnitCount> unitTitle_{};
  int unitNum_ = kButtons;
  int counter_ = 1;
  int currentUnit_ = 0;
  int currentClickedNum_ = -1;
};

// The module that page 2 loads for a pressed button's index; empty for quit and for an index
// that names no screen.
std::string menuScreenPath(int index);

}  // namespace courseware
