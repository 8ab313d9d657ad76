/*
 * Collects changed areas as a few disjoint rectangles clipped to the frame, or gives up and marks
 * the whole frame. The frame must be set before areas are added, since clipping happens on entry
 * and setFrame() leaves stored rectangles as they are. Once whole, further areas are ignored until
 * clear().
 */
#include "engine/damage.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

double area(const Rect& r) {
  return std::max(0.0, r.width) * std::max(0.0, r.height);
}

// Boxes that overlap or touch, so that their union wastes nothing between them.
bool meet(const Rect& a, const Rect& b) {
  return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

bool intersect(const Rect& r, const Rect& frame, Rect& out) {
  const double l = std::max(r.x, frame.x), t = std::max(r.y, frame.y);
  const double rr = std::min(r.right(), frame.right()), b = std::min(r.bottom(), frame.bottom());
  if (rr < l || b < t) return false;
  out = {l, t, rr - l, b - t};
  return true;
}

}  // namespace

void Damage::setFrame(double width, double height) {
  frame_ = {0, 0, std::max(0.0, width), std::max(0.0, height)};
}

void Damage::clear() {
  rects_.clear();
  whole_ = false;
}

void Damage::add(const Rect& r) {
  if (whole_) return;
  // Infinity or NaN would spread through the unions and areas computed below.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height))
    return;
  Rect in;
  if (!intersect(r, frame_, in)) return;
  rects_.push_back(in);
  mergeOverlapping();
  while (rects_.size() > kMaxRects) {
    size_t bestI = 0, bestJ = 1;
    double bestWaste = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < rects_.size(); ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        // Area the union would repaint needlessly: 10x10 boxes at x 0 and x 20 unite to 30x10,
        // wasting 300 - 100 - 100 = 100.
        const double waste = area(rects_[i].united(rects_[j])) - area(rects_[i]) - area(rects_[j]);
        if (waste < bestWaste) {
          bestWaste = waste;
          bestI = i;
          bestJ = j;
        }
      }
    rects_[bestI] = rects_[bestI].united(rects_[bestJ]);
    // bestJ is greater than bestI, so erasing it does not shift the united rectangle.
    rects_.erase(rects_.begin() + static_cast<long>(bestJ));
    mergeOverlapping();
  }
  double covered = 0;
  for (const Rect& d : rects_) covered += area(d);
  // Summing is exact because merging left no overlaps. For an 800x600 frame the limit is 240000,
  // and exactly that much still stays as rectangles.
  if (covered > kWholeShare * area(frame_)) {
    whole_ = true;
    rects_.clear();
  }
}

// Unites every pair that meets until no two do: the rectangles never overlap, so a region
// made of them paints no pixel twice and their areas add up.
void Damage::mergeOverlapping() {
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < rects_.size() && !again; ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        if (!meet(rects_[i], rects_[j])) continue;
        rects_[i] = rects_[i].united(rects_[j]);
        rects_.erase(rects_.begin() + static_cast<long>(j));
        // The grown rectangle may now meet one already passed, so the scan restarts; each union
        // removes a rectangle, so this ends.
        again = true;
        break;
      }
  }
}

}  // namespace engine
