// Grapheme clusters against Unicode's own test cases (Debian's unicode-data), and the bound
// on one cluster's length.
#include "engine/graphemes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const char* const kBreakTest = "/usr/share/unicode/auxiliary/GraphemeBreakTest.txt";

std::string utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// One line of the file: "÷ 0020 × 0308 ÷ 0020 ÷  # comment", where ÷ marks a boundary and
// × none. Gives the text and the code point index of every boundary, both ends included.
bool parseCase(const std::string& line, std::string& text, std::vector<int>& boundaries) {
  const std::string rule = line.substr(0, line.find('#'));
  std::istringstream in(rule);
  text.clear();
  boundaries.clear();
  int index = 0;
  for (std::string token; in >> token;) {
    if (token == "\xC3\xB7") {  // ÷
      boundaries.push_back(index);
    } else if (token == "\xC3\x97") {  // ×
    } else {
      text += utf8Of(static_cast<char32_t>(std::stoul(token, nullptr, 16)));
      ++index;
    }
  }
  return index > 0;
}

TEST(Graphemes, FollowUnicodesOwnTestCases) {
  std::ifstream file(kBreakTest);
  if (!file) GTEST_SKIP() << kBreakTest << " is missing (Debian's unicode-data)";
  int cases = 0, right = 0;
  std::vector<std::string> wrong;
  for (std::string line; std::getline(file, line);) {
    std::string text;
    std::vector<int> want;
    if (!parseCase(line, text, want)) continue;
    ++cases;
    if (engine::graphemeBoundaries(text) == want)
      ++right;
    else if (wrong.size() < 10)
      wrong.push_back(line);
  }
  std::cout << right << " of " << cases << " lines of GraphemeBreakTest.txt right\n";
  RecordProperty("right", right);
  RecordProperty("cases", cases);
  EXPECT_GT(cases, 500);
  std::string shown;
  for (const std::string& l : wrong) shown += l + "\n";
  EXPECT_EQ(right, cases) << shown;
}

// A letter under a pile of marks is cut into clusters of 32 code points, so a one-letter box
// cannot take an endless character.
TEST(Graphemes, AClusterEndsAfter32CodePoints) {
  std::string text = "a";
  for (int i = 0; i < 70; ++i) text += "\xCC\x81";  // U+0301, an acute accent
  EXPECT_EQ(engine::graphemeBoundaries(text), (std::vector<int>{0, 32, 64, 71}));
  EXPECT_EQ(engine::graphemeCount("🇫🇷🇩🇪e\xCC\x81"), 3);
  EXPECT_EQ(engine::graphemeCount("\xFF\xFE"), 2) << "malformed text counts code points";
}

}  // namespace
