// The section turner driven through its buttons: the looks at every page, the ends, and the
// order of the page change and the stop of all sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/page_container.h"
#include "shell_pages/pages_fixture.h"
#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace {

using testing_support::click;

// Drives a section whose root is the Main container, through its two buttons. The fake sound
// journal shows the order of stops and plays, which differs between next and back.
class SectionTurnerTest : public ::testing::Test {
 protected:
  SectionTurnerTest() : stage(engine::StageConfig{".", &sounds}) {
    sounds.add(pages_test::kGrammarSound, 5000);
    for (int p = 1; p <= 4; ++p) sounds.add(pages_test::pageSound(p), 8000);
  }
  // The path matters as well as the page count, because the opening sound is chosen from it. A
  // test that mounts twice discards the first root before the second call.
  void mountSection(int pages, const char* path = pages_test::kGrammar3) {
    root = testing_support::mount(stage, pages_test::sectionModule(pages), path);
    ASSERT_TRUE(root);
    // Fetched once per mount and used across page turns, which works because both buttons stay the
    // same clips on every page.
    back = root->child("back_mc");
    next = root->child("next_mc");
    ASSERT_TRUE(back && next);
  }
  // Journal lines from `mark` on.
  std::vector<std::string> journalSince(size_t mark) const {
    return {sounds.journal.begin() + static_cast<long>(mark), sounds.journal.end()};
  }
  bool playing(const std::string& path) const {
    auto p = sounds.playingPaths();
    return std::find(p.begin(), p.end(), path) != p.end();
  }

  // The stage keeps this object's address, so it must be declared first in order to be destroyed
  // last.
  testing_support::FakeSounds sounds;
  engine::Stage stage;
  engine::ClipPtr root, back, next;
};

// A dimmed button stays visible but darker, takes no mouse hits and loses its hand cursor. That
// last point differs from the dictionary's turner, where the cursor stays. mouseChildren is off in
// both looks.
void expectDimmed(const engine::Clip& b, bool dimmed, const std::string& where) {
  EXPECT_EQ(b.mouseEnabled(), !dimmed) << where;
  EXPECT_FALSE(b.mouseChildren()) << where;
  EXPECT_DOUBLE_EQ(b.colorTransform().brightness, dimmed ? -0.3 : 0) << where;
  EXPECT_EQ(b.handCursor(), !dimmed) << where;
  EXPECT_TRUE(b.visible()) << where;
}

TEST_F(SectionTurnerTest, ButtonsAreDimmedExactlyAtTheEndsForEveryPageCount) {
  // With three pages neither button is dimmed on page 2; with a single page both are dimmed at
  // once and the turning loops don't run.
  for (int pages : {2, 3, 1}) {
    SCOPED_TRACE(std::to_string(pages) + " pages");
    mountSection(pages);
    auto check = [&](const std::string& step) {
      const int page = root->currentPage();
      expectDimmed(*back, page == 1, step + " back");
      expectDimmed(*next, page == pages, step + " next");
    };
    check("loaded");
    // Kept only to compare addresses later, so that a button rebuilt on a page change would be
    // noticed.
    engine::Clip* const backBefore = back.get();
    for (int p = 2; p <= pages; ++p) {
      click(stage, *next);
      EXPECT_EQ(root->currentPage(), p);
      check("next to " + std::to_string(p));
    }
    EXPECT_EQ(root->child("back_mc").get(), backBefore) << "the same button on every page";

    // At the last page next is dimmed: a click there reaches nothing, a call does nothing.
    const size_t mark = sounds.journal.size();
    click(stage, *next);
    // The direct call goes round the mouse, so the turner itself has to refuse the turn; a dimmed
    // button alone would not be enough.
    root->componentAs<courseware::Main>()->turner().nextFun();
    EXPECT_EQ(root->currentPage(), pages);
    EXPECT_TRUE(journalSince(mark).empty()) << "a turn at the end stops nothing";
    check("next at the end");

    for (int p = pages - 1; p >= 1; --p) {
      click(stage, *back);
      EXPECT_EQ(root->currentPage(), p);
      check("back to " + std::to_string(p));
    }
    const size_t mark1 = sounds.journal.size();
    click(stage, *back);
    root->componentAs<courseware::Main>()->turner().backFun();
    EXPECT_EQ(root->currentPage(), 1);
    EXPECT_TRUE(journalSince(mark1).empty());
    check("back at page 1");
    // Takes this section off before the loop mounts the next page count.
    root->discard();
  }
}

TEST_F(SectionTurnerTest, NextStopsAllSoundsBeforeShowingThePage) {
  mountSection(3);
  EXPECT_TRUE(playing(pages_test::kGrammarSound)) << "entering the section plays its sound";
  EXPECT_TRUE(playing(pages_test::pageSound(1)));

  const size_t mark = sounds.journal.size();
  click(stage, *next);
  // The stop must precede the page change, because showing page 2 starts its probe's sound and a
  // later stop would cut it.
  const std::vector<std::string> expected = {"stopAll",
                                             "play " + pages_test::pageSound(2) + " from 0"};
  EXPECT_EQ(journalSince(mark), expected);
  EXPECT_FALSE(playing(pages_test::kGrammarSound));
  EXPECT_TRUE(playing(pages_test::pageSound(2))) << "the page reached plays on";
}

TEST_F(SectionTurnerTest, BackShowsThePageThenStopsAllSounds) {
  mountSection(3);
  click(stage, *next);
  click(stage, *next);
  ASSERT_TRUE(playing(pages_test::pageSound(3)));

  size_t mark = sounds.journal.size();
  click(stage, *back);
  // Back works in the reverse order of next: page 2 is shown and starts its sound, then the stop
  // ends it, so the page reached is silent.
  std::vector<std::string> expected = {"play " + pages_test::pageSound(2) + " from 0", "stopAll"};
  EXPECT_EQ(journalSince(mark), expected);
  EXPECT_TRUE(sounds.playingPaths().empty());

  // Back to page 1: its set-up starts the opening sound, which the stop ends at once.
  mark = sounds.journal.size();
  click(stage, *back);
  // Page 1's set-up runs on every entry, so the opening sound is played again here as well as the
  // probe's sound.
  expected = {"play " + std::string(pages_test::kGrammarSound) + " from 0",
              "play " + pages_test::pageSound(1) + " from 0", "stopAll"};
  auto got = journalSince(mark);
  std::sort(got.begin(), got.end() - 1);  // the two set-ups' order is the engine's
  // Both sorts leave out the last element, so "stopAll" still has to be the final line; only the
  // two plays before it may swap.
  std::sort(expected.begin(), expected.end() - 1);
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(sounds.playingPaths().empty()) << "no opening sound on the way back";
}

TEST_F(SectionTurnerTest, SecondEntryToPageOneDoublesNoHandler) {
  mountSection(2);
  click(stage, *next);
  click(stage, *back);  // page 1's set-up wires the buttons again
  const size_t mark = sounds.journal.size();
  click(stage, *next);
  EXPECT_EQ(root->currentPage(), 2);
  EXPECT_EQ(std::count(sounds.journal.begin() + static_cast<long>(mark), sounds.journal.end(),
                       std::string("stopAll")),
            1);
}

// The module has neither back_mc nor next_mc, so the container goes without a turner yet still
// plays its opening sound.
TEST_F(SectionTurnerTest, SinglePageGrammarOfUnitTenHasNoTurner) {
  const std::string json =
      pages_test::module("Main", R"({"name": "Main", "class": "Main", "children": [
        {"name": "probe1", "symbol": "Probe", "data": {"sound": "pages/p1.mp3"}}]})");
  root = testing_support::mount(stage, json, "contents/mainScenes/units/unit10/grammar");
  ASSERT_TRUE(root);
  auto* main = root->componentAs<courseware::Main>();
  ASSERT_TRUE(main);
  EXPECT_FALSE(main->hasTurner());
  EXPECT_TRUE(playing(pages_test::kGrammarSound));
}

TEST_F(SectionTurnerTest, ReviewOfUnitSixPlaysItsOwnTitleSound) {
  const std::string longPath = "contents/mainScenes/units/unit6/sounds/review/add2.mp3";
  sounds.add(longPath, 3000);
  // Both candidates are registered, so the one that stays silent does so by choice of path and not
  // because the fake lacks it.
  sounds.add("sounds/review/add2.mp3", 3000);
  mountSection(2, "contents/mainScenes/units/unit6/review");
  EXPECT_TRUE(playing(longPath));
  EXPECT_FALSE(playing("sounds/review/add2.mp3"));
  root->discard();
  // Unit 5 is the counterpart: the same section name under another unit gets the shared sound.
  mountSection(2, "contents/mainScenes/units/unit5/review");
  EXPECT_TRUE(playing("sounds/review/add2.mp3"));
}

TEST_F(SectionTurnerTest, MissingOpeningSoundStillTurns) {
  // Must happen before mounting, since entering page 1 is what asks for the opening sound. The
  // buttons still have to be wired and dimmed when that sound is absent.
  sounds.lengths.erase(pages_test::kGrammarSound);
  mountSection(2);
  click(stage, *next);
  EXPECT_EQ(root->currentPage(), 2);
  expectDimmed(*next, true, "next on the last page");
}

}  // namespace
