// Every unit's grammar section does what its title page asks: one of its pages shows the
// unit's grammar point over all of the unit's sentences, before its exercises; where the unit
// has practice words they stand on that page with the unit's examples of them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/row_lookup.h"
#include "content/word_rows.h"
#include "engine/module.h"
#include "lesson_files.h"

namespace {

namespace rows = courseware::content;

// The pages of the root on which a child shows `text`.
std::set<int> pagesShowing(const engine::Library& lib, const std::string& text) {
  std::set<int> pages;
  const engine::Symbol* root = lib.symbol(lib.rootSymbol());
  if (!root) return pages;
  for (const engine::Placement& p : root->children)
    if (p.text && p.text->text == text)
      for (int page = p.from; page <= std::min(p.to, root->pages); ++page) pages.insert(page);
  return pages;
}

// The first page of the root that holds an exercise; 0 when none does.
int firstExercisePage(const engine::Library& lib) {
  const engine::Symbol* root = lib.symbol(lib.rootSymbol());
  int first = 0;
  for (const engine::Placement& p : root->children) {
    const engine::Symbol* s = p.symbol.empty() ? nullptr : lib.symbol(p.symbol);
    if (s && s->className.find("Exercise") != std::string::npos && (first == 0 || p.from < first))
      first = p.from;
  }
  return first;
}

TEST(GrammarPages, ShowTheUnitsPointOverAllItsSentencesBeforeItsExercises) {
  for (int unit = 1; unit <= 10; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    auto lib = engine::Library::load(APP_DIR, rows::unitModulePath(unit, "grammar"));
    ASSERT_NE(lib, nullptr);
    const nlohmann::json lesson = lesson_files::read("unit" + std::to_string(unit) + ".json");
    const nlohmann::json& grammar = lesson.at("grammar");
    const bool practice = std::any_of(
        rows::practiceRows().begin(), rows::practiceRows().end(),
        [&](const rows::PracticeRow& r) { return r.unit == unit && r.section == "grammar"; });
    // Practice words head their page with what they are for; the others with the point.
    const std::string heading = practice ? grammar.at("practice") : grammar.at("point");
    const std::set<int> headed = pagesShowing(*lib, heading);
    ASSERT_EQ(headed.size(), 1u) << "\"" << heading << "\" is on no page or on several";
    const int page = *headed.begin();
    std::vector<std::string> lines = lesson.at("sentences").get<std::vector<std::string>>();
    if (practice)
      for (const auto& e : grammar.at("examples")) lines.push_back(e.get<std::string>());
    for (const std::string& line : lines)
      EXPECT_TRUE(pagesShowing(*lib, line).count(page))
          << "\"" << line << "\" is not on page " << page;
    if (const int exercises = firstExercisePage(*lib); exercises > 0) {
      EXPECT_LT(page, exercises);
    }
  }
}

}  // namespace
