/*
 * Supplies the tab bar with one module path per story and leaves the tabs' behaviour to TabBar.
 * The content check covers the children this relies on.
 */
#include "shell/story_tab.h"

#include "content/row_lookup.h"
#include "shell/placement_checks.h"

namespace courseware {

Story::Story(engine::Clip& clip) : TabBar(clip, kTabs, OnTab::KeepSounds) {}

// The list is emptied first so that a repeated call still leaves five paths, with story 1 at tab
// 0.
void Story::init() {
  TabtitlePath_.clear();
  for (int story = 1; story <= kTabs; ++story)
    TabtitlePath_.push_back(content::storyModulePath(story));
  startTabs();
}

COURSEWARE_COMPONENT(Story);

static const bool storyChecked = [] {
  engine::ComponentRegistry::instance().setCheck("Story", [](const engine::PlacementInfo& p) {
    auto paths = numberedNames("btnTab", Story::kTabs);
    paths.push_back("returnBtn");
    auto missing = missingChildren(p, paths);
    // Absent tabs are already reported above, so only those found are checked for page 2.
    for (const std::string& tab : numberedNames("btnTab", Story::kTabs))
      if (findPlacement(p.library, p.symbol, tab) && placedPageCount(p, tab) < 2)
        missing.push_back(tab + " has no selected page");
    return missing;
  });
  return true;
}();

}  // namespace courseware
