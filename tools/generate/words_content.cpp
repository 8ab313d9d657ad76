// The words that speak when pressed: the conversations' number boards, the grammar sections'
// practice lists and the reading texts of unit 1's conversation and unit 10's review. Their
// parameters come from src/content/word_rows; their words and numbers from the lesson data
// ("speakingWords" and "numberWords" in course.json, "numbers", "dialogue" and "reading" in
// each unit's file).

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "content/word_rows.h"
#include "reading_page.h"
#include "registry.h"
#include "shared_pages.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

// Page orders of this family within its sections.
constexpr int kConversationOrder = 50;
constexpr int kGrammarOrder = 15;
constexpr int kReviewOrder = 85;

const nlohmann::json& speakingWords(const GenContext& ctx) {
  const nlohmann::json& words = ctx.lessons().course["speakingWords"];
  if (!words.is_object()) throw std::runtime_error("course.json: \"speakingWords\" missing");
  return words;
}

std::string lessonText(const nlohmann::json& obj, const std::string& key,
                       const std::string& where) {
  if (!obj.contains(key) || !obj[key].is_string())
    throw std::runtime_error(where + ": \"" + key + "\" missing");
  return obj[key].get<std::string>();
}

// A clip that grows about its centre when pressed: a card with its word, origin at the centre.
SymbolBuilder& wordSymbol(ModuleBuilder& m, const std::string& name, const std::string& text,
                          double w, double h, const Look& look) {
  return buttonSymbol(m, name, text, w, h, look);
}

// Where a board puts its numbers: each number has its count beside it, so a line holds
// `columns` number-and-count cells.
struct BoardGrid {
  int columns;
  double cellStep, lineStep, pictureSize;
};
constexpr BoardGrid kWideBoard{3, 240, 76, 18};
constexpr BoardGrid kNarrowBoard{2, 224, 66, 16};  // beside a reading text
constexpr double kNumberW = 72, kNumberH = 62;
constexpr int kCountsALine = 5;

// A board number: its numeral on a light card, origin at the centre. A solid tint paints the
// numeral and the card alike, so the card is kept faint.
SymbolBuilder& numberSymbol(ModuleBuilder& m, int numeral) {
  const std::string name = "BoardNumber" + std::to_string(numeral);
  if (SymbolBuilder* s = m.findSymbol(name)) return *s;
  const double w = kNumberW, h = kNumberH;
  SymbolBuilder& s = m.addSymbol(name);
  s.shape(
      Shape().noLine().fill(colour::sky, 0.45).roundRect(-w / 2, -h / 2, w, h, 18, 18).endFill());
  s.add().at(-w / 2, -24).text(label(std::to_string(numeral), 32, colour::deepSea, w, 48));
  return s;
}

// A count of `n` copies of one picture, five a line, left-aligned from `x`, centred on `cy`:
// one text in the picture face, so that a board of fifteen numbers stays fifteen clips.
void countPictures(SymbolBuilder& board, const std::string& emoji, int n, double x, double cy,
                   double size) {
  const double w = kCountsALine * size * 1.4 + 4, lineH = size * 1.3;
  const int lines = (n + kCountsALine - 1) / kCountsALine;
  std::string run;
  for (int k = 0; k < n; ++k) run += (k > 0 && k % kCountsALine == 0 ? "\n" : "") + emoji;
  board.add()
      .at(x, cy - lines * lineH / 2)
      .mouse(false)
      .text(Text(run)
                .font(kPictureFont)
                .size(size)
                .align(Text::Align::Left)
                .box(w, lines * lineH + 4)
                .multiline()
                .selectable(false));
}

// The number words of the board's recordings: entry K names file K + offset.
void boardPage(PageContext& p, const rows::BoardRow& row, double x, double y,
               const BoardGrid& grid) {
  const nlohmann::json& numberWords = p.gen.lessons().course["numberWords"];
  const nlohmann::json& numbers = p.lesson["numbers"];
  const std::string where = "unit" + std::to_string(row.unit) + ".json";
  if (!numbers.is_array() || static_cast<int>(numbers.size()) != row.numbers)
    throw std::runtime_error(where + ": \"numbers\" must list " + std::to_string(row.numbers) +
                             " numbers");

  SymbolBuilder& board = p.addSymbol(row.symbol).className("SoundBoard");
  const std::string heading = lessonText(speakingWords(p.gen), "boardHeading", "course.json");
  wordSymbol(p.module, "BoardHeading", heading, 260, 54, accentLook());
  const double boardW = grid.columns * grid.cellStep - (grid.cellStep - kNumberW) / 2;
  board.place("word0", "BoardHeading").at(boardW / 2, 30);
  p.gen.speech(rows::kBoardHeadingSound, heading);

  // What the board counts: the lesson's "countPicture", else its theme's picture.
  const std::string counted =
      p.lesson.value("countPicture", p.lesson.value("themePicture", std::string()));
  const auto paths = rows::boardSoundPaths(row);
  // Counts of ten at most take two lines, which leave room for larger pictures.
  constexpr double kTwoLinePictureSize = 21;
  const bool twoLines = row.numbers - 1 + row.fileOffset <= 2 * kCountsALine;
  const double pictureSize =
      twoLines ? std::max(grid.pictureSize, kTwoLinePictureSize) : grid.pictureSize;
  for (int k = 0; k < row.numbers; ++k) {
    const int file = k + row.fileOffset;
    if (numbers[k] != file)
      throw std::runtime_error(where + ": number " + std::to_string(k) + " must be " +
                               std::to_string(file) + ", the number its recording says");
    if (!numberWords.is_array() || file >= static_cast<int>(numberWords.size()))
      throw std::runtime_error("course.json: \"numberWords\" lacks " + std::to_string(file));
    numberSymbol(p.module, file);
    const int column = k % grid.columns, line = k / grid.columns;
    const double cx = kNumberW / 2 + column * grid.cellStep, cy = 96 + line * grid.lineStep;
    board.place("num" + std::to_string(k), "BoardNumber" + std::to_string(file)).at(cx, cy);
    // Beside the number (outside it, so the press tint leaves the pictures alone), as many
    // pictures as it says, five a line, for the pupil to count.
    if (!counted.empty() && file > 0)
      countPictures(board, counted, file, cx + kNumberW / 2 + 8, cy, pictureSize);
    p.gen.speech(paths[k], numberWords[file].get<std::string>());
  }
  p.place(row.symbol, row.symbol).at(x, y);
}

// A text pane scrolled by its thumb; with `heading`, a speaking word0 above the window.
// `w` and `windowH` size the window; the text is as tall as its lines.
void readingPane(PageContext& p, const rows::ReadingTextRow& row, const std::string& text, double x,
                 double y, double w, double windowH) {
  const double fontSize = 22, lineH = fontSize * 1.45, margin = 12;
  const double textW = w - 2 * margin;
  double lines = 1;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines += std::max(1.0, std::ceil((end - start) * fontSize * 0.55 / textW));
    start = end + 1;
  }
  const double top = row.headingSound ? 70 : 0;

  SymbolBuilder& pane = p.addSymbol(row.symbol).className("Reading0");
  pane.add().shape(card(-6, top - 6, w + 12, windowH + 12, colour::white, colour::sky, 16));
  pane.add("showArea")
      .at(0, top)
      .shape(Shape().noLine().fill(colour::white, 1).rect(0, 0, w, windowH).endFill());
  pane.add("theText")
      .at(margin, top)
      .text(Text(text)
                .font(kFont)
                .size(fontSize)
                .colour(colour::ink)
                .box(textW, lines * lineH)
                .multiline()
                .selectable(false));
  pane.add("scrollBar")
      .at(w + 24, top + 10)
      .shape(Shape()
                 .noLine()
                 .fill(colour::mist, 1)
                 .roundRect(0, 0, 14, windowH - 20, 14, 14)
                 .endFill());
  pane.add("scrollBtn")
      .at(w + 17, top + 10)
      .shape(Shape()
                 .line(2, colour::deepSea, 1)
                 .fill(colour::sea, 1)
                 .roundRect(0, 0, 28, 64, 14, 14)
                 .endFill());
  if (row.headingSound) {
    const std::string heading = lessonText(speakingWords(p.gen), "readingHeading", "course.json");
    wordSymbol(p.module, "ReadingHeading", heading, 280, 54, accentLook());
    pane.place("word0", "ReadingHeading").at(w / 2, 27);
    p.gen.speech(*row.headingSound, heading);
  }
  p.place(row.symbol, row.symbol).at(x, y);
}

std::string dialogueText(const nlohmann::json& lesson, const std::string& where) {
  std::string text;
  for (const nlohmann::json& line : lesson.value("dialogue", nlohmann::json::array()))
    text += (text.empty() ? "" : "\n") + lessonText(line, "speaker", where) + ": " +
            lessonText(line, "line", where);
  if (text.empty()) throw std::runtime_error(where + ": \"dialogue\" missing");
  return text;
}

std::string readingText(const nlohmann::json& lesson, const std::string& where) {
  const nlohmann::json& reading = lesson.value("reading", nlohmann::json::object());
  return lessonText(reading, "title", where) + "\n\n" + lessonText(reading, "text", where);
}

void conversationPage(PageContext& p, const rows::BoardRow& row) {
  const rows::ReadingTextRow* reading =
      rows::findReadingTextRow(rows::unitModulePath(row.unit, "conversation"), "Reading0");
  // With a reading text beside it the board keeps to the left half.
  const BoardGrid& grid = reading ? kNarrowBoard : kWideBoard;
  const double boardW = grid.columns * grid.cellStep;
  boardPage(p, row, reading ? 40 : (kStageWidth - boardW) / 2 + 20, 108, grid);
  if (reading)
    readingPane(p, *reading, dialogueText(p.lesson, "unit" + std::to_string(row.unit) + ".json"),
                560, 130, 380, 300);
}

// The practice words as the unit's grammar point: the words in rows across the page, then
// the unit's examples of them on the left and the unit's sentences on the right.
void practicePage(PageContext& p, const rows::PracticeRow& row) {
  const nlohmann::json& words = speakingWords(p.gen)["practiceWords"];
  if (!words.is_array() || static_cast<int>(words.size()) < row.words)
    throw std::runtime_error("course.json: \"practiceWords\" must list " +
                             std::to_string(row.words) + " words");
  const std::string where = "unit" + std::to_string(row.unit) + ".json";
  const GrammarPoint g = grammarOf(p.lesson, where);
  if (g.practice.empty() || g.examples.empty())
    throw std::runtime_error(where + ": \"grammar\" needs \"practice\" and \"examples\"");
  std::vector<std::string> sentences;
  for (const nlohmann::json& line : p.lesson.value("sentences", nlohmann::json::array()))
    sentences.push_back(line.get<std::string>());

  p.add().at(60, 112).text(
      instructionText(pageText(p.gen.lessons(), "practice"), 904, Text::Align::Center));
  p.add().at(60, 150).text(
      label(g.practice, fittedSize(g.practice, 904, 28), colour::ink, 904, 42));

  SymbolBuilder& list = p.addSymbol(row.symbol).className("PracticeWords");
  const auto paths = rows::practiceSoundPaths(row);
  const int lines = (row.words + 4) / 5;
  const int perLine = (row.words + lines - 1) / lines;
  constexpr double kWordW = 176, kWordStep = 190, kLineStep = 68, kListTop = 200;
  const double left = (kStageWidth - (perLine - 1) * kWordStep) / 2;
  for (int k = 0; k < row.words; ++k) {
    const std::string word = words[k].get<std::string>();
    const std::string symbol = "PracticeWord" + std::to_string(k);
    wordSymbol(p.module, symbol, word, kWordW, 54, quietLook());
    const int column = k % perLine, line = k / perLine;
    list.place("word" + std::to_string(k), symbol)
        .at(left + column * kWordStep, 28 + line * kLineStep);
    p.gen.speech(paths[k], word);
  }
  p.place(row.symbol, row.symbol).at(0, kListTop);

  const double columnsTop = kListTop + 28 + (lines - 1) * kLineStep + 27 + 30;
  // Both columns at one size.
  const double size = std::min(sentenceSize(g.examples, 460), sentenceSize(sentences, 460));
  sentenceCards(p.container, p.page, g.examples, 40, columnsTop, 460, size);
  sentenceCards(p.container, p.page, sentences, 524, columnsTop, 460, size);
}

// The unit's reading again in a review: what to do, the text in its pane and the pictures of
// the things it names.
void reviewReadingPage(PageContext& p, const rows::ReadingTextRow& row) {
  const std::string where = "unit" + std::to_string(row.unit) + ".json";
  p.add().at(60, 112).text(
      instructionText(pageText(p.gen.lessons(), "reviewReading"), 904, Text::Align::Center));
  constexpr double kPaneW = 600, kPaneX = (kStageWidth - kPaneW) / 2 - 20;
  readingPane(p, row, readingText(p.lesson, where), kPaneX, 176, kPaneW, 230);
  const std::string text = p.lesson.value("reading", nlohmann::json::object()).value("text", "");
  const std::vector<std::string> pictures = picturesNamedIn(p.lesson, text, 6);
  constexpr double kSize = 64, kStep = 100;
  const double left = kStageWidth / 2 - kStep * (static_cast<double>(pictures.size()) - 1) / 2;
  for (std::size_t k = 0; k < pictures.size(); ++k)
    picture(p.container, "", pictures[k], left + kStep * static_cast<double>(k), 500, kSize)
        .onPage(p.page);
}

const bool registered = [] {
  for (const auto& row : rows::boardRows())
    registerSectionPage(row.unit, row.section, kConversationOrder,
                        [row](PageContext& p) { conversationPage(p, row); });
  for (const auto& row : rows::practiceRows())
    registerSectionPage(row.unit, row.section, kGrammarOrder,
                        [row](PageContext& p) { practicePage(p, row); });
  for (const auto& row : rows::readingTextRows()) {
    if (row.section == "conversation") continue;  // beside its unit's board
    registerSectionPage(row.unit, row.section, kReviewOrder,
                        [row](PageContext& p) { reviewReadingPage(p, row); });
  }
  return true;
}();

}  // namespace
}  // namespace gen
