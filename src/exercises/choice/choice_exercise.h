#pragma once
// The choice exercise: questions, each a row of options `ch<q><c>`; a pick moves the
// question's highlight `selector<q>` onto the option and records the option digit; the check
// judges every question at once by the key, hides the highlights of the wrong questions (their
// answers stay recorded) and answers by the feedback protocol with one panel at a time. A key
// with one entry more than questions makes every wrong check arm the again button as well.
// Some instances carry speaking words; the sound-stop rule of the row says what a pick, a check
// and an again silence.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "audio/speaking_word.h"
#include "content/choice_rows.h"
#include "engine/component.h"
#include "exercises/feedback/feedback.h"

namespace courseware {

// The key of an exercise in its module data (`rightAns`): a list of texts. None when the field
// is missing or is not a list of texts.
std::optional<std::vector<std::string>> exerciseKey(const nlohmann::json& data);

// The protocol of the choice family: its handler names, one panel at a time, and buttons whose
// mouse input follows their arming.
FeedbackSettings choiceFeedbackSettings(engine::Point goodPoint, engine::Point wrongPoint);
// Switches on the mouse-following arming after the set-up, which leaves the buttons' mouse
// input as placed.
void setUpChoiceFeedback(Feedback& feedback, engine::Handler onCheck, engine::Handler onAgain);

class ChoiceExercise : public engine::Component {
 public:
  explicit ChoiceExercise(engine::Clip& clip);
  void onEnterPage(int page) override;

  // Read-only views for inspection.
  unsigned numOfQuestion() const { return numOfQuestion_; }
  unsigned numOfChoices() const { return numOfChoices_; }
  const std::vector<std::string>& rightAns() const { return rightAns_; }
  // Entry q - 1: the digit last picked in question q, or none.
  const std::vector<std::optional<std::string>>& yourAns() const { return yourAns_; }
  int counter() const { return feedback_.counter(); }
  bool flag() const { return flag_; }
  const Feedback& feedback() const { return feedback_; }
  const SpeakingWords& words() const { return words_; }

 private:
  void init();
  void creatSelectors(unsigned question);
  void selectAnswer(engine::Clip& option);
  void finalResult();
  void numberOfTry();
  void createRefreshBtn() { feedback_.armAgain(); }
  void removeRefreshBtn() { feedback_.disarmAgain(); }
  void removeAround();
  void PlayAgain();
  void stopSounds(content::SoundStop rule);
  void lockOptions();
  engine::ClipPtr option(unsigned q, unsigned c) const;
  engine::ClipPtr selector(unsigned q) const;

  const content::ChoiceRow* row_ = nullptr;
  unsigned numOfQuestion_ = 0;
  unsigned numOfChoices_ = 0;
  std::vector<std::string> rightAns_;
  std::vector<std::optional<std::string>> yourAns_;
  bool flag_ = false;
  Feedback feedback_;
  SpeakingWords words_;
};

}  // namespace courseware
