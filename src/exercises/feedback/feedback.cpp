/*
 * Drives the answer protocol on an exercise's clip. setUp stores the two handlers and finds the
 * buttons; after that the exercise arms check, and goodStep or wrongStep shows a fresh panel with
 * a wired close button. The held panels, the counter and the settings carry the state between
 * calls, while whether a button is armed is read from its own handlers. again returns to the state
 * after setUp but keeps the handlers and the buttons found.
 */
#include "exercises/feedback/feedback.h"

#include <algorithm>

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"

namespace courseware {

Feedback::Feedback(engine::Clip& exercise, FeedbackSettings settings)
    : exercise_(exercise), settings_(std::move(settings)) {}

void Feedback::setUp(engine::Handler onCheck, engine::Handler onAgain) {
  onCheck_ = std::move(onCheck);
  onAgain_ = std::move(onAgain);
  removePanels();
  counter_ = 1;
  auto find = [this](const char* name) {
    engine::ClipPtr b = exercise_.child(name);
    if (!b) engine::debugLog(exercise_.symbolName() + ": no " + name + "; it is left out");
    return b;
  };
  checkBtn_ = find(kCheckButton);
  againBtn_ = find(kAgainButton);
  disarmCheck();
  disarmAgain();
}

void Feedback::arm(engine::Clip* button, const std::string& key, const engine::Handler& h) {
  // Before setUp, or when the button is missing, arming quietly does nothing.
  if (!button || !h) return;
  button->on(engine::EventType::Click, key, h);
  button->setHandCursor(true);
  if (settings_.armingSwitchesMouse) button->setMouseEnabled(true);
}

void Feedback::disarm(engine::Clip* button, const std::string& key) {
  if (!button) return;
  // The handler is taken off by its key, so a key changed through settings() while the button is
  // armed would leave the old handler in place.
  button->off(engine::EventType::Click, key);
  button->setHandCursor(false);
  if (settings_.armingSwitchesMouse) button->setMouseEnabled(false);
}

void Feedback::armCheck() {
  arm(checkBtn(), settings_.checkHandler, onCheck_);
}
void Feedback::disarmCheck() {
  disarm(checkBtn(), settings_.checkHandler);
}
void Feedback::armAgain() {
  arm(againBtn(), settings_.againHandler, onAgain_);
}
void Feedback::disarmAgain() {
  disarm(againBtn(), settings_.againHandler);
}

bool Feedback::checkArmed() const {
  engine::Clip* b = checkBtn();
  return b && b->hasHandler(engine::EventType::Click, settings_.checkHandler);
}
bool Feedback::againArmed() const {
  engine::Clip* b = againBtn();
  return b && b->hasHandler(engine::EventType::Click, settings_.againHandler);
}

bool Feedback::wrongOpen() const {
  return feedBack_ && feedBack_->visible();
}
bool Feedback::goodOpen() const {
  return fullAnswer_ && fullAnswer_->visible();
}

// Takes the pointer by reference and nulls it, so a second call does nothing.
void Feedback::discardPanel(engine::ClipPtr& panel) {
  if (panel) panel->discard();
  panel.reset();
}

engine::ClipPtr Feedback::makePanel(const char* symbol, engine::Point at) {
  const auto& library = exercise_.library();
  engine::Stage* stage = exercise_.stage();
  engine::ClipPtr panel =
      library && stage ? library->create(*stage, symbol, exercise_.moduleId()) : nullptr;
  if (!panel) {
    engine::debugLog(exercise_.symbolName() + ": no " + symbol + " panel in its module");
    return nullptr;
  }
  panel->setName(symbol);
  panel->stop();
  panel->setPosition(at.x, at.y);
  exercise_.addChild(panel);  // on top of every other child
  return panel;
}

void Feedback::wireClose(engine::Clip& panel, const std::string& key, void (Feedback::*close)()) {
  engine::ClipPtr exit = panel.child(kCloseButton);
  // The button may lie deeper inside the panel, so the search widens when no direct child has the
  // name.
  if (!exit) exit = panel.findDescendant(kCloseButton);
  if (!exit) {
    engine::debugLog(exercise_.symbolName() + ": its " + panel.name() + " panel has no " +
                     kCloseButton);
    return;
  }
  exit->setMouseChildren(false);
  exit->setHandCursor(true);
  exit->on(engine::EventType::Click, key, [this, close](engine::Event&) { (this->*close)(); });
}

void Feedback::showWrong(int page) {
  discardPanel(feedBack_);
  if (settings_.goodReplacesWrong) discardPanel(fullAnswer_);
  feedBack_ = makePanel(kWrongSymbol, settings_.wrongPoint);
  if (!feedBack_) return;
  // exitTry is the same child on every page: wire it before the turn.
  wireClose(*feedBack_, settings_.wrongCloseHandler, &Feedback::closeWrong);
  // At least 1, since clamp needs an upper bound not below its lower one. With 3 pages, a request
  // for page 5 shows 3 and one for page 0 shows 1.
  const int last = std::max(1, feedBack_->totalPages());
  feedBack_->gotoPage(std::clamp(page, 1, last));
}

void Feedback::wrongStep() {
  // Raised before use: from the starting value 1, the first wrong check asks for page 2 and the
  // next for page 3.
  ++counter_;
  showWrong(counter_);
}

void Feedback::showGood() {
  discardPanel(fullAnswer_);
  if (settings_.goodReplacesWrong) discardPanel(feedBack_);
  fullAnswer_ = makePanel(kGoodSymbol, settings_.goodPoint);
}

void Feedback::goodStep() {
  showGood();
  disarmCheck();
  // Only the wiring depends on the panel; without one the buttons still change over, so again
  // stays reachable.
  if (fullAnswer_) wireClose(*fullAnswer_, settings_.goodCloseHandler, &Feedback::closeGood);
  armAgain();
}

void Feedback::closeWrong() {
  if (!feedBack_) return;
  // A hidden panel stays held in feedBack_ until the next showWrong, again or setUp discards it.
  if (settings_.wrongCloseHides)
    feedBack_->setVisible(false);
  else
    discardPanel(feedBack_);
}

void Feedback::closeGood() {
  if (!fullAnswer_) return;
  if (settings_.goodCloseHides)
    fullAnswer_->setVisible(false);
  else
    discardPanel(fullAnswer_);
}

void Feedback::removePanels() {
  discardPanel(fullAnswer_);
  discardPanel(feedBack_);
}

void Feedback::again() {
  disarmAgain();
  disarmCheck();
  removePanels();
  counter_ = 1;
}

}  // namespace courseware
