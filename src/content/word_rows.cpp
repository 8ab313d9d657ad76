/*
 * Holds the rows of the practice lists, number boards and reading texts, and turns a practice or
 * board row into the list of sound files it plays. A caller finds the row of its placement first
 * and then passes it to the matching path builder, where entry K of the result belongs to word or
 * number K.
 */
#include "content/word_rows.h"

#include <algorithm>

namespace courseware::content {

const char* const kBoardHeadingSound = "sounds/main/add2.mp3";

std::vector<std::string> practiceSoundPaths(const PracticeRow& row) {
  std::vector<std::string> paths;
  // The count is clamped because a negative int would turn into a huge size_t in reserve and
  // throw. A negative count then gives an empty list, as the loop does not run either.
  paths.reserve(std::max(0, row.words));
  for (int k = 0; k < row.words; ++k)
    paths.push_back("sounds/pracrice/word" + std::to_string(k) + ".mp3");
  return paths;
}

std::vector<std::string> boardSoundPaths(const BoardRow& row) {
  std::vector<std::string> paths;
  paths.reserve(std::max(0, row.numbers));
  for (int k = 0; k < row.numbers; ++k)
    paths.push_back("sounds/main/num" + std::to_string(k + row.fileOffset) + ".mp3");
  return paths;
}

const std::vector<PracticeRow>& practiceRows() {
  static const std::vector<PracticeRow> rows{
      {1, "grammar", "practice1", 8},
      {3, "grammar", "practice1", 10},
      {8, "grammar", "practice1", 6},
      {10, "grammar", "practice1", 5},
  };
  return rows;
}

const std::vector<BoardRow>& boardRows() {
  // There is no row for unit 8, so findBoardRow returns null for its conversation.
  static const std::vector<BoardRow> rows{
      {1, "conversation", "Symbol1copy7", 11, 1.3, 0},
      {2, "conversation", "Symbol1copy7", 12, 1.2, 0},
      {3, "conversation", "Symbol1copy7", 15, 1.3, 0},
      {4, "conversation", "Symbol1copy7", 12, 1.2, 1},  // files 1 to 12
      {5, "conversation", "Symbol1copy7", 15, 1.3, 0},
      {6, "conversation", "Symbol1copy7", 10, 1.3, 0},
      {7, "conversation", "Symbol1copy7", 10, 1.2, 0},
      {9, "conversation", "Symbol1copy7", 11, 1.2, 0},
      {10, "conversation", "Symbol1copy7", 12, 1.3, 0},
  };
  return rows;
}

const std::vector<ReadingTextRow>& readingTextRows() {
  static const std::vector<ReadingTextRow> rows{
      {1, "conversation", "Reading0", std::string("sounds/main/add1.mp3")},
      {10, "review", "Reading0", std::nullopt},
  };
  return rows;
}

const PracticeRow* findPracticeRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByUnitSection(practiceRows(), modulePath, symbol);
}
const BoardRow* findBoardRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByUnitSection(boardRows(), modulePath, symbol);
}
const ReadingTextRow* findReadingTextRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByUnitSection(readingTextRows(), modulePath, symbol);
}

}  // namespace courseware::content
