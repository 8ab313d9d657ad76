// The tab bars and the dictionary wrapper: paths from the unit number, tab presses, loads
// abandoned by a press, which sounds a press stops, and the return to the menu.
#include <gtest/gtest.h>

#include "content/unit_titles.h"
#include "shell/dictionary_wrapper.h"
#include "shell/story_tab.h"
#include "shell/unit_tab.h"
#include "shell_nav/shell_fixture.h"

namespace {

using shell_test::probeJournal;
using shell_test::ShellApp;

// Unit numbers count from 1 here, so section(3, "reading") gives
// "contents/mainScenes/units/unit3/reading".
std::string section(int unit, const char* name) {
  return "contents/mainScenes/units/unit" + std::to_string(unit) + "/" + name;
}

// Each test starts at the menu with a fresh app. The helpers look the screen up through app on
// every call, because returning to the menu takes the screen away and a stored pointer would
// outlive it.
class TabBarTest : public ::testing::Test {
 protected:
  void SetUp() override { app.startAtMenu(); }
  // Opens a menu button's screen and lets the first module of its slot load.
  void open(int button) {
    // Menu buttons count from 0 while units count from 1: button 2 opens unit 3 and button 9 unit
    // 10. Button 10 is the story and button 11 the dictionary.
    app.openFromMenu(button);
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next line.
    ASSERT_NE(app.screen(), nullptr);
    app.stage().advance(0.2);
  }
  engine::Clip* tab(int i) { return app.screen()->child("btnTab" + std::to_string(i)).get(); }
  void pressTab(int i) {
    testing_support::click(app.stage(), *tab(i));
    app.stage().advance(0.2);
  }
  // The cast is to MenuScreen, the base the unit bar and the story bar are both reached through,
  // so tests of either can use this helper. The result is not checked, so the current screen must
  // carry such a component.
  const engine::ModuleSlot* slot() {
    return dynamic_cast<courseware::MenuScreen*>(app.screen()->component())->slot();
  }
  std::vector<int> tabPages(int count) {
    std::vector<int> pages;
    for (int i = 0; i < count; ++i) pages.push_back(tab(i)->currentPage());
    return pages;
  }
  // Searches the whole sound journal, not just the part since the last press. A false result
  // therefore covers the opening of the screen as well.
  bool stopAllJournaled() const {
    return std::count(app.sounds.journal.begin(), app.sounds.journal.end(), "stopAll") > 0;
  }
  ShellApp app;
};

TEST_F(TabBarTest, UnitTabBarShowsTheUnitAndLoadsItsConversation) {
  // One unit with a single digit and one with two, to check both the path and the number text. The
  // loop body ends by returning to the menu, which the next open() needs.
  for (int unit : {3, 10}) {
    probeJournal().clear();
    open(unit - 1);
    auto* bar = app.screen()->componentAs<courseware::mainUnitTab>();
    ASSERT_NE(bar, nullptr);
    const std::vector<std::string> expected = {
        section(unit, "conversation"), section(unit, "reading"), section(unit, "grammar"),
        section(unit, "activities"),   section(unit, "review"),  section(unit, "workbook")};
    EXPECT_EQ(bar->tabtitlePath(), expected);
    EXPECT_EQ(app.screen()->find("unitText/txt0")->textField().text(), std::to_string(unit));
    EXPECT_EQ(app.screen()->find("unitText/txt1")->textField().text(),
              courseware::content::unitTitles()[unit - 1]);
    // A tab on page 2 is the selected one and page 1 is the idle look, so the first tab is
    // selected on opening without a press.
    EXPECT_EQ(tabPages(6), (std::vector<int>{2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(probeJournal(), (std::vector<std::string>{"unitTab", section(unit, "conversation")}));
    EXPECT_EQ(bar->myParent().get(), app.menu());
    engine::Clip& top = *app.screen()->childAt(app.screen()->numChildren() - 1);
    EXPECT_EQ(&top, slot()) << "the slot is drawn above the tabs";
    app.click("mainTab_mc/returnBtn");
    app.stage().tick();
  }
}

TEST_F(TabBarTest, TabPressSilencesEverySoundThenLoadsItsSectionAfresh) {
  open(2);
  // Two sounds must be running before the press; otherwise the single path expected afterwards
  // would not show that the bar's own sound was cut too.
  ASSERT_EQ(app.sounds.playingPaths().size(), 2u) << "the bar's own sound and the dialogue";
  pressTab(5);
  EXPECT_TRUE(stopAllJournaled());
  // The stop has to come before the load: the other way round, the new section's dialogue would be
  // silenced with the rest.
  EXPECT_EQ(app.sounds.playingPaths(), std::vector<std::string>{"sounds/main/word0.mp3"})
      << "only the new section's dialogue plays";
  EXPECT_EQ(app.screen()->componentAs<courseware::TabBar>()->currentClickedNum(), 5);
  EXPECT_EQ(tabPages(6), (std::vector<int>{1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(slot()->modulePath(), section(3, "workbook"));
  EXPECT_EQ(shell_test::slotsOf(*app.screen()).size(), 1u);

  probeJournal().clear();
  pressTab(5);  // the selected tab again: the section starts afresh
  EXPECT_EQ(probeJournal(), std::vector<std::string>{section(3, "workbook")});
}

TEST_F(TabBarTest, TabPressDuringALoadAbandonsIt) {
  // Skips open() because its 0.2 seconds would let the load finish, and this test needs the slot
  // still in its Loading state.
  app.openFromMenu(2);
  ASSERT_EQ(slot()->state(), engine::ModuleSlot::State::Loading);
  probeJournal().clear();
  testing_support::click(app.stage(), *tab(1));
  // A full second is five times what open() allows for a load, so an abandoned one would have had
  // time to show up in the journal.
  app.stage().advance(1);
  EXPECT_EQ(probeJournal(), std::vector<std::string>{section(3, "reading")})
      << "nothing of the abandoned conversation ran";
  EXPECT_EQ(slot()->modulePath(), section(3, "reading"));
}

TEST_F(TabBarTest, MissingSectionLeavesTheSlotEmptyAndTheTabsWorking) {
  open(2);
  testing_support::DebugLines lines;
  pressTab(2);  // unit 3 has no grammar module here
  // The pressed tab keeps its selected look although its section could not be loaded.
  EXPECT_EQ(tabPages(6), (std::vector<int>{1, 1, 2, 1, 1, 1}));
  EXPECT_EQ(slot()->content(), nullptr);
  EXPECT_TRUE(lines.any("grammar"));
  pressTab(1);
  EXPECT_NE(slot()->content(), nullptr);
}

TEST_F(TabBarTest, StoryTabPressStopsOnlyTheOldStorysSounds) {
  open(10);
  auto* bar = app.screen()->componentAs<courseware::Story>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->tabtitlePath().front(), "contents/mainScenes/story/story1");
  EXPECT_EQ(bar->tabtitlePath().back(), "contents/mainScenes/story/story5");
  EXPECT_EQ(tabPages(5), (std::vector<int>{2, 1, 1, 1, 1}));
  ASSERT_EQ(app.sounds.playingPaths().size(), 2u);
  pressTab(1);
  // Unlike the unit bar, the story bar may not stop all sounds on a press, since its own sound has
  // to play on.
  EXPECT_FALSE(stopAllJournaled());
  EXPECT_EQ(app.sounds.playingPaths(), std::vector<std::string>{"sounds/bar.mp3"})
      << "the bar's own sound plays on; story 1's stopped with its module";
  EXPECT_EQ(slot()->modulePath(), "contents/mainScenes/story/story2");
  EXPECT_NE(slot()->content(), nullptr);
}

TEST_F(TabBarTest, DictionaryWrapperLoadsTheDictionary) {
  probeJournal().clear();
  open(11);
  ASSERT_NE(app.screen()->componentAs<courseware::Song>(), nullptr);
  // Only the dictionary's path is expected: the wrapper adds no entry of its own, unlike the unit
  // bar with its "unitTab".
  EXPECT_EQ(probeJournal(), std::vector<std::string>{"contents/mainScenes/dictionary/dictionary"});
  app.click("mainTab_mc/returnBtn");
  app.stage().tick();
  EXPECT_EQ(app.menu()->currentPage(), 1);
}

TEST_F(TabBarTest, ReturnWhileTheDialoguePlaysSilencesIt) {
  open(2);
  ASSERT_FALSE(app.sounds.playingPaths().empty());
  app.click("mainTab_mc/returnBtn");
  // Checked before the tick, so the silence must come from the click itself and not from anything
  // the next tick does.
  EXPECT_TRUE(app.sounds.playingPaths().empty());
  app.stage().tick();
  EXPECT_EQ(app.screen(), nullptr);
  EXPECT_EQ(app.menu()->currentPage(), 1);
  // Button names count from 0 and their labels from 1, so btnUnit9 reads "10".
  EXPECT_EQ(app.menu()->find("btnUnit9/txt")->textField().text(), "10");
  EXPECT_EQ(shell_test::slotsOf(*app.menu()).size(), 1u);
}

}  // namespace
