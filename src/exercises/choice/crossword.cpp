/*
 * Builds a grid of letter boxes from module data, judges it on every check and clears it for
 * another round. Entering page 2 resets the counters, reads the grid and calls init, which draws
 * the boxes and wires the two buttons. Each check runs through numberOfTry, which may call reveal
 * and then lets finalResult judge the boxes recorded in wordArr_. That list, filled by drawGrid,
 * is what the later steps share; playAgain empties it and plays the clip on. A checker registered
 * at start-up tests a placement for the parts this sequence relies on.
 */
#include "exercises/choice/crossword.h"

#include <cmath>

#include "content/puzzle_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

namespace {

// A free function, because the constructor needs the settings before feedback_ exists. Without a
// row the panel position keeps its default.
FeedbackSettings settingsFor(const content::CrosswordRow* row) {
  FeedbackSettings s;
  if (row) s.at(row->wrongPoint.x, row->wrongPoint.y);
  s.checkHandler = "numberOfTry";
  s.wrongCloseHandler = "removeTry";
  return s;
}

// A button pressed as a whole, with the hand cursor; usable or not by its mouse input alone.
void wire(engine::Clip* button, const std::string& key, engine::Handler h, bool usable) {
  if (!button) return;
  button->on(engine::EventType::Click, key, std::move(h));
  button->setHandCursor(true);
  button->setMouseChildren(false);
  button->setMouseEnabled(usable);
}

}  // namespace

std::optional<std::vector<std::vector<std::string>>> CrosswordExercise::readGrid(
    const nlohmann::json& data, std::vector<std::string>& problems) {
  // json::value throws on anything but an object, so other data becomes a null value here and
  // fails the array test below.
  const nlohmann::json rows =
      data.is_object() ? data.value("grid", nlohmann::json()) : nlohmann::json();
  if (!rows.is_array() || rows.size() != kRows) {
    problems.push_back("grid must be 8 rows of 9 cells, \"0\" or a lower-case letter");
    return std::nullopt;
  }
  std::vector<std::vector<std::string>> grid;
  int letters = 0;
  for (const auto& row : rows) {
    const std::string text = row.is_string() ? row.get<std::string>() : "";
    bool ok = text.size() == kCols;
    std::vector<std::string> cells;
    for (char c : text) {
      ok = ok && ((c >= 'a' && c <= 'z') || c == kNoBox[0]);
      // Counts every character other than "0", bad ones too; a bad row returns before the total is
      // used, so the test after the loop sees only real letters.
      letters += c != kNoBox[0];
      cells.push_back(std::string(1, c));
    }
    if (!ok) {
      problems.push_back("grid row \"" + text +
                         "\" is not 9 cells of \"0\" or a lower-case letter");
      return std::nullopt;
    }
    grid.push_back(cells);
  }
  if (letters == 0) {
    problems.push_back("grid has no letter");
    return std::nullopt;
  }
  return grid;
}

CrosswordExercise::CrosswordExercise(engine::Clip& clip)
    : engine::Component(clip),
      feedback_(clip, settingsFor(content::findCrosswordRow(modulePath(), symbolName()))) {}

void CrosswordExercise::onEnterPage(int page) {
  if (page != 2) return;
  clip().stop();
  const auto* row = content::findCrosswordRow(modulePath(), symbolName());
  if (row) {
    firstX_ = row->firstX;
    firstY_ = row->firstY;
    padding_ = row->padding;
  } else {
    engine::debugLog(modulePath() + ": no crossword row for " + symbolName());
  }
  rows_ = kRows;
  cols_ = kCols;
  // drawGrid resets x for each row but moves yPos_ on from where it stands, so it must be set back
  // here before init.
  yPos_ = firstY_;
  counter_ = 0;
  // Starts at 1 and is raised before use, so the first check asks for page 2 of the `Wrong` panel.
  counterrr_ = 1;
  revealed_ = false;
  wordArr_.clear();
  std::vector<std::string> problems;
  // A refused table leaves the grid empty: drawGrid then makes no boxes, but init still wires the
  // buttons.
  grid_ = readGrid(clip().data(), problems).value_or(std::vector<std::vector<std::string>>{});
  for (const auto& p : problems) engine::debugLog(modulePath() + ": " + symbolName() + ": " + p);
  init();
}

void CrosswordExercise::init() {
  drawGrid();
  engine::ClipPtr check = clip().child(Feedback::kCheckButton);
  engine::ClipPtr again = clip().child(Feedback::kAgainButton);
  if (!check) engine::debugLog(symbolName() + ": no checkBtn");
  if (!again) engine::debugLog(symbolName() + ": no againBtn");
  wire(
      check.get(), "numberOfTry", [this](engine::Event&) { numberOfTry(); }, true);
  // Again reacts only once the answer is revealed.
  wire(
      again.get(), "playAgain", [this](engine::Event&) { playAgain(); }, false);
}

void CrosswordExercise::drawGrid() {
  const auto& library = clip().library();
  if (grid_.empty()) return;
  if (!library || !library->symbol(kBoxSymbol)) {
    engine::debugLog(symbolName() + ": no TextBox symbol in its module; no grid");
    return;
  }
  for (int r = 0; r < rows_ && r < static_cast<int>(grid_.size()); ++r) {
    xPos_ = firstX_;
    double lastHeight = 0;
    for (int c = 0; c < cols_ && c < static_cast<int>(grid_[r].size()); ++c) {
      // A blank cell gets a box as well, so that its width moves xPos_ on; it is discarded once
      // measured.
      engine::ClipPtr box = library->create(stage(), kBoxSymbol, clip().moduleId());
      if (!box) return;
      // counter_ rises only for letters, so a blank's name is used again: in a first row starting
      // "0ab", the boxes kept for "a" and "b" are txt_mc0 and txt_mc1.
      box->setName("txt_mc" + std::to_string(counter_));
      clip().addChild(box);
      box->setPosition(xPos_, yPos_);
      // Positions are whole numbers, rounded down at each step: from 100, a box 30.5 wide with
      // padding 1 puts the next at 131.
      xPos_ = static_cast<int>(std::floor(xPos_ + box->width() + padding_));
      lastHeight = box->height();
      engine::ClipPtr input = box->child(kBoxField);
      if (input) input->textField().setMaxChars(1);
      if (grid_[r][c] == kNoBox) {
        box->discard();
        continue;
      }
      if (!input) engine::debugLog(symbolName() + ": its TextBox has no inPut field");
      if (input) input->textField().setText("");
      // Recorded even without its input field; finalResult then counts the box as wrong.
      wordArr_.push_back({box, grid_[r][c]});
      ++counter_;
    }
    yPos_ = static_cast<int>(std::floor(yPos_ + lastHeight + padding_));
  }
}

// Null when the box is gone or has no field. The locks end with this call, so use the pointer at
// once and do not store it.
engine::TextField* CrosswordExercise::field(const Box& box) const {
  engine::ClipPtr b = box.clip.lock();
  engine::ClipPtr input = b ? b->child(kBoxField) : nullptr;
  return input ? &input->textField() : nullptr;
}

// The order matters: the panel opens first, reveal fills in the answer if this is the last try,
// and finalResult then judges what the boxes hold. With five `Wrong` pages the counter reads 2, 3,
// 4, 5, so the fourth check reveals. After a reveal finalResult finds the letters right and hides
// the panel just opened.
void CrosswordExercise::numberOfTry() {
  ++counterrr_;
  feedback_.showWrong(counterrr_);
  const auto& library = clip().library();
  if (library && counterrr_ == library->pageCount(Feedback::kWrongSymbol)) reveal();
  finalResult();
}

void CrosswordExercise::reveal() {
  revealed_ = true;
  for (const Box& box : wordArr_) {
    if (engine::TextField* f = field(box)) {
      f->setText(box.letter);
      f->setSelectable(false);
    }
  }
  if (engine::ClipPtr check = clip().child(Feedback::kCheckButton)) check->setMouseEnabled(false);
  if (engine::ClipPtr again = clip().child(Feedback::kAgainButton)) again->setMouseEnabled(true);
}

// Judges all boxes again, frozen ones included; they keep their letter and so stay right. The
// match is exact, and an empty or vanished box counts as wrong.
void CrosswordExercise::finalResult() {
  bool allRight = true;
  for (const Box& box : wordArr_) {
    engine::TextField* f = field(box);
    if (f && f->text() == box.letter) {
      f->setInput(false);
      f->setSelectable(false);
    } else {
      if (f) f->setText("");
      allRight = false;
    }
  }
  if (allRight && feedback_.feedBack()) feedback_.feedBack()->setVisible(false);
  // An empty list would pass as all right, hence the size test. revealed_ keeps an answer filled
  // in by reveal from being shown as the pupil's own, even if the grid was already right on that
  // last check.
  if (allRight && !wordArr_.empty() && !revealed_) showSolved();
}

void CrosswordExercise::showSolved() {
  // Green letters on pale green: the pupil's own grid is done, and again starts a new one.
  for (const Box& box : wordArr_) {
    if (engine::TextField* f = field(box)) {
      // setFormat replaces the whole format, so a copy keeps the font, size and alignment while
      // the colour changes.
      engine::TextFormat format = f->format();
      format.color = kSolvedInk;
      f->setFormat(format);
      f->setBackground(true, kSolvedFill);
    }
  }
  if (engine::ClipPtr check = clip().child(Feedback::kCheckButton)) check->setMouseEnabled(false);
  if (engine::ClipPtr again = clip().child(Feedback::kAgainButton)) again->setMouseEnabled(true);
}

void CrosswordExercise::removeTry() {
  feedback_.closeWrong();
}

void CrosswordExercise::playAgain() {
  if (engine::ClipPtr check = clip().child(Feedback::kCheckButton)) check->setMouseEnabled(true);
  // The list is emptied with its boxes, so a check before the new grid judges nothing that
  // was removed and a second again removes nothing twice.
  for (const Box& box : wordArr_)
    if (engine::ClipPtr b = box.clip.lock()) b->discard();
  wordArr_.clear();
  // The again button stays usable until page 2 is entered and init switches it off.
  clip().play();
}

COURSEWARE_COMPONENT_PAGE(CrosswordExercise, 2);

namespace {
// The constant exists only so that its initializer runs at start-up and registers the checker.
const bool crosswordChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "CrosswordExercise", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        std::vector<std::string> missing;
        if (!content::findCrosswordRow(p.modulePath, p.symbol.name))
          missing.push_back("no crossword row for " + p.modulePath + " " + p.symbol.name);
        for (auto& m : missingChildren(p, {Feedback::kCheckButton, Feedback::kAgainButton}))
          missing.push_back(m);
        if (p.symbol.pages < 2 || !p.symbol.plays)
          missing.push_back("the symbol must play on to its page 2");
        // Only the problems added to the list matter here; the grid itself is dropped.
        CrosswordExercise::readGrid(p.symbol.data, missing);
        const engine::Symbol* box = p.library.symbol(CrosswordExercise::kBoxSymbol);
        bool hasField = false;
        if (box)
          for (const auto& c : box->children) hasField = hasField || c.name == "inPut";
        // A missing symbol leaves hasField false, so it gets the same message as a missing field.
        if (!hasField) missing.push_back("no TextBox symbol with an inPut field");
        // The counter is already 2 at the first comparison, so with a single page it would never
        // equal the page count and the answer would never be revealed.
        if (p.library.pageCount(Feedback::kWrongSymbol) < 2)
          missing.push_back("no Wrong symbol of at least two pages");
        return missing;
      });
  return true;
}();
}  // namespace

}  // namespace courseware
