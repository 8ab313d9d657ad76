#pragma once
// The letter-boxes exercise: the pupil types one letter into each of 21 boxes and checks.
// Wrong boxes are emptied and the `Wrong` panel shows the page of the try counter; when every
// box is right the `Good` panel shows and the boxes are locked. The check button takes mouse
// input only once a box has gained the keyboard focus; again works at any time. Check and
// again stop all sounds.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "exercises/feedback/feedback.h"

namespace courseware {

class LetterBoxesExercise : public engine::Component {
 public:
  // Reads the key from the module data: `boxes` one-letter texts, a to z; adds what is wrong
  // with it to `problems`.
  static std::optional<std::vector<std::string>> readAnswers(const nlohmann::json& data, int boxes,
                                                             std::vector<std::string>& problems);
  // The text without leading and trailing blanks, tabs and line breaks.
  static std::string trim(const std::string& text);

  explicit LetterBoxesExercise(engine::Clip& clip);
  void onEnterPage(int page) override;  // the set-up is page 2's script

  void init();
  void onFocusIn();
  void checkWords();
  void fillTextfeild();
  void removeFeedback();
  void removegood();
  void playAgain();

  const std::vector<engine::ClipWeak>& wordArr() const { return wordArr_; }
  const std::vector<std::string>& answerArr() const { return answerArr_; }
  int counter() const { return feedback_.counter(); }
  bool flag() const { return flag_; }
  engine::Clip* feedBack() const { return feedback_.feedBack(); }
  engine::Clip* fullAnswer() const { return feedback_.fullAnswer(); }

 private:
  engine::Clip* button(const char* name) const;

  Feedback feedback_;
  std::vector<engine::ClipWeak> wordArr_;
  std::vector<std::string> answerArr_;
  bool flag_ = true;
};

}  // namespace courseware
