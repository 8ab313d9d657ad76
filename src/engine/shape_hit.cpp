/*
 * Replays the drawing commands in order and answers true at the first one whose paint covers the
 * point. Rectangles, rounded rectangles and ellipses become closed polygons and are tested at once
 * against the current fill and stroke. Lines are different: each edge is tested for its stroke as
 * it comes, while the fill is known only when the batch ends, so a running parity stands in for a
 * stored outline. Every command that changes style or draws a closed shape therefore ends the
 * batch first.
 */
#include "engine/shape_hit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

using Polygon = std::vector<Point>;

// Chords of a quarter turn per corner or of the whole ellipse: their gap to the curve is
// a small fraction of a pixel at the sizes content draws.
constexpr int kCornerSteps = 8;
constexpr int kEllipseSteps = 64;

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of no length keeps t at 0, so the result is the distance to that single point and
  // nothing divides by zero.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// On the closed outline of a shape.
bool nearOutline(const Polygon& poly, Point p, double half) {
  for (size_t i = 0; i < poly.size(); ++i)
    if (distanceToSegment(p, poly[i], poly[(i + 1) % poly.size()]) <= half) return true;
  return false;
}

// Whether edge a-b crosses the ray from `p` to the right: the even-odd rule counts them.
bool crossesRay(Point p, Point a, Point b) {
  // The first test rejects horizontal edges, so the division never meets a zero height. An end
  // exactly level with the point counts as not above it, so a corner where the outline passes
  // through that level counts once, not twice.
  return (a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
}

bool insidePolygon(const Polygon& poly, Point p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if (crossesRay(p, poly[i], poly[j])) inside = !inside;
  return inside;
}

Polygon rectOutline(double x, double y, double w, double h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

void arc(Polygon& out, double cx, double cy, double rx, double ry, double from, int steps,
         double span) {
  for (int i = 0; i <= steps; ++i) {
    const double t = from + span * i / steps;
    out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
}

Polygon roundRectOutline(double x, double y, double w, double h, double ew, double eh) {
  // The corner sizes are full widths, cut to fit the sides: for a 100 by 30 box with corners of 40
  // by 40, rx is 20 and ry is 15.
  const double rx = std::min(std::abs(ew) / 2, w / 2), ry = std::min(std::abs(eh) / 2, h / 2);
  if (rx <= 0 || ry <= 0) return rectOutline(x, y, w, h);
  Polygon out;
  const double q = M_PI / 2;
  arc(out, x + w - rx, y + ry, rx, ry, -q, kCornerSteps, q);
  arc(out, x + w - rx, y + h - ry, rx, ry, 0, kCornerSteps, q);
  arc(out, x + rx, y + h - ry, rx, ry, q, kCornerSteps, q);
  arc(out, x + rx, y + ry, rx, ry, 2 * q, kCornerSteps, q);
  return out;
}

Polygon ellipseOutline(double x, double y, double w, double h) {
  Polygon out;
  if (w <= 0 || h <= 0) return out;
  // Spans 63/64 of a turn in 63 steps, giving 64 distinct points; the edge back to the first is
  // added by the code that walks the polygon.
  arc(out, x + w / 2, y + h / 2, w / 2, h / 2, 0, kEllipseSteps - 1,
      2 * M_PI * (kEllipseSteps - 1) / kEllipseSteps);
  return out;
}

}  // namespace

bool shapeHit(const Graphics& g, Point p, double minHalfStroke) {
  bool lineOn = false, fillOn = false;
  double half = minHalfStroke;
  // The pending moveTo/lineTo batch, followed edge by edge (a shape may hold very many):
  // the even-odd parity of its closed polylines so far, and where the open one started.
  struct {
    bool any = false, open = false, inside = false;
    Point start, last;
  } batch;
  Point pen;
  bool newSubpath = true;

  auto closePolyline = [&] {
    // The closing edge counts for the fill only; no stroke is tested along it.
    if (batch.open && crossesRay(p, batch.last, batch.start)) batch.inside = !batch.inside;
    batch.open = false;
  };
  auto flushLines = [&] {
    closePolyline();
    const bool hit = batch.any && fillOn && batch.inside;
    batch = {};
    newSubpath = true;
    return hit;
  };
  auto shape = [&](const Polygon& outline) {
    if (outline.empty()) return false;
    if (fillOn && insidePolygon(outline, p)) return true;
    return lineOn && nearOutline(outline, p, half);
  };

  using Op = Graphics::Op;
  for (const Graphics::Command& c : g.commands()) {
    switch (c.op) {
      case Op::LineStyle:
        if (flushLines()) return true;
        lineOn = true;
        half = std::max(c.a / 2, minHalfStroke);
        break;
      case Op::NoLine:
        if (flushLines()) return true;
        lineOn = false;
        break;
      case Op::BeginFill:
        if (flushLines()) return true;
        fillOn = true;
        break;
      case Op::EndFill:
        // Must run before the fill is switched off, or the pending lines would lose their fill.
        if (flushLines()) return true;
        fillOn = false;
        break;
      case Op::MoveTo:
        pen = {c.a, c.b};
        newSubpath = true;
        break;
      case Op::LineTo: {
        if (newSubpath || !batch.open) {
          // Parity carries over between polylines of a batch, so a square drawn inside another
          // toggles it twice and leaves a hole.
          closePolyline();
          batch.any = batch.open = true;
          batch.start = batch.last = pen;
        }
        newSubpath = false;
        const Point to{c.a, c.b};
        if (lineOn && distanceToSegment(p, batch.last, to) <= half) return true;
        if (crossesRay(p, batch.last, to)) batch.inside = !batch.inside;
        batch.last = pen = to;
        break;
      }
      case Op::Rect:
        if (flushLines() || shape(rectOutline(c.a, c.b, c.c, c.d))) return true;
        break;
      case Op::RoundRect:
        if (flushLines() || shape(roundRectOutline(c.a, c.b, c.c, c.d, c.e, c.f))) return true;
        break;
      case Op::Ellipse:
        if (flushLines() || shape(ellipseOutline(c.a, c.b, c.c, c.d))) return true;
        break;
    }
  }
  // A fill still open after the last command covers its pending lines too.
  return flushLines();
}

}  // namespace engine
