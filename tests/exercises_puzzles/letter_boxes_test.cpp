// The letter boxes: set-up on page 2 with the focus in the first box, a check button armed
// only by a box gaining the focus, the check's judgement, the panels and again.

#include "exercises/choice/letter_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "puzzle_fixture.h"

namespace {

using namespace puzzles_test;
using courseware::LetterBoxesExercise;

// A discarded panel may still be held by someone for a while, so an expired pointer is not the
// only sign that it has gone.
bool gone(const engine::ClipWeak& panel) {
  auto p = panel.lock();
  return !p || p->discarded();
}

class LetterBoxesTest : public ::testing::Test {
 protected:
  // The boxes are set up on page 2, one tick after mounting. A failed assertion here keeps the
  // test body from running.
  void SetUp() override {
    ASSERT_TRUE(bench.mount(letterBoxesModule(), letterBoxesPath()));
    bench.stage.tick();
    ASSERT_EQ(bench.exe->currentPage(), 2);
  }
  LetterBoxesExercise& lb() { return bench.component<LetterBoxesExercise>(); }
  engine::ClipPtr box(int k) { return bench.get("inPut" + std::to_string(k)); }
  engine::TextField& field(int k) { return box(k)->textField(); }
  engine::Clip& checkBtn() { return *bench.get("checkBtn"); }
  engine::Clip& againBtn() { return *bench.get("againBtn"); }
  // Types the key into every box, `change` replacing some boxes' letters.
  void typeKey(const std::map<int, std::string>& change = {}) {
    // Boxes are filled in rising order, so the focus ends in box 20; a later test relies on that.
    // A replacement may be blank or empty.
    for (int k = 0; k < 21; ++k) {
      auto it = change.find(k);
      bench.typeInto(*box(k), it != change.end() ? it->second : std::string(1, letterKey()[k]));
    }
  }
  void check() { bench.click(checkBtn()); }

  Bench bench;
};

// The set-up itself puts the focus in box 0, and that does not arm the check. Typing there changes
// nothing either; only moving the focus to another box does.
TEST_F(LetterBoxesTest, OnlyABoxGainingTheFocusArmsTheCheck) {
  EXPECT_EQ(bench.stage.focus(), box(0).get());
  EXPECT_FALSE(checkBtn().mouseEnabled());
  EXPECT_TRUE(againBtn().mouseEnabled());
  EXPECT_FALSE(againBtn().handCursor());
  for (int k = 0; k < 21; ++k) {
    EXPECT_TRUE(field(k).input());
    EXPECT_EQ(field(k).maxChars(), 1);
  }
  bench.stage.textInput("t");  // into inPut0, which already has the focus
  EXPECT_EQ(field(0).text(), "t");
  check();
  EXPECT_EQ(lb().feedBack(), nullptr);  // the click reached nothing
  bench.click(*box(4));
  EXPECT_TRUE(checkBtn().mouseEnabled());
  EXPECT_TRUE(checkBtn().handCursor());
  check();
  EXPECT_NE(lb().feedBack(), nullptr);
}

TEST_F(LetterBoxesTest, TheCheckComparesLowerCasedTrimmedTextWithTheKey) {
  struct Case {
    const char* what;
    std::string typed;
    bool right;
  };
  const Case cases[] = {{"upper case", "Q", true},
                        {"blank", " ", false},
                        {"empty", "", false},
                        {"digit", "4", false},
                        {"another letter", "z", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Again empties the boxes and takes the panels away, so no case sees the result of the one
    // before.
    bench.click(againBtn());
    typeKey({{3, c.typed}});  // box 3's letter is "q"
    check();
    EXPECT_EQ(lb().flag(), c.right);
    // The Good panel exists exactly when the flag is true, so both are tested against the same
    // expectation.
    EXPECT_EQ(lb().fullAnswer() != nullptr, c.right);
    // Lower-casing serves the comparison only: a right "Q" stays in the box as typed, while a
    // wrong text is emptied. Box 4 next to it keeps its letter.
    EXPECT_EQ(field(3).text(), c.right ? c.typed : "");
    EXPECT_EQ(field(4).text(), "u");
  }
  EXPECT_EQ(LetterBoxesExercise::trim(" \t a\n"), "a");
  EXPECT_EQ(LetterBoxesExercise::trim(" \r\n"), "");
}

// The counter starts at 1 and goes up with each wrong check before the page is chosen, so three
// wrong checks show pages 2, 3 and 4.
TEST_F(LetterBoxesTest, WrongChecksEmptyOnlyTheWrongBoxesAndCountThePages) {
  bench.click(*box(1));
  check();  // every box empty
  ASSERT_TRUE(lb().feedBack());
  EXPECT_EQ(lb().feedBack()->currentPage(), 2);
  EXPECT_DOUBLE_EQ(lb().feedBack()->x(), -14.5);
  EXPECT_DOUBLE_EQ(lb().feedBack()->y(), -16.5);

  typeKey({{0, "x"}, {20, "y"}});
  check();
  EXPECT_EQ(lb().feedBack()->currentPage(), 3);
  EXPECT_EQ(field(0).text(), "");
  EXPECT_EQ(field(20).text(), "");
  EXPECT_EQ(field(10).text(), "o");
  EXPECT_TRUE(field(10).selectable());  // a right box can still be changed
  // Boxes 0 and 20 are already empty from the last check; emptying box 10 as well shows that a box
  // once judged right is judged again.
  bench.typeInto(*box(10), "");
  check();
  EXPECT_EQ(lb().feedBack()->currentPage(), 4);
  EXPECT_EQ(lb().counter(), 4);

  // The close hides; the next check replaces it.
  engine::ClipWeak panel = lb().feedBack()->self();
  bench.click(*panel.lock()->child("exitTry"));
  // Closing leaves the same panel in place, merely invisible, which is why the next check has an
  // old one to discard.
  EXPECT_EQ(lb().feedBack(), panel.lock().get());
  EXPECT_FALSE(panel.lock()->visible());
  check();
  EXPECT_TRUE(gone(panel));
  ASSERT_TRUE(lb().feedBack());
  EXPECT_TRUE(lb().feedBack()->visible());

  // Again drops the panel and sets the counter back to 1, so the next wrong check starts at page 2
  // once more.
  bench.click(againBtn());
  EXPECT_EQ(lb().feedBack(), nullptr);
  EXPECT_EQ(lb().counter(), 1);
  bench.click(*box(2));
  check();
  EXPECT_EQ(lb().feedBack()->currentPage(), 2);
}

TEST_F(LetterBoxesTest, GoodLocksTheBoxesAndAgainStartsAfresh) {
  bench.click(*box(1));
  check();
  ASSERT_TRUE(lb().feedBack());
  engine::ClipWeak wrong = lb().feedBack()->self();
  typeKey();
  check();
  ASSERT_TRUE(lb().fullAnswer());
  EXPECT_TRUE(gone(wrong));  // the Good panel takes its place
  EXPECT_EQ(lb().feedBack(), nullptr);
  EXPECT_EQ(bench.exe->childAt(bench.exe->numChildren() - 1).get(), lb().fullAnswer());
  EXPECT_FALSE(checkBtn().mouseEnabled());
  EXPECT_TRUE(againBtn().handCursor());
  for (int k = 0; k < 21; ++k) EXPECT_FALSE(field(k).selectable()) << k;

  // The locked boxes keep no focus (so no caret): typing and Tab reach none of them, and
  // focusing a box no longer arms the check.
  EXPECT_EQ(bench.stage.focus(), nullptr);
  bench.stage.textInput("z");
  bench.stage.keyDown("Backspace");
  bench.stage.keyDown("Tab");
  EXPECT_EQ(field(20).text(), "s");
  EXPECT_EQ(bench.stage.focus(), nullptr);
  bench.stage.setFocus(box(7).get());
  EXPECT_FALSE(checkBtn().mouseEnabled());

  bench.click(*lb().fullAnswer()->child("exitTry"));
  EXPECT_EQ(lb().fullAnswer(), nullptr);

  bench.click(againBtn());
  for (int k = 0; k < 21; ++k) {
    EXPECT_EQ(field(k).text(), "") << k;
    EXPECT_TRUE(field(k).selectable()) << k;
  }
  EXPECT_EQ(bench.stage.focus(), box(0).get());
  EXPECT_FALSE(checkBtn().mouseEnabled());
  EXPECT_TRUE(againBtn().handCursor());
  EXPECT_TRUE(checkBtn().hasHandler(engine::EventType::Click, "checkWords"));
  bench.click(*box(3));
  EXPECT_TRUE(checkBtn().mouseEnabled());
}

// Tab and Shift+Tab walk the boxes in order, round from the last to the first, and arm the
// check as a click into a box does; typing a letter leaves the focus where it is.
TEST_F(LetterBoxesTest, TabWalksTheBoxesAndArmsTheCheckAsAClickWould) {
  bench.stage.textInput("t");
  EXPECT_EQ(bench.stage.focus(), box(0).get());
  EXPECT_FALSE(checkBtn().mouseEnabled());
  for (int k = 1; k <= 21; ++k) {
    bench.stage.keyDown("Tab");
    EXPECT_EQ(bench.stage.focus(), box(k % 21).get()) << k;
  }
  EXPECT_TRUE(checkBtn().mouseEnabled());
  EXPECT_TRUE(checkBtn().handCursor());
  bench.stage.keyDown("Shift+Tab");
  EXPECT_EQ(bench.stage.focus(), box(20).get());
  bench.stage.keyDown("Shift+Tab");
  EXPECT_EQ(bench.stage.focus(), box(19).get());
  bench.stage.textInput("x");
  EXPECT_EQ(field(19).text(), "x");
  EXPECT_EQ(field(0).text(), "t");
}

// A pupil corrects a filled box by typing over it, however they come back to it: by
// Shift+Tab, by Tab, by a click, or still in it.
TEST_F(LetterBoxesTest, AFilledBoxTakesTheCorrectedLetter) {
  bench.stage.textInput("q");
  bench.stage.keyDown("Tab");
  bench.stage.textInput("w");
  bench.stage.keyDown("Shift+Tab");
  bench.stage.textInput("t");
  EXPECT_EQ(field(0).text(), "t") << "back by Shift+Tab";
  bench.stage.keyDown("Tab");
  bench.stage.textInput("h");
  EXPECT_EQ(field(1).text(), "h") << "on by Tab";
  bench.click(*box(0));
  bench.stage.textInput("a");
  EXPECT_EQ(field(0).text(), "a") << "by a click";
  bench.stage.textInput("b");
  EXPECT_EQ(field(0).text(), "b") << "still in the box";
  EXPECT_EQ(field(1).text(), "h");
}

// A box takes one character as a reader sees it, however many code points it is made of,
// and Backspace takes the whole of it away again.
TEST_F(LetterBoxesTest, ABoxHoldsOneWholeCharacter) {
  struct Case {
    std::vector<std::string> typed;  // one text input event each
    std::string kept;
  };
  const std::string flagFr = "🇫🇷", flagDe = "🇩🇪";
  const std::string family = "👩‍👩‍👧";
  for (const Case& c : {
           Case{{"ab"}, "a"}, Case{{"a", "b"}, "b"},  // a letter typed later replaces it
           Case{{flagFr}, flagFr}, Case{{flagFr + flagDe}, flagFr}, Case{{"é"}, "é"},
           Case{{"e", "́"}, "é"},  // the accent typed on its own joins the letter
           Case{{"é̂x"}, "é̂"}, Case{{"👍🏽"}, "👍🏽"},         // skin tone
           Case{{family + "a"}, family}, Case{{"❤️"}, "❤️"},  // variation selector
           Case{{"1️⃣"}, "1️⃣"},                              // keycap
       }) {
    std::string label;
    for (const auto& t : c.typed) label += t + " | ";
    bench.click(*box(2));
    for (const auto& t : c.typed) bench.stage.textInput(t);
    EXPECT_EQ(field(2).text(), c.kept) << label;
    bench.stage.keyDown("Backspace");
    EXPECT_EQ(field(2).text(), "") << label;
  }
}

TEST_F(LetterBoxesTest, CheckAndAgainStopAllSoundsFocusAndClosingStopNone) {
  // The journal is never cleared, so the counts add up: 0 after focusing, 1 after the check, still
  // 1 after closing, 2 after again.
  auto stops = [&] {
    return std::count(bench.sounds.journal.begin(), bench.sounds.journal.end(), "stopAll");
  };
  bench.click(*box(1));
  bench.click(*box(2));
  EXPECT_EQ(stops(), 0);
  check();
  EXPECT_EQ(stops(), 1);
  bench.click(*lb().feedBack()->child("exitTry"));
  EXPECT_EQ(stops(), 1);
  bench.click(againBtn());
  EXPECT_EQ(stops(), 2);
}

TEST(LetterBoxesInventory, ChecksTheKeyAndTheBoxes) {
  auto check = [](const std::string& json) {
    return inventory("LetterBoxesExercise", json, letterBoxesPath(), "exe_b");
  };
  EXPECT_TRUE(check(letterBoxesModule()).empty());
  std::string upper = letterBoxesModule();
  // A capital in the key has to be reported, because typed text is lower-cased before it is
  // compared and could never equal "T".
  upper.replace(upper.find("[\"t\""), 4, "[\"T\"");
  std::string noBox = letterBoxesModule();
  // Renaming the last box leaves 20 of the 21 that the key needs.
  noBox.replace(noBox.find("\"inPut20\""), 9, "\"inPutX\"");
  for (const auto& bad : {letterBoxesModule(1), upper, noBox}) EXPECT_FALSE(check(bad).empty());
}

}  // namespace
