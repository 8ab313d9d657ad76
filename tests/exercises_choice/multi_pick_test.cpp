// The multi-pick exercise driven by clicks: options toggle between their two pages, the check
// drops the wrong picks from the last one back and is right only with every right option.

#include <gtest/gtest.h>

#include "choice_fixture.h"
#include "exercises/choice/multi_pick_exercise.h"

namespace {

using choice_test::Fixture;
namespace content = courseware::content;

// Unit 3 reading Symbol1copy4: eight options, five of them right.
const std::vector<std::string> kKey{"ch0", "ch2", "ch3", "ch5", "ch6"};

// Returned as a fresh temporary, which C++17 builds directly in the caller's variable. That
// matters because the stage holds a pointer to the fixture's own sounds, which a move would leave
// pointing at the old object.
Fixture unit3Reading() {
  return Fixture(content::unitModulePath(3, "reading"), "Symbol1copy4", kKey, true);
}

const courseware::MultiPickExercise& exercise(const Fixture& f) {
  const auto* c = f.ex().componentAs<courseware::MultiPickExercise>();
  if (!c) throw std::runtime_error("no MultiPickExercise on the exercise clip");
  return *c;
}

int page(const Fixture& f, int k) {
  return f.child("ch" + std::to_string(k)).currentPage();
}

// Clicks in the order given, which the tests rely on when they compare yourAns(). Naming an option
// a second time unpicks it.
void pick(Fixture& f, std::initializer_list<int> options) {
  for (int k : options) f.clickName("ch" + std::to_string(k));
}

using Names = std::vector<std::string>;

TEST(MultiPick, ClicksTogglePagesAndKeepThePickOrder) {
  Fixture f = unit3Reading();
  EXPECT_FALSE(f.armed("checkBtn"));
  EXPECT_FALSE(f.armed("againBtn"));
  pick(f, {5, 1, 3});
  EXPECT_EQ(exercise(f).yourAns(), (Names{"ch5", "ch1", "ch3"}));
  EXPECT_EQ(page(f, 1), 2);
  // ch1 sits between the other two picks, so this also shows that unpicking from the middle keeps
  // the order of the rest.
  pick(f, {1});
  EXPECT_EQ(page(f, 1), 1);
  EXPECT_EQ(exercise(f).yourAns(), (Names{"ch5", "ch3"}));
  pick(f, {5, 3});
  EXPECT_TRUE(exercise(f).yourAns().empty());
  EXPECT_TRUE(f.usable("checkBtn")) << "a click that leaves nothing picked still arms the check";
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2) << "no picks: fewer than the key";
}

// The wrong picks ch7 and ch1 stand at places 0 and 3 of the list, so right ones follow each of
// them and would be skipped or lost if the removal upset the places. The check still counts as
// wrong, although only right picks remain after it.
TEST(MultiPick, TheCheckDropsTheWrongPicksAndKeepsTheRightOnes) {
  Fixture f = unit3Reading();
  pick(f, {7, 0, 2, 1, 3, 5, 6});
  f.clickCheck();
  EXPECT_EQ(exercise(f).yourAns(), (Names{"ch0", "ch2", "ch3", "ch5", "ch6"}));
  for (int k : {1, 7}) EXPECT_EQ(page(f, k), 1) << "ch" << k;
  for (int k : {0, 2, 3, 5, 6}) EXPECT_EQ(page(f, k), 2) << "ch" << k;
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_TRUE(f.usable("checkBtn"));
  EXPECT_FALSE(f.armed("againBtn")) << "the wrong step arms nothing";

  f.clickCheck();  // nothing changed: every right option is picked now
  EXPECT_TRUE(f.panel("Good"));
  // Counts hidden panels too, so Wrong must be gone from the exercise and not merely invisible.
  EXPECT_EQ(f.panels("Wrong"), 0);
  EXPECT_FALSE(f.armed("checkBtn"));
  EXPECT_FALSE(f.child("checkBtn").mouseEnabled());
  EXPECT_TRUE(f.usable("againBtn"));
}

// Two of the five right options are picked and no wrong one, so the check has nothing to drop and
// the picks keep their order.
TEST(MultiPick, SomeRightPicksOnlyAreWrongAndUnpickNothing) {
  Fixture f = unit3Reading();
  pick(f, {2, 0});
  f.clickCheck();
  EXPECT_EQ(exercise(f).yourAns(), (Names{"ch2", "ch0"}));
  EXPECT_EQ(f.wrongPage(), 2);
  f.closePanel("Wrong");
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 3) << "each wrong check shows the next page";
}

TEST(MultiPick, AfterGoodOptionsAreLockedUntilAgain) {
  Fixture f = unit3Reading();
  pick(f, {0, 2, 3, 5, 6});
  f.clickCheck();
  ASSERT_TRUE(f.panel("Good"));
  f.closePanel("Good");
  // One option outside the key and one inside it: neither may be picked or unpicked while the
  // exercise is solved.
  pick(f, {1, 0});
  EXPECT_EQ(page(f, 1), 1);
  EXPECT_EQ(page(f, 0), 2);
  EXPECT_EQ(exercise(f).yourAns().size(), 5u);

  f.clickAgain();
  for (int k = 0; k < 8; ++k) EXPECT_EQ(page(f, k), 1) << "ch" << k;
  EXPECT_TRUE(exercise(f).yourAns().empty());
  EXPECT_EQ(exercise(f).counter(), 1);
  EXPECT_FALSE(f.armed("againBtn"));
  EXPECT_FALSE(f.armed("checkBtn")) << "again leaves the check disarmed until a pick";
  pick(f, {4});
  EXPECT_EQ(exercise(f).yourAns(), (Names{"ch4"}));
  EXPECT_TRUE(f.usable("checkBtn"));
  // ch4 is not in the key, and this is the first wrong check of the test, so the panel stands on
  // page 2.
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
}

TEST(MultiPick, TheCheckAndAgainStopEverySoundAPickNone) {
  Fixture f = unit3Reading();
  f.playOther();
  pick(f, {0});
  EXPECT_TRUE(f.playing(choice_test::kOtherSound));
  f.clickCheck();
  EXPECT_FALSE(f.playing(choice_test::kOtherSound));
  // ch0 is still picked, since the first check keeps right picks; these four complete the key.
  // Clicking ch0 again would unpick it.
  pick(f, {2, 3, 5, 6});
  f.clickCheck();
  ASSERT_TRUE(f.panel("Good"));
  f.playOther();
  f.clickAgain();
  EXPECT_FALSE(f.playing(choice_test::kOtherSound));
}

}  // namespace
