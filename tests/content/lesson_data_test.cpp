// The lesson data of the demo course and the unit-title table that the menu and the unit tab
// bar show.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/unit_titles.h"
#include "engine/text_field.h"
#include "lesson_files.h"

namespace {

// Debian's wamerican list, which scripts/setup installs for the tests.
constexpr const char* kWordList = "/usr/share/dict/american-english";

std::vector<std::string> lessonFileNames() {
  std::vector<std::string> names = {"course.json"};
  for (int n = 1; n <= 10; ++n) names.push_back("unit" + std::to_string(n) + ".json");
  for (int n = 1; n <= 5; ++n) names.push_back("story" + std::to_string(n) + ".json");
  return names;
}

std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Counts runs of non-blank characters, so repeated spaces add nothing and an apostrophe does not
// split a word: "What's this" is 2.
int words(const std::string& s) {
  std::istringstream in(s);
  std::string w;
  int n = 0;
  while (in >> w) ++n;
  return n;
}

// One apostrophe style in all the course's texts: the plain one.
TEST(UnitTitles, AreShortPhrasesOneWithAnApostrophe) {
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

// A question that asks which spelling is right must offer only one English word: its key. Its
// other options are checked against a dictionary, in any case ("Loin" is a word too).
TEST(LessonData, SpellingOptionsAreWordsOnlyWhereTheyAreTheKey) {
  std::ifstream list(kWordList);
  ASSERT_TRUE(list) << kWordList << " is missing: scripts/setup installs wamerican";
  std::set<std::string> dictionary;
  for (std::string w; std::getline(list, w);) dictionary.insert(lowered(w));

  int distractors = 0;
  auto check = [&](const std::string& where, const std::string& option, bool isKey) {
    SCOPED_TRACE(where + ": " + option);
    if (isKey) {
      EXPECT_TRUE(dictionary.count(lowered(option))) << "the key is not a word";
    } else {
      ++distractors;
      EXPECT_FALSE(dictionary.count(lowered(option))) << "a wrong spelling is a real word";
    }
  };
  for (const std::string& file : lessonFileNames()) {
    const nlohmann::json lesson = lesson_files::read(file);
    ASSERT_TRUE(lesson.is_object()) << file;
    const nlohmann::json choices = lesson.value("choice", nlohmann::json::object());
    for (const auto& [name, exercise] : choices.items()) {
      if (!exercise.is_object()) continue;
      if (lowered(exercise.value("prompt", "")).find("spelt") == std::string::npos) continue;
      std::string where = file;
      where.append(" ").append(name);
      const nlohmann::json key = exercise.value("rightAns", nlohmann::json::array());
      if (exercise.contains("questions")) {  // one key digit per question, counted from 1
        const nlohmann::json& questions = exercise["questions"];
        ASSERT_EQ(key.size(), questions.size()) << where;
        for (std::size_t q = 0; q < questions.size(); ++q) {
          const nlohmann::json& options = questions[q]["options"];
          for (std::size_t c = 0; c < options.size(); ++c)
            check(where, options[c].get<std::string>(),
                  key[q].get<std::string>() == std::to_string(c + 1));
        }
      } else {  // one set of options, the key naming the right ones ("ch3")
        const nlohmann::json& options = exercise["options"];
        std::set<std::string> right;
        for (const nlohmann::json& k : key) right.insert(k.get<std::string>());
        for (std::size_t c = 0; c < options.size(); ++c)
          check(where, options[c].get<std::string>(), right.count("ch" + std::to_string(c)) > 0);
      }
    }
  }
  EXPECT_GE(distractors, 30);  // the course's spelling exercises were all found
}

// One style of apostrophe and quotation mark on every screen: the plain ones.
TEST(LessonData, TextsUsePlainApostrophesAndQuotes) {
  for (const std::string& file : lessonFileNames()) {
    const nlohmann::json lesson = lesson_files::read(file);
    ASSERT_TRUE(lesson.is_object()) << file;
    const std::string text = lesson.dump();
    for (const char* curly : {"\u2018", "\u2019", "\u201C", "\u201D"})
      EXPECT_EQ(text.find(curly), std::string::npos) << file << " holds " << curly;
  }
}

}  // namespace
