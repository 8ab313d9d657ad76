// The conversation's sound bar: looks, resume point, the thumb's formula, seeking by thumb
// and by track, the end test and a stop of all sounds from elsewhere.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace {

using testing_support::FakeSounds;

// The recording lies in the folder of the unit named by kModulePath. The set-up test expects the
// bar to arrive at this path by itself, so the two unit numbers must be changed together.
const char* kDialogue = "contents/mainScenes/units/unit3/sounds/main/word0.mp3";
const char* kModulePath = "contents/mainScenes/units/unit3/conversation";

// A 300-wide track at x 0 of the seek bar; the bar at (100, 600), the seek bar at (120, 15)
// inside it, so the track's start lies at stage x 220.
const char* kModule = R"({
  "root": "Page",
  "symbols": [
    {"name": "Button", "shape": [{"fill": "#3366cc"}, {"rect": [0, 0, 40, 40]}]},
    {"name": "Seek", "children": [
      {"name": "bar_mc", "shape": [{"fill": "#999999"}, {"rect": [0, 0, 300, 10]}]},
      {"name": "scroll_mc", "shape": [{"fill": "#ff0000"}, {"rect": [0, 0, 10, 16]}]}
    ]},
    {"name": "SoundBar", "class": "SoundBar", "children": [
      {"name": "play_mc", "symbol": "Button"},
      {"name": "pause_mc", "symbol": "Button"},
      {"name": "stop_mc", "symbol": "Button", "x": 50},
      {"name": "seekBar_mc", "symbol": "Seek", "x": 120, "y": 15}
    ]},
    {"name": "Page", "children": [
      {"name": "bar", "symbol": "SoundBar", "x": 100, "y": 600}
    ]}
  ]})";

// The track's top edge is at 600 + 15 = 615. The track is 10 high, so the seeks add 5 to press its
// middle.
constexpr double kTrackStartX = 220, kTrackY = 615;

// The dialogue lasts 60000 ms and the track is 300 wide, so a seek turns each unit of thumb x into
// 200 ms. add.mp3 stands for a sound started by some other component.
class SoundBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sounds.add(kDialogue, 60000);
    sounds.add("sounds/main/add.mp3", 5000);
    page = testing_support::mount(stage, kModule, kModulePath);
    ASSERT_TRUE(page);
    bar = page->child("bar");
    thumb = bar->find("seekBar_mc/scroll_mc");
    track = bar->find("seekBar_mc/bar_mc");
  }

  // Leaves the mouse button down, so that a test can move the pointer before it releases;
  // pressAndRelease() lets go at the pointer's present place.
  void press(const engine::ClipPtr& c) { testing_support::press(stage, *c); }
  void pressAndRelease(const engine::ClipPtr& c) {
    press(c);
    stage.mouseUp(stage.pointer().x, stage.pointer().y);
  }
  // Press on the track at `offset` from its start, move to `to`, release there.
  void seekOnTrack(double offset, double to) {
    stage.mouseMove(kTrackStartX + offset, kTrackY + 5);
    stage.mouseDown(kTrackStartX + offset, kTrackY + 5);
    stage.mouseMove(kTrackStartX + to, kTrackY + 5);
    stage.mouseUp(kTrackStartX + to, kTrackY + 5);
  }
  engine::ClipPtr button(const char* name) { return bar->child(name); }
  bool playingLook() {
    return !button("play_mc")->visible() && button("pause_mc")->visible() &&
           button("pause_mc")->mouseEnabled() && button("stop_mc")->mouseEnabled();
  }
  // Not simply the reverse of playingLook(): stop stays visible when idle but takes no mouse
  // input, while pause is both hidden and disabled.
  bool idleLook() {
    return button("play_mc")->visible() && button("play_mc")->mouseEnabled() &&
           !button("pause_mc")->visible() && !button("pause_mc")->mouseEnabled() &&
           button("stop_mc")->visible() && !button("stop_mc")->mouseEnabled();
  }
  double lastStart() const { return sounds.channels.back()->start; }
  std::size_t plays() const { return sounds.channels.size(); }

  FakeSounds sounds;
  engine::Stage stage{engine::StageConfig{".", &sounds}};
  engine::ClipPtr page, bar, thumb, track;
};

// The thumb is 16 high on a track 10 high, so y -3 centres it: (10 - 16) / 2. Stop and the seek
// bar are pressed before any play, and the empty journal shows that none of these presses started
// or stopped a sound.
TEST_F(SoundBarTest, SetUpShowsTheIdleLookAndIgnoresStopAndSeekPresses) {
  EXPECT_TRUE(idleLook());
  EXPECT_DOUBLE_EQ(thumb->x(), 0);
  EXPECT_DOUBLE_EQ(thumb->y(), -3);
  EXPECT_EQ(sounds.made, std::vector<std::string>{kDialogue})
      << "the sound is made once, at set-up";

  pressAndRelease(button("stop_mc"));
  seekOnTrack(150, 150);
  pressAndRelease(thumb);
  EXPECT_TRUE(sounds.journal.empty()) << "stop and the seek bar take nothing before play";
  EXPECT_DOUBLE_EQ(thumb->x(), 0);
}

TEST_F(SoundBarTest, PlayStopsOtherSoundsAndPauseKeepsTheResumePoint) {
  stage.sounds().makeSound("sounds/main/add.mp3", 0)->play(0);
  pressAndRelease(button("play_mc"));
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{kDialogue});
  EXPECT_TRUE(playingLook());
  EXPECT_DOUBLE_EQ(button("stop_mc")->alpha(), 1);

  stage.advance(12);
  pressAndRelease(button("pause_mc"));
  EXPECT_TRUE(idleLook());
  EXPECT_TRUE(sounds.playingPaths().empty());
  const double pausedAt = thumb->x();
  // While playing, the thumb's x is (300 + 1) x position / length, here 301 x 12000 / 60000 =
  // 60.2.
  EXPECT_NEAR(pausedAt, 301 * 12000.0 / 60000, 0.5);
  stage.advance(1);
  EXPECT_DOUBLE_EQ(thumb->x(), pausedAt) << "the thumb stays while paused";

  pressAndRelease(button("play_mc"));
  // The start is the paused position itself, not a value worked back from the thumb, which would
  // give 60.2 x 200 = 12040 ms and still pass within the tolerance.
  EXPECT_NEAR(lastStart(), 12000, 40);
  stage.advance(1);
  EXPECT_GT(thumb->x(), pausedAt);
  EXPECT_EQ(std::count(sounds.made.begin(), sounds.made.end(), kDialogue), 1)
      << "every play uses the one sound";
}

TEST_F(SoundBarTest, StopReturnsTheThumbAndTheNextPlayStartsAtZero) {
  pressAndRelease(button("play_mc"));
  stage.advance(10);
  pressAndRelease(button("stop_mc"));
  EXPECT_TRUE(idleLook());
  EXPECT_DOUBLE_EQ(thumb->x(), 0);
  EXPECT_DOUBLE_EQ(thumb->y(), -3) << "stop moves the thumb only along x";
  pressAndRelease(button("play_mc"));
  EXPECT_DOUBLE_EQ(lastStart(), 0);
}

// Press and release have separate effects: the press moves the thumb and silences the dialogue,
// the release starts a new playback at 150 / 300 x 60000 = 30000 ms. The seek divides by 300 while
// the tick multiplies by 301, hence the small step from 150 to 150.5 afterwards.
TEST_F(SoundBarTest, TrackPressJumpsTheThumbAndReleasePlaysFromIt) {
  pressAndRelease(button("play_mc"));
  stage.mouseMove(kTrackStartX + 150, kTrackY + 5);
  stage.mouseDown(kTrackStartX + 150, kTrackY + 5);
  EXPECT_DOUBLE_EQ(thumb->x(), 150) << "the thumb jumps under the pointer at once";
  EXPECT_TRUE(sounds.playingPaths().empty()) << "nothing is heard during a seek";
  EXPECT_TRUE(playingLook());
  stage.advance(1);
  EXPECT_DOUBLE_EQ(thumb->x(), 150) << "the tick leaves the thumb alone during a seek";

  stage.mouseUp(kTrackStartX + 150, kTrackY + 5);
  EXPECT_DOUBLE_EQ(lastStart(), 30000);
  stage.tick();
  EXPECT_DOUBLE_EQ(thumb->x(), 150.5) << "(300 + 1) x 30 s / 60 s";
  EXPECT_TRUE(playingLook());
}

// The release comes far from the bar, so the seek has to end on a mouse-up anywhere on the stage.
// The thumb is held at 300, the track's width, which gives a start at the full 60000 ms.
TEST_F(SoundBarTest, ThumbDragReleasedAnywhereEndsTheSeek) {
  pressAndRelease(button("play_mc"));
  press(thumb);
  stage.mouseMove(kTrackStartX + 80, kTrackY + 200);  // grabbed at its middle, 5 in
  EXPECT_DOUBLE_EQ(thumb->x(), 75);
  EXPECT_DOUBLE_EQ(thumb->y(), 0) << "dragged, the thumb lies on the track's y";
  stage.mouseMove(kTrackStartX + 900, 10);
  EXPECT_DOUBLE_EQ(thumb->x(), 300) << "the drag keeps to the track";
  stage.mouseUp(kTrackStartX + 900, 10);  // off the bar
  EXPECT_DOUBLE_EQ(lastStart(), 60000);
  stage.mouseMove(kTrackStartX + 20, kTrackY);
  EXPECT_DOUBLE_EQ(thumb->x(), 300) << "the drag has ended";

  // After a seek, pause stores the seek's position.
  seekOnTrack(60, 60);
  // The seek to 60 starts at 60 / 300 x 60000 = 12000 ms; one more second of play makes the stored
  // resume point 13000.
  stage.advance(1);
  pressAndRelease(button("pause_mc"));
  pressAndRelease(button("play_mc"));
  EXPECT_NEAR(lastStart(), 13000, 40);
}

// The release lands on the thumb, but the press began on the empty stage, so no seek is open. The
// play count stays at 1: an unwanted seek would have added a second channel.
TEST_F(SoundBarTest, ReleaseWithoutASeekChangesNothing) {
  pressAndRelease(button("play_mc"));
  stage.mouseDown(5, 5);  // pressed elsewhere
  auto p = testing_support::centre(*thumb);
  stage.mouseMove(p.x, p.y);
  stage.mouseUp(p.x, p.y);
  EXPECT_EQ(plays(), 1u);
  EXPECT_EQ(sounds.playingPaths(), std::vector<std::string>{kDialogue});
}

TEST_F(SoundBarTest, EndTestFiresInTheLastStretchOfTheDialogue) {
  pressAndRelease(button("play_mc"));
  // 301 x 59.7 / 60 = 299.5. The thumb reaches 300 at 300 / 301 x 60 = 59.8 s, so the further 0.2
  // s crosses the mark before the sound itself runs out.
  stage.advance(59.7);
  EXPECT_TRUE(playingLook()) << "299.5 is short of the track's end";
  stage.advance(0.2);  // the first tick at or past 300/301 of the length
  EXPECT_TRUE(idleLook());
  EXPECT_DOUBLE_EQ(thumb->x(), 0);
  EXPECT_TRUE(sounds.playingPaths().empty());
  pressAndRelease(button("play_mc"));
  EXPECT_DOUBLE_EQ(lastStart(), 0);
}

// The counterpart of the test above. Released at the right end, the dialogue starts at its full
// length, so the first tick puts the thumb at 301 x 60000 / 60000 = 301 without passing through
// the stretch from 300, and the bar does not return to idle.
TEST_F(SoundBarTest, APlaybackThatJumpsPastTheLastStretchKeepsThePlayingLook) {
  seekOnTrack(0, 0);  // nothing: seeking is off
  pressAndRelease(button("play_mc"));
  press(thumb);
  stage.mouseMove(kTrackStartX + 900, kTrackY);
  stage.mouseUp(kTrackStartX + 900, kTrackY);  // plays from the full length
  stage.advance(0.1);
  EXPECT_DOUBLE_EQ(thumb->x(), 301);
  EXPECT_TRUE(playingLook());
}

TEST_F(SoundBarTest, AStopOfAllSoundsFreezesTheBarAndPauseKeepsTheCut) {
  pressAndRelease(button("play_mc"));
  stage.advance(20);
  // Called on the fake directly, so the bar gets no press and keeps its playing look. The position
  // stays where the sound was cut, at 20 s, and a pause then stores it as the resume point.
  sounds.stopAll();  // another component's press
  stage.advance(0.1);
  const double frozen = thumb->x();
  stage.advance(5);
  EXPECT_DOUBLE_EQ(thumb->x(), frozen);
  EXPECT_TRUE(playingLook());
  pressAndRelease(button("pause_mc"));
  EXPECT_TRUE(idleLook());
  pressAndRelease(button("play_mc"));
  EXPECT_NEAR(lastStart(), 20000, 40);
}

// A missing dialogue file, or a track without width: the looks change, nothing moves.
TEST(SoundBarWithoutSound, MissingFileOrFlatTrackMovesNothing) {
  // Each round builds its own sounds and stage, so nothing carries over. The missing file is
  // simply never added to the fake.
  for (bool flatTrack : {false, true}) {
    SCOPED_TRACE(flatTrack ? "flat track" : "missing file");
    FakeSounds sounds;
    if (flatTrack) sounds.add(kDialogue, 60000);
    engine::Stage stage{engine::StageConfig{".", &sounds}};
    std::string module = kModule;
    // 13 is the length of the text searched for. The replacement makes bar_mc zero wide, which
    // leaves a division by the track's width without a usable divisor; the thumb must still stay
    // at 0 through play, a press on it and pause.
    if (flatTrack) module.replace(module.find("0, 0, 300, 10"), 13, "0, 0, 0, 10");
    auto page = testing_support::mount(stage, module, kModulePath);
    ASSERT_TRUE(page);
    auto bar = page->child("bar");
    auto thumb = bar->find("seekBar_mc/scroll_mc");
    testing_support::click(stage, *bar->child("play_mc"));
    EXPECT_FALSE(bar->child("play_mc")->visible());
    stage.advance(2);
    EXPECT_DOUBLE_EQ(thumb->x(), 0);
    testing_support::click(stage, *thumb);
    testing_support::click(stage, *bar->child("pause_mc"));
    EXPECT_TRUE(bar->child("play_mc")->visible());
  }
}

}  // namespace
