/*
 * On page 1, looks up the practice row for the module and symbol and hands its recordings to
 * SpeakingWords, which wires the words and plays them; a registered check reports a missing row or
 * word clip.
 */
#include "audio/practice_words.h"

#include "content/word_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "shell/placement_checks.h"

namespace courseware {

void PracticeWords::onEnterPage(int page) {
  if (page != 1) return;
  clip().stop();
  const auto* row = content::findPracticeRow(modulePath(), symbolName());
  if (!row) {
    engine::debugLog(modulePath() + ": no practice list for " + symbolName());
    // The empty list also clears the paths and playback left by an earlier visit to page 1.
    words_.reset({});
    return;
  }
  words_.reset(content::practiceSoundPaths(*row));
  words_.wire();
}

COURSEWARE_COMPONENT(PracticeWords);

namespace {
// The constant exists so that its initializer runs and registers the check.
const bool practiceWordsChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "PracticeWords", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        const auto* row = content::findPracticeRow(p.modulePath, p.symbol.name);
        if (!row) return {"no practice list row for " + p.modulePath + " " + p.symbol.name};
        return missingChildren(p, numberedNames("word", row->words));
      });
  return true;
}();
}  // namespace

}  // namespace courseware
