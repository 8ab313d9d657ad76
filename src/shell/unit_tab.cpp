/*
 * Sets up the tab bar for one unit: `ii_` chooses the title and the six section module paths, then
 * startTabs() passes control to the TabBar base. Entering page 1 resets `ii_` to 1, so the real
 * unit number must arrive between that page and init(). At static initialisation the code also
 * registers a placement check on the child names that init() and the tabs rely on.
 */
#include "shell/unit_tab.h"

#include "content/row_lookup.h"
#include "content/unit_titles.h"
#include "engine/console.h"
#include "shell/placement_checks.h"

namespace courseware {

const std::array<const char*, mainUnitTab::kTabs> mainUnitTab::kSections = {
    "conversation", "reading", "grammar", "activities", "review", "workbook"};

mainUnitTab::mainUnitTab(engine::Clip& clip) : TabBar(clip, kTabs, OnTab::StopAllSounds) {}

void mainUnitTab::onEnterPage(int page) {
  TabBar::onEnterPage(page);
  if (page == 1) ii_ = 1;  // the menu hands over the real unit number before init
}

void mainUnitTab::init() {
  // Emptied first, so that a second init() does not append six more paths behind the old ones.
  TabtitlePath_.clear();
  for (const char* section : kSections)
    TabtitlePath_.push_back(content::unitModulePath(ii_, section));

  const auto& titles = content::unitTitles();
  // Units count from 1 and titles from 0, so unit 3 reads titles[2]. A number outside the range
  // leaves the title field as it was, but its number is still shown.
  if (ii_ >= 1 && ii_ <= content::kUnitCount) {
    if (auto title = clip().find("unitText/txt1"))
      title->textField().setText(titles[static_cast<size_t>(ii_ - 1)]);
  } else {
    engine::debugLog("unit tab bar: no title for unit " + std::to_string(ii_));
  }
  if (auto number = clip().find("unitText/txt0")) number->textField().setText(std::to_string(ii_));
  startTabs();
}

COURSEWARE_COMPONENT(mainUnitTab);

static const bool mainUnitTabChecked = [] {
  engine::ComponentRegistry::instance().setCheck("mainUnitTab", [](const engine::PlacementInfo& p) {
    auto paths = numberedNames("btnTab", mainUnitTab::kTabs);
    paths.insert(paths.end(), {"unitText/txt0", "unitText/txt1", "returnBtn"});
    auto missing = missingChildren(p, paths);
    // A tab that is not placed at all is left to missingChildren(), so it is not reported twice.
    for (const std::string& tab : numberedNames("btnTab", mainUnitTab::kTabs))
      if (findPlacement(p.library, p.symbol, tab) && placedPageCount(p, tab) < 2)
        missing.push_back(tab + " has no selected page");
    return missing;
  });
  return true;
}();

}  // namespace courseware
