#pragma once
// Parameters of the listening words: the grammar sections' practice lists, the conversations'
// number boards and the reading texts, keyed by module path and symbol.

#include <optional>
#include <string>
#include <vector>

#include "content/row_lookup.h"

namespace courseware::content {

struct PracticeRow {
  int unit;
  std::string section;
  std::string symbol;
  int words;  // word0 .. word<words-1>
};
// "sounds/pracrice/word" + K + ".mp3" for K = 0 .. row.words - 1
std::vector<std::string> practiceSoundPaths(const PracticeRow& row);

struct BoardRow {
  int unit;
  std::string section;
  std::string symbol;
  int numbers;        // num0 .. num<numbers-1>
  double pressScale;  // a pressed number's scale
  int fileOffset;     // entry K plays file K + fileOffset
};
// "sounds/main/num" + (K + offset) + ".mp3" for K = 0 .. row.numbers - 1
std::vector<std::string> boardSoundPaths(const BoardRow& row);
extern const char* const kBoardHeadingSound;

struct ReadingTextRow {
  int unit;
  std::string section;
  std::string symbol;
  std::optional<std::string> headingSound;  // none: a plain scroll pane
};

const std::vector<PracticeRow>& practiceRows();
const std::vector<BoardRow>& boardRows();
const std::vector<ReadingTextRow>& readingTextRows();

// The row of a placement, by its module path and symbol name; none when it has no row.
const PracticeRow* findPracticeRow(const std::string& modulePath, const std::string& symbol);
const BoardRow* findBoardRow(const std::string& modulePath, const std::string& symbol);
const ReadingTextRow* findReadingTextRow(const std::string& modulePath, const std::string& symbol);

}  // namespace courseware::content
