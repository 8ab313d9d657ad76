/*
 * Links a row of tabs to a list of module paths by index. A derived class fills the list and then
 * calls startTabs, which opens the first entry; later presses go through onTabNvagation, which
 * marks the tab and loads its path into a new slot.
 */
#include "shell/tab_bar.h"

#include "engine/console.h"
#include "engine/stage.h"
#include "shell/name_index.h"

namespace courseware {

TabBar::TabBar(engine::Clip& clip, int tabNum, OnTab onTab)
    : MenuScreen(clip), TabNum_(tabNum), onTab_(onTab) {}

void TabBar::startTabs() {
  for (int i = 0; i < TabNum_; ++i)
    if (auto tab = clip().child("btnTab" + std::to_string(i)))
      wireButton(*tab, "onTabNvagation", [this](engine::Event& e) { onTabNvagation(e); });
  if (auto first = clip().child("btnTab0")) first->gotoPage(2);
  findParent();
  currentClickedNum_ = 0;
  if (!TabtitlePath_.empty()) loadInNewSlot(TabtitlePath_.front());
  wireReturnButton();
}

// Resetting every tab first means the previous selection need not be known.
void TabBar::select(int index) {
  for (int i = 0; i < TabNum_; ++i)
    if (auto tab = clip().child("btnTab" + std::to_string(i))) tab->gotoPage(1);
  if (auto pressed = clip().child("btnTab" + std::to_string(index))) pressed->gotoPage(2);
}

void TabBar::onTabNvagation(engine::Event& e) {
  if (onTab_ == OnTab::StopAllSounds) stage().sounds().stopAll();
  const auto index = indexAfterPrefix(e.currentTarget->name(), "btnTab");
  // The bound is the number of paths, not of tabs: with five paths, index 4 loads and 5 is
  // refused, leaving the selection and the slot as they were.
  if (!index || *index >= static_cast<int>(TabtitlePath_.size())) {
    engine::debugLog("tab bar: " + e.currentTarget->name() + " names no tab");
    return;
  }
  currentClickedNum_ = *index;
  select(*index);
  loadInNewSlot(TabtitlePath_[static_cast<size_t>(*index)]);
}

}  // namespace courseware
