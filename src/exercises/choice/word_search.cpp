/*
 * Runs a word search from reading its keys to showing the final panel. Entering page 1 validates
 * the keys, makes three new layers and calls init, which stacks the cells, the current stroke and
 * the lasting marks in that order. A press on a cell starts listening on the stage; moves update
 * the end of the stroke, and the release compares both ends with the hidden words. found_ and
 * numOfClick_ hold the progress until PlayAgain resets them. The placement check at the end uses
 * the same key reader as the running puzzle.
 */
#include "exercises/choice/word_search.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "content/puzzle_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

namespace {

// The messages in readKeys spell out the 9, so a changed size must be changed there as well.
constexpr int kGridSize = 9;
constexpr int kWords = 9;
constexpr const char* kFiller = "%";
constexpr uint32_t kCellFill = 0xFFFFFF;
constexpr uint32_t kCellEdge = 0x9DB3D6;
// The label fills the cell below a small top margin, so descenders are not cut off.
constexpr double kLabelTop = 3;

// A null row leaves the panel point at the default of FeedbackSettings.
FeedbackSettings settingsFor(const content::WordSearchRow* row) {
  FeedbackSettings s;
  if (row) s.at(row->goodPoint.x, row->goodPoint.y);
  s.goodCloseHides = true;
  return s;
}

bool isLowerLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// Accepts exactly two whole numbers from 0 to 8; [9, 0] and [1.5, 2] give none. The range test
// lets later code index the grid with a cell without testing again.
std::optional<WordSearchPuzzle::Cell> readCell(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
    return std::nullopt;
  WordSearchPuzzle::Cell c{j[0].get<int>(), j[1].get<int>()};
  if (c[0] < 0 || c[0] >= kGridSize || c[1] < 0 || c[1] >= kGridSize) return std::nullopt;
  return c;
}

}  // namespace

// Each of the three keys is read even if an earlier one failed, so one call can report on all of
// them, but each stops at its first bad entry. Partly filled keys are not returned.
std::optional<WordSearchPuzzle::Keys> WordSearchPuzzle::readKeys(
    const nlohmann::json& data, std::vector<std::string>& problems) {
  // The caller's list may already hold messages, so failure is judged by growth and not by the
  // list being non-empty.
  const size_t before = problems.size();
  Keys keys;

  // value() throws on JSON that is not an object, hence the test first. An absent field becomes
  // null and fails the array test below.
  const nlohmann::json grid =
      data.is_object() ? data.value("wordGridArray", nlohmann::json()) : nlohmann::json();
  if (!grid.is_array() || grid.size() != kGridSize) {
    problems.push_back("wordGridArray must be 9 rows of 9 letters or \"%\"");
  } else {
    for (const auto& row : grid) {
      // A row that is not text becomes empty and so fails the length test.
      const std::string text = row.is_string() ? row.get<std::string>() : "";
      bool ok = text.size() == kGridSize;
      std::vector<std::string> cells;
      for (char c : text) {
        ok = ok && (isLowerLetter(c) || c == kFiller[0]);
        cells.push_back(std::string(1, c));
      }
      if (!ok) {
        problems.push_back("wordGridArray row \"" + text + "\" is not 9 letters or \"%\"");
        break;
      }
      keys.wordGridArray.push_back(cells);
    }
  }

  const nlohmann::json words =
      data.is_object() ? data.value("solutionsArray", nlohmann::json()) : nlohmann::json();
  if (!words.is_array() || words.size() != kWords) {
    problems.push_back("solutionsArray must hold 9 pairs of end cells");
  } else {
    for (const auto& w : words) {
      auto first = w.is_array() && w.size() == 2 ? readCell(w[0]) : std::nullopt;
      auto last = w.is_array() && w.size() == 2 ? readCell(w[1]) : std::nullopt;
      if (!first || !last) {
        problems.push_back("solutionsArray entry " + w.dump() +
                           " is not [[column, row], [column, row]]");
        break;
      }
      const int dc = (*last)[0] - (*first)[0], dr = (*last)[1] - (*first)[1];
      // The longer of the two distances, plus one for the starting cell. From [1, 2] to [4, 5]
      // both distances are 3, so this is a diagonal of 4 cells; [0, 0] to [2, 1] has 2 and 1 and
      // is on no line.
      const int length = std::max(std::abs(dc), std::abs(dr)) + 1;
      const bool onLine = dc == 0 || dr == 0 || std::abs(dc) == std::abs(dr);
      // The minimum of 3 also rules out a word with equal ends, so pressing and releasing on one
      // cell cannot match.
      if (!onLine || length < 3) {
        problems.push_back("solutionsArray entry " + w.dump() +
                           " is not a word of 3 to 9 cells on a line");
        break;
      }
      keys.solutionsArray.push_back({*first, *last});
    }
  }

  const nlohmann::json list =
      data.is_object() ? data.value("arr_wordtrue", nlohmann::json()) : nlohmann::json();
  std::set<std::string> seen;
  if (!list.is_array() || list.size() != kListEntries) {
    problems.push_back("arr_wordtrue must hold 9 two-letter keys");
  } else {
    for (const auto& k : list) {
      const std::string key = k.is_string() ? k.get<std::string>() : "";
      if (key.size() != 2 || !isLowerLetter(key[0]) || !isLowerLetter(key[1])) {
        problems.push_back("arr_wordtrue key \"" + key + "\" is not two lower-case letters");
        break;
      }
      // checkForSolution tries a key in both directions, so "ct" and "tc" together would be
      // ambiguous. A doubled letter such as "ee" passes once, since it is inserted only after this
      // test.
      if (seen.count(key) || seen.count(std::string{key[1], key[0]})) {
        problems.push_back("arr_wordtrue key \"" + key + "\" repeats another key or its reverse");
        break;
      }
      seen.insert(key);
      keys.arr_wordtrue.push_back(key);
    }
  }

  if (problems.size() != before) return std::nullopt;
  return keys;
}

// Expects keys that readKeys has accepted, because the cells index the grid unchecked.
std::vector<std::string> WordSearchPuzzle::unlistedWords(const Keys& keys) {
  std::vector<std::string> problems;
  std::set<std::string> listed(keys.arr_wordtrue.begin(), keys.arr_wordtrue.end());
  for (const Word& w : keys.solutionsArray) {
    // Cells are [column, row] but the grid is stored by rows, so the indexes swap: [3, 5] reads
    // row 5, column 3.
    const std::string& a = keys.wordGridArray[w.first[1]][w.first[0]];
    const std::string& b = keys.wordGridArray[w.last[1]][w.last[0]];
    // A message only for an unlisted word, in an inventory check.
    // NOLINTBEGIN(performance-inefficient-string-concatenation)
    if (a == kFiller || b == kFiller || !listed.count(a + b))
      problems.push_back("the word from [" + std::to_string(w.first[0]) + ", " +
                         std::to_string(w.first[1]) + "] has no key \"" + a + b +
                         "\" in arr_wordtrue");
    // NOLINTEND(performance-inefficient-string-concatenation)
  }
  return problems;
}

// The base class is built before feedback_, so modulePath() and symbolName() can be used to find
// the row here.
WordSearchPuzzle::WordSearchPuzzle(engine::Clip& clip)
    : engine::Component(clip),
      feedback_(clip, settingsFor(content::findWordSearchRow(modulePath(), symbolName()))) {}

engine::TextFormat WordSearchPuzzle::buttonTextFormat() {
  engine::TextFormat f;
  f.font = "Sassoon Infant Std";
  f.size = 30;
  f.color = 0x000000;
  f.bold = true;
  return f;
}

void WordSearchPuzzle::onEnterPage(int page) {
  if (page != 1) return;
  const auto* row = content::findWordSearchRow(modulePath(), symbolName());
  if (!row) engine::debugLog(modulePath() + ": no word search row for " + symbolName());
  if (row) gridPoint_ = {row->gridPoint.x, row->gridPoint.y};

  std::vector<std::string> problems;
  auto keys = readKeys(clip().data(), problems);
  keysOk_ = keys.has_value();
  // Rejected keys become empty ones, so loops over the words and the list do nothing.
  keys_ = keys ? *keys : Keys{};
  for (const auto& p : problems) engine::debugLog(modulePath() + ": " + symbolName() + ": " + p);
  // Runs parallel to solutionsArray; the index of a matched word is used directly on it.
  found_.assign(keys_.solutionsArray.size(), false);

  // A repeated set-up starts over with new layers.
  for (auto* layer : {&sprite_, &lineSprite_, &solvedWords_})
    if (*layer) (*layer)->discard();
  sprite_ = engine::Clip::create(&stage(), "sprite");
  lineSprite_ = engine::Clip::create(&stage(), "lineSprite");
  solvedWords_ = engine::Clip::create(&stage(), "solvedWords");
  numOfClick_ = 0;
  // Comes last because it uses the new layers, the keys and the grid point set above.
  init();
}

void WordSearchPuzzle::init() {
  const int rows = static_cast<int>(keys_.wordGridArray.size());
  engine::ClipPtr board = clip().child("bb_mc");
  if (!board) engine::debugLog(symbolName() + ": no bb_mc to size the cells");
  // The cast cuts the size to a whole number: a board 400 wide with 9 rows gives 44. No rows or no
  // board gives 0 and avoids a division by zero.
  buttonSize_ = board && rows > 0 ? static_cast<int>(board->width() / rows) : 0;

  sprite_->setPosition(gridPoint_.x, gridPoint_.y);
  // Added before the two stroke layers so that it lies beneath them.
  clip().addChild(sprite_);
  if (engine::ClipPtr again = clip().child("againBtn"))
    again->on(engine::EventType::Click, "PlayAgain", [this](engine::Event&) { PlayAgain(); });
  else
    engine::debugLog(symbolName() + ": no againBtn");
  // The strokes lie above the cells but take no hits, so every cell stays pressable.
  for (const auto& layer : {lineSprite_, solvedWords_}) {
    // At the origin, strokes are drawn in the component's own coordinates, which is why cellCentre
    // adds the position of sprite_.
    layer->setPosition(0, 0);
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
    clip().addChild(layer);
  }
  if (keysOk_) buildGrid();
  // One listener on the container serves all cells; mouseDown works out which one was pressed.
  sprite_->on(engine::EventType::Press, "mouseDown", [this](engine::Event& e) { mouseDown(e); });
}

void WordSearchPuzzle::buildGrid() {
  for (size_t i = 0; i < keys_.wordGridArray.size(); ++i) {
    auto& row = keys_.wordGridArray[i];
    for (size_t j = 0; j < row.size(); ++j) {
      // The drawn letter replaces the filler in keys_ too. A random value of 0.5 gives 97 + 13 =
      // 110, the letter n; values must stay below 1 to end at z. PlayAgain keeps these letters,
      // while entering page 1 reads the fillers again.
      if (row[j] == kFiller)
        row[j] =
            std::string(1, static_cast<char>(97 + static_cast<int>(26 * stage().random().next())));
      // The inner index is the column and goes first, matching the [column, row] order of Cell.
      sprite_->addChild(makeCell(row[j], static_cast<int>(j), static_cast<int>(i)));
    }
  }
}

engine::ClipPtr WordSearchPuzzle::makeCell(const std::string& letter, int column, int row) {
  const double s = buttonSize_;
  // The name carries the cell's position, and getLetterFromName reads it back, so the two formats
  // must agree.
  auto cell =
      engine::Clip::create(&stage(), "btn" + std::to_string(column) + "," + std::to_string(row));
  cell->setPosition(column * s, row * s);
  cell->graphics().lineStyle(2, kCellEdge);
  cell->graphics().beginFill(kCellFill);
  // For a size of 44 the path runs from 1 to 43, and the line of width 2 centred on it reaches 0
  // and 44, so the edge stays inside the cell.
  cell->graphics().drawRoundRect(1, 1, s - 2, s - 2, 12, 12);
  cell->graphics().endFill();
  cell->setMouseChildren(false);

  auto label = engine::Clip::create(&stage(), "label");
  engine::TextFormat format = buttonTextFormat();
  format.align = engine::TextFormat::Align::Center;
  label->textField().setFormat(format);
  // The height is reduced by the top margin so that the label ends at the cell's lower edge: 3 +
  // 41 = 44.
  label->textField().setSize(s, s - kLabelTop);
  label->textField().setSelectable(false);
  label->textField().setText(letter);
  label->setPosition(0, kLabelTop);
  cell->addChild(label);
  return cell;
}

std::optional<WordSearchPuzzle::Cell> WordSearchPuzzle::getLetterFromName(const std::string& name) {
  if (name.rfind("btn", 0) != 0) return std::nullopt;
  const std::string rest = name.substr(3);
  const size_t comma = rest.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::string a = rest.substr(0, comma), b = rest.substr(comma + 1);
  auto whole = [](const std::string& t) {
    // Only digits, and at most five of them, so stoi can neither throw nor overflow. In "btn3,5,7"
    // the second part is "5,7", which fails here.
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 6;
  };
  if (!whole(a) || !whole(b)) return std::nullopt;
  return Cell{std::stoi(a), std::stoi(b)};
}

// Climbs from each object found to a direct child of sprite_, so a hit on a label leads to its
// cell. Objects outside the grid, such as the strokes, climb to the root without a match and are
// passed over.
engine::Clip* WordSearchPuzzle::cellUnder(engine::Point stagePoint) const {
  const auto under = stage().objectsUnderPoint(stagePoint);
  for (auto it = under.rbegin(); it != under.rend(); ++it)
    for (engine::Clip* c = *it; c; c = c->parent())
      if (c->parent() == sprite_.get()) return c;
  return nullptr;
}

// With size 44 and the grid at (170, 160), cell [3, 5] lies at (132, 220) and its centre is (324,
// 402). Dividing by 2.0 keeps the half for odd sizes.
engine::Point WordSearchPuzzle::cellCentre(const engine::Clip& cell) const {
  return {cell.x() + sprite_->x() + buttonSize_ / 2.0, cell.y() + sprite_->y() + buttonSize_ / 2.0};
}

std::string WordSearchPuzzle::cellLetter(const engine::Clip& cell) const {
  engine::ClipPtr label = cell.child("label");
  return label && label->textFieldIfAny() ? label->textFieldIfAny()->text() : "";
}

// Adds to what the layer already holds; the caller clears it if needed. Nothing is drawn when
// either cell is gone, since the buttons are weak references.
void WordSearchPuzzle::stroke(engine::Graphics& g, double alpha) const {
  engine::Clip* start = startButton();
  engine::Clip* end = endButton();
  if (!start || !end) return;
  const engine::Point a = cellCentre(*start), b = cellCentre(*end);
  g.lineStyle(LINE_WIDTH, 0x000000, alpha);
  g.moveTo(a.x, a.y);
  g.lineTo(b.x, b.y);
}

void WordSearchPuzzle::mouseDown(engine::Event& e) {
  engine::Clip* cell = e.target;
  while (cell && cell->parent() != sprite_.get()) cell = cell->parent();
  // Null here means the climb passed the container without meeting a cell.
  if (!cell) return;
  auto pos = getLetterFromName(cell->name());
  if (!pos) return;
  // Listening on the stage lets the drag go on, and end, outside the grid.
  stage().on(engine::EventType::Move, "mouseMove", &clip(),
             [this](engine::Event&) { mouseMove(); });
  stage().on(engine::EventType::Release, "mouseUp", &clip(), [this](engine::Event&) { mouseUp(); });
  // Both ends start at the pressed cell, so a release without a move still has a valid pair.
  startButton_ = endButton_ = cell->self();
  FirstLetter = LastLetter = *pos;
  FirstLetterR = cellLetter(*cell);
  updateDrag();
}

void WordSearchPuzzle::mouseMove() {
  updateDrag();
}

// Judges the stroke first, then removes the two listeners by the same names and owner that
// mouseDown gave them.
void WordSearchPuzzle::mouseUp() {
  checkForSolution();
  stage().off(engine::EventType::Move, "mouseMove", &clip());
  stage().off(engine::EventType::Release, "mouseUp", &clip());
}

void WordSearchPuzzle::updateDrag() {
  if (engine::Clip* cell = cellUnder(stage().pointer())) {
    auto pos = getLetterFromName(cell->name());
    if (pos) {
      const int dc = std::abs((*pos)[0] - FirstLetter[0]);
      const int dr = std::abs((*pos)[1] - FirstLetter[1]);
      // From [2, 2] the cell [5, 5] is accepted with distances 3 and 3, but [5, 4] has 3 and 2, so
      // the stroke keeps its previous end.
      if (dc == 0 || dr == 0 || dc == dr) {
        // The button is what gets drawn and the position is what gets judged, so they must change
        // together.
        endButton_ = cell->self();
        LastLetter = *pos;
      }
    }
  }
  engine::Graphics& g = lineSprite_->graphics();
  // Without clearing, each move would leave its stroke behind and the translucent lines would pile
  // up.
  g.clear();
  stroke(g, kSelectionAlpha);
}

void WordSearchPuzzle::checkForSolution() {
  lineSprite_->graphics().clear();
  int match = -1;
  for (size_t k = 0; k < keys_.solutionsArray.size(); ++k) {
    const Word& w = keys_.solutionsArray[k];
    // Compares positions, not letters, and accepts the word dragged from either end.
    if ((compareLetters(w.first, FirstLetter) && compareLetters(w.last, LastLetter)) ||
        (compareLetters(w.first, LastLetter) && compareLetters(w.last, FirstLetter))) {
      match = static_cast<int>(k);
      break;
    }
  }
  engine::Clip* end = endButton();
  // A word already found is skipped, so numOfClick_ counts each one once.
  if (match >= 0 && !found_[match] && end) {
    found_[match] = true;
    stroke(solvedWords_->graphics(), kFoundAlpha);
    ++numOfClick_;
    const std::string last = cellLetter(*end);
    const auto& list = keys_.arr_wordtrue;
    int entry = -1;
    // For a listed key "ct" dragged backwards, the first letter is t and the last is c: "tc" finds
    // nothing, then "ct" gives the entry.
    for (const std::string& key : {FirstLetterR + last, last + FirstLetterR}) {
      for (size_t k = 0; k < list.size() && entry < 0; ++k)
        if (list[k] == key) entry = static_cast<int>(k);
      if (entry >= 0) break;
    }
    // A word without an entry still has its mark and its count; only the colouring is left out.
    if (entry >= 0) colourEntry(entry, kFoundColour);
  }
  // The empty test keeps rejected keys from showing the panel, as 0 would equal 0. readKeys fixes
  // both words and list entries at nine, so the list size also stands for the number of words.
  if (!keys_.arr_wordtrue.empty() && numOfClick_ == static_cast<int>(keys_.arr_wordtrue.size()))
    showGood();
}

void WordSearchPuzzle::colourEntry(int index, uint32_t colour) {
  engine::ClipPtr entry = clip().child("txt" + std::to_string(index));
  if (!entry || !entry->textFieldIfAny()) return;
  // Starts from the entry's present format so that only the colour changes.
  engine::TextFormat f = entry->textField().format();
  f.color = colour;
  entry->textField().setFormat(f);
}

void WordSearchPuzzle::showGood() {
  feedback_.showGood();
  engine::Clip* panel = feedback_.fullAnswer();
  if (!panel) return;
  engine::ClipPtr exit = panel->findDescendant(Feedback::kCloseButton);
  // The panel stays up without this button; only the wiring of the click is skipped.
  if (!exit) return;
  exit->setMouseEnabled(true);
  exit->setMouseChildren(false);
  exit->setHandCursor(true);
  exit->on(engine::EventType::Click, "removegood", [this](engine::Event&) { removegood(); });
}

void WordSearchPuzzle::removegood() {
  feedback_.closeGood();
}

void WordSearchPuzzle::PlayAgain() {
  solvedWords_->graphics().clear();
  numOfClick_ = 0;
  // Keeps the size, which must go on matching solutionsArray.
  found_.assign(found_.size(), false);
  for (int k = 0; k < kListEntries; ++k) colourEntry(k, kListColour);
}

COURSEWARE_COMPONENT(WordSearchPuzzle);

namespace {
// Initialising this constant registers the check at program start.
const bool wordSearchChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "WordSearchPuzzle", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        std::vector<std::string> missing;
        if (!content::findWordSearchRow(p.modulePath, p.symbol.name))
          missing.push_back("no word search row for " + p.modulePath + " " + p.symbol.name);
        auto names = numberedNames("txt", WordSearchPuzzle::kListEntries);
        names.push_back("bb_mc");
        names.push_back("againBtn");
        for (auto& m : missingChildren(p, names)) missing.push_back(m);
        // Earlier messages in missing do not make readKeys fail. unlistedWords runs only on
        // accepted keys, as its indexing requires.
        if (auto keys = WordSearchPuzzle::readKeys(p.symbol.data, missing))
          for (auto& m : WordSearchPuzzle::unlistedWords(*keys)) missing.push_back(m);
        if (!p.library.symbol(Feedback::kGoodSymbol)) missing.push_back("no Good symbol");
        return missing;
      });
  return true;
}();
}  // namespace

}  // namespace courseware
