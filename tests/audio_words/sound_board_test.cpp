// Sound board: number looks and scales per unit, unit 4's file numbering, two-digit names,
// and the playback that numbers and the heading word share.
#include "audio/sound_board.h"

#include <gtest/gtest.h>

#include "content/word_rows.h"
#include "engine/module.h"
#include "word_fixture.h"

namespace {

using courseware::SoundBoard;
using words_test::Bench;

// The numbers stand at y 100 and the heading word at y 0. With boxes only 20 high they can't
// overlap, so a press on one never lands on the other.
std::string boardModule(int numbers) {
  auto kids = words_test::row("num", numbers, 100);
  kids.push_back({"word0", 0, 0});
  return words_test::ownerModule("SoundBoard", kids, "Symbol1copy7");
}

// A board of the unit's conversation, with every recording it names playable.
struct BoardBench : Bench {
  explicit BoardBench(int unit, int numbers) {
    // Covers more files than any single board uses, including num12 for unit 4's last number. A
    // number that stays silent therefore points to its path or wiring, not to a missing recording.
    for (int k = 0; k <= 15; ++k) sounds.add("sounds/main/num" + std::to_string(k) + ".mp3", 4000);
    sounds.add("sounds/main/add2.mp3", 4000);
    mount(boardModule(numbers), courseware::content::unitModulePath(unit, "conversation"));
  }
  engine::ClipPtr num(int k) const { return get("Symbol1copy7/num" + std::to_string(k)); }
  SoundBoard& board() const { return *get("Symbol1copy7")->componentAs<SoundBoard>(); }
};

// Press and release act on different numbers here, which separates the two halves of a release:
// the pressed number gets its size back, while the number under the pointer gets the black tint
// and becomes the current index.
TEST(SoundBoard, PressTintsBlueAtTheUnitsScaleAndReleaseOverAnotherNumberMarksThatOne) {
  const std::pair<int, double> cases[] = {{1, 1.3}, {2, 1.2}, {4, 1.2}, {10, 1.3}};
  for (const auto& [unit, scale] : cases) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    BoardBench b(unit, 12);
    auto n2 = b.num(2), n5 = b.num(5);
    // An identity transform means that wiring sets no tint of its own; black appears only after a
    // release.
    EXPECT_TRUE(n2->colorTransform().identity()) << "content look until pressed";
    EXPECT_TRUE(n2->handCursor());

    b.press(*n2);
    EXPECT_EQ(n2->colorTransform().tint, std::optional<uint32_t>(0x0000FF));
    EXPECT_DOUBLE_EQ(n2->scaleX(), scale);
    EXPECT_DOUBLE_EQ(n2->scaleY(), scale);

    b.release(*n5);
    EXPECT_DOUBLE_EQ(n2->scaleX(), 1);
    EXPECT_EQ(n2->colorTransform().tint, std::optional<uint32_t>(0x0000FF)) << "stays blue";
    EXPECT_EQ(n5->colorTransform().tint, std::optional<uint32_t>(0x000000));
    EXPECT_DOUBLE_EQ(n5->scaleX(), 1);
    // The index follows the release, from the pressed 2 to 5.
    EXPECT_EQ(b.board().Num_(), 5u);

    // No new press is needed: once a number has been pressed, a release over the still blue number
    // turns it black.
    b.release(*n2);
    EXPECT_EQ(n2->colorTransform().tint, std::optional<uint32_t>(0x000000));
  }
}

// Pressing and releasing other numbers doesn't tidy up a number left in its pressed look. Num3
// stays blue at 1.3 through two further presses, and only a release over num3 itself resets both.
TEST(SoundBoard, ReleaseElsewhereKeepsThePressedLookUntilAReleaseOverIt) {
  BoardBench b(1, 11);
  auto n3 = b.num(3);
  b.press(*n3);
  b.releaseElsewhere();
  b.pressRelease(*b.num(4));
  b.pressRelease(*b.num(6));
  EXPECT_EQ(n3->colorTransform().tint, std::optional<uint32_t>(0x0000FF));
  EXPECT_DOUBLE_EQ(n3->scaleX(), 1.3);
  b.release(*n3);
  EXPECT_EQ(n3->colorTransform().tint, std::optional<uint32_t>(0x000000));
  EXPECT_DOUBLE_EQ(n3->scaleX(), 1);
}

TEST(SoundBoard, ReleaseBeforeAnyNumberPressChangesNothing) {
  BoardBench b(1, 11);
  // The button goes down away from the board, so the release over num1 has no earlier number press
  // to finish.
  b.press(*b.get("elsewhere"));
  b.release(*b.num(1));
  EXPECT_TRUE(b.num(1)->colorTransform().identity());
}

// In unit 4 the child num0 plays num1.mp3 and num11 plays num12.mp3, while the index keeps the
// child's number: pressing num11 gives 11, not 12. The two-digit cases would fail if only the
// first digit of the name were read.
TEST(SoundBoard, NumbersPlayTheirEntriesUnitFourShiftedByOne) {
  struct Case {
    int unit, numbers, pressed;
    const char* plays;
  };
  const Case cases[] = {
      {1, 11, 0, "sounds/main/num0.mp3"},   {3, 15, 12, "sounds/main/num12.mp3"},
      {3, 15, 14, "sounds/main/num14.mp3"}, {4, 12, 0, "sounds/main/num1.mp3"},
      {4, 12, 11, "sounds/main/num12.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plays);
    BoardBench b(c.unit, c.numbers);
    b.press(*b.num(c.pressed));
    EXPECT_EQ(b.sounds.playingPaths(), std::vector<std::string>{c.plays});
    EXPECT_EQ(b.board().Num_(), static_cast<unsigned>(c.pressed));
  }
}

// The board's numbers and heading word share one playback, but a number press stops only that
// playback, whereas the heading word silences the whole stage.
TEST(SoundBoard, ANumberStopsOnlyTheBoardsRecordingTheHeadingWordStopsAll) {
  BoardBench b(2, 12);
  const std::string dialogue = "contents/mainScenes/units/unit2/sounds/main/word0.mp3";
  // Started outside the board, so it shows how far each kind of press reaches.
  b.playOther(dialogue);

  b.pressRelease(*b.num(1));
  b.pressRelease(*b.num(2));
  EXPECT_FALSE(b.isPlaying("sounds/main/num1.mp3"));
  EXPECT_TRUE(b.isPlaying("sounds/main/num2.mp3"));
  EXPECT_TRUE(b.isPlaying(dialogue)) << "the dialogue goes on under the numbers";

  auto heading = b.get("Symbol1copy7/word0");
  b.press(*heading);
  // Comparing the full list of playing paths proves that both the dialogue and num2 have stopped.
  EXPECT_EQ(b.sounds.playingPaths(), std::vector<std::string>{"sounds/main/add2.mp3"});
  EXPECT_DOUBLE_EQ(heading->scaleX(), 1.05);
  b.release(*heading);
  EXPECT_DOUBLE_EQ(heading->scaleX(), 1);

  // The shared playback: the next number stops the heading word's recording.
  b.press(*b.num(3));
  EXPECT_EQ(b.sounds.playingPaths(), std::vector<std::string>{"sounds/main/num3.mp3"});
}

TEST(SoundBoard, EveryUnitsRowNamesItsRecordings) {
  struct Case {
    int unit, numbers;
    double scale;
    const char *first, *last;
  };
  // Each row gives the unit, its count, the press scale and the first and last file. With unit 4
  // starting at num1, its 12 entries end at num12, while unit 2's 12 entries end at num11.
  const Case cases[] = {
      {1, 11, 1.3, "num0", "num10"}, {2, 12, 1.2, "num0", "num11"}, {3, 15, 1.3, "num0", "num14"},
      {4, 12, 1.2, "num1", "num12"}, {5, 15, 1.3, "num0", "num14"}, {6, 10, 1.3, "num0", "num9"},
      {7, 10, 1.2, "num0", "num9"},  {9, 11, 1.2, "num0", "num10"}, {10, 12, 1.3, "num0", "num11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("unit " + std::to_string(c.unit));
    BoardBench b(c.unit, c.numbers);
    const auto& paths = b.board().NumSoundArray();
    // Has to hold before the first and last entries are read, since `front` and `back` are
    // undefined on an empty vector.
    ASSERT_EQ(paths.size(), static_cast<size_t>(c.numbers));
    EXPECT_EQ(paths.front(), "sounds/main/" + std::string(c.first) + ".mp3");
    EXPECT_EQ(paths.back(), "sounds/main/" + std::string(c.last) + ".mp3");
    EXPECT_DOUBLE_EQ(b.board().pressScale(), c.scale);
    EXPECT_EQ(b.board().addSoundArray(), std::vector<std::string>{"sounds/main/add2.mp3"});
  }
  // Unit 8 holds no board: a board placed there is wired to nothing and says so.
  testing_support::DebugLines lines;
  // Ten numbers are placed all the same, so the empty list comes from the unit and not from the
  // content.
  BoardBench b(8, 10);
  EXPECT_TRUE(b.board().NumSoundArray().empty());
  EXPECT_FALSE(b.num(0)->handCursor());
  EXPECT_TRUE(lines.any("Symbol1copy7"));
}

TEST(SoundBoard, InventoryReportsMissingNumbersAndHeadingWord) {
  // Runs the registered check on a parsed module without mounting it on a stage, and returns what
  // the check reports as missing. The unit decides what is expected, the other two arguments what
  // is placed.
  auto check = [](int unit, int numbers, bool heading) {
    auto kids = words_test::row("num", numbers);
    if (heading) kids.push_back({"word0", 0, 100});
    auto lib =
        testing_support::parseModule(words_test::ownerModule("SoundBoard", kids, "Symbol1copy7"));
    const auto* sym = lib->symbol("Symbol1copy7");
    engine::PlacementInfo p{*lib, *sym, courseware::content::unitModulePath(unit, "conversation")};
    return engine::ComponentRegistry::instance().check("SoundBoard", p);
  };
  EXPECT_TRUE(check(4, 12, true).empty());
  // Unit 4 expects twelve numbers, num0 to num11; eleven boxes end at num10, and the heading word
  // is left out as well.
  auto missing = check(4, 11, false);
  EXPECT_EQ(missing.size(), 2u);  // num11 and word0
  EXPECT_FALSE(check(8, 12, true).empty()) << "no row for unit 8";
}

}  // namespace
