// Unit 9 activities exe_a2: a drag-to-slot exercise with two speaking words. A press on a word
// stops only the exercise's own word playback; nothing else of the exercise stops a sound, and
// the words stay pressable after Good.

#include <gtest/gtest.h>

#include "content/drag_rows.h"
#include "exercises_drag/drag_fixture.h"
#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace {

using testing_support::FakeSounds;

const std::string kWord0 = "sounds/activities/word0.mp3";
const std::string kWord1 = "sounds/activities/word1.mp3";
const std::string kOther = "sounds/main/add.mp3";

class WordsExercise : public ::testing::Test {
 protected:
  WordsExercise() {
    sounds.add(kWord0, 4000);
    sounds.add(kWord1, 4000);
    sounds.add(kOther, 9000);
    drag_test::Layout l = drag_test::pairs(courseware::content::dragModulePath(9, "activities"),
                                           "exe_a2", {0, 1, 2, 3});
    l.children["word0"] = {550, 300};
    l.children["word1"] = {550, 400};
    root = testing_support::mount(stage, drag_test::moduleJson(l), l.modulePath);
  }
  engine::Clip& child(const std::string& name) { return *root->child("ex")->child(name); }
  void press(const std::string& name) {
    const engine::Point c = testing_support::centre(child(name));
    stage.mouseMove(c.x, c.y);
    stage.mouseDown(c.x, c.y);
  }
  void release(const std::string& name) {
    const engine::Point c = testing_support::centre(child(name));
    stage.mouseMove(c.x, c.y);
    stage.mouseUp(c.x, c.y);
  }
  void dropOnSlot(int k) {
    testing_support::dragTo(stage, child("drag" + std::to_string(k)),
                            testing_support::centre(child("drop" + std::to_string(k))));
  }
  int plays(const std::string& path) const {
    int n = 0;
    for (const std::string& line : sounds.journal) n += line == "play " + path + " from 0";
    return n;
  }
  bool playing(const std::string& path) const {
    for (const std::string& p : sounds.playingPaths())
      if (p == path) return true;
    return false;
  }
  void playOther() {
    stage.dispatch([&] { other = stage.sounds().makeSound(kOther, 0)->play(0); });
  }

  FakeSounds sounds;
  engine::Stage stage{engine::StageConfig{".", &sounds}};
  engine::ClipPtr root;
  std::shared_ptr<engine::Playback> other;
};

TEST_F(WordsExercise, APressPlaysItsWordAndStopsOnlyTheExercisesOwnPlayback) {
  ASSERT_TRUE(root);
  EXPECT_TRUE(child("word0").handCursor());
  EXPECT_TRUE(child("word1").handCursor());
  playOther();
  press("word0");
  EXPECT_DOUBLE_EQ(child("word0").scaleX(), 1.05);
  EXPECT_TRUE(playing(kWord0));
  EXPECT_TRUE(playing(kOther));  // the first press stops nothing
  release("word0");
  EXPECT_DOUBLE_EQ(child("word0").scaleX(), 1);
  EXPECT_TRUE(playing(kWord0));  // a release only shrinks the word

  press("word1");
  EXPECT_FALSE(playing(kWord0));
  EXPECT_TRUE(playing(kWord1));
  EXPECT_TRUE(playing(kOther));
  // Released over the other word: the one pressed last shrinks.
  release("word0");
  EXPECT_DOUBLE_EQ(child("word1").scaleY(), 1);
  for (const std::string& line : sounds.journal) EXPECT_NE(line, "stopAll");
}

TEST_F(WordsExercise, DragsChecksAndAgainLeaveTheWordPlayingAndAgainWiresNoSecondHandler) {
  ASSERT_TRUE(root);
  press("word1");
  release("word1");
  testing_support::click(stage, child("checkBtn"));  // unarmed yet: nothing
  dropOnSlot(0);
  testing_support::click(stage, child("checkBtn"));  // wrong
  ASSERT_TRUE(root->child("ex")->child("Wrong"));
  for (int k = 1; k < 4; ++k) dropOnSlot(k);
  testing_support::click(stage, child("checkBtn"));  // Good
  ASSERT_TRUE(root->child("ex")->child("Good"));
  EXPECT_FALSE(child("drag0").mouseEnabled());
  EXPECT_TRUE(playing(kWord1));

  // After Good the words still speak while the items are locked.
  press("word0");
  release("word0");
  EXPECT_TRUE(playing(kWord0));
  EXPECT_FALSE(playing(kWord1));

  testing_support::click(stage, child("againBtn"));
  EXPECT_TRUE(playing(kWord0));
  EXPECT_TRUE(child("drag0").mouseEnabled());
  const int before = plays(kWord0);
  press("word0");
  release("word0");
  EXPECT_EQ(plays(kWord0), before + 1);  // one press handler, after init ran again
  for (const std::string& line : sounds.journal) EXPECT_NE(line, "stopAll");
}

TEST_F(WordsExercise, AReleaseOverAWordBeforeAnyPressChangesNothing) {
  ASSERT_TRUE(root);
  child("word1").setScale(1.2);  // so that a shrink would show
  release("word1");
  EXPECT_DOUBLE_EQ(child("word1").scaleX(), 1.2);
  EXPECT_TRUE(sounds.journal.empty());
}

}  // namespace
