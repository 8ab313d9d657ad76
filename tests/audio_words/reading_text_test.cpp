// Reading text: the scroll pane with a heading word that neither scrolls nor is clipped, and
// the plain pane of the unit 10 review.
#include "audio/reading_text.h"

#include <gtest/gtest.h>

#include "content/word_rows.h"
#include "word_fixture.h"

namespace {

using courseware::Reading0;
using words_test::Bench;

// Track 300 high at y 80, thumb 60 high (travel 240); window 200 high at y 60, text 600 high
// (travel 400); the heading word above the window.
std::string readingModule(bool heading) {
  // The heading fragment carries its own leading comma, so the list of children stays valid JSON
  // with or without it. Only the four pane parts are drawn in place; the heading word is a placed
  // Box.
  return std::string(R"({"root": "Root", "symbols": [
    {"name": "Box", "shape": [{"fill": "#336699"}, {"rect": [0, 0, 40, 20]}]},
    {"name": "Reading0", "class": "Reading0", "children": [
      {"name": "scrollBar", "x": 400, "y": 80, "shape": [{"fill": "#cccccc"}, {"rect": [0, 0, 14, 300]}]},
      {"name": "scrollBtn", "x": 393, "y": 80, "shape": [{"fill": "#3366ff"}, {"rect": [0, 0, 28, 60]}]},
      {"name": "showArea", "x": 0, "y": 60, "shape": [{"fill": "#ffffff"}, {"rect": [0, 0, 380, 200]}]},
      {"name": "theText", "x": 0, "y": 60, "shape": [{"fill": "#000000"}, {"rect": [0, 0, 360, 600]}]})") +
         (heading ? R"(, {"name": "word0", "symbol": "Box", "x": 10, "y": 10})" : "") + R"(
    ]},
    {"name": "Root", "children": [
      {"name": "Reading0", "symbol": "Reading0"},
      {"name": "elsewhere", "symbol": "Box", "x": 900, "y": 700}]}]})";
}

struct ReadingBench : Bench {
  // The unit and section form the module path, and that path picks the row the pane is wired from;
  // the module's content is the same for all of them apart from the heading word.
  ReadingBench(int unit, const std::string& section, bool heading = true) {
    sounds.add("sounds/main/add1.mp3", 3000);
    mount(readingModule(heading), courseware::content::unitModulePath(unit, section));
  }
  // Drags the thumb by dy in a few moves and releases.
  void dragThumb(double dy) {
    // The centre is taken anew on each call, so a second drag grips the thumb where the first one
    // left it.
    auto p = testing_support::centre(*get("Reading0/scrollBtn"));
    stage.mouseMove(p.x, p.y);
    stage.mouseDown(p.x, p.y);
    // A drag of 1000 passes through 250, 500, 750 and 1000. Moving 200 to the right as well shows
    // that the drag goes on when the pointer has left the thumb.
    for (int i = 1; i <= 4; ++i) stage.mouseMove(p.x + 200, p.y + dy * i / 4);  // off the pane
    stage.mouseUp(p.x + 200, p.y + dy);
  }
};

TEST(ReadingText, HeadingWordStopsAllSoundsAndSpeaksItsRecording) {
  ReadingBench b(1, "conversation");
  const std::string dialogue = "contents/mainScenes/units/unit1/sounds/main/word0.mp3";
  // Starts the dialogue first, so it takes channel 0 and there is something for the heading word
  // to stop.
  b.playOther(dialogue);
  auto word = b.get("Reading0/word0");
  EXPECT_TRUE(word->handCursor());
  EXPECT_EQ(b.get("Reading0")->componentAs<Reading0>()->addSoundArray(),
            std::vector<std::string>{"sounds/main/add1.mp3"});

  b.press(*word);
  EXPECT_EQ(b.sounds.playingPaths(), std::vector<std::string>{"sounds/main/add1.mp3"});
  EXPECT_DOUBLE_EQ(word->scaleX(), 1.05);
  // A release away from the word doesn't reach it, so it stays enlarged until the later release
  // over it.
  b.releaseElsewhere();
  EXPECT_DOUBLE_EQ(word->scaleX(), 1.05);
  // Lets the first recording run on, so that the second press has something to restart.
  b.stage.advance(1);
  b.pressRelease(*word);
  EXPECT_DOUBLE_EQ(word->scaleX(), 1);
  ASSERT_EQ(b.sounds.channels.size(), 3u);  // the dialogue and two presses
  EXPECT_FALSE(b.sounds.channels[1]->playing()) << "a second press restarts the recording";
  EXPECT_DOUBLE_EQ(b.sounds.channels[2]->position(), 0);
}

TEST(ReadingText, TextScrollsEndToEndUnderAFixedUnclippedHeadingWord) {
  ReadingBench b(1, "conversation");
  auto word = b.get("Reading0/word0"), text = b.get("Reading0/theText");
  b.pressRelease(*word);
  const auto wordBox = word->bounds();
  // A copy, compared whole after the drags: any play or stop they caused would add a line.
  const auto journal = b.sounds.journal;

  b.dragThumb(1000);  // past the bottom stop
  EXPECT_DOUBLE_EQ(b.get("Reading0/scrollBtn")->y(), 80 + 240);
  // The full thumb travel of 240 moves the text by its full 400, from 60 to -340.
  EXPECT_DOUBLE_EQ(text->y(), 60 - 400);
  b.dragThumb(-1000);  // to the top stop, 10 above the track
  EXPECT_DOUBLE_EQ(b.get("Reading0/scrollBtn")->y(), 70);
  // The text moves 400 / 240 for each unit of thumb travel, so a thumb 10 above its start puts the
  // text about 16.67 below its own, at about 76.67.
  EXPECT_DOUBLE_EQ(text->y(), 60 + 10 * 400.0 / 240);

  EXPECT_EQ(word->bounds().x, wordBox.x);
  EXPECT_EQ(word->bounds().y, wordBox.y);
  EXPECT_DOUBLE_EQ(word->scaleX(), 1);
  EXPECT_EQ(word->mask(), nullptr);
  // Only the text is masked by the window; the heading word lies above it and would vanish under
  // the same mask.
  EXPECT_EQ(text->mask(), b.get("Reading0/showArea"));
  EXPECT_EQ(b.sounds.journal, journal) << "dragging neither plays nor stops anything";
  EXPECT_TRUE(b.isPlaying("sounds/main/add1.mp3"));
}

TEST(ReadingText, UnitTenReviewPaneHasNoHeadingWord) {
  testing_support::DebugLines lines;
  ReadingBench b(10, "review");
  // The module does contain word0, since `heading` defaults to true; it is the unit 10 review row
  // that leaves it unwired.
  EXPECT_FALSE(b.get("Reading0/word0")->handCursor());
  b.pressRelease(*b.get("Reading0/word0"));
  EXPECT_TRUE(b.sounds.journal.empty());
  b.dragThumb(120);
  // Half of the 240 travel moves the text half of 400, from 60 to -140.
  EXPECT_DOUBLE_EQ(b.get("Reading0/theText")->y(), 60 - 0.5 * 400);
  // A row without a heading word is a normal case, so nothing is reported.
  EXPECT_TRUE(lines.lines.empty());
}

}  // namespace
