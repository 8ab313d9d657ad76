// The reading player and its volume slider: its own playback only, pause and resume, the
// mute button, the animated clip, and the slider's volume formula and mute page.
#include <gtest/gtest.h>

#include <string>

#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace {

using testing_support::FakeSounds;

const char* kRecording = "sounds/main/read0.mp3";

// The player at (100, 100). Its slider at (200, 50) holds a 200-wide track at x 0 and a knob
// 20 x 20: the drag runs from knob x -10 to 180.
const char* kModule = R"({
  "root": "Page",
  "symbols": [
    {"name": "Button", "shape": [{"fill": "#3366cc"}, {"rect": [0, 0, 40, 40]}]},
    {"name": "Mute", "pages": 2, "shape": [{"fill": "#336633"}, {"rect": [0, 0, 40, 40]}]},
    {"name": "Spin", "pages": 3, "plays": true},
    {"name": "Symbol311", "class": "VolumeSlider", "children": [
      {"name": "bar_mc", "shape": [{"fill": "#999999"}, {"rect": [0, 0, 200, 10]}]},
      {"name": "slider_mc", "shape": [{"fill": "#ff0000"}, {"rect": [0, 0, 20, 20]}]}
    ]},
    {"name": "Symbol1copy", "class": "ReadingPlayer", "children": [
      {"name": "play_btn", "symbol": "Button"},
      {"name": "pause_btn", "symbol": "Button"},
      {"name": "stop_btn", "symbol": "Button", "x": 50},
      {"name": "mute_btn", "symbol": "Mute", "x": 100},
      {"name": "read0", "symbol": "Spin"},
      {"name": "slider_mc", "symbol": "Symbol311", "x": 200, "y": 50}
    ]},
    {"name": "Page", "children": [
      {"name": "player", "symbol": "Symbol1copy", "x": 100, "y": 100},
      {"name": "word", "shape": [{"fill": "#000000"}, {"rect": [0, 0, 10, 10]}], "x": 900}
    ]}
  ]})";

std::string readingPath(int unit) {
  return "contents/mainScenes/units/unit" + std::to_string(unit) + "/reading";
}

// The slider's track starts at stage x 300; its knob's middle lies at stage y 150, and the
// knob covers the track's height.
constexpr double kTrackStartX = 300, kKnobY = 150;

// Mounts the module with fake sounds and keeps the clips that the tests press and read. `sounds`
// is declared before `stage` because the stage config holds its address: members are destroyed in
// reverse order, so the fake outlives the stage.
class ReadingPlayerTest : public ::testing::Test {
 protected:
  // The unit number reaches the player only through the module path. The old page is discarded
  // before the new one is mounted, and all the clip pointers are fetched again because the former
  // ones belong to the discarded page. A failed ASSERT_TRUE leaves this method only, not the test
  // that called it.
  void mountUnit(int unit) {
    if (page) page->discard();
    page = testing_support::mount(stage, kModule, readingPath(unit));
    ASSERT_TRUE(page);
    player = page->child("player");
    slider = player->child("slider_mc");
    knob = slider->child("slider_mc");
  }
  void SetUp() override {
    sounds.add(kRecording, 30000);
    sounds.add("sounds/main/other.mp3", 30000);
    mountUnit(1);
  }
  void click(const char* name) { testing_support::click(stage, *player->child(name)); }
  bool playingLook() {
    return player->child("pause_btn")->visible() && !player->child("play_btn")->visible();
  }
  int mutePage() { return player->child("mute_btn")->currentPage(); }
  // Drags the knob by its middle to stage x `x`.
  void dragKnobTo(double x) {
    // The grab point is the knob's middle, 10 from its left edge, so a drop at track offset 60
    // leaves the knob at x 50. The tick comes before any reading of the volume or the mute page.
    testing_support::dragTo(stage, *knob, {x, kKnobY});
    stage.tick();
  }
  // Needs at least one earlier play, since back() on an empty vector is undefined.
  const FakeSounds::Channel& lastPlay() const { return *sounds.channels.back(); }

  FakeSounds sounds;
  engine::Stage stage{engine::StageConfig{".", &sounds}};
  engine::ClipPtr page, player, slider, knob;
};

// Four seconds run before the pause, so the resumed channel must start near 4000 ms. `made` grows
// when a sound is created, which is what tells a resume (still 1) from a fresh load after stop
// (2).
TEST_F(ReadingPlayerTest, PauseResumesWithoutReloadingAndStopReloadsFromZero) {
  EXPECT_FALSE(player->child("pause_btn")->visible());
  EXPECT_FALSE(slider->visible());
  click("play_btn");
  EXPECT_TRUE(playingLook());
  stage.advance(4);
  click("pause_btn");
  EXPECT_FALSE(playingLook());
  EXPECT_TRUE(sounds.playingPaths().empty());
  click("play_btn");
  EXPECT_NEAR(lastPlay().start, 4000, 40);
  EXPECT_EQ(sounds.made.size(), 1u) << "resumed, not loaded again";

  click("stop_btn");
  click("play_btn");
  EXPECT_EQ(sounds.made.size(), 2u);
  EXPECT_DOUBLE_EQ(lastPlay().start, 0);
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{kRecording});
}

// A second sound runs beside the recording through play, pause, play and stop. At the end it must
// be the one still playing, and the journal shows that no button reached for stopAll.
TEST_F(ReadingPlayerTest, StopsOnlyItsOwnPlayback) {
  stage.sounds().makeSound("sounds/main/other.mp3", 0)->play(0);
  click("play_btn");
  EXPECT_EQ(sounds.playingPaths().size(), 2u) << "play stops no other sound";
  click("pause_btn");
  click("play_btn");
  click("stop_btn");
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{"sounds/main/other.mp3"});
  EXPECT_EQ(std::count(sounds.journal.begin(), sounds.journal.end(), "stopAll"), 0);
}

TEST_F(ReadingPlayerTest, MuteTogglesTheSliderAndTheButtonsHideIt) {
  stage.tick();
  click("mute_btn");
  EXPECT_TRUE(slider->visible());
  click("mute_btn");
  EXPECT_FALSE(slider->visible());
  // The order of the names matters: play brings pause_btn into view, so the next round can press
  // it. Each round opens the slider again because the button of the round before has hidden it.
  // The volume expected throughout is that of the knob's start place, (180 + 10) / 200 = 0.95.
  for (const char* button : {"play_btn", "pause_btn", "stop_btn"}) {
    SCOPED_TRACE(button);
    click("mute_btn");
    ASSERT_TRUE(slider->visible());
    click(button);
    EXPECT_FALSE(slider->visible());
    EXPECT_EQ(sounds.volume(), 0.95) << "mute itself changes no volume";
  }
}

TEST_F(ReadingPlayerTest, StopHaltsTheAnimatedClipOfUnitOneOnly) {
  auto spin = player->child("read0");
  stage.tick();
  EXPECT_TRUE(spin->playing());
  click("play_btn");
  click("stop_btn");
  EXPECT_FALSE(spin->playing());
  const int halted = spin->currentPage();
  click("play_btn");
  stage.advance(1);
  EXPECT_EQ(spin->currentPage(), halted) << "play leaves it halted";

  // The module is the same and still contains a read0 clip, so it is the unit in the path, not the
  // presence of the child, that decides whether stop halts it.
  mountUnit(7);
  click("play_btn");
  click("stop_btn");
  EXPECT_TRUE(player->child("read0")->playing()) << "unit 7's player has no animated clip";
}

TEST_F(ReadingPlayerTest, TheSliderSetsTheVolumeFromTheKnob) {
  stage.tick();
  // The start place is 200 - 20 = 180. The volume there, 1 - 20 / 400 = 0.95, agrees with the
  // general formula (180 + 10) / 200.
  EXPECT_DOUBLE_EQ(knob->x(), 180) << "start place: track width - knob width";
  EXPECT_DOUBLE_EQ(knob->y(), -10) << "track y - knob height / 2";
  EXPECT_DOUBLE_EQ(sounds.volume(), 1 - 20.0 / (2 * 200));
  EXPECT_EQ(mutePage(), 1);
  click("mute_btn");

  // (knob x + w / 2) / W, for knob places reached by a press on the track and by drags.
  struct Case {
    const char* how;
    double knobX, volume;
  };
  // A press on the track puts the knob's left edge under the pointer, not its middle: offset 100
  // gives x 100 and volume (100 + 10) / 200 = 0.55. A drag to 60 holds the knob by its middle, so
  // it gives x 50 and (50 + 10) / 200 = 0.3.
  stage.mouseMove(kTrackStartX + 100, kKnobY);
  stage.mouseDown(kTrackStartX + 100, kKnobY);
  stage.mouseUp(kTrackStartX + 100, kKnobY);
  stage.tick();
  const Case trackPress{"track press at 100", knob->x(), sounds.volume()};
  dragKnobTo(kTrackStartX + 1000);
  const Case rightBound{"dragged past the right", knob->x(), sounds.volume()};
  dragKnobTo(kTrackStartX + 60);
  const Case middle{"dragged to 60", knob->x(), sounds.volume()};
  for (const auto& [c, knobX, volume] :
       {std::tuple{trackPress, 100.0, 0.55}, std::tuple{rightBound, 180.0, 0.95},
        std::tuple{middle, 50.0, 0.3}}) {
    SCOPED_TRACE(c.how);
    EXPECT_DOUBLE_EQ(c.knobX, knobX);
    EXPECT_NEAR(c.volume, volume, 1e-9);
  }
}

// At the left bound the knob's middle lies on the track's start: (-10 + 10) / 200 = 0, and the
// mute button turns to page 2. The volume belongs to the stage's sounds and not to the slider, so
// it survives the discarded page until a new slider sets 0.95.
TEST_F(ReadingPlayerTest, TheLeftBoundSilencesEverySoundUntilANewSliderExists) {
  click("mute_btn");
  dragKnobTo(kTrackStartX - 500);
  EXPECT_DOUBLE_EQ(knob->x(), -10);
  EXPECT_DOUBLE_EQ(sounds.volume(), 0);
  EXPECT_EQ(mutePage(), 2);

  // A release anywhere ended the drag.
  stage.mouseMove(kTrackStartX + 150, kKnobY);
  EXPECT_DOUBLE_EQ(knob->x(), -10);

  page->discard();  // the reading page is left: the volume stays
  stage.advance(1);
  EXPECT_DOUBLE_EQ(sounds.volume(), 0);

  mountUnit(1);
  stage.tick();
  EXPECT_DOUBLE_EQ(sounds.volume(), 0.95) << "a new slider starts from its start place";
  EXPECT_EQ(mutePage(), 1);
}

// At its start place the knob covers 180 to 200 and would itself take a press at 195, so it is
// first dragged to the left bound. The press then sets x 195, past the drag's limit of 180, and
// (195 + 10) / 200 = 1.025 has to be cut to 1. The next drag applies the limit again.
TEST_F(ReadingPlayerTest, ATrackPressBeyondTheBoundsAndTheNextDragKeepsWithin) {
  click("mute_btn");
  dragKnobTo(kTrackStartX - 500);  // out of the way of the press
  stage.mouseMove(kTrackStartX + 195, kKnobY + 2);
  stage.mouseDown(kTrackStartX + 195, kKnobY + 2);
  stage.mouseUp(kTrackStartX + 195, kKnobY + 2);
  EXPECT_DOUBLE_EQ(knob->x(), 195) << "beyond the drag bounds";
  stage.tick();
  EXPECT_DOUBLE_EQ(sounds.volume(), 1) << "1.025 is held to full volume";
  dragKnobTo(kTrackStartX + 1000);
  EXPECT_DOUBLE_EQ(knob->x(), 180);
}

}  // namespace
