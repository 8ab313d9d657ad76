// The Wrong panel of every module of the generated course: page n (n > 1) shows after the
// (n - 1)th wrong check, and its last page after that one and every later check, so the last
// page may name no try number while the pages before it name theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/row_lookup.h"
#include "engine/module.h"

namespace {

namespace rows = courseware::content;

// The texts that the symbol shows on `page`.
std::vector<std::string> textsOn(const engine::Symbol& s, int page) {
  std::vector<std::string> out;
  for (const engine::Placement& c : s.children)
    if (c.text && c.from <= page && page <= c.to) out.push_back(c.text->text);
  return out;
}

TEST(WrongPanel, EveryPageStaysTrueAndOnlyThoseBeforeTheLastNameTheirTry) {
  std::vector<std::string> modules;
  for (int unit = 1; unit <= 10; ++unit)
    for (const char* section : {"reading", "grammar", "activities", "review", "workbook"})
      modules.push_back(rows::unitModulePath(unit, section));
  for (int story = 1; story <= 5; ++story) modules.push_back(rows::storyModulePath(story));
  int panels = 0;
  for (const std::string& module : modules) {
    auto lib = engine::Library::load(APP_DIR, module);
    ASSERT_TRUE(lib) << module;
    const engine::Symbol* wrong = lib->symbol("Wrong");
    if (!wrong) continue;
    ++panels;
    ASSERT_GE(wrong->pages, 2) << module;
    for (int page = 2; page <= wrong->pages; ++page) {
      const std::vector<std::string> texts = textsOn(*wrong, page);
      const std::string numbered = "(try " + std::to_string(page - 1) + ")";
      const bool names = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
        return t.find(numbered) != std::string::npos;
      });
      const bool anyNumber = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find_first_of("0123456789") != std::string::npos;
      });
      if (page < wrong->pages)
        EXPECT_TRUE(names) << module << " page " << page;
      else
        EXPECT_FALSE(anyNumber) << module << " last page " << page;
    }
  }
  EXPECT_GT(panels, 40);
}

}  // namespace
