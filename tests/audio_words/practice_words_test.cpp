// Practice words: the four grammar lists and their recordings.
#include "audio/practice_words.h"

#include <gtest/gtest.h>

#include "content/word_rows.h"
#include "word_fixture.h"

namespace {

using courseware::PracticeWords;
using words_test::Bench;

TEST(PracticeWords, EachListWiresItsWordsToTheShortPracticePaths) {
  // Each pair is a unit and the number of words its grammar list holds.
  const std::pair<int, int> cases[] = {{1, 8}, {3, 10}, {8, 6}, {10, 5}};
  for (const auto& [unit, n] : cases) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    Bench b;
    for (int k = 0; k < n; ++k)
      b.sounds.add("sounds/pracrice/word" + std::to_string(k) + ".mp3", 3000);
    // One box more than the list is placed: for unit 1 that is word0 to word8 against 8
    // recordings, so word8 shows that the list, not the content, decides what is wired.
    b.mount(words_test::ownerModule("PracticeWords", words_test::row("word", n + 1), "practice1"),
            courseware::content::unitModulePath(unit, "grammar"));
    const auto& list = b.get("practice1")->componentAs<PracticeWords>()->words();
    ASSERT_EQ(list.soundArray().size(), static_cast<size_t>(n));
    EXPECT_FALSE(b.get("practice1/word" + std::to_string(n))->handCursor()) << "one past the list";

    // The last word is the telling one, since an off-by-one in the list shows there; in unit 3 it
    // is word9, which must play word9.mp3 and leave the index at 9.
    auto last = b.get("practice1/word" + std::to_string(n - 1));
    b.press(*last);
    EXPECT_EQ(b.sounds.playingPaths(),
              std::vector<std::string>{"sounds/pracrice/word" + std::to_string(n - 1) + ".mp3"});
    EXPECT_DOUBLE_EQ(last->scaleX(), 1.1);
    EXPECT_EQ(list.Num_(), static_cast<unsigned>(n - 1));
    b.release(*last);
    EXPECT_DOUBLE_EQ(last->scaleX(), 1);
  }
}

TEST(PracticeWords, AGrammarSectionWithoutAListWiresNothing) {
  // Created before the mount so that it catches the message written while the owner is being
  // wired.
  testing_support::DebugLines lines;
  Bench b;
  // Three usable words are placed, so the missing hand cursor comes from unit 2's grammar having
  // no list and not from missing children.
  b.mount(words_test::ownerModule("PracticeWords", words_test::row("word", 3), "practice1"),
          courseware::content::unitModulePath(2, "grammar"));
  EXPECT_FALSE(b.get("practice1/word0")->handCursor());
  EXPECT_TRUE(lines.any("practice1"));
}

}  // namespace
