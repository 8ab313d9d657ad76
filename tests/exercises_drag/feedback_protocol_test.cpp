// The feedback protocol as a state machine: each table is a road of pupil actions, each step
// with what shows after it (the Wrong panel's page and how many there are, Good, and which
// buttons are armed).

#include <gtest/gtest.h>

#include "content/drag_rows.h"
#include "drag_fixture.h"
#include "exercises/drag/drag_slot_exercise.h"

namespace {

using drag_test::DragFixture;

// Answer and Solve both begin with a press on an item, and in the roads below that is what arms
// the check button. The other actions are clicks or page changes and answer nothing, so a Check
// placed before any Answer or Solve has to leave everything as it was.
enum class Act {
  Nothing,
  Answer,  // press an item and release it where it lies
  Solve,   // every item onto its own slot
  Check,
  Again,
  CloseWrong,  // a click on the Wrong panel's exitTry
  CloseGood,
  CloseWrongUnderGood,  // the Wrong panel's close, delivered to its exitTry under Good
  Leave,                // leave the page and show it again
};

// The whole visible state is written out in every step, not just what changed, so a side effect on
// another panel or button fails at the step that caused it.
struct Step {
  Act act;
  int wrongPage;  // page of the visible Wrong panel; 0: none visible
  // Counted apart from the page, because a second panel piled on the first, or a closed one that
  // is merely hidden, could still give the expected page. In this exercise a closed Wrong is gone,
  // so the count drops to 0 with the page.
  int wrongs;     // Wrong panels the exercise holds
  bool good;
  bool checkArmed;
  bool againArmed;
};

// The steps share one fixture and run in order, so the values of a step hold only after all the
// steps before it. The name goes into the failure trace.
struct Road {
  const char* name;
  std::vector<Step> steps;
};

// Unit 4 review exe_d: three pairs, drag0..drag2 on drop0..drop2.
DragFixture makeExercise() {
  // The fixture is returned as an unnamed temporary, so it is built directly in the caller's
  // variable and is neither copied nor moved. A named local here would need a usable copy or move
  // constructor.
  return DragFixture(
      drag_test::pairs(courseware::content::dragModulePath(4, "review"), "exe_d", {0, 1, 2}));
}

// Carries out one action and checks nothing itself; the caller compares the state afterwards. The
// close actions need their panel to be open, so a road may use them only after a step that shows
// it.
void act(DragFixture& f, Act a) {
  switch (a) {
    case Act::Nothing:
      break;
    case Act::Answer:
      // The item ends at home, off its slot, so a check right after this is a wrong one.
      f.grabAndRelease(f.item(0));
      break;
    case Act::Solve:
      // Each slot must be free when its item arrives. The roads satisfy this because an earlier
      // Answer leaves item 0 at home and a wrong check sends misplaced items home.
      for (int k = 0; k < 3; ++k) f.dropOn(f.item(k), f.slot(k));
      break;
    case Act::Check:
      f.clickCheck();
      break;
    case Act::Again:
      f.clickAgain();
      break;
    case Act::CloseWrong:
      f.closeWrong();
      break;
    case Act::CloseGood:
      f.closeGood();
      break;
    case Act::CloseWrongUnderGood: {
      // The event is made by hand and given straight to exitTry, since a pointer click at that
      // spot would have to get past Good. The panel is used without a null test, so a Wrong must
      // be open at this step.
      engine::Clip* exit = f.panel("Wrong")->child("exitTry").get();
      f.stage.dispatch([&] {
        engine::Event click{engine::EventType::Click, exit, exit, {}, {}};
        exit->dispatch(click);
      });
      break;
    }
    case Act::Leave:
      f.leaveAndComeBack();
      break;
  }
}

// The columns after the action are wrongPage, wrongs, good, checkArmed and againArmed. The first
// failed check shows page 2 and each further one adds a page up to 6, where it stays. A wrong
// check leaves the check button armed; Good disarms it and arms again. A successful check does not
// touch an open Wrong, which is why page 2 stays in the rows with Good over it.
const std::vector<Road>& roads() {
  static const std::vector<Road> r{
      {"check and again before any answer do nothing",
       {{Act::Nothing, 0, 0, false, false, false},
        {Act::Check, 0, 0, false, false, false},
        {Act::Again, 0, 0, false, false, false},
        {Act::Answer, 0, 0, false, true, false}}},
      {"Wrong counts the tries and stays on its last page past it",
       {{Act::Answer, 0, 0, false, true, false},
        {Act::Check, 2, 1, false, true, false},
        {Act::Check, 3, 1, false, true, false},
        {Act::Check, 4, 1, false, true, false},
        {Act::Check, 5, 1, false, true, false},
        {Act::Check, 6, 1, false, true, false},
        {Act::Check, 6, 1, false, true, false}}},
      {"one Wrong at a time, closed by its own exitTry",
       {{Act::Answer, 0, 0, false, true, false},
        {Act::Check, 2, 1, false, true, false},
        {Act::Check, 3, 1, false, true, false},
        {Act::CloseWrong, 0, 0, false, true, false},
        {Act::Check, 4, 1, false, true, false}}},
      {"Good over an open Wrong; Good closes alone and the exercise stays solved",
       {{Act::Answer, 0, 0, false, true, false},
        {Act::Check, 2, 1, false, true, false},
        {Act::Solve, 2, 1, false, true, false},
        {Act::Check, 2, 1, true, false, true},
        {Act::CloseGood, 2, 1, false, false, true},
        {Act::Check, 2, 1, false, false, true},
        {Act::CloseWrong, 0, 0, false, false, true}}},
      {"Good over an open Wrong; Wrong closes alone",
       {{Act::Answer, 0, 0, false, true, false},
        {Act::Check, 2, 1, false, true, false},
        {Act::Solve, 2, 1, false, true, false},
        {Act::Check, 2, 1, true, false, true},
        {Act::CloseWrongUnderGood, 0, 0, true, false, true},
        {Act::CloseGood, 0, 0, false, false, true}}},
      {"again removes both panels and counts from 1 again",
       {{Act::Answer, 0, 0, false, true, false},
        {Act::Check, 2, 1, false, true, false},
        {Act::Check, 3, 1, false, true, false},
        {Act::Solve, 3, 1, false, true, false},
        {Act::Check, 3, 1, true, false, true},
        {Act::Again, 0, 0, false, false, false},
        {Act::Check, 0, 0, false, false, false},
        {Act::Answer, 0, 0, false, true, false},
        {Act::Check, 2, 1, false, true, false}}},
      {"again with Good open, then a wrong check shows page 2",
       {{Act::Solve, 0, 0, false, true, false},
        {Act::Check, 0, 0, true, false, true},
        {Act::Again, 0, 0, false, false, false},
        {Act::Answer, 0, 0, false, true, false},
        {Act::Check, 2, 1, false, true, false}}},
      {"leaving the page with a panel open and coming back is fresh",
       {{Act::Answer, 0, 0, false, true, false},
        {Act::Check, 2, 1, false, true, false},
        {Act::Check, 3, 1, false, true, false},
        {Act::Leave, 0, 0, false, false, false},
        {Act::Answer, 0, 0, false, true, false},
        {Act::Check, 2, 1, false, true, false}}},
  };
  return r;
}

TEST(FeedbackProtocol, RoadsThroughTheStates) {
  for (const Road& road : roads()) {
    // A new exercise for every road keeps the try counter and open panels of one road out of the
    // next.
    DragFixture f = makeExercise();
    for (std::size_t n = 0; n < road.steps.size(); ++n) {
      const Step& s = road.steps[n];
      act(f, s.act);
      // The trace lasts until the end of this pass and covers the five checks below. Steps are
      // counted from 1, so n = 3 is reported as step 4.
      SCOPED_TRACE(std::string(road.name) + ", step " + std::to_string(n + 1));
      EXPECT_EQ(f.wrongPage(), s.wrongPage);
      EXPECT_EQ(f.panels("Wrong"), s.wrongs);
      EXPECT_EQ(f.goodShown(), s.good);
      EXPECT_EQ(f.armed("checkBtn"), s.checkArmed);
      EXPECT_EQ(f.armed("againBtn"), s.againArmed);
    }
  }
}

TEST(FeedbackProtocol, PanelsGoOnTopAtThePanelPointWithTheirCloseWired) {
  DragFixture f = makeExercise();
  f.grabAndRelease(f.item(0));
  f.clickCheck();
  engine::Clip* wrong = f.panel("Wrong");
  ASSERT_TRUE(wrong);
  // Later children lie on top, so the last index means that nothing in the exercise covers the
  // panel.
  EXPECT_EQ(f.ex().childIndex(wrong), f.ex().numChildren() - 1);
  EXPECT_DOUBLE_EQ(wrong->x(), -14.4);
  EXPECT_DOUBLE_EQ(wrong->y(), -16.95);
  EXPECT_TRUE(wrong->child("exitTry")->handCursor());
  // The handler is looked up by name as well as by event. Wrong and Good have different close
  // handlers, so each exitTry takes away its own panel only.
  EXPECT_TRUE(wrong->child("exitTry")->hasHandler(engine::EventType::Click, "removefeedBack"));

  // With Wrong closed first, Good is the only panel when its index is compared with the last
  // child.
  f.closeWrong();
  for (int k = 0; k < 3; ++k) f.dropOn(f.item(k), f.slot(k));
  f.clickCheck();
  engine::Clip* good = f.panel("Good");
  ASSERT_TRUE(good);
  EXPECT_EQ(f.ex().childIndex(good), f.ex().numChildren() - 1);
  EXPECT_TRUE(good->child("exitTry")->hasHandler(engine::EventType::Click, "removegood"));
  EXPECT_TRUE(f.child("againBtn").hasHandler(engine::EventType::Click, "playAgain"));
}

TEST(FeedbackProtocol, TwoPanelPointsPutEachPanelAtItsOwn) {
  // Unit 2 activities exe_a1: Good (-13.85, -100.05), Wrong (-13.08, -100.05).
  DragFixture f(drag_test::pairs(courseware::content::dragModulePath(2, "activities"), "exe_a1",
                                 {0, 1, 2, 3}));
  f.grabAndRelease(f.item(0));
  f.clickCheck();
  ASSERT_TRUE(f.panel("Wrong"));
  // The two points share their y and differ by only 0.77 in x, so x is what tells them apart; one
  // common point would fail here or at Good.
  EXPECT_DOUBLE_EQ(f.panel("Wrong")->x(), -13.08);
  for (int k = 0; k < 4; ++k) f.dropOn(f.item(k), f.slot(k));
  f.clickCheck();
  ASSERT_TRUE(f.panel("Good"));
  EXPECT_DOUBLE_EQ(f.panel("Good")->x(), -13.85);
  EXPECT_DOUBLE_EQ(f.panel("Good")->y(), -100.05);
}

// In the roads above, again is armed only by Good. Here a restart is possible in the middle of the
// tries, so it has to clear the panel, the counter and the items without a solved state before it.
TEST(FeedbackProtocol, AgainArmedFromTheSetUpRestartsAtAnyTime) {
  // Unit 2 activities exe_a1 arms its again button from the set-up on.
  DragFixture f(drag_test::pairs(courseware::content::dragModulePath(2, "activities"), "exe_a1",
                                 {0, 1, 2, 3}));
  EXPECT_TRUE(f.armed("againBtn"));
  f.dropOn(f.item(0), f.slot(0));
  // Two failed checks take the counter to page 3. Page 2 after the restart therefore proves a
  // reset, as a counter that went on would show page 4.
  f.clickCheck();
  f.clickCheck();
  ASSERT_EQ(f.wrongPage(), 3);
  f.clickAgain();
  EXPECT_EQ(f.panels("Wrong"), 0);
  EXPECT_TRUE(f.atHome(0));
  EXPECT_TRUE(f.armed("againBtn"));
  EXPECT_FALSE(f.armed("checkBtn"));
  // The restart disarmed the check button, so this click must bring no panel until an item is
  // pressed again.
  f.clickCheck();
  EXPECT_EQ(f.panels("Wrong"), 0);
  f.grabAndRelease(f.item(1));
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  for (int k = 0; k < 4; ++k) f.dropOn(f.item(k), f.slot(k));
  f.clickCheck();
  EXPECT_TRUE(f.goodShown());
  EXPECT_TRUE(f.armed("againBtn"));
}

TEST(FeedbackProtocol, MissingOrShortPanelsShowWhatThereIs) {
  const drag_test::Layout l =
      drag_test::pairs(courseware::content::dragModulePath(4, "review"), "exe_d", {0, 1, 2});
  {
    // A Wrong symbol of one page: the counter has passed it at once; its only page shows.
    drag_test::Layout onePage = l;
    onePage.wrongPages = 1;
    DragFixture f(onePage);
    f.grabAndRelease(f.item(0));
    f.clickCheck();
    EXPECT_EQ(f.wrongPage(), 1);
  }
  {
    // No panel symbols: nothing shows, a debug line says so, and the protocol goes on.
    drag_test::Layout none = l;
    none.withPanels = false;
    DragFixture f(none);
    f.grabAndRelease(f.item(0));
    f.clickCheck();
    EXPECT_EQ(f.panels("Wrong"), 0);
    EXPECT_TRUE(f.debug.any("no Wrong panel"));
    for (int k = 0; k < 3; ++k) f.dropOn(f.item(k), f.slot(k));
    f.clickCheck();
    // Without its symbol Good cannot show, so the solved state is read from what else it changes:
    // check disarmed, again armed and the items locked.
    EXPECT_FALSE(f.goodShown());
    EXPECT_FALSE(f.armed("checkBtn"));
    EXPECT_TRUE(f.armed("againBtn"));
    EXPECT_FALSE(f.item(0).mouseEnabled());
  }
}

}  // namespace
