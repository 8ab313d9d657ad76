// The pictures of the generated course, counted as the module reader gives them: a picture is
// a text in the colour-emoji face. Every dictionary entry has its own, every story page at
// least two besides its drawn backdrop, every unit a number over its six sections, and every
// unit button of the menu one of its theme.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/test_stage.h"

namespace {

const std::string kApp = APP_DIR;
constexpr const char* kPictureFace = "Noto Color Emoji";

// The fewest pictures a unit's sections hold together: its vocabulary page, number board,
// reading and exercises.
constexpr int kUnitPictures = 10;
constexpr int kStoryPagePictures = 2;
// Most of the course's hundred words have a picture; a dictionary far shorter has lost them.
constexpr int kDictionaryEntries = 80;

std::shared_ptr<engine::Library> load(const std::string& module) {
  testing_support::DebugLines quiet;
  return engine::Library::load(kApp, module);
}

bool isPicture(const std::optional<engine::TextSpec>& t) {
  return t && t->format.font == kPictureFace && !t->text.empty();
}

// Pictures in a symbol and in everything placed in it, on `page` of it (0: on every page);
// the symbols placed in it count on all their pages.
int pictures(const engine::Library& lib, const engine::Symbol& s, int page = 0, int depth = 0) {
  if (depth > 32) return 0;  // a symbol placed inside itself would never end
  int n = isPicture(s.text) ? 1 : 0;
  for (const engine::Placement& c : s.children) {
    if (page != 0 && (page < c.from || page > c.to)) continue;
    if (isPicture(c.text)) ++n;
    if (const engine::Symbol* inner = c.symbol.empty() ? nullptr : lib.symbol(c.symbol))
      n += pictures(lib, *inner, 0, depth + 1);
  }
  return n;
}

const engine::Symbol* placedSymbol(const engine::Library& lib, const engine::Symbol& s,
                                   const std::string& child, int page = 1) {
  for (const engine::Placement& c : s.children)
    if (c.name == child && c.from <= page && page <= c.to) return lib.symbol(c.symbol);
  return nullptr;
}

TEST(Pictures, EveryDictionaryEntryHasExactlyOne) {
  auto lib = load("contents/mainScenes/dictionary/dictionary");
  ASSERT_NE(lib, nullptr);
  const engine::Symbol* container = lib->symbol("container_mc");
  ASSERT_NE(container, nullptr);
  int entries = 0;
  for (int page = 1; page <= container->pages; ++page) {
    const engine::Symbol* pane = placedSymbol(*lib, *container, "pic01", page);
    const engine::Symbol* list = pane ? placedSymbol(*lib, *pane, "theText") : nullptr;
    if (!list) continue;  // a page another family adds
    for (const engine::Placement& row : list->children) {
      if (row.name.rfind("entry", 0) != 0) continue;
      ++entries;
      const engine::Symbol* entry = lib->symbol(row.symbol);
      ASSERT_NE(entry, nullptr) << row.symbol;
      EXPECT_EQ(pictures(*lib, *entry), 1) << row.symbol;
    }
  }
  EXPECT_GE(entries, kDictionaryEntries);
}

TEST(Pictures, EveryStoryPageIsIllustrated) {
  for (int story = 1; story <= 5; ++story) {
    auto lib = load("contents/mainScenes/story/story" + std::to_string(story));
    ASSERT_NE(lib, nullptr) << story;
    const engine::Symbol* player = lib->symbol(lib->rootSymbol());
    ASSERT_NE(player, nullptr);
    // The story pages and the vocabulary page after them.
    ASSERT_GE(player->pages, 2);
    for (int page = 1; page <= player->pages; ++page)
      EXPECT_GE(pictures(*lib, *player, page), kStoryPagePictures)
          << "story " << story << " page " << page;
  }
}

TEST(Pictures, EveryUnitShowsPicturesOverItsSections) {
  for (int unit = 1; unit <= 10; ++unit) {
    int n = 0;
    for (const char* section :
         {"conversation", "reading", "grammar", "activities", "review", "workbook"}) {
      auto lib = load("contents/mainScenes/units/unit" + std::to_string(unit) + "/" + section);
      ASSERT_NE(lib, nullptr) << unit << " " << section;
      n += pictures(*lib, *lib->symbol(lib->rootSymbol()));
    }
    EXPECT_GE(n, kUnitPictures) << "unit " << unit;
  }
}

// The pictures placed straight on `page` of a symbol, by their emoji.
std::set<std::string> picturesOnPage(const engine::Symbol& s, int page) {
  std::set<std::string> out;
  for (const engine::Placement& c : s.children)
    if (c.from <= page && page <= c.to && isPicture(c.text)) out.insert(c.text->text);
  return out;
}

// A reading's pictures show the things it names, a name of two words as one thing: "a pencil
// case" is no pencil, "a cheese sandwich" no cheese, and "T-shirt" one word.
TEST(Pictures, AReadingShowsWhatItNamesNotPartsOfNames) {
  struct Case {
    int unit;
    const char* shown;
    const char* notShown;  // "" for none
  };
  const Case cases[] = {
      {2, "👝", "✏️"},   // "a pencil case" and "two pencils", never one pencil
      {5, "🥪", "🧀"},  // "a cheese sandwich"
      {9, "👕", ""},         // "a T-shirt"
  };
  constexpr int kReadingPage = 2;  // after the section's title page
  for (const Case& c : cases) {
    auto lib = load("contents/mainScenes/units/unit" + std::to_string(c.unit) + "/reading");
    ASSERT_NE(lib, nullptr) << c.unit;
    const std::set<std::string> shown =
        picturesOnPage(*lib->symbol(lib->rootSymbol()), kReadingPage);
    EXPECT_EQ(shown.count(c.shown), 1U) << "unit " << c.unit << " lacks " << c.shown;
    if (*c.notShown) {
      EXPECT_EQ(shown.count(c.notShown), 0U) << "unit " << c.unit << " shows " << c.notShown;
    }
  }
}

TEST(Pictures, EveryUnitButtonOfTheMenuCarriesItsTheme) {
  auto lib = load("menu");
  ASSERT_NE(lib, nullptr);
  const engine::Symbol* menu = lib->symbol("U1menu");
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 10; ++i) {
    const engine::Symbol* button = placedSymbol(*lib, *menu, "btnUnit" + std::to_string(i));
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(pictures(*lib, *button), 1) << "btnUnit" << i;
  }
}

}  // namespace
