#pragma once
// The parts of the stage that changed since the last frame, as a few rectangles in stage
// coordinates, so that a frame redraws and presents only those.

#include <vector>

#include "engine/geometry.h"

namespace engine {

class Damage {
 public:
  // More rectangles than this are merged pairwise, the pair that wastes least area first.
  static constexpr size_t kMaxRects = 8;
  // Rectangles that cover more than this share of the frame make a whole redraw.
  static constexpr double kWholeShare = 0.5;

  // A changed area; parts outside the frame are dropped, a box that is not finite is ignored.
  void add(const Rect& r);
  // The whole frame changed (a new size, a first frame, a change of unknown extent).
  void addWhole() { whole_ = true; }
  bool whole() const { return whole_; }
  bool empty() const { return !whole_ && rects_.empty(); }
  // The frame rectangles are clipped to (0, 0, width, height).
  void setFrame(double width, double height);
  const Rect& frame() const { return frame_; }
  // The damaged rectangles, none overlapping another, at most kMaxRects of them; whole()
  // is true instead when they would cover most of the frame.
  const std::vector<Rect>& rects() const { return rects_; }
  void clear();

 private:
  void mergeOverlapping();

  Rect frame_;
  std::vector<Rect> rects_;
  bool whole_ = false;
};

}  // namespace engine
