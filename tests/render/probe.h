#pragma once
// Pixel probes for renderer tests: a stage with clips made in code, rendered to an image.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/backend/renderer.h"
#include "engine/stage.h"

namespace render_test {

struct Rgb {
  int r, g, b;
};

inline Rgb rgbOf(uint32_t argb) {
  return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}

inline Rgb rgbOf(const engine::Image& img, int x, int y) {
  return rgbOf(img.at(x, y));
}

inline ::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 2) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << "," << got.g << "," << got.b << "), want (" << want.r << ","
         << want.g << "," << want.b << ")";
}

inline engine::StageConfig stageOfSize(double w, double h) {
  engine::StageConfig c;
  c.width = w;
  c.height = h;
  return c;
}

// A clip with one filled rectangle, put on `parent`.
inline engine::ClipPtr addBox(engine::Clip& parent, const std::string& name, double x, double y,
                              double w, double h, uint32_t color, double alpha = 1) {
  auto c = engine::Clip::create(parent.stage(), name);
  c->graphics().beginFill(color, alpha);
  c->graphics().drawRect(0, 0, w, h);
  c->graphics().endFill();
  c->setPosition(x, y);
  parent.addChild(c);
  return c;
}

inline engine::Image renderImage(engine::Stage& stage, int w, int h) {
  engine::Renderer r;
  r.render(stage, w, h);
  return r.image();
}

// Pixels in a box that are not the background colour: the ink of drawn text or shapes.
inline int inkIn(const engine::Image& img, int x0, int y0, int x1, int y1, Rgb background,
                 int threshold = 40) {
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb p = rgbOf(img, x, y);
      if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
              std::abs(p.b - background.b) >
          threshold)
        ++ink;
    }
  return ink;
}

}  // namespace render_test
