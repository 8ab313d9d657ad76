/*
 * Records drawing calls as a command list and keeps beside it the box that the drawn shapes cover.
 * A shape call first widens the box using the line width in force, then appends its command, which
 * raises the version.
 */
#include "engine/graphics.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Graphics::clear() {
  commands_.clear();
  hasBounds_ = false;
  bounds_ = {};
  lineWidth_ = -1;
  // The version rises instead of restarting, so a renderer holding the old drawing sees a change.
  ++version_;
}

void Graphics::add(const Command& c) {
  commands_.push_back(c);
  ++version_;
}

void Graphics::include(double x, double y, double w, double h, bool stroked) {
  Rect r{x, y, w, h};
  // Half a stroke lies outside the outline: a 10 by 10 box at 0,0 with line width 4 becomes 14 by
  // 14 at -2,-2.
  if (stroked && lineWidth_ > 0) {
    const double half = lineWidth_ / 2;
    r = {x - half, y - half, w + lineWidth_, h + lineWidth_};
  }
  // The first shape replaces the box, since joining the default one would pull in the origin.
  bounds_ = hasBounds_ ? bounds_.united(r) : r;
  hasBounds_ = true;
}

void Graphics::lineStyle(double width, uint32_t color, double alpha) {
  lineWidth_ = width;
  add({Op::LineStyle, width, 0, 0, 0, 0, 0, color, alpha});
}

void Graphics::noLine() {
  lineWidth_ = -1;
  add({Op::NoLine});
}

void Graphics::beginFill(uint32_t color, double alpha) {
  add({Op::BeginFill, 0, 0, 0, 0, 0, 0, color, alpha});
}

void Graphics::endFill() {
  add({Op::EndFill});
}

void Graphics::moveTo(double x, double y) {
  penX_ = x;
  penY_ = y;
  add({Op::MoveTo, x, y});
}

void Graphics::lineTo(double x, double y) {
  // A line counts its start point too, so a zero-length line still has a box.
  include(std::min(penX_, x), std::min(penY_, y), std::abs(x - penX_), std::abs(y - penY_), true);
  penX_ = x;
  penY_ = y;
  add({Op::LineTo, x, y});
}

void Graphics::drawRect(double x, double y, double w, double h) {
  include(x, y, w, h, true);
  add({Op::Rect, x, y, w, h});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  include(x, y, w, h, true);
  add({Op::RoundRect, x, y, w, h, ew, eh});
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  include(x, y, w, h, true);
  add({Op::Ellipse, x, y, w, h});
}

}  // namespace engine
