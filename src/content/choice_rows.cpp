/*
 * Holds the two exercise tables and the lookups into them. Each table is built on the first call
 * and not changed afterwards, so the pointers returned by the lookups stay valid for the rest of
 * the run. The small builder functions fill in the fields that their rows share, and choiceRows
 * then adjusts the one row that differs.
 */
#include "content/choice_rows.h"

#include <algorithm>

namespace courseware::content {

namespace {

// The three values stand for pick, check and again, in that order.
constexpr SoundStopRule kStopAll{SoundStop::All, SoundStop::All, SoundStop::All};
// A pick lets a playing word go on, while check and again stop it. Both rows with this rule have
// two speaking words.
constexpr SoundStopRule kStopOwn{SoundStop::None, SoundStop::Own, SoundStop::Own};
constexpr SoundStopRule kStopNone{SoundStop::None, SoundStop::None, SoundStop::None};
constexpr int kTop = kTopLayer;

// Fills the fields by position, so the order must follow ChoiceRow. One point serves both panels,
// the key gets one entry per question, and widthOnly starts false.
ChoiceRow unitRow(int unit, const char* section, const char* symbol, unsigned questions,
                  unsigned choices, const char* selector, int page, int layer, SoundStopRule sounds,
                  int words, double x, double y) {
  return ChoiceRow{unitModulePath(unit, section),
                   symbol,
                   questions,
                   choices,
                   selector,
                   page,
                   layer,
                   false,
                   sounds,
                   words,
                   {x, y},
                   {x, y},
                   questions};
}

// The story quizzes: one question of two options, their panels at two close points.
ChoiceRow storyQuiz(int story, unsigned keyLength) {
  return ChoiceRow{storyModulePath(story),
                   "Symbol2",
                   1,
                   2,
                   "Selector",
                   6,
                   kTop,
                   false,
                   kStopAll,
                   0,
                   {-471.05, -339.95},
                   {-471.5, -339.95},
                   keyLength};
}

}  // namespace

// Module path and symbol together identify a row, since symbol names repeat: exe_a1 occurs in the
// activities of units 4 and 5. A new row needs a pair that is not in the table yet.
const std::vector<ChoiceRow>& choiceRows() {
  static const std::vector<ChoiceRow> rows = [] {
    const char* S = "Selector";
    const char* S3 = "Selector3";
    // After the symbol come questions, choices, selector, selector page, layer, stop rule, words
    // and the panel point. Unit 4's exe_a1 thus has 5 questions of 2 options, highlights from
    // Selector3 stopped at page 6 and inserted at child index 0, and six words, word0 to word5.
    std::vector<ChoiceRow> r{
        // The story 1 key holds one entry more than its question: every wrong check arms again.
        storyQuiz(1, 2),
        storyQuiz(2, 1),
        unitRow(1, "workbook", "exe_e", 3, 2, S, 5, 1, kStopAll, 0, -14, -32),
        unitRow(2, "review", "exe_c", 5, 2, S, 6, 0, kStopNone, 0, -16.85, -3.4),
        unitRow(2, "workbook", "exe_b", 4, 2, S, 9, kTop, kStopNone, 0, -14.9, -15.95),
        unitRow(2, "workbook", "exe_bcopy", 4, 3, S, 7, kTop, kStopNone, 0, -14.9, -15.95),
        unitRow(3, "grammar", "practice2copy2", 9, 2, S, 6, kTop, kStopAll, 0, -455.5, -291.5),
        unitRow(3, "activities", "exe_bcopy", 5, 2, S, 6, kTop, kStopOwn, 2, -15, -16),
        unitRow(3, "review", "exe_ccopy", 4, 2, S, 6, kTop, kStopAll, 0, -17.05, -3.35),
        unitRow(4, "reading", "Symbol1copy2", 4, 2, S, 6, kTop, kStopNone, 0, 74.55, 93.6),
        unitRow(4, "activities", "exe_a1", 5, 2, S3, 6, 0, kStopAll, 6, -14.05, -99.65),
        unitRow(4, "activities", "exe_a2copy", 3, 2, S, 6, kTop, kStopNone, 0, -16.9, -3.9),
        unitRow(4, "workbook", "exe_dcopy", 3, 2, S, 5, 0, kStopNone, 0, -14.3, -22.9),
        unitRow(5, "activities", "exe_a1", 6, 2, S3, 6, 0, kStopAll, 0, -14.05, -100),
        unitRow(5, "activities", "exe_b", 4, 2, S, 6, kTop, kStopOwn, 2, -15, -16),
        unitRow(5, "review", "exe_ccopy", 4, 2, S, 6, kTop, kStopNone, 0, -17.05, -3.35),
        unitRow(5, "workbook", "exe_d", 4, 2, S, 5, 0, kStopNone, 0, -14.4, -22.7),
        unitRow(5, "workbook", "exe_e", 4, 2, S, 5, 0, kStopNone, 0, -14, -32.8),
        unitRow(5, "workbook", "exe_ecopy2", 5, 2, S, 7, kTop, kStopNone, 0, -14.1, -32.85),
        unitRow(6, "review", "exe_a", 3, 3, S, 6, kTop, kStopNone, 0, -15, -100),
        unitRow(6, "workbook", "exe_a2", 4, 3, S, 8, kTop, kStopNone, 0, -17.5, -3),
        unitRow(6, "workbook", "exe_ecopy2", 4, 2, S, 9, kTop, kStopAll, 0, -14, -32),
        unitRow(7, "activities", "exe_a2", 5, 2, S3, 6, 0, kStopAll, 2, -17.15, -2.95),
        unitRow(7, "review", "exe_a", 2, 2, S, 6, kTop, kStopNone, 0, -14.05, -99.55),
        unitRow(7, "workbook", "Symbol1copy9", 5, 2, S, 7, kTop, kStopNone, 0, 53.85, 84.1),
        unitRow(7, "workbook", "exe_d", 3, 2, S, 5, 0, kStopNone, 0, -14.4, -22.7),
        unitRow(8, "activities", "exe_a2", 5, 2, S, 11, kTop, kStopNone, 0, -17.5, -3),
        unitRow(8, "workbook", "exe_a2", 4, 3, S, 7, kTop, kStopNone, 0, -17.5, -3),
        unitRow(8, "workbook", "exe_d", 3, 2, S, 7, kTop, kStopNone, 0, -15, -23),
        unitRow(9, "workbook", "exe_a2copy2", 3, 2, S, 5, 0, kStopNone, 0, -17.6, -3.95),
        unitRow(10, "review", "exe_ccopy", 4, 2, S3, 6, 0, kStopAll, 0, -17.05, -3.35),
    };
    // Unit 8 activities: the highlight keeps the height of its own page.
    for (ChoiceRow& each : r)
      if (each.modulePath == unitModulePath(8, "activities") && each.symbol == "exe_a2")
        each.widthOnly = true;
    return r;
  }();
  return rows;
}

// The first number counts options and the second key entries. Symbol1copy4 has options ch0 to ch7
// and a key of 5 entries, so the key's length must not be used to count options.
const std::vector<MultiPickRow>& multiPickRows() {
  static const std::vector<MultiPickRow> rows{
      {unitModulePath(3, "reading"), "Symbol1copy4", 8, 5, {73, 92.4}},
      {unitModulePath(6, "review"), "exe_ccopy", 24, 9, {-16, -3}},
      {unitModulePath(6, "workbook"), "exe_d", 22, 9, {-14, -23}},
  };
  return rows;
}

// The result points into the static table, so callers must neither free nor alter it.
const ChoiceRow* findChoiceRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByPath(choiceRows(), modulePath, symbol);
}

const MultiPickRow* findMultiPickRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByPath(multiPickRows(), modulePath, symbol);
}

// A row with 2 speaking words gives word0 and word1; a row with 0 gives an empty list.
std::vector<std::string> choiceWordSounds(const ChoiceRow& row) {
  std::vector<std::string> paths;
  // A negative count turned into the unsigned size would ask for a huge block and throw; with max
  // it reserves nothing and the loop does not run.
  paths.reserve(std::max(0, row.speakingWords));
  for (int k = 0; k < row.speakingWords; ++k)
    paths.push_back("sounds/activities/word" + std::to_string(k) + ".mp3");
  return paths;
}

}  // namespace courseware::content
