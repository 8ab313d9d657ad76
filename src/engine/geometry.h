#pragma once
// Small value types for positions and boxes in stage or clip coordinates (y grows downwards).

#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool empty() const { return width <= 0 && height <= 0; }
  bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
  // Strict overlap: boxes that only touch along an edge do not overlap.
  bool overlaps(const Rect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  // Smallest box holding both; an empty box (no area and no position given) is ignored.
  Rect united(const Rect& o) const {
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
};

// Scale followed by translation: the only transforms clips use.
struct Transform {
  double sx = 1, sy = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  Point invert(Point p) const {
    return {sx != 0 ? (p.x - tx) / sx : 0, sy != 0 ? (p.y - ty) / sy : 0};
  }
  Rect apply(const Rect& r) const {
    Point a = apply(Point{r.x, r.y}), b = apply(Point{r.right(), r.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // this after inner: first inner, then this.
  Transform then(const Transform& outer) const {
    return {sx * outer.sx, sy * outer.sy, tx * outer.sx + outer.tx, ty * outer.sy + outer.ty};
  }
};

}  // namespace engine
