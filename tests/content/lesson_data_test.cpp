// The lesson data of the demo course and the unit-title table that the menu and the unit tab
// bar show.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "content/unit_titles.h"
#include "engine/text_field.h"
#include "lesson_files.h"

namespace {

int words(const std::string& s) {
  std::istringstream in(s);
  std::string w;
  int n = 0;
  while (in >> w) ++n;
  return n;
}

// The course writes one apostrophe, the straight one.
TEST(UnitTitles, AreShortPhrasesOneWithAStraightApostrophe) {
  const std::string apostrophe = "'";
  int withApostrophe = 0;
  for (const std::string& title : courseware::content::unitTitles()) {
    SCOPED_TRACE(title);
    const int chars = engine::utf8Length(title);
    EXPECT_GE(chars, 8);
    EXPECT_LE(chars, 42);
    EXPECT_GE(words(title), 2);
    EXPECT_LE(words(title), 7);
    if (title.find(apostrophe) != std::string::npos) ++withApostrophe;
    EXPECT_EQ(title.find("\u2019"), std::string::npos) << "a curly apostrophe";
  }
  EXPECT_EQ(withApostrophe, 1);
}

TEST(LessonData, EveryUnitHasItsTitleWordsDialogueAndReading) {
  for (int unit = 1; unit <= 10; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    const nlohmann::json u = lesson_files::read("unit" + std::to_string(unit) + ".json");
    ASSERT_TRUE(u.is_object());
    EXPECT_EQ(u.value("title", ""), courseware::content::unitTitles()[unit - 1]);
    EXPECT_GE(u["words"].size(), 10u);
    EXPECT_GE(u["sentences"].size(), 3u);
    const nlohmann::json& dialogue = u["dialogue"];
    EXPECT_GE(dialogue.size(), 6u);
    EXPECT_LE(dialogue.size(), 10u);
    for (const nlohmann::json& line : dialogue) {
      EXPECT_FALSE(line.value("speaker", "").empty());
      EXPECT_FALSE(line.value("line", "").empty());
    }
    EXPECT_GT(words(u["reading"].value("text", "")), 30);
    EXPECT_FALSE(u["numbers"].empty());
  }
}

TEST(LessonData, EveryStoryHasNarratedPagesAndAVocabulary) {
  for (int story = 1; story <= 5; ++story) {
    SCOPED_TRACE("story " + std::to_string(story));
    const nlohmann::json s = lesson_files::read("story" + std::to_string(story) + ".json");
    ASSERT_TRUE(s.is_object());
    EXPECT_FALSE(s.value("title", "").empty());
    EXPECT_GE(s["pages"].size(), 3u);
    for (const nlohmann::json& page : s["pages"]) EXPECT_FALSE(page.value("text", "").empty());
    EXPECT_GE(s["vocabulary"].size(), 8u);
  }
}

TEST(LessonData, CourseNamesANumberWordForEveryNumberSound) {
  const nlohmann::json course = lesson_files::read("course.json");
  ASSERT_TRUE(course.is_object());
  EXPECT_FALSE(course.value("title", "").empty());
  EXPECT_GE(course["numberWords"].size(), 15u);  // sounds/main/num0.mp3 .. num14.mp3
}

}  // namespace
