// The story player: narration by page, the knob on its drawn track bar, the turns with their
// resets, and the vocabulary page and back, for stories of five and of four pages.
#include <gtest/gtest.h>

#include <string>

#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace {

using testing_support::FakeSounds;

// A story container of `pages` pages: the narration buttons on every story page, the
// vocabulary button on the page before the last and the story button on the last.
std::string storyModule(int pages) {
  // The last page is the vocabulary page, and `turnable` is the last page that the next button
  // reaches. With five pages the narration buttons lie on pages 1 to 4, the vocabulary button
  // starts on page 4 and the story button on page 5.
  const std::string last = std::to_string(pages), turnable = std::to_string(pages - 1);
  return R"({
  "root": "container_mc",
  "symbols": [
    {"name": "Button", "shape": [{"fill": "#3366cc"}, {"rect": [0, 0, 40, 40]}]},
    {"name": "container_mc", "class": "StoryPlayer", "pages": )" +
         last + R"(, "children": [
      {"name": "back_mc", "symbol": "Button", "x": 10, "y": 700},
      {"name": "next_mc", "symbol": "Button", "x": 970, "y": 700},
      {"name": "play_btn", "symbol": "Button", "x": 300, "y": 600, "from": 1, "to": )" +
         turnable + R"(},
      {"name": "pause_btn", "symbol": "Button", "x": 300, "y": 600, "visible": false, "from": 1, "to": )" +
         turnable + R"(},
      {"name": "stop_btn", "symbol": "Button", "x": 350, "y": 600, "from": 1, "to": )" +
         turnable +
         R"(},
      {"name": "vocBtn", "symbol": "Button", "x": 500, "y": 300, "from": )" +
         turnable + R"(},
      {"name": "stoBtn", "symbol": "Button", "x": 500, "y": 300, "from": )" +
         last + R"(}
    ]}
  ]})";
}

std::string storyPath(int story) {
  return "contents/mainScenes/story/story" + std::to_string(story);
}
// Narrations count from 0 and pages from 1, so page 3 plays word2.
std::string narration(int story, int k) {
  return "sounds/story" + std::to_string(story) + "/word" + std::to_string(k) + ".mp3";
}
std::string opening(int story) {
  return "sounds/story" + std::to_string(story) + "/add.mp3";
}

// The knob is drawn at 413 inside its own clip, so its x is an offset from there: x 165 puts its
// left edge at stage x 578. It is drawn 28 high from y 648, which puts its middle at 662.
constexpr double kKnobLeft = 413, kKnobMiddleY = 662;

// Builds a story container of a given length and mounts it under a story's path. Narrations last
// 10000 ms and the knob travels 330, so 33 units of knob x equal one second in the tests below.
class StoryPlayerTest : public ::testing::Test {
 protected:
  void load(int story, int pages) {
    this->story = story;
    sounds.add(opening(story), 3000);
    // Eight narrations are more than either story length needs, so a wrong index shows up as a
    // wrong path and not as a missing file.
    for (int k = 0; k < 8; ++k) sounds.add(narration(story, k), 10000);
    player = testing_support::mount(stage, storyModule(pages), storyPath(story));
    ASSERT_TRUE(player);
  }
  void SetUp() override { load(1, 5); }

  void click(const char* name) {
    // Looked up on each click, because the page decides which buttons exist. A failed assertion
    // returns from click() only, so the test goes on.
    auto c = player->child(name);
    ASSERT_TRUE(c) << name;
    testing_support::click(stage, *c);
  }
  // The player draws the knob itself; it is not in the module. It is absent on the vocabulary page
  // and drawn again on page 1, so it must be fetched afresh and not kept across turns.
  engine::ClipPtr knob() { return player->child("_trackBar"); }
  // A lookup by name returns a single clip and would hide a second track bar left behind by a
  // turn, so the children are counted.
  int countNamed(const std::string& name) {
    int n = 0;
    for (const auto& c : player->children()) n += c->name() == name;
    return n;
  }
  // A button that cannot be used must both refuse the mouse and be darkened; usable() asks for the
  // opposite of both, so a half-changed button satisfies neither.
  bool dimmed(const char* name) {
    auto b = player->child(name);
    return !b->mouseEnabled() && b->colorTransform().brightness == -0.3;
  }
  bool usable(const char* name) {
    auto b = player->child(name);
    return b->mouseEnabled() && b->colorTransform().brightness == 0;
  }
  bool pauseShown() {
    return player->child("pause_btn")->visible() && !player->child("play_btn")->visible();
  }
  // The knob is 10 wide, so adding 5 presses its middle when its x equals `offset`. The button
  // stays down for the caller to drag or release.
  void pressKnobAt(double offset) {
    stage.mouseMove(kKnobLeft + offset + 5, kKnobMiddleY);
    stage.mouseDown(kKnobLeft + offset + 5, kKnobMiddleY);
  }
  const FakeSounds::Channel& lastPlay() const { return *sounds.channels.back(); }

  int story = 1;
  FakeSounds sounds;
  engine::Stage stage{engine::StageConfig{".", &sounds}};
  engine::ClipPtr player;
};

// The opening sound plays as soon as page 1 is shown. Two turns lead to page 3, and the list of
// playing sounds must then hold word2 alone, which also shows that the opening has stopped.
TEST_F(StoryPlayerTest, PageThreePlaysTheThirdNarration) {
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{opening(1)});
  EXPECT_TRUE(dimmed("back_mc"));
  EXPECT_TRUE(usable("next_mc"));
  EXPECT_FALSE(player->child("back_mc")->handCursor()) << "the player sets no hand cursor";
  click("next_mc");
  click("next_mc");
  EXPECT_EQ(player->currentPage(), 3);
  click("play_btn");
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{narration(1, 2)});
  EXPECT_DOUBLE_EQ(lastPlay().start, 0);
  EXPECT_TRUE(pauseShown());
}

TEST_F(StoryPlayerTest, OnePlayOneSoundAndTheKnobFollowsFromTheLoad) {
  click("play_btn");
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{narration(1, 0)});
  stage.advance(5);
  EXPECT_EQ(sounds.playingPaths().size(), 1u);
  EXPECT_NEAR(knob()->x(), 330 * 5000.0 / 10000, 2);
  EXPECT_TRUE(knob()->handCursor());
}

// The tick after the pause lets the knob settle before its place is noted; the following second
// must not move it. The turn then clears both the knob and the stored position, so page 2 starts
// at 0 and not at 5 s.
TEST_F(StoryPlayerTest, PauseThenNextStartsTheNextNarrationAtZero) {
  click("play_btn");
  stage.advance(5);
  click("pause_btn");
  EXPECT_FALSE(pauseShown());
  stage.tick();
  const double pausedAt = knob()->x();
  stage.advance(1);
  EXPECT_DOUBLE_EQ(knob()->x(), pausedAt) << "the knob rests at the paused place";
  click("next_mc");
  EXPECT_DOUBLE_EQ(knob()->x(), 0);
  click("play_btn");
  EXPECT_EQ(lastPlay().path, narration(1, 1));
  EXPECT_DOUBLE_EQ(lastPlay().start, 0);
}

TEST_F(StoryPlayerTest, AtTheEndPauseKeepsItAndStopStartsAgain) {
  click("play_btn");
  // One second longer than the narration. The knob stays at 330, the paused position is the very
  // end, and a resume from there has nothing left to play; only stop clears it back to 0.
  stage.advance(11);
  EXPECT_DOUBLE_EQ(knob()->x(), 330);
  EXPECT_TRUE(pauseShown()) << "the end of a narration changes no button";
  click("pause_btn");
  click("play_btn");
  EXPECT_TRUE(pauseShown());
  stage.tick();
  EXPECT_TRUE(sounds.playingPaths().empty()) << "resumed at its end: silence";
  click("stop_btn");
  EXPECT_DOUBLE_EQ(knob()->x(), 0);
  click("play_btn");
  EXPECT_DOUBLE_EQ(lastPlay().start, 0);
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{narration(1, 0)});
}

// Entering page 1 repeats its set-up, so the opening is made a second time, but turning back must
// silence it at once. The track bar and knob must be replaced and not added to, and the knob must
// be the last child so that it can be seen and pressed above the bar.
TEST_F(StoryPlayerTest, BackOntoPageOneCutsTheOpeningAndDrawsOneTrackBar) {
  click("next_mc");
  click("play_btn");
  stage.advance(3);
  click("back_mc");
  EXPECT_EQ(player->currentPage(), 1);
  EXPECT_EQ(std::count(sounds.made.begin(), sounds.made.end(), opening(1)), 2)
      << "the opening sound is made again on page 1";
  EXPECT_TRUE(sounds.playingPaths().empty()) << "and cut at once";
  EXPECT_EQ(countNamed("Rect"), 1);
  EXPECT_EQ(countNamed("_trackBar"), 1);
  EXPECT_DOUBLE_EQ(knob()->x(), 0);
  EXPECT_EQ(player->childIndex(knob().get()), player->numChildren() - 1) << "the knob is on top";
  EXPECT_TRUE(dimmed("back_mc"));
  EXPECT_TRUE(usable("next_mc"));
}

TEST_F(StoryPlayerTest, TrackBarAndKnobAreDrawnAsGiven) {
  auto rect = player->child("Rect");
  ASSERT_TRUE(rect && knob());
  // The fill is the first drawing command and the shape the second. The rounded rectangle starts
  // at 410, 650 and is 330 wide, the same figure as the knob's travel.
  const auto& bar = rect->graphicsIfAny()->commands();
  ASSERT_GE(bar.size(), 2u);
  EXPECT_EQ(bar[0].color, 0xFABEACu);
  EXPECT_EQ(bar[1].op, engine::Graphics::Op::RoundRect);
  EXPECT_EQ((std::vector<double>{bar[1].a, bar[1].b, bar[1].c, bar[1].d, bar[1].e, bar[1].f}),
            (std::vector<double>{410, 650, 330, 25, 15, 15}));
  auto box = knob()->bounds(player.get());
  EXPECT_EQ((std::vector<double>{box.x, box.y, box.width, box.height}),
            (std::vector<double>{413, 648, 10, 28}));
  EXPECT_EQ(knob()->graphicsIfAny()->commands()[0].color, 0xFFFFFFu);
}

TEST_F(StoryPlayerTest, KnobDragReleasedAnywherePlaysFromItsOffset) {
  click("play_btn");
  stage.tick();  // the load completes: the knob is armed
  pressKnobAt(knob()->x());
  EXPECT_TRUE(sounds.playingPaths().empty()) << "a knob press stops the narration";
  // Pointer 413 + 165 + 5 with the knob held at its middle gives x 165, and 165 / 330 x 10000 =
  // 5000 ms. The far move in between checks the limit, and the pointer's y of 100 checks that the
  // knob follows along x only.
  stage.mouseMove(kKnobLeft + 165 + 5, 100);  // off the knob and the bar
  stage.mouseMove(kKnobLeft + 2000, 100);
  EXPECT_DOUBLE_EQ(knob()->x(), 330) << "the drag keeps to the bar";
  stage.mouseMove(kKnobLeft + 165 + 5, 100);
  stage.mouseUp(kKnobLeft + 165 + 5, 100);
  EXPECT_DOUBLE_EQ(lastPlay().start, 5000);
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{narration(1, 0)});
  EXPECT_DOUBLE_EQ(knob()->y(), 0);
  stage.mouseMove(kKnobLeft + 20, kKnobMiddleY);
  EXPECT_DOUBLE_EQ(knob()->x(), 165) << "the drag has ended";

  // A release over the knob whose press began elsewhere plays from the knob too.
  stage.mouseDown(5, 5);
  // The knob spans offsets 165 to 175, so 170 is over it. Here the release alone starts playback,
  // unlike the conversation's sound bar, which ignores a release without a seek.
  stage.mouseMove(kKnobLeft + 170, kKnobMiddleY);
  stage.mouseUp(kKnobLeft + 170, kKnobMiddleY);
  EXPECT_EQ(sounds.playingPaths().size(), 1u);
  EXPECT_NEAR(lastPlay().start, 10000 * knob()->x() / 330, 1);
}

TEST_F(StoryPlayerTest, StopBeforePlayOnlySetsTheLooks) {
  // The playing look is set by hand because no narration has been started. Stop must put the
  // buttons right even when there is no sound to stop.
  player->child("pause_btn")->setVisible(true);
  player->child("play_btn")->setVisible(false);
  testing_support::click(stage, *player->child("stop_btn"));
  EXPECT_FALSE(pauseShown());
  EXPECT_TRUE(player->child("play_btn")->visible());
  EXPECT_DOUBLE_EQ(knob()->x(), 0);
  EXPECT_TRUE(sounds.playingPaths().empty());
}

// The knob stays armed after stop: a drop at 99 plays from 99 / 330 x 10000 = 3000 ms. The buttons
// keep the stopped look and the knob no longer follows the sound. The next play makes a new sound
// but takes over the 3000 ms left by the knob.
TEST_F(StoryPlayerTest, AfterStopTheKnobStillPlaysAndPlayGoesOnFromIt) {
  click("play_btn");
  stage.advance(2);
  click("stop_btn");
  pressKnobAt(0);
  stage.mouseMove(kKnobLeft + 99 + 5, kKnobMiddleY);
  stage.mouseUp(kKnobLeft + 99 + 5, kKnobMiddleY);
  EXPECT_DOUBLE_EQ(lastPlay().start, 3000);
  EXPECT_TRUE(player->child("play_btn")->visible());
  stage.advance(1);
  EXPECT_DOUBLE_EQ(knob()->x(), 99) << "stop unregistered the tick";
  const auto made = sounds.made.size();
  click("play_btn");
  EXPECT_EQ(sounds.made.size(), made + 1) << "the narration is loaded anew";
  EXPECT_DOUBLE_EQ(lastPlay().start, 3000);
}

// Mended: after a turn the knob belonged to the page left; until the new page's narration
// has loaded it must play nothing, and a late load of the old page must not arm it.
TEST_F(StoryPlayerTest, AfterATurnTheKnobDoesNotPlayThePreviousNarration) {
  click("play_btn");
  stage.tick();
  click("next_mc");
  pressKnobAt(0);
  stage.mouseUp(stage.pointer().x, stage.pointer().y);
  EXPECT_TRUE(sounds.playingPaths().empty());

  click("play_btn");  // page 2's narration, then a turn before its load completes
  // There is no tick between play and the turn, so page 2's load is still open when page 3
  // appears; the tick after it lets that late load complete. The count of channels, taken
  // afterwards, must not grow when the knob is pressed.
  click("next_mc");
  stage.tick();
  const auto plays = sounds.channels.size();
  pressKnobAt(0);
  stage.mouseUp(stage.pointer().x, stage.pointer().y);
  EXPECT_EQ(sounds.channels.size(), plays);
}

// `pages` counts the vocabulary page too, so the story itself has one page fewer.
struct VocabularyCase {
  int story, pages;
};

// Runs the same tests for several stories. SetUp() replaces the base version, which would
// otherwise mount story 1 whatever the parameter.
class StoryVocabularyTest : public StoryPlayerTest,
                            public ::testing::WithParamInterface<VocabularyCase> {
 protected:
  void SetUp() override { load(GetParam().story, GetParam().pages); }
};

TEST_P(StoryVocabularyTest, VocabularyPageAndBackToTheStory) {
  const int turnable = GetParam().pages - 1;
  // One turn fewer than there are story pages: with five pages, three turns lead from page 1 to
  // page 4, where next is dimmed because the vocabulary page is reached only by its own button.
  for (int p = 1; p < turnable; ++p) click("next_mc");
  EXPECT_EQ(player->currentPage(), turnable);
  EXPECT_TRUE(dimmed("next_mc"));
  click("play_btn");
  stage.advance(1);
  click("vocBtn");
  EXPECT_EQ(player->currentPage(), GetParam().pages);
  EXPECT_TRUE(sounds.playingPaths().empty());
  // The narration has been stopped and its track bar and knob removed, since the vocabulary page
  // has no narration. Back remains usable as the other way out.
  EXPECT_EQ(countNamed("Rect") + countNamed("_trackBar"), 0);
  EXPECT_TRUE(dimmed("next_mc"));
  EXPECT_TRUE(usable("back_mc"));
  stage.advance(1);  // the tick goes on without a knob

  // The story button goes to page 1 and not to the page before, so the full set-up runs again:
  // opening sound, one track bar and knob, back dimmed and next usable.
  click("stoBtn");
  EXPECT_EQ(player->currentPage(), 1);
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{opening(GetParam().story)});
  EXPECT_EQ(countNamed("Rect"), 1);
  EXPECT_EQ(countNamed("_trackBar"), 1);
  EXPECT_TRUE(dimmed("back_mc"));
  EXPECT_TRUE(usable("next_mc"));
  click("play_btn");
  EXPECT_EQ(lastPlay().path, narration(GetParam().story, 0));
}

// Back from the vocabulary page returns to the last story page, where next must stay dimmed. No
// track bar is drawn there, yet play still has to work: in a five-page story page 4 plays word3,
// and the ticks run without a knob.
TEST_P(StoryVocabularyTest, BackFromTheVocabularyPageKeepsNextDimmed) {
  const int turnable = GetParam().pages - 1;
  for (int p = 1; p < turnable; ++p) click("next_mc");
  click("vocBtn");
  click("back_mc");
  EXPECT_EQ(player->currentPage(), turnable);
  EXPECT_TRUE(dimmed("next_mc"));
  EXPECT_EQ(countNamed("_trackBar"), 0);
  click("play_btn");
  EXPECT_EQ(lastPlay().path, narration(GetParam().story, turnable - 1));
  stage.advance(1);
  // Turning back as far as page 1 draws the track bar and knob again, once each, and next becomes
  // usable.
  for (int p = turnable; p > 1; --p) click("back_mc");
  EXPECT_EQ(countNamed("Rect"), 1);
  EXPECT_EQ(countNamed("_trackBar"), 1);
  EXPECT_TRUE(usable("next_mc"));
}

INSTANTIATE_TEST_SUITE_P(Stories, StoryVocabularyTest,
                         ::testing::Values(VocabularyCase{1, 5}, VocabularyCase{3, 4},
                                           VocabularyCase{4, 4}),
                         [](const auto& info) {
                           // The story number makes up the test name, so two cases with the same
                           // story would clash; googletest requires unique names made of letters,
                           // digits and underscores.
                           return "story" + std::to_string(info.param.story);
                         });

}  // namespace
