#pragma once
// Whether a clip can be drawn where its combined transform puts it on the stage, and the font
// sizes text is drawn at. Beyond the drawing limits (or with a number that is not finite) the
// rasteriser would work for ever or lose the frame, so such a clip is neither drawn nor hit by
// the pointer.

#include <algorithm>
#include <cmath>

#include "engine/geometry.h"
#include "engine/limits.h"

namespace engine {

enum class Placing { Draw, TooSmall, Refused };

inline Placing placing(const Transform& toStage) {
  const auto within = [](double v, double bound) { return std::abs(v) <= bound; };  // NaN: no
  if (!within(toStage.sx, limits::kMaxDrawScale) || !within(toStage.sy, limits::kMaxDrawScale) ||
      !within(toStage.tx, limits::kMaxDrawPosition) ||
      !within(toStage.ty, limits::kMaxDrawPosition))
    return Placing::Refused;
  if (std::abs(toStage.sx) < limits::kMinDrawScale || std::abs(toStage.sy) < limits::kMinDrawScale)
    return Placing::TooSmall;
  return Placing::Draw;
}

// A font size within the drawing limits: Pango takes sizes as int in 1/1024 units. A size
// that is not a number is the smallest.
inline double drawnFontSize(double size) {
  if (!(size >= limits::kMinFontSize)) return limits::kMinFontSize;
  return std::min(size, limits::kMaxFontSize);
}

}  // namespace engine
