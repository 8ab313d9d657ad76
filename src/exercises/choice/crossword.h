#pragma once
// The crossword: a grid of one-letter boxes built from a table of letters. Every check counts
// a try: right boxes are frozen, wrong ones emptied, and a `Wrong` panel shows the page of the
// try counter while any box is wrong. The check whose counter reaches the `Wrong` panel's page
// count puts the whole answer in place and makes the again button usable; again removes the
// boxes and lets the clip play on until its page 2 builds the grid afresh. A check that finds
// the pupil's own grid right before that shows it solved (the letters turn green) and makes
// again usable at once, rather than waiting for the reveal. No `Good` panel, no sound.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "exercises/feedback/feedback.h"

namespace courseware {

class CrosswordExercise : public engine::Component {
 public:
  static constexpr int kRows = 8;
  static constexpr int kCols = 9;
  static constexpr const char* kNoBox = "0";
  static constexpr const char* kBoxSymbol = "TextBox";
  static constexpr const char* kBoxField = "inPut";
  static constexpr uint32_t kSolvedInk = 0x2E7D32, kSolvedFill = 0xDFF3D6;

  struct Box {
    engine::ClipWeak clip;  // "txt_mc" + k
    std::string letter;     // its `char`
  };

  // Reads the letter table from the module data (8 rows of 9 cells, "0" or a lower-case
  // letter); adds what is wrong with it to `problems`.
  static std::optional<std::vector<std::vector<std::string>>> readGrid(
      const nlohmann::json& data, std::vector<std::string>& problems);

  explicit CrosswordExercise(engine::Clip& clip);
  void onEnterPage(int page) override;  // the set-up is page 2's script

  void init();
  void drawGrid();
  void numberOfTry();
  void finalResult();
  void removeTry();
  void playAgain();

  const std::vector<std::vector<std::string>>& grid() const { return grid_; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int padding() const { return padding_; }
  int xPos() const { return xPos_; }
  int yPos() const { return yPos_; }
  int counter() const { return counter_; }
  int counterrr() const { return counterrr_; }
  const std::vector<Box>& wordArr() const { return wordArr_; }
  engine::Clip* feedBack() const { return feedback_.feedBack(); }

 private:
  engine::TextField* field(const Box& box) const;
  void reveal();
  void showSolved();

  Feedback feedback_;
  std::vector<std::vector<std::string>> grid_;
  int rows_ = kRows, cols_ = kCols, padding_ = 1;
  int firstX_ = 100, firstY_ = 120;
  int xPos_ = 0, yPos_ = 0;
  int counter_ = 0;
  int counterrr_ = 1;
  bool revealed_ = false;
  std::vector<Box> wordArr_;
};

}  // namespace courseware
