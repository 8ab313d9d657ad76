/*
 * Entering page 2 builds the exercise from its content row and the module data: onEnterPage()
 * collects the boxes and the key, then init() wires boxes and buttons. Focus in a box lets the
 * check button take the mouse, checkWords() compares box k with letter k, and Feedback shows the
 * outcome and keeps the counter. playAgain() unwires the buttons and calls init() again on the
 * same boxes and key. The buttons are wired here, not through Feedback::setUp().
 */
#include "exercises/choice/letter_boxes.h"

#include <cctype>

#include "content/puzzle_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

namespace {

constexpr const char* kBoxPrefix = "inPut";

FeedbackSettings settingsFor(const content::LetterBoxesRow* row) {
  FeedbackSettings s;
  if (row) s.at(row->panelPoint.x, row->panelPoint.y);
  s.checkHandler = "checkWords";
  s.wrongCloseHandler = "removeFeedback";
  s.goodReplacesWrong = true;
  s.wrongCloseHides = true;
  return s;
}

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values other than EOF.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Stops at the first problem, so one call adds at most one message. Capitals are refused because
// checkWords() lowers the pupil's text before comparing, and a key of "A" could never match. With
// `boxes` at 0 an empty list is accepted.
std::optional<std::vector<std::string>> LetterBoxesExercise::readAnswers(
    const nlohmann::json& data, int boxes, std::vector<std::string>& problems) {
  // value() throws on JSON that is not an object, hence the test first. A missing key yields null,
  // which then fails the array test.
  const nlohmann::json list =
      data.is_object() ? data.value("answerArr", nlohmann::json()) : nlohmann::json();
  const std::string want = "answerArr must hold " + std::to_string(boxes) + " letters, a to z";
  if (!list.is_array() || static_cast<int>(list.size()) != boxes) {
    problems.push_back(want);
    return std::nullopt;
  }
  std::vector<std::string> answers;
  for (const auto& entry : list) {
    const std::string letter = entry.is_string() ? entry.get<std::string>() : "";
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') {
      // One message, then the read stops: no loop of concatenations to speed up.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      problems.push_back(want + "; \"" + letter + "\" is not one");
      return std::nullopt;
    }
    answers.push_back(letter);
  }
  return answers;
}

std::string LetterBoxesExercise::trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t begin = text.find_first_not_of(blanks);
  // A blank text must leave here, as substr() throws when started at npos. For " a " both searches
  // give 1, so the length is 1.
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

LetterBoxesExercise::LetterBoxesExercise(engine::Clip& clip)
    : engine::Component(clip),
      feedback_(clip, settingsFor(content::findLetterBoxesRow(modulePath(), symbolName()))) {}

engine::Clip* LetterBoxesExercise::button(const char* name) const {
  return clip().child(name).get();
}

void LetterBoxesExercise::onEnterPage(int page) {
  if (page != 2) return;
  clip().stop();
  feedback_.removePanels();
  feedback_.setCounter(1);
  flag_ = true;
  const auto* row = content::findLetterBoxesRow(modulePath(), symbolName());
  if (!row) engine::debugLog(modulePath() + ": no letter boxes row for " + symbolName());
  // A missing row counts as 0 boxes, so the loop finds nothing and init() still wires the buttons.
  const int boxes = row ? row->boxes : 0;
  wordArr_.clear();
  for (int k = 0; k < boxes; ++k) {
    engine::ClipPtr box = clip().child(kBoxPrefix + std::to_string(k));
    if (!box) {
      engine::debugLog(symbolName() + ": no " + kBoxPrefix + std::to_string(k));
      continue;
    }
    wordArr_.push_back(box);
  }
  // Without a row there is no count of boxes to hold the key to: the missing row is the one
  // problem.
  std::vector<std::string> problems;
  // A key that fails to read becomes an empty list, and checkWords() then judges each box it finds
  // as wrong.
  answerArr_ =
      row ? readAnswers(clip().data(), boxes, problems).value_or(std::vector<std::string>{})
          : std::vector<std::string>{};
  for (const auto& p : problems) engine::debugLog(modulePath() + ": " + symbolName() + ": " + p);
  init();
}

void LetterBoxesExercise::init() {
  for (const engine::ClipWeak& weak : wordArr_) {
    engine::ClipPtr box = weak.lock();
    if (!box) continue;
    engine::TextField& f = box->textField();
    f.setInput(true);
    box->on(engine::EventType::FocusIn, "onFocusIn", [this](engine::Event&) { onFocusIn(); });
    f.setMaxChars(1);
    f.setSelectable(true);
    f.setText("");
  }
  // If this focus change runs onFocusIn() at once, the check button's mouse input is switched off
  // again just below, so the button still starts unusable.
  if (!wordArr_.empty())
    if (engine::ClipPtr first = wordArr_.front().lock()) stage().setFocus(first.get());

  // Both buttons keep their click handlers; mouse input alone makes them usable.
  if (engine::Clip* check = button(Feedback::kCheckButton)) {
    check->on(engine::EventType::Click, "checkWords", [this](engine::Event&) { checkWords(); });
    check->setMouseChildren(false);
    check->setMouseEnabled(false);
  } else {
    engine::debugLog(symbolName() + ": no checkBtn");
  }
  if (engine::Clip* again = button(Feedback::kAgainButton)) {
    again->on(engine::EventType::Click, "playAgain", [this](engine::Event&) { playAgain(); });
    again->setMouseChildren(true);
    again->setMouseEnabled(true);
  } else {
    engine::debugLog(symbolName() + ": no againBtn");
  }
}

void LetterBoxesExercise::onFocusIn() {
  if (engine::Clip* check = button(Feedback::kCheckButton)) {
    check->setHandCursor(true);
    check->setMouseEnabled(true);
  }
}

void LetterBoxesExercise::checkWords() {
  stage().sounds().stopAll();
  flag_ = true;
  for (size_t k = 0; k < wordArr_.size(); ++k) {
    engine::ClipPtr box = wordArr_[k].lock();
    if (!box) continue;
    engine::TextField& f = box->textField();
    // The index test makes a box without a key letter wrong. A typed "B" is lowered and matches
    // "b"; an empty box gives "" and cannot match, since readAnswers() admits only one-letter
    // entries.
    const bool right = k < answerArr_.size() && trim(lower(f.text())) == answerArr_[k];
    if (!right) {
      f.setText("");
      flag_ = false;
    }
  }
  // On a failure the right letters stay in their boxes and the check button stays usable, so the
  // pupil refills only the emptied ones.
  if (!flag_) {
    fillTextfeild();
    return;
  }
  feedback_.showGood();  // takes the place of the `Wrong` panel, shown or hidden
  if (engine::Clip* panel = feedback_.fullAnswer()) {
    // showGood() makes a new panel each time, so its exit button has to be wired after every
    // success.
    if (engine::ClipPtr exit = panel->findDescendant(Feedback::kCloseButton)) {
      exit->setMouseChildren(false);
      exit->setHandCursor(true);
      exit->on(engine::EventType::Click, "removegood", [this](engine::Event&) { removegood(); });
    }
  }
  if (engine::Clip* check = button(Feedback::kCheckButton)) check->setMouseEnabled(false);
  if (engine::Clip* again = button(Feedback::kAgainButton)) {
    again->setHandCursor(true);
    again->setMouseEnabled(true);
  }
  for (const engine::ClipWeak& weak : wordArr_) {
    if (engine::ClipPtr box = weak.lock()) {
      box->textField().setSelectable(false);
      // Without this, focus in a box would run onFocusIn() and give the check button its mouse
      // input back. init() puts the handler on again.
      box->off(engine::EventType::FocusIn, "onFocusIn");
    }
  }
}

// wrongStep() raises the counter before it picks the page: from 1, the first failed check shows
// page 2 and the second page 3, if the panel has one.
void LetterBoxesExercise::fillTextfeild() {
  feedback_.wrongStep();
}

// Only hides the panel, because settingsFor() sets wrongCloseHides; feedBack() still returns it
// until another panel or again discards it.
void LetterBoxesExercise::removeFeedback() {
  feedback_.closeWrong();
}

void LetterBoxesExercise::removegood() {
  engine::Clip* panel = feedback_.fullAnswer();
  if (!panel) return;
  // The handler comes off while the panel is still held; closeGood() then removes the panel, as
  // goodCloseHides keeps its default of false.
  if (engine::ClipPtr exit = panel->findDescendant(Feedback::kCloseButton))
    exit->off(engine::EventType::Click, "removegood");
  feedback_.closeGood();
}

void LetterBoxesExercise::playAgain() {
  stage().sounds().stopAll();
  feedback_.removePanels();
  // Both click handlers come off before init() adds them again under the same keys.
  if (engine::Clip* check = button(Feedback::kCheckButton))
    check->off(engine::EventType::Click, "checkWords");
  if (engine::Clip* again = button(Feedback::kAgainButton))
    again->off(engine::EventType::Click, "playAgain");
  init();
  feedback_.setCounter(1);
  for (const engine::ClipWeak& weak : wordArr_) {
    if (engine::ClipPtr box = weak.lock()) {
      box->textField().setText("");
      box->textField().setSelectable(true);
    }
  }
}

COURSEWARE_COMPONENT_PAGE(LetterBoxesExercise, 2);

namespace {
// Initialising this constant runs the lambda, which registers the content check at start-up.
// Without a row the check ends early, because the box count comes from it.
const bool letterBoxesChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "LetterBoxesExercise", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        std::vector<std::string> missing;
        const auto* row = content::findLetterBoxesRow(p.modulePath, p.symbol.name);
        if (!row) {
          missing.push_back("no letter boxes row for " + p.modulePath + " " + p.symbol.name);
          return missing;
        }
        auto names = numberedNames(kBoxPrefix, row->boxes);
        names.push_back(Feedback::kCheckButton);
        names.push_back(Feedback::kAgainButton);
        for (auto& m : missingChildren(p, names)) missing.push_back(m);
        if (p.symbol.pages < 2 || !p.symbol.plays)
          missing.push_back("the symbol must play on to its page 2");
        // Only the messages matter here, so the returned letters are dropped and `missing` serves
        // as the problem list.
        LetterBoxesExercise::readAnswers(p.symbol.data, row->boxes, missing);
        if (!p.library.symbol(Feedback::kGoodSymbol)) missing.push_back("no Good symbol");
        // The first failed check already asks for page 2, since the counter goes from 1 to 2.
        if (p.library.pageCount(Feedback::kWrongSymbol) < 2)
          missing.push_back("no Wrong symbol of at least two pages");
        return missing;
      });
  return true;
}();
}  // namespace

}  // namespace courseware
