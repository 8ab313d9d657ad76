#pragma once
// The answer protocol every self-checking exercise follows, written once: the check and again
// buttons (armed: click handler and hand cursor; disarmed: neither), the try counter, and the
// `Good` and `Wrong` panels made afresh from the module's library for every check.
//
// A template owns one Feedback as a member and supplies its own answer actions, judgement,
// locking and restoring:
//
//   feedback_.setUp([this](engine::Event&) { checkWords(); },
//                   [this](engine::Event&) { playAgain(); });   // first-page set-up
//   feedback_.armCheck();                                       // each answer action
//   all right ? feedback_.goodStep() : feedback_.wrongStep();   // the check
//   feedback_.again();                                          // again, then the template's init
//
// Where kinds of exercise differ (handler names, one panel at a time or `Good` above `Wrong`,
// closes that remove or only hide, buttons whose mouse input follows arming), the difference
// is a field of FeedbackSettings, never a copy of this code.

#include <functional>
#include <string>

#include "engine/clip.h"
#include "engine/events.h"
#include "engine/geometry.h"

namespace courseware {

struct FeedbackSettings {
  // Where the panels' origins go, in the exercise's own coordinates.
  engine::Point goodPoint;
  engine::Point wrongPoint;

  // Handler keys, as each kind of exercise names them.
  std::string checkHandler = "checkWords";
  std::string againHandler = "playAgain";
  std::string wrongCloseHandler = "removefeedBack";
  std::string goodCloseHandler = "removegood";

  // false: `Good` is shown above a `Wrong` panel that is still open, and each closes alone.
  // true: showing either panel first removes the other (shown or hidden).
  bool goodReplacesWrong = false;
  // Whether a close only hides its panel (it stays a hidden child, counted as closed, until
  // again or the next panel of its kind) instead of removing it.
  bool wrongCloseHides = false;
  bool goodCloseHides = false;
  // Whether arming and disarming also switch the button's mouse input on and off.
  bool armingSwitchesMouse = false;

  // One point for both panels.
  FeedbackSettings& at(double x, double y) {
    goodPoint = wrongPoint = {x, y};
    return *this;
  }
};

class Feedback {
 public:
  static constexpr const char* kGoodSymbol = "Good";
  static constexpr const char* kWrongSymbol = "Wrong";
  static constexpr const char* kCloseButton = "exitTry";
  static constexpr const char* kCheckButton = "checkBtn";
  static constexpr const char* kAgainButton = "againBtn";

  // `exercise` is the clip of the owning component; the panels are its children.
  explicit Feedback(engine::Clip& exercise, FeedbackSettings settings = {});
  Feedback(const Feedback&) = delete;
  Feedback& operator=(const Feedback&) = delete;

  FeedbackSettings& settings() { return settings_; }
  const FeedbackSettings& settings() const { return settings_; }

  // First-page set-up: finds `checkBtn` and `againBtn` (a missing one gives a debug line and
  // is left out), keeps the check and again handlers, counter 1, no panel, both buttons
  // disarmed. Calling it again starts over.
  void setUp(engine::Handler onCheck, engine::Handler onAgain);

  // Buttons. Arming an armed button changes nothing; a click on a disarmed one does nothing.
  void armCheck();
  void disarmCheck();
  void armAgain();
  void disarmAgain();
  bool checkArmed() const;
  bool againArmed() const;
  engine::Clip* checkBtn() const { return checkBtn_.lock().get(); }
  engine::Clip* againBtn() const { return againBtn_.lock().get(); }

  // The `Wrong` step (`checkPostions`): the previous `Wrong` panel, shown or hidden, is
  // discarded (and an open `Good` one when goodReplacesWrong); counter + 1; a new `Wrong`
  // panel on top at the wrong point, its `exitTry` wired while it is still at page 1, then
  // stopped at page `counter` (its last page when the counter has passed it). The check
  // button stays armed.
  void wrongStep();
  // The same panel at a page the exercise counts itself (an exercise with its own counter).
  void showWrong(int page);

  // The `Good` step: a new `Good` panel on top at the good point (taking the place of any
  // open panel when goodReplacesWrong), `checkBtn` disarmed, its `exitTry` wired, `againBtn`
  // armed. The counter does not change; locking the answers is the template's.
  void goodStep();
  // Only the panel, for exercises whose success step differs.
  void showGood();

  // The closes (the `exitTry` clicks): remove or hide, as the settings say.
  void closeWrong();
  void closeGood();

  // Again: `againBtn` disarmed, the check handler taken from `checkBtn`, both panels (shown or
  // hidden) discarded, counter 1. The template then restores its answers and runs its init.
  void again();
  // Both panels discarded, shown or hidden.
  void removePanels();

  int counter() const { return counter_; }
  void setCounter(int c) { counter_ = c; }
  // The panels the exercise holds (shown or hidden), or null.
  engine::Clip* feedBack() const { return feedBack_.get(); }
  engine::Clip* fullAnswer() const { return fullAnswer_.get(); }
  // Open: held and not hidden.
  bool wrongOpen() const;
  bool goodOpen() const;

 private:
  engine::ClipPtr makePanel(const char* symbol, engine::Point at);
  void wireClose(engine::Clip& panel, const std::string& key, void (Feedback::*close)());
  void arm(engine::Clip* button, const std::string& key, const engine::Handler& h);
  void disarm(engine::Clip* button, const std::string& key);
  static void discardPanel(engine::ClipPtr& panel);

  engine::Clip& exercise_;
  FeedbackSettings settings_;
  engine::ClipWeak checkBtn_, againBtn_;
  engine::Handler onCheck_, onAgain_;
  int counter_ = 1;
  engine::ClipPtr feedBack_;    // the `Wrong` panel
  engine::ClipPtr fullAnswer_;  // the `Good` panel
};

}  // namespace courseware
