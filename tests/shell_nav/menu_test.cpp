// The main menu: indices from names, the unit number handed to the chosen screen, quit, the
// roll-over scaling and the rebuilt menu after returns.
#include <gtest/gtest.h>

#include <optional>

#include "content/unit_titles.h"
#include "shell/dictionary_wrapper.h"
#include "shell/name_index.h"
#include "shell/story_tab.h"
#include "shell/u1menu.h"
#include "shell/unit_tab.h"
#include "shell_nav/shell_fixture.h"

namespace {

using shell_test::ShellApp;

// The digits must fill all that follows the prefix, so btnUnit10 gives 10 and not 1. An empty
// rest, a sign, a letter after the digits or another prefix gives no index.
TEST(NameIndexTest, NumberIsTheWholeRestOfTheName) {
  struct Case {
    const char* name;
    const char* prefix;
    std::optional<int> index;
  };
  const Case cases[] = {
      {"btnUnit0", "btnUnit", 0},
      {"btnUnit10", "btnUnit", 10},
      {"btnUnit11", "btnUnit", 11},
      {"btnUnit12", "btnUnit", 12},
      {"btnTab5", "btnTab", 5},
      {"btnUnit", "btnUnit", std::nullopt},
      {"btnUnitX", "btnUnit", std::nullopt},
      {"btnUnit1a", "btnUnit", std::nullopt},
      {"btnTab3", "btnUnit", std::nullopt},
      {"btnUnit-1", "btnUnit", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(courseware::indexAfterPrefix(c.name, c.prefix), c.index) << c.name;
}

TEST(MenuChoiceTest, IndexChoosesTheScreen) {
  // Indices 0 to 9 share the unit screen. 12, the quit button, has no screen and gives an empty
  // path, just like numbers out of range.
  const std::pair<int, const char*> cases[] = {
      {0, "unitTab"}, {9, "unitTab"}, {10, "story"}, {11, "dictionary"},
      {12, ""},       {-1, ""},       {13, ""}};
  for (const auto& [index, path] : cases)
    EXPECT_EQ(courseware::menuScreenPath(index), path) << index;
}

class MenuTest : public ::testing::Test {
 protected:
  // startAtMenu drops the result of its wait, so a menu that never came up has to be caught here.
  void SetUp() override {
    app.startAtMenu();
    ASSERT_NE(app.menu(), nullptr);
  }
  courseware::U1menu& menu() { return *app.menu()->componentAs<courseware::U1menu>(); }
  // Describes the menu before any choice: page 1, numbers and titles filled in, and one slot with
  // nothing loaded. A failed ASSERT leaves only this helper, and the calling test goes on.
  void expectFreshMenu() {
    ASSERT_EQ(app.menu()->currentPage(), 1);
    const auto& titles = courseware::content::unitTitles();
    for (int i = 0; i < 10; ++i) {
      const std::string button = "btnUnit" + std::to_string(i);
      EXPECT_EQ(app.menu()->find(button + "/txt")->textField().text(), std::to_string(i + 1));
      EXPECT_EQ(app.menu()->find(button + "/unitTxt")->textField().text(), titles[i]);
    }
    const auto slots = shell_test::slotsOf(*app.menu());
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->state(), engine::ModuleSlot::State::Empty);
  }
  // The tick gives the stage a frame to act on the return before the caller looks at the menu.
  void returnToMenu() {
    app.click("mainTab_mc/returnBtn");
    app.stage().tick();
  }
  ShellApp app;
};

TEST_F(MenuTest, StartUpInitRunsTwiceAndNumbersTheUnitsOnce) {
  expectFreshMenu();
  // The count starts at 1, so two runs over thirteen buttons give 1 + 2 * 13 = 27.
  EXPECT_EQ(menu().counter(), 27) << "two runs of init count thirteen buttons each";
  EXPECT_EQ(menu().currentUnit(), 0);
}

TEST_F(MenuTest, EachButtonHandsItsScreenTheUnitNumber) {
  struct Case {
    int button, ii;
    const char* module;
  };
  // The number handed over is the button's index plus one, also for the story (11) and the
  // dictionary (12).
  const Case cases[] = {{0, 1, "unitTab"},
                        {2, 3, "unitTab"},
                        {9, 10, "unitTab"},
                        {10, 11, "story"},
                        {11, 12, "dictionary"}};
  for (const Case& c : cases) {
    app.openFromMenu(c.button);
    engine::Clip* screen = app.screen();
    ASSERT_NE(screen, nullptr) << c.button;
    EXPECT_EQ(app.menu()->currentPage(), 2);
    EXPECT_EQ(menu().currentClickedNum(), c.button);
    EXPECT_EQ(menu().currentUnit(), c.ii);
    // The three screens have different component classes, and this shared base lets one check read
    // the number from each.
    auto* start = dynamic_cast<courseware::StartingClip*>(screen->component());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->ii(), c.ii) << c.button;
    EXPECT_EQ(screen->library()->path(), c.module) << c.button;
    returnToMenu();
  }
}

TEST_F(MenuTest, ReturnRebuildsTheMenuWithOneSlotEveryTime) {
  // The list takes in all three kinds of screen and repeats button 2, so a screen opened before is
  // opened again.
  for (int button : {2, 10, 11, 0, 2}) {
    app.openFromMenu(button);
    ASSERT_NE(app.screen(), nullptr);
    returnToMenu();
    EXPECT_EQ(app.screen(), nullptr);
    expectFreshMenu();
    // One run of init after a return gives 1 + 13 = 14, against 27 at start-up.
    EXPECT_EQ(menu().counter(), 14) << "the set-up restarts the count at 1";
    EXPECT_EQ(menu().currentUnit(), 0);
  }
  // The rebuilt menu still works.
  app.openFromMenu(4);
  ASSERT_NE(app.screen(), nullptr);
  EXPECT_EQ(app.screen()->componentAs<courseware::mainUnitTab>()->ii(), 5);
}

TEST_F(MenuTest, QuitEndsTheApplicationAtOnceAndLoadsNothing) {
  app.click("mainMenu_mc/btnUnit12");
  // The fake system only counts the exit, so the test can go on and see that no screen follows.
  EXPECT_EQ(app.system.exits, 1);
  EXPECT_EQ(app.menu()->currentPage(), 2);
  app.stage().advance(1);
  EXPECT_EQ(app.screen(), nullptr);
  EXPECT_EQ(shell_test::slotsOf(*app.menu()).at(0)->state(), engine::ModuleSlot::State::Empty);
}

TEST_F(MenuTest, MissingScreenLeavesTheMenuOnPageTwo) {
  // The file goes away only after the menu is up, so the click itself works and just the load
  // fails. Unlike quit, this must not end the application.
  std::filesystem::remove(app.folder.path() + "/story.json");
  app.click("mainMenu_mc/btnUnit10");
  app.stage().advance(1);
  EXPECT_EQ(app.menu()->currentPage(), 2);
  EXPECT_EQ(app.screen(), nullptr);
  EXPECT_EQ(app.system.exits, 0);
}

TEST_F(MenuTest, RollOverGrowsAndRollOutShrinksFromTheScaleReached) {
  engine::Clip* button = app.menu()->child("btnUnit3").get();
  const auto at = testing_support::centre(*button);
  app.stage().mouseMove(at.x, at.y);
  // Only 0.2 s of the 1 s growth passes, which leaves the scale between 1 and 1.1.
  app.stage().advance(0.2);
  const double reached = button->scaleX();
  EXPECT_GT(reached, 1.0);
  // The fixture's buttons end at x = 1000 and begin at y = 100, so this point misses them.
  app.stage().mouseMove(1010, 10);  // off every button
  EXPECT_DOUBLE_EQ(button->scaleX(), reached) << "the shrink starts where the growth stood";
  app.stage().advance(0.6);  // a frame past the 0.5 s shrink
  EXPECT_DOUBLE_EQ(button->scaleX(), 1);
  EXPECT_DOUBLE_EQ(button->scaleY(), 1);

  app.stage().mouseMove(at.x, at.y);
  app.stage().advance(1.1);  // a frame past the 1 s growth
  EXPECT_DOUBLE_EQ(button->scaleX(), 1.1);
  EXPECT_DOUBLE_EQ(button->scaleY(), 1.1);
}

}  // namespace
