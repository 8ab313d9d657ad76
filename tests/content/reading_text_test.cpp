// Every unit's reading section shows its own lesson's reading text, on a page before its
// exercises; a reading recording speaks exactly the text that its pages show.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "content/player_rows.h"
#include "content/row_lookup.h"
#include "engine/module.h"
#include "lesson_files.h"
#include "speech_list.h"

namespace {

namespace rows = courseware::content;

nlohmann::json reading(int unit) {
  return lesson_files::read("unit" + std::to_string(unit) + ".json").at("reading");
}

// The first page of the module's root on which a child shows `text`; 0 when none does.
int pageShowing(const engine::Library& lib, const std::string& text) {
  const engine::Symbol* root = lib.symbol(lib.rootSymbol());
  if (!root) return 0;
  for (const engine::Placement& p : root->children)
    if (p.text && p.text->text == text) return p.from;
  return 0;
}

// The first page of the module's root that holds an exercise (a child of a classed symbol).
int firstExercisePage(const engine::Library& lib) {
  const engine::Symbol* root = lib.symbol(lib.rootSymbol());
  int first = 0;
  for (const engine::Placement& p : root->children) {
    const engine::Symbol* s = p.symbol.empty() ? nullptr : lib.symbol(p.symbol);
    if (s && !s->className.empty() && s->className.find("Exercise") != std::string::npos &&
        (first == 0 || p.from < first))
      first = p.from;
  }
  return first;
}

TEST(ReadingText, EveryReadingSectionShowsItsLessonsTextBeforeItsExercises) {
  for (int unit = 1; unit <= 10; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    auto lib = engine::Library::load(APP_DIR, rows::unitModulePath(unit, "reading"));
    ASSERT_NE(lib, nullptr);
    const nlohmann::json r = reading(unit);
    const int page = pageShowing(*lib, r.at("text").get<std::string>());
    EXPECT_GT(page, 1) << "the text is on no page after the title page";
    EXPECT_GT(pageShowing(*lib, r.at("title").get<std::string>()), 0) << "no title";
    const int exercises = firstExercisePage(*lib);
    if (exercises > 0) {
      EXPECT_LT(page, exercises);
    }
  }
}

TEST(ReadingText, EachRecordingSpeaksTheTextOfEveryPageThatPlaysIt) {
  const auto speech = speech_list::read(APP_DIR "/speech.tsv");
  for (const rows::ReadingRow& row : rows::readingRows()) {
    const nlohmann::json r = reading(row.unit);
    const auto it = speech.find(row.recording);
    ASSERT_NE(it, speech.end()) << row.recording << " is not in the speech list";
    EXPECT_EQ(speech_list::spokenText(it->second),
              r.at("title").get<std::string>() + ". " + r.at("text").get<std::string>())
        << "unit " << row.unit << " shows a text that " << row.recording << " does not speak";
  }
}

}  // namespace
