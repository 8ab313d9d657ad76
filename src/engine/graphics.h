#pragma once
// Vector drawing commands of a clip, replayed in order by the renderer.

#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Graphics {
 public:
  enum class Op { LineStyle, NoLine, BeginFill, EndFill, MoveTo, LineTo, Rect, RoundRect, Ellipse };
  struct Command {
    Op op;
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;  // coordinates and sizes, by op
    uint32_t color = 0;                               // 0xRRGGBB
    double alpha = 1;
  };

  void clear();
  // Strokes after this call: width, colour 0xRRGGBB, alpha; ends and joins are round.
  void lineStyle(double width, uint32_t color = 0, double alpha = 1);
  void noLine();
  void beginFill(uint32_t color, double alpha = 1);
  void endFill();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void drawRect(double x, double y, double w, double h);
  // ew, eh: the width and height of the ellipse that rounds each corner.
  void drawRoundRect(double x, double y, double w, double h, double ew, double eh);
  void drawEllipse(double x, double y, double w, double h);
  void drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

  const std::vector<Command>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  // Box of everything drawn, strokes included; has() is false when nothing is drawn.
  bool hasBounds() const { return hasBounds_; }
  const Rect& bounds() const { return bounds_; }
  // Bumped on every change, so a renderer can cache.
  uint64_t version() const { return version_; }

 private:
  void add(const Command& c);
  void include(double x, double y, double w, double h, bool stroked);

  std::vector<Command> commands_;
  Rect bounds_;
  bool hasBounds_ = false;
  double lineWidth_ = -1;  // < 0: no line
  double penX_ = 0, penY_ = 0;
  uint64_t version_ = 0;
};

}  // namespace engine
