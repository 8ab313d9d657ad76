// The generated sections hold boards, practice lists and reading texts that a pupil can use:
// each is found on some page of its module and speaks the recordings its row names.
#include <gtest/gtest.h>

#include "content/word_rows.h"
#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace {

// A generated section module entered on the stage, shown at the first page that holds
// `child`.
struct GeneratedSection {
  // The sounds are declared before the stage because the stage's initializer takes their address;
  // members are destroyed in reverse order, so the sounds also outlive it.
  testing_support::FakeSounds sounds;
  engine::Stage stage{engine::StageConfig{APP_DIR, &sounds}};
  engine::ClipPtr root;

  // Leaves `root` null when the module can't be loaded or none of its pages holds `child`, so a
  // test has to check `root` before it calls `get`.
  GeneratedSection(int unit, const std::string& section, const std::string& child) {
    const auto path = courseware::content::unitModulePath(unit, section);
    auto lib = engine::Library::load(APP_DIR, path);
    if (!lib) return;
    auto clip = lib->build(stage, lib->rootSymbol(), stage.newModuleId());
    // Adding the clip and entering it happen in one dispatch, before the page search below looks
    // for children that may exist only on some pages.
    stage.dispatch([&] {
      stage.root().addChild(clip);
      clip->enter();
    });
    // The condition looks for the child before each page change, so a child present right after
    // `enter` leaves the page alone. If it turns up only on the last page, the loop ends on the
    // page count instead, which is why the search is repeated afterwards.
    for (int page = 1; page <= clip->totalPages() && !clip->find(child); ++page)
      stage.dispatch([&] { clip->gotoPage(page); });
    if (clip->find(child)) root = clip;
  }
  engine::ClipPtr get(const std::string& path) const { return root->find(path); }
  void press(const engine::Clip& c) { testing_support::press(stage, c); }
  void release(const engine::Clip& c) { testing_support::release(stage, c); }
  // Looks for the exact journal line of a play from position 0. The journal is not cleared between
  // presses, so this tells that the path was played at some time on this stage, not that it was
  // the latest.
  bool played(const std::string& path) const {
    for (const auto& line : sounds.journal)
      if (line == "play " + path + " from 0") return true;
    return false;
  }
};

TEST(GeneratedContent, EveryBoardNumberAndHeadingWordSpeaks) {
  for (const auto& row : courseware::content::boardRows()) {
    SCOPED_TRACE("unit " + std::to_string(row.unit));
    // A fresh stage for each row keeps one unit's journal from satisfying the next unit's check,
    // as the heading recording is the same path for all of them.
    GeneratedSection s(row.unit, row.section, row.symbol);
    ASSERT_TRUE(s.root) << "no board in the generated section";
    const auto paths = courseware::content::boardSoundPaths(row);
    for (int k = 0; k < row.numbers; ++k) {
      auto num = s.get(row.symbol + "/num" + std::to_string(k));
      ASSERT_TRUE(num);
      s.press(*num);
      EXPECT_TRUE(s.played(paths[k])) << "num" << k;
      EXPECT_EQ(num->colorTransform().tint, std::optional<uint32_t>(0x0000FF));
      s.release(*num);
      EXPECT_EQ(num->colorTransform().tint, std::optional<uint32_t>(0x000000));
    }
    // The heading word is not among the row's numbered paths, so its recording is checked by a
    // fixed path.
    s.press(*s.get(row.symbol + "/word0"));
    EXPECT_TRUE(s.played("sounds/main/add2.mp3"));
  }
}

TEST(GeneratedContent, EveryPracticeWordSpeaksAndGrows) {
  for (const auto& row : courseware::content::practiceRows()) {
    SCOPED_TRACE("unit " + std::to_string(row.unit));
    GeneratedSection s(row.unit, row.section, row.symbol);
    ASSERT_TRUE(s.root) << "no practice list in the generated section";
    for (int k = 0; k < row.words; ++k) {
      auto word = s.get(row.symbol + "/word" + std::to_string(k));
      ASSERT_TRUE(word);
      s.press(*word);
      EXPECT_TRUE(s.played("sounds/pracrice/word" + std::to_string(k) + ".mp3"));
      EXPECT_DOUBLE_EQ(word->scaleX(), 1.1);
      // The release over the same word must bring it back to 1 before the next word is pressed.
      s.release(*word);
      EXPECT_DOUBLE_EQ(word->scaleX(), 1);
    }
  }
}

TEST(GeneratedContent, ReadingTextsScrollAndTheirHeadingWordsSpeak) {
  for (const auto& row : courseware::content::readingTextRows()) {
    SCOPED_TRACE(row.section);
    GeneratedSection s(row.unit, row.section, row.symbol);
    ASSERT_TRUE(s.root) << "no reading text in the generated section";
    auto text = s.get(row.symbol + "/theText"), area = s.get(row.symbol + "/showArea");
    ASSERT_TRUE(text && area);
    // With a text no taller than its window there would be no travel, and the drag below would
    // prove nothing.
    EXPECT_GT(text->height(), area->height()) << "the text is long enough to scroll";
    auto thumb = s.get(row.symbol + "/scrollBtn");
    const double textY = text->y();
    // The press leaves the button down, so the moves that follow drag the thumb.
    s.press(*thumb);
    auto p = testing_support::centre(*thumb);
    s.stage.mouseMove(p.x, p.y + 400);
    s.stage.mouseUp(p.x, p.y + 400);
    EXPECT_LT(text->y(), textY);
    // Not every row has to name a heading recording; the value is read only when it is there.
    if (row.headingSound) {
      s.press(*s.get(row.symbol + "/word0"));
      EXPECT_TRUE(s.played(*row.headingSound));
    }
  }
}

}  // namespace
