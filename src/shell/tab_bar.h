#pragma once
// A row of tabs `btnTab0`.. over a slot: each tab loads its module into a fresh slot and shows
// itself selected (page 2). The unit tab bar and the story tab bar differ in their paths and
// in whether a tab press silences every sound first.

#include <string>
#include <vector>

#include "engine/events.h"
#include "shell/menu_screen.h"

namespace courseware {

class TabBar : public MenuScreen {
 public:
  const std::vector<std::string>& tabtitlePath() const { return TabtitlePath_; }
  int currentClickedNum() const { return currentClickedNum_; }

 protected:
  enum class OnTab { StopAllSounds, KeepSounds };
  TabBar(engine::Clip& clip, int tabNum, OnTab onTab);

  // Wires the tabs, selects tab 0, finds the menu, loads path 0 and wires the return button.
  void startTabs();
  std::vector<std::string> TabtitlePath_;

 private:
  void onTabNvagation(engine::Event& e);
  void select(int index);

  const int TabNum_;
  const OnTab onTab_;
  int currentClickedNum_ = 0;
};

}  // namespace courseware
