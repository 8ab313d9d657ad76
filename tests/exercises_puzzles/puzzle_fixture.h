#pragma once
// Small modules for the puzzle tests: each exercise symbol with the children its content
// supplies, the feedback panels, and (for the crossword) the TextBox symbol, mounted on a
// headless stage at (0, 0) of the root, so exercise and stage coordinates agree.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/module.h"
#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace puzzles_test {

inline std::string quoted(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& s : items) out += (out.empty() ? "\"" : ", \"") + s + "\"";
  return "[" + out + "]";
}

// The feedback panels: Good (one page), Wrong (`wrongPages` pages), each with exitTry.
inline std::string panelSymbols(int wrongPages) {
  return R"({"name": "Good", "shape": [{"fill": "#00ff00"}, {"rect": [0, 0, 300, 200]}],
      "children": [{"name": "exitTry", "shape": [{"fill": "#ff0000"}, {"rect": [250, 10, 40, 40]}]}]},
    {"name": "Wrong", "pages": )" +
         std::to_string(wrongPages) +
         R"(, "shape": [{"fill": "#ff8800"}, {"rect": [0, 0, 300, 200]}],
      "children": [{"name": "exitTry", "shape": [{"fill": "#ff0000"}, {"rect": [250, 10, 40, 40]}]}]})";
}

inline std::string button(const std::string& name, double x, double y, int from = 1) {
  return R"({"name": ")" + name + R"(", "from": )" + std::to_string(from) + R"(, "x": )" +
         std::to_string(x) + R"(, "y": )" + std::to_string(y) +
         R"(, "shape": [{"fill": "#ffcc00"}, {"rect": [0, 0, 120, 50]}]})";
}

inline std::string moduleWith(const std::string& symbols, const std::string& exerciseName) {
  return R"({"root": "Root", "symbols": [)" + symbols + R"(,
    {"name": "Root", "children": [
      {"name": "exe", "symbol": ")" +
         exerciseName + R"("},
      {"name": "elsewhere", "x": 900, "y": 720, "shape": [{"fill": "#cccccc"}, {"rect": [0, 0, 40, 40]}]}
    ]}]})";
}

// ---- word search ----

inline const char* wordSearchPath() {
  return "contents/mainScenes/units/unit2/workbook";
}

// Nine school words: six along rows, two down columns, one on the diagonal.
inline std::vector<std::string> wordGrid() {
  return {"sscissors", "%h%pencil", "%%arubber", "%%%rpaint", "bag%p%%%b",
          "g%m%%e%%o", "lcrayon%o", "u%%t%%%ek", "e%%%w%%%r"};
}
// In the order of the list below: bag, book, crayon, glue, paint, pencil, rubber, scissors,
// sharpener.
inline std::vector<std::string> listKeys() {
  return {"bg", "bk", "cn", "ge", "pt", "pl", "rr", "ss", "sr"};
}
// The hidden words in another order, each [[column, row], [column, row]].
inline std::string solutions() {
  return R"([[[1, 0], [8, 0]], [[3, 1], [8, 1]], [[3, 2], [8, 2]], [[4, 3], [8, 3]],
             [[0, 4], [2, 4]], [[1, 6], [6, 6]], [[8, 4], [8, 7]], [[0, 5], [0, 8]],
             [[0, 0], [8, 8]]])";
}
struct Word {
  int column0, row0, column1, row1;
  int entry;  // its txt<entry>
};
inline std::vector<Word> words() {
  return {{1, 0, 8, 0, 7}, {3, 1, 8, 1, 5}, {3, 2, 8, 2, 6}, {4, 3, 8, 3, 4}, {0, 4, 2, 4, 0},
          {1, 6, 6, 6, 2}, {8, 4, 8, 7, 1}, {0, 5, 0, 8, 3}, {0, 0, 8, 8, 8}};
}

inline std::string wordSearchData(const std::vector<std::string>& keys = listKeys(),
                                  const std::vector<std::string>& grid = wordGrid()) {
  return R"({"wordGridArray": )" + quoted(grid) + R"(, "solutionsArray": )" + solutions() +
         R"(, "arr_wordtrue": )" + quoted(keys) + "}";
}

inline std::string wordSearchModule(const std::string& data = wordSearchData()) {
  std::string list;
  for (int k = 0; k < 9; ++k)
    list += R"(, {"name": "txt)" + std::to_string(k) + R"(", "x": 700, "y": )" +
            std::to_string(160 + 40 * k) +
            R"(, "text": {"text": "word", "width": 200, "height": 36}})";
  return moduleWith(panelSymbols(8) + R"(,
    {"name": "Symbol1copy9", "class": "WordSearchPuzzle", "data": )" +
                        data + R"(, "children": [
      {"name": "bb_mc", "x": 165, "y": 155, "shape": [{"fill": "#ddeeff"}, {"rect": [0, 0, 452, 460]}]},
      )" + button("againBtn", 700, 600) +
                        list + "]}",
                    "Symbol1copy9");
}

// ---- crossword ----

inline const char* crosswordPath() {
  return "contents/mainScenes/units/unit10/reading";
}

inline std::vector<std::string> smallCrossword() {
  return {"cat000000", "a0o000000", "r00000000", "000000000",
          "000000000", "000000000", "000000000", "000000000"};
}

// A TextBox `boxSize` wide and high, and a Wrong panel of `wrongPages` pages.
inline std::string crosswordModule(int wrongPages, double boxSize = 40.5,
                                   const std::vector<std::string>& grid = smallCrossword()) {
  const std::string s = std::to_string(boxSize);
  return moduleWith(panelSymbols(wrongPages) + R"(,
    {"name": "TextBox", "shape": [{"fill": "#ffffff"}, {"rect": [0, 0, )" +
                        s + ", " + s + R"(]}], "children": [
      {"name": "inPut", "text": {"text": "x", "width": 36, "height": 36, "input": true}}]},
    {"name": "exe_b", "class": "CrosswordExercise", "pages": 2, "plays": true,
     "data": {"grid": )" +
                        quoted(grid) + R"(}, "children": [)" + button("checkBtn", 100, 600, 2) +
                        ", " + button("againBtn", 300, 600, 2) + "]}",
                    "exe_b");
}

// ---- letter boxes ----

inline const char* letterBoxesPath() {
  return "contents/mainScenes/units/unit3/activities";
}
inline const char* letterKey() {
  return "thequickbrownfoxjumps";  // 21 letters
}

inline std::string letterBoxesModule(int wrongPages = 6) {
  std::vector<std::string> answers;
  std::string boxes;
  for (int k = 0; k < 21; ++k) {
    answers.push_back(std::string(1, letterKey()[k]));
    boxes +=
        R"({"name": "inPut)" + std::to_string(k) + R"(", "from": 2, "x": )" +
        std::to_string(40 + 45 * (k % 10)) + R"(, "y": )" + std::to_string(200 + 60 * (k / 10)) +
        R"(, "text": {"text": "", "width": 40, "height": 40, "input": true, "border": "#000000"}}, )";
  }
  return moduleWith(panelSymbols(wrongPages) + R"(,
    {"name": "exe_b", "class": "LetterBoxesExercise", "pages": 2, "plays": true,
     "data": {"answerArr": )" +
                        quoted(answers) + R"(}, "children": [)" + boxes +
                        button("checkBtn", 100, 600, 2) + ", " + button("againBtn", 300, 600, 2) +
                        "]}",
                    "exe_b");
}

// A stage with scripted sounds and one mounted module.
class Bench {
 public:
  explicit Bench(uint64_t seed = 1)
      : stage(engine::StageConfig{folder.path(), &sounds, nullptr, 1024, 768, seed}) {}

  engine::ClipPtr mount(const std::string& json, const std::string& modulePath) {
    root = testing_support::mount(stage, json, modulePath);
    exe = root ? root->child("exe") : nullptr;
    return exe;
  }
  template <class T>
  T& component() const {
    return *exe->componentAs<T>();
  }
  engine::ClipPtr get(const std::string& name) const { return exe ? exe->child(name) : nullptr; }
  void click(const engine::Clip& c) { testing_support::click(stage, c); }
  void clickAt(engine::Point p) {
    stage.mouseMove(p.x, p.y);
    stage.mouseDown(p.x, p.y);
    stage.mouseUp(p.x, p.y);
  }
  // Focus a field as a pupil does, by clicking it, and type.
  void typeInto(const engine::Clip& field, const std::string& text) {
    click(field);
    stage.textInput(text);
  }

  testing_support::TempAppFolder folder;
  testing_support::FakeSounds sounds;
  engine::Stage stage;
  engine::ClipPtr root, exe;
};

// What the content check of `className` says about the exercise symbol of `json`.
inline std::vector<std::string> inventory(const std::string& className, const std::string& json,
                                          const std::string& modulePath,
                                          const std::string& symbol) {
  auto lib = testing_support::parseModule(json, modulePath);
  if (!lib || !lib->symbol(symbol)) return {"module did not parse"};
  return engine::ComponentRegistry::instance().check(
      className, engine::PlacementInfo{*lib, *lib->symbol(symbol), modulePath});
}

}  // namespace puzzles_test
