#pragma once
// A text seen through a fixed window and scrolled by dragging a thumb along an upright
// track. Children (placed by the content, in the pane's coordinates, y downwards):
// `scrollBar` the track, `scrollBtn` the thumb, `showArea` the window (the mask of the text)
// and `theText` the content that scrolls.
//
// Components that add to the pane derive from it and call ScrollPane::onEnterPage first:
//
//   class Reading0 : public ScrollPane {
//     void onEnterPage(int page) override {
//       ScrollPane::onEnterPage(page);
//       if (page == 1) { ...wire the heading word... }
//     }
//   };

#include <string>
#include <vector>

#include "engine/component.h"

namespace courseware {

class ScrollPane : public engine::Component {
 public:
  // The thumb's top stop lies this far above the top of the track.
  static constexpr double kTopOvershoot = 10;

  explicit ScrollPane(engine::Clip& clip) : engine::Component(clip) {}

  // Page 1: the pane's set-up (setUpPane).
  void onEnterPage(int page) override;

  // Measures the limits from the children as placed, makes `showArea` the mask of `theText`
  // and wires the thumb. The thumb and the text keep their places until a drag moves them.
  void setUpPane();

  // Press on the thumb: takes the grab offset and follows moves and the release on the whole
  // stage, so the drag goes on when the pointer leaves the pane.
  void onClickedMoveDown(engine::Event& e);
  // Pointer move during a drag: the thumb follows within its stops, the text follows it.
  void onClickedMove(engine::Event& e);
  // Release anywhere: the drag ends where it is.
  void onClickedUp(engine::Event& e);

  bool dragging() const { return dragging_; }

  // The limits, in the pane's units, measured by the set-up.
  double firstPiont() const { return firstPiont_; }          // track y - 10
  double lastPiont() const { return lastPiont_; }            // track y + thumb travel
  double scrollBtnRange() const { return scrollBtnRange_; }  // track height - thumb height
  double theTextRange() const { return theTextRange_; }      // text height - window height
  double scrollPercent() const { return scrollPercent_; }    // (thumb y - track y) / travel
  double yOffset() const { return yOffset_; }                // pointer y - thumb y at the press

 protected:
  engine::ClipPtr scrollBar() const { return clip().child("scrollBar"); }
  engine::ClipPtr scrollBtn() const { return clip().child("scrollBtn"); }
  engine::ClipPtr showArea() const { return clip().child("showArea"); }
  engine::ClipPtr theText() const { return clip().child("theText"); }

 private:
  void endDrag();

  double firstPiont_ = 0, lastPiont_ = 0, scrollBtnRange_ = 0, theTextRange_ = 0;
  double scrollPercent_ = 0, yOffset_ = 0;
  bool dragging_ = false;
};

// What a placed pane lacks (its four children, a thumb no shorter than its track...), for the
// content checks of ScrollPane and of the components built on it.
std::vector<std::string> scrollPaneMissing(const engine::PlacementInfo& p);

}  // namespace courseware
