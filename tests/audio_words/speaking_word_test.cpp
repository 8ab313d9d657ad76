// Speaking words: the three variants, releases over other words and elsewhere, owners that
// share a page, and names outside the sound list.
#include "audio/speaking_word.h"

#include <gtest/gtest.h>

#include "word_fixture.h"

namespace {

using courseware::SpeakingVariant;
using courseware::SpeakingWords;
using words_test::Bench;
using words_test::Child;

// An owner whose variant and sound list come from its data, as any owner would fill them in
// its set-up.
class WordOwnerForTest : public engine::Component {
 public:
  // The variant is fixed at construction from the clip's data; the sound list comes later, when
  // page 1 is entered.
  explicit WordOwnerForTest(engine::Clip& c)
      : engine::Component(c), words(*this, variantOf(c.data().value("variant", ""))) {}
  // The list is set before wiring because wiring goes by it: a word without an entry in the list
  // gets no handler and no hand cursor.
  void onEnterPage(int page) override {
    if (page != 1) return;
    words.reset(clip().data().value("sounds", std::vector<std::string>{}));
    words.wire();
  }
  // A missing or unknown name falls back to Exercise, so a misspelt variant in a test shows up as
  // exercise behaviour and not as an error.
  static SpeakingVariant variantOf(const std::string& name) {
    if (name == "heading") return SpeakingVariant::Heading;
    if (name == "practice") return SpeakingVariant::Practice;
    return SpeakingVariant::Exercise;
  }
  SpeakingWords words;
};
COURSEWARE_COMPONENT(WordOwnerForTest);

// Builds the owner's data as JSON, with a comma before each path but the first. For two words the
// list is "w/word0.mp3", "w/word1.mp3"; for none it is empty. Another folder gives an owner paths
// of its own.
std::string ownerData(const std::string& variant, int words, const std::string& folder = "w") {
  std::string list;
  for (int k = 0; k < words; ++k)
    list += (k ? ",\"" : "\"") + folder + "/word" + std::to_string(k) + ".mp3\"";
  return R"({"variant": ")" + variant + R"(", "sounds": [)" + list + "]}";
}

// word0 has a content scale of 0.8, so "back to scale 1" is visible on it.
std::vector<Child> wordsRow(int n) {
  // `n` has to be at least 1, because the first entry is changed below.
  auto kids = words_test::row("word", n);
  kids[0].scale = 0.8;
  return kids;
}

class SpeakingWordTest : public ::testing::Test {
 protected:
  Bench bench;
  void addSounds(const std::string& folder, int n) {
    for (int k = 0; k < n; ++k)
      bench.sounds.add(folder + "/word" + std::to_string(k) + ".mp3", 5000);
  }
  // Places one word more than it lists, so the box with index `words` exists but has no recording.
  // The sounds are registered before the mount.
  WordOwnerForTest& mountOwner(const std::string& variant, int words) {
    addSounds("w", words);
    bench.mount(words_test::ownerModule("WordOwnerForTest", wordsRow(words + 1), "owner",
                                        ownerData(variant, words)));
    return *bench.get("owner")->componentAs<WordOwnerForTest>();
  }
};

// With `whole` the rest of the name must be digits to its end, so "word1a" gives nothing. Without
// it one digit is read and the rest ignored, so "word14" gives 1. The prefix must match in case
// too, and a name that is only the prefix gives nothing.
TEST(IndexAfterPrefix, ReadsWholeNumbersOrOneDigit) {
  struct Case {
    const char* name;
    const char* prefix;
    bool whole;
    std::optional<unsigned> expected;
  };
  const Case cases[] = {
      {"num12", "num", true, 12u},
      {"num0", "num", true, 0u},
      {"word14", "word", true, 14u},
      {"word14", "word", false, 1u},
      {"word7", "word", false, 7u},
      {"word", "word", true, std::nullopt},
      {"word1a", "word", true, std::nullopt},
      {"wordx", "word", false, std::nullopt},
      {"num3", "word", true, std::nullopt},
      {"Word3", "word", true, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(courseware::indexAfterPrefix(c.name, c.prefix, c.whole), c.expected)
        << c.name << " after " << c.prefix;
}

// The variants differ in what a press stops, the scale, and which word a release shrinks.
// Each case presses one word while another sound plays and releases over another word.
TEST_F(SpeakingWordTest, VariantsDifferInWhatAPressStopsTheScaleAndWhatAReleaseShrinks) {
  // The last two fields hold the scales after the release: first that of the pressed word, then
  // that of the word released over.
  struct Case {
    const char* variant;
    int words;
    const char* pressed;
    const char* releasedOver;
    bool otherSoundPlaysOn;
    double pressScale;
    double pressedAfterRelease;
    double releasedOverAfterRelease;
  };
  const Case cases[] = {
      // Heading: word0 alone; its release sets scale 1 on word0.
      {"heading", 1, "word0", "word0", false, 1.05, 1, 1},
      // Practice: the word released over shrinks (to 1, from its content 0.8); the pressed
      // word stays enlarged.
      {"practice", 3, "word1", "word0", false, 1.1, 1.1, 1},
      // Exercise: the word pressed last shrinks, the word released over is untouched.
      {"exercise", 3, "word1", "word0", true, 1.05, 1, 0.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    // A bench of its own for each variant, so no channel or scale carries over from the previous
    // case.
    Bench b;
    for (int k = 0; k < c.words; ++k) b.sounds.add("w/word" + std::to_string(k) + ".mp3", 5000);
    b.mount(words_test::ownerModule("WordOwnerForTest", wordsRow(c.words), "owner",
                                    ownerData(c.variant, c.words)));
    // Begun before the press, so that its fate shows whether the press stops everything or only
    // the owner's own playback.
    b.playOther("sounds/main/dialogue.mp3");
    auto pressed = b.get("owner/" + std::string(c.pressed));
    auto over = b.get("owner/" + std::string(c.releasedOver));
    EXPECT_TRUE(pressed->handCursor());

    b.press(*pressed);
    const std::string path = "w/" + std::string(c.pressed) + ".mp3";
    EXPECT_TRUE(b.isPlaying(path));
    EXPECT_EQ(b.isPlaying("sounds/main/dialogue.mp3"), c.otherSoundPlaysOn);
    EXPECT_DOUBLE_EQ(pressed->scaleX(), c.pressScale);
    EXPECT_DOUBLE_EQ(pressed->scaleY(), c.pressScale);

    // For practice this ends with word1 still at 1.1 and word0 raised from 0.8 to 1. For exercise
    // word1 returns to 1 and word0 keeps its 0.8.
    b.release(*over);
    EXPECT_TRUE(b.isPlaying(path)) << "a release never stops the recording";
    // In the heading case both names are the same clip, and the checks below cover it.
    if (pressed != over) {
      EXPECT_DOUBLE_EQ(pressed->scaleX(), c.pressedAfterRelease);
    }
    EXPECT_DOUBLE_EQ(over->scaleX(), c.releasedOverAfterRelease);
    EXPECT_DOUBLE_EQ(over->scaleY(), c.releasedOverAfterRelease);
  }
}

// In all three variants the release is handled only when it happens over a word of the owner;
// nothing listens for the button going up elsewhere.
TEST_F(SpeakingWordTest, ReleaseElsewhereLeavesTheWordEnlargedAndPlaying) {
  const std::pair<const char*, double> cases[] = {
      {"heading", 1.05}, {"practice", 1.1}, {"exercise", 1.05}};
  for (const auto& [variant, scale] : cases) {
    SCOPED_TRACE(variant);
    Bench b;
    b.sounds.add("w/word0.mp3", 5000);
    b.mount(words_test::ownerModule("WordOwnerForTest", words_test::row("word", 1), "owner",
                                    ownerData(variant, 1)));
    auto w = b.get("owner/word0");
    b.press(*w);
    b.releaseElsewhere();
    // Time passes after the release, so a delayed shrink or stop would show as well.
    b.stage.advance(1);
    EXPECT_DOUBLE_EQ(w->scaleX(), scale);
    EXPECT_TRUE(b.isPlaying("w/word0.mp3"));
    // The next release over it shrinks it.
    b.release(*w);
    EXPECT_DOUBLE_EQ(w->scaleX(), 1);
  }
}

// Each press opens a new channel after stopping the owner's last one. The same word pressed twice
// therefore gives two channels, the first stopped and the second at position 0.
TEST_F(SpeakingWordTest, PressingAgainRestartsFromTheStartAndTwoWordsNeverPlayTogether) {
  for (const char* variant : {"practice", "exercise"}) {
    SCOPED_TRACE(variant);
    Bench b;
    b.sounds.add("w/word0.mp3", 5000);
    b.sounds.add("w/word1.mp3", 5000);
    b.mount(words_test::ownerModule("WordOwnerForTest", words_test::row("word", 2), "owner",
                                    ownerData(variant, 2)));
    auto w0 = b.get("owner/word0"), w1 = b.get("owner/word1");
    b.pressRelease(*w0);
    // Puts a second between the presses, so the first recording is under way when the second press
    // stops it.
    b.stage.advance(1);
    b.pressRelease(*w0);
    ASSERT_EQ(b.sounds.channels.size(), 2u);
    EXPECT_FALSE(b.sounds.channels[0]->playing());
    EXPECT_TRUE(b.sounds.channels[1]->playing());
    EXPECT_DOUBLE_EQ(b.sounds.channels[1]->position(), 0);
    b.pressRelease(*w1);
    // The whole list is compared, so word0 still sounding under word1 would fail.
    EXPECT_EQ(b.sounds.playingPaths(), std::vector<std::string>{"w/word1.mp3"});
  }
}

// An exercise press stops only its own owner's playback, so two owners can sound at once. Separate
// folders give them separate paths, without which the two word0 recordings could not be told
// apart.
TEST_F(SpeakingWordTest, TwoExerciseOwnersOnOnePageDoNotStopEachOther) {
  addSounds("a", 2);
  addSounds("b", 2);
  const std::string json = R"({"root": "Root", "symbols": [
    {"name": "Box", "shape": [{"fill": "#336699"}, {"rect": [0, 0, 40, 20]}]},
    {"name": "Ex", "class": "WordOwnerForTest", "children": [
      {"name": "word0", "symbol": "Box"}, {"name": "word1", "symbol": "Box", "x": 60}]},
    {"name": "Root", "children": [
      {"name": "exA", "symbol": "Ex", "data": )" +
                           ownerData("exercise", 2, "a") + R"(},
      {"name": "exB", "symbol": "Ex", "y": 100, "data": )" +
                           ownerData("exercise", 2, "b") + R"(}]}]})";
  bench.mount(json);
  bench.pressRelease(*bench.get("exA/word0"));
  bench.pressRelease(*bench.get("exB/word0"));
  EXPECT_TRUE(bench.isPlaying("a/word0.mp3"));
  EXPECT_TRUE(bench.isPlaying("b/word0.mp3"));
  // A second press within exA replaces exA's recording and must leave exB's running.
  bench.pressRelease(*bench.get("exA/word1"));
  EXPECT_FALSE(bench.isPlaying("a/word0.mp3"));
  EXPECT_TRUE(bench.isPlaying("a/word1.mp3"));
  EXPECT_TRUE(bench.isPlaying("b/word0.mp3"));
  // The owner's own stop silences its word alone.
  bench.get("exA")->componentAs<WordOwnerForTest>()->words.stop();
  EXPECT_EQ(bench.sounds.playingPaths(), std::vector<std::string>{"b/word0.mp3"});
}

// Wiring again clears the index but not the pressed word: after word1 the index goes from 1 to 0
// while `currentobj` still points to word1. Code that reads both must not expect them to agree
// after a repeated wiring.
TEST_F(SpeakingWordTest, WiringAgainAddsNoSecondHandlerAndResetsTheExerciseIndex) {
  auto& owner = mountOwner("exercise", 2);
  auto w1 = bench.get("owner/word1");
  bench.pressRelease(*w1);
  EXPECT_EQ(owner.words.Num_(), 1u);
  owner.words.wire();
  owner.words.wire();
  EXPECT_EQ(owner.words.Num_(), 0u);
  EXPECT_EQ(owner.words.currentobj(), w1.get()) << "again keeps the word pressed last";
  bench.press(*w1);
  // One play from the first press and one from this press; a handler added by each extra `wire`
  // would have raised the count.
  EXPECT_EQ(bench.plays("w/word1.mp3"), 2);
  EXPECT_EQ(bench.sounds.channels.size(), 2u);
}

TEST_F(SpeakingWordTest, OnlyListedWordsAreWiredAndNamesOutsideTheListPlayNothing) {
  // The list holds indices 0 and 1, so word2 is the first index past it.
  auto& owner = mountOwner("exercise", 2);  // word2 exists in the content, unlisted
  auto extra = bench.get("owner/word2");
  EXPECT_FALSE(extra->handCursor());
  bench.pressRelease(*extra);
  EXPECT_TRUE(bench.sounds.journal.empty());

  // An owner handing its handler a word whose index is past its list: the word grows, nothing
  // plays and the owner's playback stays as it was.
  owner.words.word_playsound(*extra);
  EXPECT_DOUBLE_EQ(extra->scaleX(), 1.05);
  EXPECT_TRUE(bench.sounds.journal.empty());
  // No channel was ever made, which shows that the index is checked before the playback is
  // touched.
  EXPECT_EQ(owner.words.myChannel(), nullptr);
}

TEST_F(SpeakingWordTest, ExerciseReleaseBeforeAnyPressChangesNothing) {
  mountOwner("exercise", 2);
  auto w0 = bench.get("owner/word0"), w1 = bench.get("owner/word1");
  // The press lands outside the owner, so the release over word1 arrives without a word press
  // before it.
  bench.press(*bench.get("elsewhere"));
  bench.release(*w1);
  EXPECT_DOUBLE_EQ(w0->scaleX(), 0.8);
  EXPECT_DOUBLE_EQ(w1->scaleX(), 1);
  EXPECT_TRUE(bench.sounds.journal.empty());
}

// The growing and shrinking don't depend on the sound: a word whose file can't be played still
// reacts to the pointer, and the failed play leaves the owner able to play the next word.
TEST_F(SpeakingWordTest, MissingRecordingStillGrowsAndShrinksAndTheNextPressGoesOn) {
  bench.mount(words_test::ownerModule("WordOwnerForTest", words_test::row("word", 2), "owner",
                                      ownerData("exercise", 2)));
  // Added only after the mount and still found by the later press, so a recording need not exist
  // when the words are wired.
  bench.sounds.add("w/word1.mp3", 5000);  // word0's file is missing
  auto w0 = bench.get("owner/word0"), w1 = bench.get("owner/word1");
  bench.press(*w0);
  EXPECT_DOUBLE_EQ(w0->scaleX(), 1.05);
  EXPECT_TRUE(bench.sounds.playingPaths().empty());
  bench.release(*w0);
  EXPECT_DOUBLE_EQ(w0->scaleX(), 1);
  // Word1 has to play although the press before it left no playing sound to stop.
  bench.pressRelease(*w1);
  EXPECT_TRUE(bench.isPlaying("w/word1.mp3"));
}

}  // namespace
