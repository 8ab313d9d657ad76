// The activities root with the container it makes, the dictionary's silent turner and the
// conversation switch's sound rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/conversation_switch.h"
#include "shell/page_container.h"
#include "shell_pages/pages_fixture.h"
#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace {

using testing_support::click;

// Mounts small JSON modules on a stage whose sounds go to a fake that journals each play and stop.
// The tests then compare journal lines and the paths still playing.
class ContainersTest : public ::testing::Test {
 protected:
  ContainersTest() : stage(engine::StageConfig{".", &sounds}) {
    sounds.add(courseware::ConversationSwitch::kOpeningSound, 4000);
    for (int p = 1; p <= 3; ++p) sounds.add(pages_test::pageSound(p), 8000);
    sounds.add("long.mp3", 60000);
  }
  // Counts whole lines equal to `line`, starting at journal index `from`. Passing the journal's
  // size taken before a click limits the count to what that click caused.
  long count(const std::string& line, size_t from = 0) const {
    return std::count(sounds.journal.begin() + static_cast<long>(from), sounds.journal.end(), line);
  }

  // Declared before the stage because the stage is given its address: members are destroyed in
  // reverse order, so the stage goes first and never holds a dangling pointer.
  testing_support::FakeSounds sounds;
  engine::Stage stage;
};

// The JSON root has only title and badge as children. The container symbol is merely defined, and
// the root's component has to create the clip, name it container_mc and put it at index 0.
TEST_F(ContainersTest, ActivitiesPagesLieBeneathTheRootsOtherChildren) {
  const std::string json = pages_test::module("activities", R"(
    {"name": "activities", "class": "ActivitiesRoot", "children": [
      {"name": "title", "x": 0, "y": 0, "shape": [{"fill": "#ffffff"}, {"rect": [0, 60, 1024, 40]}]},
      {"name": "badge", "symbol": "Btn", "x": 900, "y": 70}]},
    )" + pages_test::containerSymbol("Main", "Main", 3));
  engine::ClipPtr root = testing_support::mount(stage, json, pages_test::kActivities3);
  ASSERT_TRUE(root);
  engine::ClipPtr container = root->child("container_mc");
  ASSERT_TRUE(container);
  ASSERT_TRUE(container->componentAs<courseware::Main>());
  EXPECT_EQ(root->childIndex(container.get()), 0);
  // Title and badge from the JSON plus the one container made at set-up.
  EXPECT_EQ(root->numChildren(), 3);
  EXPECT_EQ(container->x(), 0);
  EXPECT_EQ(container->y(), 0);
  EXPECT_TRUE(container->child("probe1")) << "page 1's components were set up";

  click(stage, *container->child("next_mc"));
  EXPECT_EQ(container->currentPage(), 2);
  EXPECT_EQ(root->childIndex(container.get()), 0) << "turning keeps it at the bottom";
  EXPECT_TRUE(container->child("probe2"));
  // A child given "from": 1 belongs to page 1 alone and is gone on page 2, while the buttons,
  // which have no "from", stay on every page.
  EXPECT_FALSE(container->child("probe1"));
}

// Here the container is placed by the JSON itself. Its turner dims the buttons at the ends as the
// section turner does, but it must leave the sounds alone.
TEST_F(ContainersTest, DictionaryTurnsWithoutStoppingAnySound) {
  const std::string json = pages_test::module("dictionary", R"(
    {"name": "dictionary", "children": [
      {"name": "container_mc", "symbol": "container_mc"}]},
    )" + pages_test::containerSymbol("container_mc", "DictionaryContainer", 3));
  engine::ClipPtr root = testing_support::mount(stage, json, pages_test::kDictionary);
  ASSERT_TRUE(root);
  engine::ClipPtr container = root->child("container_mc");
  engine::ClipPtr back = container->child("back_mc"), next = container->child("next_mc");
  // This sound belongs to no page, so changing pages cannot end it; only a stop of all sounds
  // would.
  auto outside = stage.sounds().makeSound("long.mp3", 0)->play(0);
  stage.dispatch([] {});

  click(stage, *next);
  // Two clicks go from page 1 through 2 to 3, the last page, where next has to be dimmed.
  click(stage, *next);
  EXPECT_EQ(container->currentPage(), 3);
  EXPECT_FALSE(next->mouseEnabled());
  EXPECT_DOUBLE_EQ(next->colorTransform().brightness, -0.3);
  click(stage, *back);
  click(stage, *back);
  EXPECT_EQ(container->currentPage(), 1);
  EXPECT_FALSE(back->mouseEnabled());
  EXPECT_DOUBLE_EQ(back->colorTransform().brightness, -0.3);
  EXPECT_TRUE(next->mouseEnabled());

  EXPECT_EQ(count("stopAll"), 0);
  EXPECT_TRUE(outside->playing());
  // The hand cursor was set once and is never taken away; a dimmed button takes no hits.
  EXPECT_TRUE(back->handCursor());
  EXPECT_TRUE(next->handCursor());
}

// A module of two pages with a button and a sounding probe on each: vocBtn leads from page 1 to 2,
// converBtn from page 2 back to 1. Both buttons sit at the same spot, each on its own page only.
class ConversationSwitchTest : public ContainersTest {
 protected:
  void SetUp() override {
    const std::string json = pages_test::module("conversation", R"(
      {"name": "conversation", "class": "ConversationSwitch", "pages": 2, "children": [
        {"name": "vocBtn", "symbol": "Btn", "from": 1, "x": 900, "y": 80},
        {"name": "converBtn", "symbol": "Btn", "from": 2, "x": 900, "y": 80},
        {"name": "dialogue", "symbol": "Probe", "from": 1, "data": {"sound": "pages/p1.mp3"}},
        {"name": "words", "symbol": "Probe", "from": 2, "x": 300, "data": {"sound": "pages/p2.mp3"}}]})");
    root = testing_support::mount(stage, json, pages_test::kConversation3);
    ASSERT_TRUE(root);
  }
  // Sorted, so the comparisons don't depend on the order in which the page's parts started their
  // sounds.
  std::vector<std::string> playing() const {
    auto p = sounds.playingPaths();
    std::sort(p.begin(), p.end());
    return p;
  }
  engine::ClipPtr root;
};

TEST_F(ConversationSwitchTest, EnteringPlaysTheOpeningSoundFromTheStart) {
  EXPECT_EQ(count("play sounds/main/add.mp3 from 0"), 1);
  EXPECT_EQ(playing(), (std::vector<std::string>{"pages/p1.mp3", "sounds/main/add.mp3"}));
  EXPECT_TRUE(root->child("vocBtn")->handCursor());
}

TEST_F(ConversationSwitchTest, EachSwitchLeavesTheApplicationSilent) {
  click(stage, *root->child("vocBtn"));
  EXPECT_EQ(root->currentPage(), 2);
  // Page 2's probe has a sound as well, so an empty list means the stop comes after the new page
  // is shown.
  EXPECT_TRUE(playing().empty()) << "the dialogue and the opening sound end";
  ASSERT_TRUE(root->child("converBtn"));
  EXPECT_TRUE(root->child("converBtn")->handCursor());

  // Started while page 2 is up, to give the switch back a sound that is not tied to either page's
  // probe.
  auto vocabularyWord = stage.sounds().makeSound("long.mp3", 0)->play(0);
  stage.dispatch([] {});
  const size_t mark = sounds.journal.size();
  click(stage, *root->child("converBtn"));
  EXPECT_EQ(root->currentPage(), 1);
  EXPECT_EQ(count("play sounds/main/add.mp3 from 0", mark), 1) << "page 1's set-up ran";
  // The stop must be the last line: page 1's set-up starts the opening sound again, and a stop
  // made before it would leave that sound playing.
  EXPECT_EQ(sounds.journal.back(), "stopAll");
  EXPECT_TRUE(playing().empty()) << "no sound is left, the opening sound included";

  // The set-up wired vocBtn again without doubling: one click, one stop.
  const size_t mark2 = sounds.journal.size();
  click(stage, *root->child("vocBtn"));
  EXPECT_EQ(root->currentPage(), 2);
  EXPECT_EQ(count("stopAll", mark2), 1);
}

}  // namespace
