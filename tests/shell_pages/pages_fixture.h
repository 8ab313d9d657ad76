#pragma once
// Small modules for the page container tests: sections with a given number of pages, each
// page holding a probe that plays its own sound when the page is shown.

#include <string>

namespace pages_test {

inline const char* const kGrammar3 = "contents/mainScenes/units/unit3/grammar";
inline const char* const kActivities3 = "contents/mainScenes/units/unit3/activities";
inline const char* const kConversation3 = "contents/mainScenes/units/unit3/conversation";
inline const char* const kDictionary = "contents/mainScenes/dictionary/dictionary";
inline const char* const kGrammarSound = "sounds/pracrice/add1-a.mp3";

// "pages/p3.mp3": the sound the probe of page 3 plays.
inline std::string pageSound(int page) {
  return "pages/p" + std::to_string(page) + ".mp3";
}

// Symbols every fixture shares: a button, and a probe that plays the sound its data names.
inline const std::string kShared = R"(
  {"name": "Btn", "shape": [{"fill": "#3366cc"}, {"rect": [0, 0, 60, 40]}]},
  {"name": "Probe", "class": "PagesProbe", "shape": [{"fill": "#eeeeee"}, {"rect": [0, 0, 10, 10]}]})";

// A page container symbol `name` of `cls` with back and next on every page and a probe per page.
inline std::string containerSymbol(const std::string& name, const std::string& cls, int pages) {
  std::string children = R"(
    {"name": "back_mc", "symbol": "Btn", "x": 20, "y": 700},
    {"name": "next_mc", "symbol": "Btn", "x": 940, "y": 700})";
  for (int p = 1; p <= pages; ++p)
    children += R"(, {"name": "probe)" + std::to_string(p) + R"(", "symbol": "Probe", "from": )" +
                std::to_string(p) + R"(, "x": 500, "y": 300, "data": {"sound": ")" + pageSound(p) +
                R"("}})";
  return R"({"name": ")" + name + R"(", "class": ")" + cls + R"(", "pages": )" +
         std::to_string(pages) + R"(, "children": [)" + children + "]}";
}

inline std::string module(const std::string& root, const std::string& symbols) {
  return R"({"root": ")" + root + R"(", "symbols": [)" + kShared + "," + symbols + "]}";
}

// A grammar-like section: the root is the container `Main`.
inline std::string sectionModule(int pages) {
  return module("Main", containerSymbol("Main", "Main", pages));
}

}  // namespace pages_test
