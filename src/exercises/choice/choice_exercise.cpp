/*
 * Runs a multiple-choice page. Entering page 1 loads the row and the key and hooks up the
 * feedback; init then wires the options and makes one hidden highlight per question. A click
 * stores a digit in yourAns_, and finalResult compares that list with rightAns_, ending either in
 * the good step with locked options or in a counted wrong try. PlayAgain drops answers and
 * highlights and calls init again without reading the row or key anew. Without a row nothing is
 * wired, which is why the handlers use row_ unchecked.
 */
#include "exercises/choice/choice_exercise.h"

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "exercises/feedback/feedback_checks.h"
#include "shell/placement_checks.h"

namespace courseware {

// One entry that is not text voids the whole list, so the entries that are returned keep their
// question numbers. An empty array is a valid, empty key.
std::optional<std::vector<std::string>> exerciseKey(const nlohmann::json& data) {
  if (!data.is_object() || !data.contains(content::kChoiceKeyField)) return std::nullopt;
  const nlohmann::json& key = data.at(content::kChoiceKeyField);
  if (!key.is_array()) return std::nullopt;
  std::vector<std::string> entries;
  for (const nlohmann::json& e : key) {
    if (!e.is_string()) return std::nullopt;
    entries.push_back(e.get<std::string>());
  }
  return entries;
}

FeedbackSettings choiceFeedbackSettings(engine::Point goodPoint, engine::Point wrongPoint) {
  FeedbackSettings s;
  s.goodPoint = goodPoint;
  s.wrongPoint = wrongPoint;
  s.checkHandler = "finalResult";
  s.againHandler = "PlayAgain";
  s.wrongCloseHandler = "removeTry";
  s.goodCloseHandler = "removegood";
  s.goodReplacesWrong = true;
  return s;
}

// Call it after the settings are assigned: a later assignment of the whole struct would replace
// the flag raised on the last line.
void setUpChoiceFeedback(Feedback& feedback, engine::Handler onCheck, engine::Handler onAgain) {
  feedback.settings().armingSwitchesMouse = false;
  feedback.setUp(std::move(onCheck), std::move(onAgain));
  feedback.settings().armingSwitchesMouse = true;
}

ChoiceExercise::ChoiceExercise(engine::Clip& clip)
    : Component(clip), feedback_(clip), words_(*this, SpeakingVariant::Exercise) {}

// The name is two numbers run together, ch23 for question 2, option 3. selectAnswer takes it apart
// again by position.
engine::ClipPtr ChoiceExercise::option(unsigned q, unsigned c) const {
  return clip().child("ch" + std::to_string(q) + std::to_string(c));
}

engine::ClipPtr ChoiceExercise::selector(unsigned q) const {
  return clip().child("selector" + std::to_string(q));
}

void ChoiceExercise::onEnterPage(int page) {
  if (page != 1) return;
  clip().stop();
  row_ = content::findChoiceRow(modulePath(), symbolName());
  if (!row_) {
    engine::debugLog(modulePath() + " " + symbolName() + ": no choice row; the exercise is inert");
    return;
  }
  numOfQuestion_ = row_->questions;
  numOfChoices_ = row_->choices;
  // A missing or malformed key becomes an empty list: the exercise still runs, but no question can
  // be judged right.
  rightAns_ = exerciseKey(clip().data()).value_or(std::vector<std::string>{});
  if (rightAns_.size() < numOfQuestion_)
    engine::debugLog(modulePath() + " " + symbolName() + ": its " + content::kChoiceKeyField +
                     " has " + std::to_string(rightAns_.size()) + " entries for " +
                     std::to_string(numOfQuestion_) +
                     " questions; the questions without one are never right");
  yourAns_.clear();
  flag_ = false;
  words_.reset(content::choiceWordSounds(*row_));
  feedback_.settings() = choiceFeedbackSettings(row_->goodPoint, row_->wrongPoint);
  setUpChoiceFeedback(
      feedback_, [this](engine::Event&) { finalResult(); },
      [this](engine::Event&) { PlayAgain(); });
  init();
}

void ChoiceExercise::init() {
  // One empty slot per question, so finalResult can index by q - 1; a slot still empty at the
  // check counts as wrong.
  yourAns_.assign(numOfQuestion_, std::nullopt);
  words_.wire();
  for (unsigned q = 1; q <= numOfQuestion_; ++q) {
    for (unsigned c = 1; c <= numOfChoices_; ++c) {
      engine::ClipPtr o = option(q, c);
      if (!o) {
        engine::debugLog(modulePath() + " " + symbolName() + ": no option ch" + std::to_string(q) +
                         std::to_string(c));
        continue;
      }
      o->setMouseChildren(false);
      o->setHandCursor(true);
      o->on(engine::EventType::Click, "selectAnswer",
            [this](engine::Event& e) { selectAnswer(*e.currentTarget); });
      // Undoes lockOptions when init runs again from PlayAgain.
      o->setMouseEnabled(true);
    }
    creatSelectors(q);
  }
}

void ChoiceExercise::creatSelectors(unsigned question) {
  const auto& library = clip().library();
  engine::ClipPtr h =
      library ? library->create(stage(), row_->selector, clip().moduleId()) : nullptr;
  // A question without a highlight can still be answered, because the other methods skip a
  // selector they do not find.
  if (!h) {
    engine::debugLog(modulePath() + " " + symbolName() + ": no " + row_->selector +
                     " symbol for its highlights");
    return;
  }
  h->gotoPage(row_->selectorPage);
  h->setPosition(0, 0);
  h->setVisible(false);
  // selector finds the highlight by this name alone; no pointer to it is kept.
  h->setName("selector" + std::to_string(question));
  // A highlight only shows the pick; clicks go through it and its drawing to the option.
  h->setMouseEnabled(false);
  h->setMouseChildren(false);
  if (row_->layer == content::kTopLayer)
    clip().addChild(h);
  else
    clip().addChildAt(h, row_->layer);
}

// A rule other than All or Own leaves the sounds playing.
void ChoiceExercise::stopSounds(content::SoundStop rule) {
  if (rule == content::SoundStop::All)
    stage().sounds().stopAll();
  else if (rule == content::SoundStop::Own)
    words_.stop();
}

void ChoiceExercise::selectAnswer(engine::Clip& picked) {
  stopSounds(row_->sounds.pick);
  // One pick is enough to arm the check; questions left open are then judged wrong.
  feedback_.armCheck();
  const std::string& name = picked.name();
  // Four characters mean one digit each for question and option: ch23 gives q = 2 and the answer
  // "3". A longer name such as ch110 could be split in two ways and is ignored.
  if (name.size() != 4) return;
  const unsigned q = static_cast<unsigned>(name[2] - '0');
  // q is unsigned, so a character below '0' wraps to a huge number and fails the upper bound.
  if (q < 1 || q > numOfQuestion_) return;
  if (engine::ClipPtr h = selector(q)) {
    h->setPosition(picked.x(), picked.y());
    h->setWidth(picked.width());
    if (!row_->widthOnly) h->setHeight(picked.height());
    h->setVisible(true);
  }
  // Kept as text because the key entries are texts; a second pick in the same question overwrites
  // the first.
  yourAns_[q - 1] = std::string(1, name[3]);
}

void ChoiceExercise::finalResult() {
  stopSounds(row_->sounds.check);
  flag_ = true;
  for (unsigned q = 1; q <= numOfQuestion_; ++q) {
    const std::optional<std::string>& answer = yourAns_[q - 1];
    // The size test comes first because the key may be shorter than the questions. With key "2",
    // "1" and answers "2", "3", question 1 passes and question 2 clears flag_.
    const bool right = q - 1 < rightAns_.size() && answer && *answer == rightAns_[q - 1];
    if (right) continue;
    flag_ = false;
    if (engine::ClipPtr h = selector(q)) {
      // Hidden, not discarded, so the next pick in this question can show the same clip again.
      h->setVisible(false);
      h->setPosition(0, 0);
    }
  }
  if (!flag_) {
    numberOfTry();
    return;
  }
  feedback_.goodStep();  // Good, the check disarmed, createRefreshBtn
  lockOptions();
}

// With 3 questions a key of 4 entries arms the again button here; the fourth entry is never
// compared with an answer.
void ChoiceExercise::numberOfTry() {
  feedback_.wrongStep();
  // A key longer than the questions lets the pupil start afresh after any wrong check.
  if (rightAns_.size() > numOfQuestion_) createRefreshBtn();
}

void ChoiceExercise::lockOptions() {
  for (unsigned q = 1; q <= numOfQuestion_; ++q)
    for (unsigned c = 1; c <= numOfChoices_; ++c)
      if (engine::ClipPtr o = option(q, c)) o->setMouseEnabled(false);
}

// Must run before init makes new highlights, or two clips would share each selector name.
void ChoiceExercise::removeAround() {
  for (unsigned q = 1; q <= numOfQuestion_; ++q)
    if (engine::ClipPtr h = selector(q)) h->discard();
}

void ChoiceExercise::PlayAgain() {
  stopSounds(row_->sounds.again);
  feedback_.removePanels();
  feedback_.setCounter(1);
  yourAns_.clear();
  removeRefreshBtn();
  removeAround();
  init();  // the check button is left as it is
}

COURSEWARE_COMPONENT(ChoiceExercise);

namespace {

// Reports what a placement lacks, working from the symbol data alone; an empty result means
// nothing was found missing.
std::vector<std::string> checkChoice(const engine::PlacementInfo& p) {
  const content::ChoiceRow* row = content::findChoiceRow(p.modulePath, p.symbol.name);
  if (!row) return {"no choice row for " + p.modulePath + " " + p.symbol.name};
  std::vector<std::string> names;
  for (unsigned q = 1; q <= row->questions; ++q)
    for (unsigned c = 1; c <= row->choices; ++c)
      names.push_back("ch" + std::to_string(q) + std::to_string(c));
  for (int k = 0; k < row->speakingWords; ++k) names.push_back("word" + std::to_string(k));
  std::vector<std::string> missing = missingChildren(p, names);
  for (std::string& m : missingFeedbackParts(p)) missing.push_back(std::move(m));

  const int pages = p.library.pageCount(row->selector);
  if (pages == 0)
    missing.push_back("no " + row->selector + " symbol in the module");
  else if (pages < row->selectorPage)
    missing.push_back(row->selector + " has no page " + std::to_string(row->selectorPage));

  const std::string field = content::kChoiceKeyField;
  const auto key = exerciseKey(p.symbol.data);
  if (!key) {
    missing.push_back("no " + field + " of option digits");
    return missing;
  }
  // Compared with the row's own key length, not the number of questions, since a key may hold one
  // entry more on purpose.
  if (key->size() != row->keyLength)
    missing.push_back(field + " has " + std::to_string(key->size()) + " entries, not " +
                      std::to_string(row->keyLength));
  for (std::size_t k = 0; k < key->size(); ++k) {
    const std::string& e = (*key)[k];
    // The upper bound is built as a character: with 4 choices it is '4', so "5", "0" and "12" are
    // all reported.
    if (e.size() != 1 || e[0] < '1' || e[0] > static_cast<char>('0' + row->choices))
      // A message for a bad entry only, in an inventory check.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      missing.push_back(field + " entry " + std::to_string(k) + " \"" + e +
                        "\" is not an option digit 1 to " + std::to_string(row->choices));
  }
  return missing;
}

// The constant exists for its initialiser, which registers the check at program start.
const bool choiceChecked = [] {
  engine::ComponentRegistry::instance().setCheck("ChoiceExercise", checkChoice);
  return true;
}();

}  // namespace

}  // namespace courseware
