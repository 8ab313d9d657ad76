#pragma once
// The multi-pick exercise: options `ch0`..`ch<n-1>` of one set, each toggled between its page 1
// (not picked) and page 2 (picked). The check drops the wrong picks, walking the picks from the
// last, and is right only when no pick was wrong and every right option is picked; it answers
// by the choice family's feedback steps.

#include <string>
#include <vector>

#include "content/choice_rows.h"
#include "engine/component.h"
#include "exercises/feedback/feedback.h"

namespace courseware {

class MultiPickExercise : public engine::Component {
 public:
  explicit MultiPickExercise(engine::Clip& clip);
  void onEnterPage(int page) override;

  // Read-only views for inspection.
  unsigned numOfQuestion() const { return numOfQuestion_; }
  const std::vector<std::string>& rightAns() const { return rightAns_; }
  const std::vector<std::string>& yourAns() const { return yourAns_; }  // in pick order
  int counter() const { return feedback_.counter(); }
  bool flag() const { return flag_; }
  const Feedback& feedback() const { return feedback_; }

 private:
  void init();
  void select(engine::Clip& option);
  void finalResult();
  void numberOfTry() { feedback_.wrongStep(); }
  void createRefreshBtn() { feedback_.armAgain(); }
  void removeRefreshBtn() { feedback_.disarmAgain(); }
  void PlayAgain();
  engine::ClipPtr option(unsigned k) const;
  bool isRight(const std::string& name) const;

  const content::MultiPickRow* row_ = nullptr;
  unsigned numOfQuestion_ = 0;
  std::vector<std::string> rightAns_;
  std::vector<std::string> yourAns_;
  bool flag_ = false;
  Feedback feedback_;
};

}  // namespace courseware
