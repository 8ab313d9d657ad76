// The puzzle exercises: unit 2 workbook's word search, unit 10 reading's crossword and unit 3
// activities' letter boxes, each on a page of its own. Their parameters come from
// src/content/puzzle_rows; their keys from each unit's lesson data under "puzzles":
// "wordSearch" (the grid and where each word lies), "crossword" (the letter table and its
// words) and "letterBoxes" (words with their missing letters in brackets).

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "content/puzzle_rows.h"
#include "engine/geometry.h"
#include "registry.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

// Page orders within a section module. Two pages with the same order in one module are a
// registration error, so a new value must differ from those of other families in that section.
constexpr int kWordSearchOrder = 410;
constexpr int kCrosswordOrder = 420;
constexpr int kLetterBoxesOrder = 430;
// Both heights are stage coordinates; anything inside an exercise symbol subtracts the symbol's
// own origin first.
constexpr double kInstructionY = 114;
constexpr double kButtonsY = 664;

std::string where(int unit) {
  return "unit" + std::to_string(unit) + ".json";
}

// Returns a reference into `lesson`, so the lesson data has to outlive it.
const nlohmann::json& puzzleData(const nlohmann::json& lesson, int unit, const char* kind) {
  if (!lesson.contains("puzzles") || !lesson.at("puzzles").contains(kind))
    throw std::runtime_error(where(unit) + ": \"puzzles\".\"" + kind + "\" missing");
  return lesson.at("puzzles").at(kind);
}

// An empty array passes and gives an empty list; an element that is not a string makes the JSON
// library throw.
std::vector<std::string> strings(const nlohmann::json& data, const char* key, int unit) {
  if (!data.contains(key) || !data.at(key).is_array())
    throw std::runtime_error(where(unit) + ": puzzle list \"" + key + "\" missing");
  std::vector<std::string> out;
  for (const nlohmann::json& s : data.at(key)) out.push_back(s.get<std::string>());
  return out;
}

void instruction(PageContext& p, const nlohmann::json& data) {
  p.add()
      .at(0, kInstructionY)
      .text(label(data.value("instruction", std::string()), 22, colour::deepSea, kStageWidth, 36));
}

// Check and again, centred at stage x 430 and 594, on `page` of the exercise (0: all pages).
void checkAndAgain(PageContext& p, SymbolBuilder& ex, engine::Point o, int page) {
  // The exercise is later placed at `o`, so subtracting `o` turns a stage position into one inside
  // the symbol: with o.x = 100, Check stands at 330 there and at 430 on the stage.
  auto& check =
      button(p.module, ex, "checkBtn", "Check", 430 - o.x, kButtonsY - o.y, 140, 52, accentLook());
  auto& again =
      button(p.module, ex, "againBtn", "Again", 594 - o.x, kButtonsY - o.y, 140, 52, accentLook());
  if (page) {
    check.onPage(page);
    again.onPage(page);
  }
}

// ---- word search ----

struct HiddenWord {
  std::string word;
  // Column and row of the first and last letter, counted from 0; "from" and "to" give the column
  // first.
  int c0, r0, c1, r1;
};

// Reads the words in lesson order and throws at the first one the grid contradicts. A lesson
// without "words" gives an empty list.
std::vector<HiddenWord> hiddenWords(const nlohmann::json& data,
                                    const std::vector<std::string>& grid, int unit) {
  std::vector<HiddenWord> out;
  for (const nlohmann::json& w : data.value("words", nlohmann::json::array())) {
    HiddenWord h{w.at("word").get<std::string>(), w.at("from").at(0).get<int>(),
                 w.at("from").at(1).get<int>(), w.at("to").at(0).get<int>(),
                 w.at("to").at(1).get<int>()};
    // The grid must spell the word from its first end to its last.
    const int dc = (h.c1 > h.c0) - (h.c1 < h.c0), dr = (h.r1 > h.r0) - (h.r1 < h.r0);
    std::string spelt;
    // dc and dr are -1, 0 or 1, so words may run backwards or diagonally: "cat" from [2,0] to
    // [0,2] reads (2,0), (1,1), (0,2). A cell outside the grid adds nothing, which leaves `spelt`
    // too short to match.
    for (int c = h.c0, r = h.r0, i = 0; i < static_cast<int>(h.word.size()); ++i, c += dc, r += dr)
      if (r >= 0 && r < static_cast<int>(grid.size()) && c >= 0 &&
          c < static_cast<int>(grid[r].size()))
        spelt += grid[r][c];
    // The walk above uses only the direction and the word's size, so the distance is checked as
    // well: "cat" from [0,0] to [5,0] may spell correctly, but its length is 6, not 3. An empty
    // word fails too, since the length is at least 1.
    const int length = std::max(std::abs(h.c1 - h.c0), std::abs(h.r1 - h.r0)) + 1;
    if (spelt != h.word || length != static_cast<int>(h.word.size()))
      throw std::runtime_error(where(unit) + ": the word search grid does not spell \"" + h.word +
                               "\" where it says");
    out.push_back(h);
  }
  return out;
}

void wordSearchPage(PageContext& p, const rows::WordSearchRow& row) {
  p.addFeedbackPanels();
  const nlohmann::json& data = puzzleData(p.lesson, row.unit, "wordSearch");
  const std::vector<std::string> grid = strings(data, "grid", row.unit);
  const std::vector<HiddenWord> words = hiddenWords(data, grid, row.unit);

  // The list names the words in alphabetical order, the hidden words keep the lesson's.
  std::vector<std::string> list;
  list.reserve(words.size());
  for (const HiddenWord& w : words) list.push_back(w.word);
  std::sort(list.begin(), list.end());
  Json solutions = Json::array(), keys = Json::array();
  for (const HiddenWord& w : words) solutions.push_back({{w.c0, w.r0}, {w.c1, w.r1}});
  for (const std::string& w : list) keys.push_back(std::string{w.front(), w.back()});

  instruction(p, data);
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("WordSearchPuzzle");
  ex.data("wordGridArray", grid).data("solutionsArray", solutions).data("arr_wordtrue", keys);
  // 456 wide: cells of 50 (456 / 9, whole part).
  const double gx = row.gridPoint.x, gy = row.gridPoint.y;
  // The exercise stands low enough that its Good panel leaves the instruction free; the
  // panel, a low banner, then ends just above the grid, which lies at a fixed offset from it.
  const double dy = kInstructionY + 38 - row.goodPoint.y;
  ex.add("bb_mc")
      .at(gx - 3, gy - 3)
      .shape(Shape().noLine().fill(colour::sky, 1).roundRect(0, 0, 456, 456, 24, 24).endFill())
      .mouse(false);
  const double listX = gx + 490, listY = gy;
  ex.add().shape(card(listX, listY - 6, 280, 9 * 46 + 16, colour::sea, colour::deepSea, 18));
  for (std::size_t k = 0; k < list.size(); ++k)
    ex.add("txt" + std::to_string(k))
        .at(listX + 24, listY + 4 + 46.0 * k)
        .text(label(list[k], 26, 0x000000, 240, 40, Text::Align::Left))
        .mouse(false);
  button(p.module, ex, "againBtn", "Again", listX + 140, kButtonsY + 40 - dy, 140, 52,
         accentLook());
  p.place(row.symbol, row.symbol).at(0, dy);
}

// ---- crossword ----

void crosswordPage(PageContext& p, const rows::CrosswordRow& row) {
  p.addFeedbackPanels();
  const nlohmann::json& data = puzzleData(p.lesson, row.unit, "crossword");
  const std::vector<std::string> grid = strings(data, "grid", row.unit);
  const std::vector<std::string> words = strings(data, "words", row.unit);

  p.symbolOnce("TextBox", [](SymbolBuilder& s) {
    s.shape(
        Shape().line(2, colour::deepSea, 1).fill(colour::white, 1).rect(0, 0, 40, 40).endFill());
    s.add("inPut").at(0, -2).text(Text("")
                                      .font(kFont)
                                      .size(26)
                                      .colour(colour::ink)
                                      .bold()
                                      .centered()
                                      .box(40, 38)
                                      .input()
                                      .maxChars(1));
  });
  instruction(p, data);
  // The exercise stands so that its panels' top left lands just below the instruction, at
  // stage (19, 152); the panels then cover the grid's first two rows and six columns, which
  // the lesson's grid leaves without boxes.
  const engine::Point o{19.0 - row.wrongPoint.x, 152.0 - row.wrongPoint.y};
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("CrosswordExercise").pages(2).plays(true);
  ex.data("grid", grid);
  checkAndAgain(p, ex, o, 2);
  std::string bank;
  for (const std::string& w : words) bank += (bank.empty() ? "" : "\n") + w;
  p.add().shape(card(620, 190, 300, 420, colour::white, colour::sky, 18));
  p.add().at(620, 202).text(label("Words", 26, colour::deepSea, 300, 40));
  p.add().at(660, 250).text(Text(bank)
                                .font(kFont)
                                .size(24)
                                .colour(colour::ink)
                                .box(240, 340)
                                .multiline()
                                .selectable(false));
  p.place(row.symbol, row.symbol).at(o.x, o.y);
}

// ---- letter boxes ----

struct Cell {
  char letter;
  // True for a letter between brackets: it becomes an input and an entry in the answers, while the
  // others are printed.
  bool boxed;
};

// "gi[r]aff[e]": the letters in brackets are typed into boxes.
std::vector<Cell> letterCells(const std::string& word, int unit) {
  std::vector<Cell> cells;
  bool inside = false;
  for (char c : word) {
    if (c == '[' || c == ']') {
      // True for a "[" inside an open pair and for a "]" without one, so brackets can neither nest
      // nor close twice.
      if (inside == (c == '['))
        throw std::runtime_error(where(unit) + ": unbalanced brackets in \"" + word + "\"");
      inside = c == '[';
    } else {
      // "gi[r]aff[e]" gives seven cells, with r and e boxed; the brackets themselves take no cell.
      cells.push_back({c, inside});
    }
  }
  if (inside) throw std::runtime_error(where(unit) + ": unbalanced brackets in \"" + word + "\"");
  return cells;
}

void letterBoxesPage(PageContext& p, const rows::LetterBoxesRow& row) {
  p.addFeedbackPanels();
  const nlohmann::json& data = puzzleData(p.lesson, row.unit, "letterBoxes");
  const std::vector<std::string> words = strings(data, "words", row.unit);

  instruction(p, data);
  // Five words a column, each column as wide as its longest word; the panels go to the right
  // of the columns when they fit there, so that they cover no box.
  const double cellW = 38, cellH = 48, step = 42, rowStep = 88, top = 170, columnGap = 30;
  std::vector<std::vector<Cell>> wordCells;
  std::vector<double> columnX{40};
  for (std::size_t i = 0; i < words.size(); ++i) {
    wordCells.push_back(letterCells(words[i], row.unit));
    const std::size_t column = i / 5;
    if (columnX.size() < column + 2) columnX.push_back(columnX[column]);
    columnX[column + 1] =
        std::max(columnX[column + 1],
                 columnX[column] + static_cast<double>(wordCells.back().size()) * step + columnGap);
  }
  const double columnsRight = columnX.back() - columnGap - (step - cellW);
  const engine::Point panelAt{columnsRight + 8, top};
  const bool panelBeside = panelAt.x + kPanelBoundsW <= kStageWidth;
  const engine::Point o =
      panelBeside ? engine::Point{panelAt.x - row.panelPoint.x, panelAt.y - row.panelPoint.y}
                  : engine::Point{60, 140};
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("LetterBoxesExercise").pages(2).plays(true);
  Json answers = Json::array();
  int k = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::size_t column = i / 5, line = i % 5;
    const double x0 = columnX[column], y0 = top + line * rowStep;
    const std::vector<Cell>& cells = wordCells[i];
    for (std::size_t j = 0; j < cells.size(); ++j) {
      const double x = x0 + j * step - o.x, y = y0 - o.y;
      const std::string letter(1, cells[j].letter);
      if (!cells[j].boxed) {
        ex.add().onPage(2).at(x, y).text(
            label(letter, 30, colour::ink, cellW, cellH).background(colour::mist));
        continue;
      }
      answers.push_back(letter);
      ex.add("inPut" + std::to_string(k++))
          .onPage(2)
          .at(x, y)
          .text(Text("")
                    .font(kFont)
                    .size(30)
                    .colour(colour::deepSea)
                    .bold()
                    .centered()
                    .box(cellW, cellH)
                    .input()
                    .maxChars(1)
                    .border(colour::deepSea)
                    .background(colour::white));
    }
  }
  if (k != row.boxes)
    throw std::runtime_error(where(row.unit) + ": the letter boxes need " +
                             std::to_string(row.boxes) + " missing letters, not " +
                             std::to_string(k));
  ex.data("answerArr", answers);
  checkAndAgain(p, ex, o, 2);
  p.place(row.symbol, row.symbol).at(o.x, o.y);
}

// Initialising this constant does the registering at program start; its value is not used. Each
// lambda copies its row, since it runs long after the loop, when the section's module is built.
// Rejected pages show up in registrationErrors().
const bool registered = [] {
  for (const rows::WordSearchRow& row : rows::wordSearchRows())
    registerSectionPage(row.unit, row.section, kWordSearchOrder,
                        [row](PageContext& p) { wordSearchPage(p, row); });
  for (const rows::CrosswordRow& row : rows::crosswordRows())
    registerSectionPage(row.unit, row.section, kCrosswordOrder,
                        [row](PageContext& p) { crosswordPage(p, row); });
  for (const rows::LetterBoxesRow& row : rows::letterBoxesRows())
    registerSectionPage(row.unit, row.section, kLetterBoxesOrder,
                        [row](PageContext& p) { letterBoxesPage(p, row); });
  return true;
}();

}  // namespace
}  // namespace gen
