/*
 * Scrolls a masked text by a thumb dragged along a track. The page 1 set-up measures the thumb's
 * stops and the text's travel once, and every later move relies on those figures. A press adds
 * move and release handlers to the stage, each move places the thumb and then the text from it,
 * and the release removes the handlers again. The content check at the end builds a pane on a
 * stage of its own to measure it.
 */
#include "shell/scroll_pane.h"

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

namespace {
const char* const kPaneChildren[] = {"scrollBar", "scrollBtn", "showArea", "theText"};
}  // namespace

void ScrollPane::onEnterPage(int page) {
  if (page == 1) setUpPane();
}

void ScrollPane::setUpPane() {
  clip().stop();
  engine::ClipPtr bar = scrollBar(), thumb = scrollBtn(), area = showArea(), text = theText();
  if (!bar || !thumb || !area || !text) {
    engine::debugLog("scroll pane " + symbolName() + " in " + modulePath() +
                     " lacks one of scrollBar, scrollBtn, showArea, theText");
    return;
  }
  // A track at y 100 with height 200 and a thumb of height 40 give stops at 90 and 260 and a
  // travel of 160.
  firstPiont_ = bar->y() - kTopOvershoot;
  scrollBtnRange_ = bar->height() - thumb->height();
  lastPiont_ = bar->y() + scrollBtnRange_;
  scrollPercent_ = 0;
  // The distance the text moves over the full travel: a text 500 high in a window 200 high moves
  // 300.
  theTextRange_ = text->height() - area->height();
  text->setMask(area);
  thumb->setMouseChildren(false);
  thumb->setHandCursor(true);
  thumb->on(engine::EventType::Press, "onClickedMoveDown",
            [this](engine::Event& e) { onClickedMoveDown(e); });
}

void ScrollPane::onClickedMoveDown(engine::Event& e) {
  engine::ClipPtr thumb = scrollBtn();
  if (!thumb) return;
  // Keeping the distance between pointer and thumb stops the thumb from jumping to the pointer on
  // the first move.
  yOffset_ = clip().globalToLocal(e.stage).y - thumb->y();
  dragging_ = true;
  stage().on(engine::EventType::Move, "onClickedMove", &clip(),
             [this](engine::Event& ev) { onClickedMove(ev); });
  stage().on(engine::EventType::Release, "onClickedUp", &clip(),
             [this](engine::Event& ev) { onClickedUp(ev); });
}

void ScrollPane::onClickedMove(engine::Event& e) {
  engine::ClipPtr bar = scrollBar(), thumb = scrollBtn(), area = showArea(), text = theText();
  if (!bar || !thumb || !area || !text) return;
  double y = clip().globalToLocal(e.stage).y - yOffset_;
  if (y < firstPiont_)
    y = firstPiont_;
  else if (y > lastPiont_)
    y = lastPiont_;
  thumb->setY(y);
  // A thumb without travel has no scroll fraction: the text stays where it is.
  if (scrollBtnRange_ > 0) {
    // With track y 100, travel 160 and a text range of 300, a thumb at 180 gives 0.5 and puts the
    // text 150 above the window's top. At the upper stop of 90 the fraction is -0.0625, so the
    // text sits 18.75 below it.
    scrollPercent_ = (y - bar->y()) / scrollBtnRange_;
    text->setY(area->y() - scrollPercent_ * theTextRange_);
  }
  stage().invalidate();
}

void ScrollPane::onClickedUp(engine::Event&) {
  endDrag();
}

// The names and the owner clip must match those used in onClickedMoveDown, since they identify the
// handlers to remove.
void ScrollPane::endDrag() {
  dragging_ = false;
  stage().off(engine::EventType::Move, "onClickedMove", &clip());
  stage().off(engine::EventType::Release, "onClickedUp", &clip());
}

std::vector<std::string> scrollPaneMissing(const engine::PlacementInfo& p) {
  std::vector<std::string> names(std::begin(kPaneChildren), std::end(kPaneChildren));
  std::vector<std::string> missing = missingChildren(p, names);
  // Measuring needs the children, so their absence is reported alone.
  if (!missing.empty()) return missing;
  // Measure the pane as it would be shown, without running any set-up.
  engine::Stage scratch;
  engine::ClipPtr pane = p.library.build(scratch, p.symbol.name, 0);
  if (!pane) return {"cannot be built"};
  engine::ClipPtr bar = pane->child("scrollBar"), thumb = pane->child("scrollBtn");
  if (!bar || !thumb) return {"scrollBar or scrollBtn not on page 1"};
  // Equal heights fail too, because they leave the thumb no travel.
  if (!(thumb->height() < bar->height())) missing.push_back("scrollBtn not shorter than scrollBar");
  return missing;
}

static const bool scrollPaneChecked = [] {
  engine::ComponentRegistry::instance().setCheck("ScrollPane", scrollPaneMissing);
  return true;
}();

COURSEWARE_COMPONENT(ScrollPane);

}  // namespace courseware
