#pragma once
// The unit tab bar (`mainTab_mc` of the unitTab module): the unit's number and title, six
// tabs for its sections, a slot showing the chosen section and a return button.

#include <array>

#include "shell/tab_bar.h"

namespace courseware {

class mainUnitTab : public TabBar {
 public:
  static constexpr int kTabs = 6;
  static const std::array<const char*, kTabs> kSections;

  explicit mainUnitTab(engine::Clip& clip);
  void onEnterPage(int page) override;
  // Builds the section paths from `ii`, shows the unit's number and title, selects the
  // conversation tab and loads the conversation section.
  void init() override;
};

}  // namespace courseware
