/*
 * Turns the pages of a container clip with two buttons and keeps their looks in step with the page
 * shown. The set-up in initi derives both looks from the current page and wires the clicks. After
 * that, nextFun and backFun each turn one page and then correct only the looks that the turn can
 * have changed. The options decide which sounds stop and which hooks run around the page change.
 */
#include "shell/page_turner.h"

#include <algorithm>

#include "engine/stage.h"

namespace courseware {

PageTurner::Options PageTurner::sectionOptions() {
  return Options{};
}

PageTurner::Options PageTurner::dictionaryOptions() {
  Options o;
  o.stopAllBeforeNext = false;
  o.stopAllAfterBack = false;
  o.handCursor = HandCursor::OnceInInit;
  return o;
}

PageTurner::PageTurner(engine::Clip& container, Options options)
    : container_(container), options_(std::move(options)) {}

engine::ClipPtr PageTurner::backButton() const {
  return container_.child("back_mc");
}

engine::ClipPtr PageTurner::nextButton() const {
  return container_.child("next_mc");
}

// With 5 pages and 1 page after the last turnable one, next reaches page 4. A single page with the
// same option gives max(1, 0) = 1, so next starts dimmed.
int PageTurner::lastTurnablePage() const {
  return std::max(1, container_.totalPages() - options_.pagesAfterLastTurnable);
}

engine::ColorTransform PageTurner::set_brightness(double brightness) {
  color_.brightness = brightness;
  return color_;
}

void PageTurner::dim(engine::Clip& button) {
  button.setMouseEnabled(false);
  button.setMouseChildren(false);
  button.setColorTransform(set_brightness(kDimmedBrightness));
  if (options_.handCursor == HandCursor::WithLooks) button.setHandCursor(false);
}

// Mouse input for the button's children is not restored here: initi turned it off so that the
// button takes the click as a whole, and dim leaves it off too.
void PageTurner::makeUsable(engine::Clip& button) {
  button.setMouseEnabled(true);
  button.setColorTransform(set_brightness(kUsableBrightness));
  if (options_.handCursor == HandCursor::WithLooks) button.setHandCursor(true);
}

void PageTurner::initi() {
  engine::ClipPtr back = backButton();
  engine::ClipPtr next = nextButton();
  // The buttons take the click as a whole.
  for (const engine::ClipPtr& b : {back, next})
    if (b) {
      b->setMouseChildren(false);
      if (options_.handCursor != HandCursor::Never) b->setHandCursor(true);
    }
  const int page = container_.currentPage();
  if (back) {
    if (page == 1)
      dim(*back);
    else
      makeUsable(*back);
    back->on(engine::EventType::Click, "backFun", [this](engine::Event&) { backFun(); });
  }
  if (next) {
    if (page < lastTurnablePage())
      makeUsable(*next);
    else
      dim(*next);
    next->on(engine::EventType::Click, "nextFun", [this](engine::Event&) { nextFun(); });
  }
}

void PageTurner::stopAllSounds() {
  if (engine::Stage* stage = container_.stage()) stage->sounds().stopAll();
}

void PageTurner::nextFun() {
  const int from = container_.currentPage();
  // Checked here as well as by dimming, so a direct call on the last turnable page returns before
  // any sound stops or hook runs.
  if (from >= lastTurnablePage()) return;
  if (options_.stopAllBeforeNext) stopAllSounds();
  if (options_.beforeTurn) options_.beforeTurn();
  container_.gotoPage(from + 1);
  // The page is read back instead of taken as from + 1, so the hook and the looks follow the page
  // that is really shown.
  const int reached = container_.currentPage();
  if (options_.afterTurn) options_.afterTurn(reached);
  if (reached >= lastTurnablePage())
    if (engine::ClipPtr next = nextButton()) dim(*next);
  if (reached != 1)
    if (engine::ClipPtr back = backButton()) makeUsable(*back);
}

void PageTurner::backFun() {
  const int from = container_.currentPage();
  if (from <= 1) return;
  if (options_.beforeTurn) options_.beforeTurn();
  // Page 1's set-up runs inside this call: it starts the opening sound and dims back.
  container_.gotoPage(from - 1);
  const int reached = container_.currentPage();
  if (options_.afterTurn) options_.afterTurn(reached);
  // Coming after the turn, this stop also ends sounds that the set-up of the page reached has
  // started. In nextFun the stop comes first, so the new page's sounds play on.
  if (options_.stopAllAfterBack) stopAllSounds();
  if (reached < lastTurnablePage())
    if (engine::ClipPtr next = nextButton()) makeUsable(*next);
}

}  // namespace courseware
