#pragma once
// The word search: a 9 x 9 grid of letter cells hiding nine words along rows, columns and
// diagonals, beside a list that names them. The pupil drags from one cell to another on the
// same line; each release is judged at once: a hidden word's two end cells give it a lasting
// mark and turn its list entry white, and when all are found the `Good` panel shows. No check
// button, no `Wrong` panel, no try counter, no sound.

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/text_field.h"
#include "exercises/feedback/feedback.h"

namespace courseware {

class WordSearchPuzzle : public engine::Component {
 public:
  static constexpr double LINE_WIDTH = 35;
  static constexpr double kSelectionAlpha = 0.6;
  static constexpr double kFoundAlpha = 0.25;
  static constexpr uint32_t kFoundColour = 0xFFFFFF;
  static constexpr uint32_t kListColour = 0x000000;
  static constexpr int kListEntries = 9;  // txt0 .. txt8

  using Cell = std::array<int, 2>;  // [column, row], both from 0
  struct Word {
    Cell first, last;
  };
  // The lesson keys of the module data: the grid rows (letters and "%" fillers), the hidden
  // words' end cells and the list's first-and-last-letter keys.
  struct Keys {
    std::vector<std::vector<std::string>> wordGridArray;
    std::vector<Word> solutionsArray;
    std::vector<std::string> arr_wordtrue;
  };
  // Reads and checks the keys; adds what is wrong with them to `problems`.
  static std::optional<Keys> readKeys(const nlohmann::json& data,
                                      std::vector<std::string>& problems);
  // Hidden words whose ends are fillers or whose key is not in the list (content mistakes the
  // inventory reports; at run time such a word only colours no entry).
  static std::vector<std::string> unlistedWords(const Keys& keys);

  explicit WordSearchPuzzle(engine::Clip& clip);
  void onEnterPage(int page) override;

  void init();
  void mouseDown(engine::Event& e);
  void mouseMove();
  void mouseUp();
  void updateDrag();
  void checkForSolution();
  void PlayAgain();
  void removegood();
  // "btn3,5" -> [3, 5]; none for a name of another form.
  static std::optional<Cell> getLetterFromName(const std::string& name);
  static bool compareLetters(const Cell& a, const Cell& b) { return a == b; }

  static engine::TextFormat buttonTextFormat();

  const std::vector<std::vector<std::string>>& wordGridArray() const { return keys_.wordGridArray; }
  const std::vector<Word>& solutionsArray() const { return keys_.solutionsArray; }
  const std::vector<std::string>& arr_wordtrue() const { return keys_.arr_wordtrue; }
  int buttonSize() const { return buttonSize_; }
  engine::Clip* sprite() const { return sprite_.get(); }
  engine::Clip* lineSprite() const { return lineSprite_.get(); }
  engine::Clip* solvedWords() const { return solvedWords_.get(); }
  engine::Clip* startButton() const { return startButton_.lock().get(); }
  engine::Clip* endButton() const { return endButton_.lock().get(); }
  int numOfClick() const { return numOfClick_; }
  engine::Clip* fullAnswer() const { return feedback_.fullAnswer(); }

 private:
  void buildGrid();
  engine::ClipPtr makeCell(const std::string& letter, int column, int row);
  // The cell whose ancestry inside the container holds an object under the stage point.
  engine::Clip* cellUnder(engine::Point stagePoint) const;
  engine::Point cellCentre(const engine::Clip& cell) const;
  void stroke(engine::Graphics& g, double alpha) const;
  std::string cellLetter(const engine::Clip& cell) const;
  void showGood();
  void colourEntry(int index, uint32_t colour);

  Feedback feedback_;
  Keys keys_;
  bool keysOk_ = false;
  engine::Point gridPoint_{170, 160};
  int buttonSize_ = 0;
  engine::ClipPtr sprite_, lineSprite_, solvedWords_;
  engine::ClipWeak startButton_, endButton_;
  Cell FirstLetter{}, LastLetter{};
  std::string FirstLetterR;
  std::vector<bool> found_;  // by entry of solutionsArray
  int numOfClick_ = 0;
};

}  // namespace courseware
