// The crossword: the grid built on page 2 of a clip that plays on, checks that freeze right
// boxes and empty wrong ones, the reveal at the Wrong panel's last page, and again.

#include "exercises/choice/crossword.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace {

using namespace puzzles_test;
using courseware::CrosswordExercise;

class CrosswordTest : public ::testing::Test {
 protected:
  // Mounts the exercise and lets it play on to its page 2.
  void start(int wrongPages, double boxSize = 40.5) {
    ASSERT_TRUE(bench.mount(crosswordModule(wrongPages, boxSize), crosswordPath()));
    bench.stage.tick();
    ASSERT_EQ(bench.exe->currentPage(), 2);
  }
  CrosswordExercise& cw() { return bench.component<CrosswordExercise>(); }
  engine::ClipPtr box(int k) { return bench.get("txt_mc" + std::to_string(k)); }
  engine::TextField& field(int k) { return box(k)->child("inPut")->textField(); }
  void type(int k, const std::string& text) { bench.typeInto(*box(k)->child("inPut"), text); }
  void check() { bench.click(*bench.get("checkBtn")); }
  int boxes() {
    int n = 0;
    for (const auto& c : bench.exe->children()) n += c->name().rfind("txt_mc", 0) == 0;
    return n;
  }
  void typeAll() {
    const std::string key = "cataor";
    for (int k = 0; k < 6; ++k) type(k, std::string(1, key[k]));
  }

  Bench bench;
};

TEST_F(CrosswordTest, TheGridIsBuiltOnPageTwoWithTruncatedSteps) {
  ASSERT_TRUE(bench.mount(crosswordModule(4), crosswordPath()));
  EXPECT_EQ(bench.exe->currentPage(), 1);
  EXPECT_EQ(boxes(), 0);
  bench.stage.tick();
  bench.stage.tick();
  EXPECT_EQ(bench.exe->currentPage(), 2);  // stays there
  EXPECT_FALSE(bench.exe->playing());

  // 40.5 wide and high plus 1: 100, 141, 182 (141 + 41.5 drops its half); the "0" at column
  // 1 of row 1 leaves a full step.
  struct Place {
    double x, y;
    const char* letter;
  };
  const Place places[] = {{100, 120, "c"}, {141, 120, "a"}, {182, 120, "t"},
                          {100, 161, "a"}, {182, 161, "o"}, {100, 202, "r"}};
  ASSERT_EQ(cw().wordArr().size(), 6u);
  EXPECT_EQ(boxes(), 6);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(box(k)->x(), places[k].x);
    EXPECT_DOUBLE_EQ(box(k)->y(), places[k].y);
    EXPECT_EQ(cw().wordArr()[k].letter, places[k].letter);
    EXPECT_EQ(cw().wordArr()[k].clip.lock(), box(k));
    EXPECT_EQ(field(k).maxChars(), 1);
    EXPECT_EQ(field(k).text(), "");
  }
  EXPECT_EQ(cw().counter(), 6);
  EXPECT_EQ(cw().counterrr(), 1);
  EXPECT_EQ(bench.stage.focus(), nullptr);
  // The boxes lie above the buttons.
  EXPECT_GT(bench.exe->childIndex(box(0).get()),
            bench.exe->childIndex(bench.get("againBtn").get()));
  EXPECT_TRUE(bench.get("checkBtn")->mouseEnabled());
  EXPECT_FALSE(bench.get("againBtn")->mouseEnabled());
}

TEST_F(CrosswordTest, ACheckFreezesRightBoxesAndEmptiesWrongOnesUpperCaseIncluded) {
  start(6);
  type(0, "c");
  type(1, "A");  // upper case: wrong
  type(2, "x");
  type(5, "r");
  check();
  EXPECT_EQ(cw().counterrr(), 2);
  ASSERT_TRUE(cw().feedBack());
  EXPECT_TRUE(cw().feedBack()->visible());
  EXPECT_EQ(cw().feedBack()->currentPage(), 2);
  EXPECT_DOUBLE_EQ(cw().feedBack()->x(), -11);
  EXPECT_DOUBLE_EQ(cw().feedBack()->y(), -12);
  for (int k : {0, 5}) {
    EXPECT_EQ(field(k).text(), cw().wordArr()[k].letter) << k;
    EXPECT_FALSE(field(k).input()) << k;
    EXPECT_FALSE(field(k).selectable()) << k;
  }
  for (int k : {1, 2, 3, 4}) {
    EXPECT_EQ(field(k).text(), "") << k;
    EXPECT_TRUE(field(k).input()) << k;
    EXPECT_TRUE(field(k).selectable()) << k;
  }
  // Closing the panel removes it; the boxes beneath can be reached again.
  bench.click(*cw().feedBack()->child("exitTry"));
  EXPECT_EQ(cw().feedBack(), nullptr);
  // A frozen box takes no typing; an emptied one does.
  bench.stage.setFocus(box(0)->child("inPut").get());
  bench.stage.textInput("q");
  EXPECT_EQ(field(0).text(), "c");
  type(1, "a");
  EXPECT_EQ(field(1).text(), "a");
}

// A grid the pupil solves before the reveal shows that it is solved and lets again start a
// new one at once, instead of waiting for more checks to reach the reveal.
TEST_F(CrosswordTest, ASolvedGridShowsItIsSolvedAndAgainWorksAtOnce) {
  start(4);
  typeAll();
  check();
  ASSERT_TRUE(cw().feedBack());
  EXPECT_FALSE(cw().feedBack()->visible());
  EXPECT_FALSE(bench.get("checkBtn")->mouseEnabled());
  EXPECT_TRUE(bench.get("againBtn")->mouseEnabled());
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(field(k).format().color, CrosswordExercise::kSolvedInk) << k;
    EXPECT_FALSE(field(k).input()) << k;
  }
  bench.click(*bench.get("againBtn"));
  EXPECT_EQ(boxes(), 0);
  bench.stage.tick();
  bench.stage.tick();
  ASSERT_EQ(boxes(), 6);
  EXPECT_EQ(field(0).text(), "");
  EXPECT_NE(field(0).format().color, CrosswordExercise::kSolvedInk);
  EXPECT_TRUE(bench.get("checkBtn")->mouseEnabled());
  EXPECT_FALSE(bench.get("againBtn")->mouseEnabled());
}

TEST_F(CrosswordTest, TheCheckThatReachesTheLastPageRevealsTheAnswer) {
  for (int pages : {2, 4}) {
    SCOPED_TRACE(pages);
    Bench b;
    bench.stage.tick();  // keep the outer bench alive and idle
    ASSERT_TRUE(b.mount(crosswordModule(pages), crosswordPath()));
    b.stage.tick();
    auto& ex = b.component<CrosswordExercise>();
    for (int k = 1; k < pages - 1; ++k) {
      b.click(*b.get("checkBtn"));  // nothing typed: every box wrong
      ASSERT_TRUE(ex.feedBack()->visible());
      EXPECT_EQ(ex.feedBack()->currentPage(), k + 1);
      EXPECT_FALSE(b.get("againBtn")->mouseEnabled());
    }
    b.click(*b.get("checkBtn"));
    ASSERT_EQ(ex.counterrr(), pages);
    for (const auto& box : ex.wordArr()) {
      auto& f = box.clip.lock()->child("inPut")->textField();
      EXPECT_EQ(f.text(), box.letter);
      EXPECT_FALSE(f.selectable());
      EXPECT_FALSE(f.input());
      EXPECT_NE(f.format().color, CrosswordExercise::kSolvedInk);  // shown, not solved
    }
    EXPECT_EQ(ex.feedBack()->currentPage(), pages);
    EXPECT_FALSE(ex.feedBack()->visible());
    EXPECT_FALSE(b.get("checkBtn")->mouseEnabled());
    EXPECT_TRUE(b.get("againBtn")->mouseEnabled());
  }
}

TEST_F(CrosswordTest, AgainRemovesTheBoxesAndPageTwoBuildsAnEmptyGrid) {
  start(2);
  type(0, "c");
  check();  // the reveal
  engine::Clip* hidden = cw().feedBack();
  bench.click(*bench.get("againBtn"));
  EXPECT_EQ(boxes(), 0);
  EXPECT_TRUE(cw().wordArr().empty());
  EXPECT_TRUE(bench.get("checkBtn")->mouseEnabled());
  EXPECT_EQ(cw().feedBack(), hidden);  // again removes no panel

  // Before the new grid: a check judges nothing that was removed, a second again removes
  // nothing twice.
  check();
  EXPECT_EQ(boxes(), 0);
  bench.click(*bench.get("againBtn"));
  EXPECT_EQ(boxes(), 0);

  bench.stage.tick();  // page 1
  EXPECT_EQ(boxes(), 0);
  bench.stage.tick();  // page 2: the set-up
  EXPECT_EQ(bench.exe->currentPage(), 2);
  EXPECT_FALSE(bench.exe->playing());
  ASSERT_EQ(boxes(), 6);
  EXPECT_EQ(cw().wordArr().size(), 6u);
  EXPECT_EQ(field(0).text(), "");
  EXPECT_TRUE(field(0).input());
  EXPECT_EQ(cw().counterrr(), 1);
  EXPECT_FALSE(bench.get("againBtn")->mouseEnabled());
  check();
  EXPECT_EQ(cw().feedBack()->currentPage(), 2);
}

TEST(CrosswordInventory, ChecksTheGridTheBoxSymbolAndTheWrongPages) {
  auto check = [](const std::string& json) {
    return inventory("CrosswordExercise", json, crosswordPath(), "exe_b");
  };
  EXPECT_TRUE(check(crosswordModule(4)).empty());
  auto badRow = smallCrossword();
  badRow[3] = "00A000000";
  auto shortGrid = smallCrossword();
  shortGrid.pop_back();
  for (const auto& bad :
       {crosswordModule(1), crosswordModule(4, 40, badRow), crosswordModule(4, 40, shortGrid)})
    EXPECT_FALSE(check(bad).empty());
}

}  // namespace
