#pragma once
// Whether a point lies on what a clip's drawing commands paint: inside a filled shape (even
// fills of alpha 0, which content uses as hit areas) or on a stroke. Follows the renderer's
// replay: a fill covers the shapes drawn until endFill, strokes use the line style current
// when each shape is drawn, and the lines of one moveTo/lineTo batch fill even-odd.

#include "engine/geometry.h"
#include "engine/graphics.h"

namespace engine {

// `p` in the clip's own coordinates. A stroke takes the point within half its width, and
// never less than `minHalfStroke` (a hairline would otherwise be hard to hit).
bool shapeHit(const Graphics& g, Point p, double minHalfStroke);

}  // namespace engine
