// Broken lesson keys never crash a puzzle: it builds what it can, a debug line says what is
// wrong, and a pupil's clicks do nothing harmful.

#include <gtest/gtest.h>

#include "exercises/choice/crossword.h"
#include "exercises/choice/word_search.h"
#include "puzzle_fixture.h"

namespace {

using namespace puzzles_test;

// The message collector is created before the bench, so that lines written while mounting are
// caught too.
TEST(PuzzleBadKeys, AWordSearchWithBrokenKeysBuildsNoCells) {
  testing_support::DebugLines debug;
  Bench b;
  ASSERT_TRUE(b.mount(wordSearchModule(R"({"wordGridArray": ["abc"]})"), wordSearchPath()));
  auto& ws = b.component<courseware::WordSearchPuzzle>();
  EXPECT_EQ(ws.sprite()->numChildren(), 0);
  EXPECT_TRUE(debug.any("wordGridArray"));
  b.clickAt({400, 400});
  b.click(*b.get("againBtn"));
  EXPECT_EQ(ws.numOfClick(), 0);
}

TEST(PuzzleBadKeys, ACrosswordWithABrokenGridOrNoTextBoxBuildsNoBoxes) {
  auto badGrid = smallCrossword();
  badGrid[0] = "cat";
  std::string noTextBox = crosswordModule(4);
  // The 9 characters replaced include both quotes, and only the first occurrence is renamed.
  noTextBox.replace(noTextBox.find("\"TextBox\""), 9, "\"OtherBox\"");
  for (const auto& json : {crosswordModule(4, 40.5, badGrid), noTextBox}) {
    testing_support::DebugLines debug;
    Bench b;
    ASSERT_TRUE(b.mount(json, crosswordPath()));
    // The grid is set up on page 2, so the missing parts are met only after this tick.
    b.stage.tick();
    EXPECT_FALSE(debug.lines.empty());
    auto& cw = b.component<courseware::CrosswordExercise>();
    EXPECT_TRUE(cw.wordArr().empty());
    b.click(*b.get("checkBtn"));
    // The check still counts, from 1 to 2, although there is no box to judge.
    EXPECT_EQ(cw.counterrr(), 2);
  }
}

// Renaming the key leaves the letters typed with nothing to match, so even a filled box is emptied
// by the check and the Wrong panel comes up.
TEST(PuzzleBadKeys, LetterBoxesWithoutAKeyFindEveryBoxWrong) {
  testing_support::DebugLines debug;
  Bench b;
  std::string json = letterBoxesModule();
  json.replace(json.find("\"answerArr\""), 11, "\"answers\"");
  ASSERT_TRUE(b.mount(json, letterBoxesPath()));
  b.stage.tick();
  EXPECT_TRUE(debug.any("answerArr"));
  b.typeInto(*b.get("inPut1"), "h");
  b.click(*b.get("checkBtn"));
  EXPECT_EQ(b.get("inPut1")->textField().text(), "");
  ASSERT_TRUE(b.exe->child("Wrong"));
}

}  // namespace
