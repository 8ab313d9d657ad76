/*
 * Adds an optional speaking heading to a scroll pane. The base class sets up the pane, then on
 * page 1 the text row decides whether word0 is given a recording and wired. The registered check
 * follows the same choice, asking for word0 only when the row names a heading sound.
 */
#include "audio/reading_text.h"

#include "content/word_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "shell/placement_checks.h"

namespace courseware {

void Reading0::onEnterPage(int page) {
  // This runs before the page test because the base class must hear of every page, not just the
  // first.
  ScrollPane::onEnterPage(page);
  if (page != 1) return;
  const auto* row = content::findReadingTextRow(modulePath(), symbolName());
  if (!row) engine::debugLog(modulePath() + ": no reading text row for " + symbolName());
  if (!row || !row->headingSound) {
    // The empty list drops a heading recording from an earlier visit, and wire() is skipped, so
    // word0 is not needed here.
    heading_.reset({});  // a plain pane
    return;
  }
  heading_.reset({*row->headingSound});
  heading_.wire();
}

COURSEWARE_COMPONENT(Reading0);

namespace {
const bool readingTextChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "Reading0", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        auto missing = scrollPaneMissing(p);
        const auto* row = content::findReadingTextRow(p.modulePath, p.symbol.name);
        if (!row) {
          missing.push_back("no reading text row for " + p.modulePath + " " + p.symbol.name);
        } else if (row->headingSound) {
          // The heading's gaps are added to the pane's, so one report holds both.
          auto heading = missingChildren(p, {"word0"});
          missing.insert(missing.end(), heading.begin(), heading.end());
        }
        return missing;
      });
  return true;
}();
}  // namespace

}  // namespace courseware
