/*
 * Makes a board of numbers speak, next to a heading word. Page 1 loads the recordings and press
 * scale from the board's row, then init() wires the heading and each number. A press marks the
 * number and plays the entry its name points to, through the heading's playback; a release
 * restores the look. currentobj_ links the two by remembering the number last pressed.
 */
#include "audio/sound_board.h"

#include "content/word_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "shell/placement_checks.h"

namespace courseware {

void SoundBoard::onEnterPage(int page) {
  if (page != 1) return;
  clip().stop();
  currentobj_.reset();
  num_ = 0;
  heading_.reset({content::kBoardHeadingSound});
  const auto* row = content::findBoardRow(modulePath(), symbolName());
  if (row) {
    numSoundArray_ = content::boardSoundPaths(*row);
    pressScale_ = row->pressScale;
  } else {
    engine::debugLog(modulePath() + ": no sound board row for " + symbolName());
    // With an empty list init() wires no numbers, but the heading still works.
    numSoundArray_.clear();
  }
  init();
}

void SoundBoard::init() {
  num_ = 0;
  heading_.wire();
  for (std::size_t k = 0; k < numSoundArray_.size(); ++k) {
    auto number = clip().child("num" + std::to_string(k));
    if (!number) {
      engine::debugLog(modulePath() + ": " + symbolName() + " has no num" + std::to_string(k));
      // A missing clip skips only its own number; the later ones keep their indexes, since these
      // come from the clip names.
      continue;
    }
    number->setHandCursor(true);
    number->setMouseChildren(false);
    number->on(engine::EventType::Press, "Num_playSound",
               [this](engine::Event& e) { Num_playSound(*e.currentTarget); });
    number->on(engine::EventType::Release, "onOutOfnum",
               [this](engine::Event& e) { onOutOfnum(*e.currentTarget); });
  }
}

void SoundBoard::Num_playSound(engine::Clip& number) {
  currentobj_ = number.self();
  auto index = indexAfterPrefix(number.name(), "num");
  num_ = index.value_or(0);
  number.setTint(kPressedTint);
  number.setScale(pressScale_);
  // An index outside the list plays nothing; the look still changes.
  if (!index || *index >= numSoundArray_.size()) return;
  // Using the heading's playback is what makes a number cut off the heading, and the heading a
  // number. For num14 the index is 14, so entry 14 plays.
  heading_.playback().restart(numSoundArray_[*index]);
}

void SoundBoard::onOutOfnum(engine::Clip& number) {
  auto last = currentobj_.lock();
  if (!last) return;  // no number pressed since the set-up
  num_ = indexAfterPrefix(number.name(), "num").value_or(0);
  // The remembered number shrinks as well as the one released on, since the pointer may have moved
  // to another: press num3, release on num5, and num3 still returns to scale 1.
  last->setScale(1);
  number.setTint(kReleasedTint);
  number.setScale(1);
}

COURSEWARE_COMPONENT(SoundBoard);

namespace {
const bool soundBoardChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "SoundBoard", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        const auto* row = content::findBoardRow(p.modulePath, p.symbol.name);
        if (!row) return {"no sound board row for " + p.modulePath + " " + p.symbol.name};
        // The numbers wanted come from the row's count, the heading from the component itself.
        auto names = numberedNames("num", row->numbers);
        names.push_back("word0");
        return missingChildren(p, names);
      });
  return true;
}();
}  // namespace

}  // namespace courseware
