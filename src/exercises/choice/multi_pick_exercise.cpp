/*
 * Runs a question with several right options. Entering page 1 loads the content row and the key,
 * gives the feedback object its two callbacks and makes the options clickable. Each click changes
 * an option's page and yourAns_ together; the check compares that list with rightAns_ and passes
 * the outcome to feedback_, which keeps the panels and the try counter. A separate placement
 * check, registered at program start, reports missing parts and key mistakes.
 */
#include "exercises/choice/multi_pick_exercise.h"

#include <algorithm>
#include <set>

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "exercises/choice/choice_exercise.h"
#include "exercises/feedback/feedback_checks.h"
#include "shell/placement_checks.h"

namespace courseware {

namespace {
constexpr int kNotPicked = 1;
constexpr int kPicked = 2;
}  // namespace

MultiPickExercise::MultiPickExercise(engine::Clip& clip) : Component(clip), feedback_(clip) {}

// The result can be null when the clip has no such child, so callers test it before use.
engine::ClipPtr MultiPickExercise::option(unsigned k) const {
  return clip().child("ch" + std::to_string(k));
}

bool MultiPickExercise::isRight(const std::string& name) const {
  return std::find(rightAns_.begin(), rightAns_.end(), name) != rightAns_.end();
}

void MultiPickExercise::onEnterPage(int page) {
  if (page != 1) return;
  clip().stop();
  row_ = content::findMultiPickRow(modulePath(), symbolName());
  if (!row_) {
    engine::debugLog(modulePath() + " " + symbolName() +
                     ": no multi-pick row; the exercise is inert");
    // Leaving here means no callbacks are set and no option is made clickable.
    return;
  }
  numOfQuestion_ = row_->options;
  flag_ = false;
  rightAns_ = exerciseKey(clip().data()).value_or(std::vector<std::string>{});
  if (rightAns_.empty())
    engine::debugLog(modulePath() + " " + symbolName() + ": no " + content::kChoiceKeyField +
                     " of option names; no check is right");
  yourAns_.clear();
  feedback_.settings() = choiceFeedbackSettings(row_->panelPoint, row_->panelPoint);
  setUpChoiceFeedback(
      feedback_, [this](engine::Event&) { finalResult(); },
      [this](engine::Event&) { PlayAgain(); });
  init();
}

// Also called by PlayAgain, because a right answer turns the options' mouse input off and this
// turns it on again.
void MultiPickExercise::init() {
  for (unsigned k = 0; k < numOfQuestion_; ++k) {
    engine::ClipPtr o = option(k);
    if (!o) {
      engine::debugLog(modulePath() + " " + symbolName() + ": no option ch" + std::to_string(k));
      continue;
    }
    o->setMouseChildren(false);
    o->setHandCursor(true);
    o->on(engine::EventType::Click, "select",
          [this](engine::Event& e) { select(*e.currentTarget); });
    o->setMouseEnabled(true);
  }
}

// The option's page decides the direction of the toggle, so page and list must change together.
// Clicking ch2, ch0, ch2 gives [ch2], then [ch2, ch0], then [ch0].
void MultiPickExercise::select(engine::Clip& picked) {
  if (picked.currentPage() == kNotPicked) {
    picked.gotoPage(kPicked);
    yourAns_.push_back(picked.name());
  } else {
    picked.gotoPage(kNotPicked);
    yourAns_.erase(std::remove(yourAns_.begin(), yourAns_.end(), picked.name()), yourAns_.end());
  }
  feedback_.armCheck();
}

void MultiPickExercise::finalResult() {
  stage().sounds().stopAll();
  flag_ = true;
  // Going backwards means an erase moves only entries already judged. The test comes before the
  // decrement, so the unsigned index stops at 0 and an empty list is skipped.
  for (std::size_t k = yourAns_.size(); k-- > 0;) {
    if (isRight(yourAns_[k])) continue;
    if (engine::ClipPtr o = clip().child(yourAns_[k])) o->gotoPage(kNotPicked);
    flag_ = false;
    yourAns_.erase(yourAns_.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // Only right names are left, each once, so equal sizes mean none is missing. With key ch0, ch2
  // and picks ch0, ch1, ch1 is dropped and 1 differs from 2.
  if (yourAns_.size() != rightAns_.size()) flag_ = false;
  if (!flag_) {
    // Right picks stay picked and listed, so the next try builds on them.
    numberOfTry();
    return;
  }
  feedback_.goodStep();  // Good, the check disarmed, createRefreshBtn
  for (unsigned k = 0; k < numOfQuestion_; ++k)
    if (engine::ClipPtr o = option(k)) o->setMouseEnabled(false);
}

void MultiPickExercise::PlayAgain() {
  stage().sounds().stopAll();
  // Pages go back along with the list; otherwise the next click on a picked option would count as
  // unpicking it.
  for (unsigned k = 0; k < numOfQuestion_; ++k)
    if (engine::ClipPtr o = option(k)) o->gotoPage(kNotPicked);
  feedback_.removePanels();
  feedback_.setCounter(1);
  removeRefreshBtn();
  yourAns_.clear();
  init();  // the check button is left as it is
}

COURSEWARE_COMPONENT(MultiPickExercise);

namespace {

std::vector<std::string> checkMultiPick(const engine::PlacementInfo& p) {
  const content::MultiPickRow* row = content::findMultiPickRow(p.modulePath, p.symbol.name);
  // Without a row the number of options is unknown, so nothing further can be checked.
  if (!row) return {"no multi-pick row for " + p.modulePath + " " + p.symbol.name};
  std::vector<std::string> names;
  for (unsigned k = 0; k < row->options; ++k) names.push_back("ch" + std::to_string(k));
  std::vector<std::string> missing = missingChildren(p, names);
  for (std::string& m : missingFeedbackParts(p)) missing.push_back(std::move(m));
  for (const engine::Placement& c : p.symbol.children) {
    if (std::find(names.begin(), names.end(), c.name) == names.end()) continue;
    if (p.library.pageCount(c.symbol) < kPicked)
      missing.push_back("option " + c.name + " has no picked page 2");
  }

  const std::string field = content::kChoiceKeyField;
  const auto key = exerciseKey(p.symbol.data);
  if (!key) {
    missing.push_back("no " + field + " of option names");
    return missing;
  }
  if (key->size() != row->keyLength)
    missing.push_back(field + " has " + std::to_string(key->size()) + " names, not " +
                      std::to_string(row->keyLength));
  std::set<std::string> seen;
  // Starts below 0 so that ch0 passes as the first name.
  long previous = -1;
  // Messages only for a bad key, in an inventory check.
  // NOLINTBEGIN(performance-inefficient-string-concatenation)
  for (const std::string& name : *key) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      missing.push_back(field + " names \"" + name + "\", which is not an option ch0 to ch" +
                        std::to_string(row->options - 1));
      continue;
    }
    if (!seen.insert(name).second) missing.push_back(field + " names " + name + " twice");
    // The name is known to be an option, so digits follow "ch" and stol cannot throw. Comparing
    // numbers puts ch10 after ch2, which comparing text would not.
    const long number = std::stol(name.substr(2));
    if (number < previous) missing.push_back(field + " is not in increasing order at " + name);
    previous = number;
  }
  // NOLINTEND(performance-inefficient-string-concatenation)
  return missing;
}

// The variable exists for its initialiser, which registers the check during static initialisation.
const bool multiPickChecked = [] {
  engine::ComponentRegistry::instance().setCheck("MultiPickExercise", checkMultiPick);
  return true;
}();

}  // namespace

}  // namespace courseware
