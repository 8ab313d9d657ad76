#pragma once
// The story tab bar (`mainTab_mc` of the story module): five tabs, one per story, a slot
// showing the chosen story and a return button. Unlike the unit tab bar, a tab press leaves
// the sounds to the unloading of the old story.

#include "shell/tab_bar.h"

namespace courseware {

class Story : public TabBar {
 public:
  static constexpr int kTabs = 5;

  explicit Story(engine::Clip& clip);
  void init() override;
};

}  // namespace courseware
