#pragma once
// Draws a stage's display tree with Cairo and Pango into an ARGB32 image of any size: the
// stage is scaled to fit with its aspect kept, black bars fill the rest. Pictures and text
// layouts are cached between frames.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Stage;
class Damage;

// A rectangle of output pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Pixels as 0xAARRGGBB, not premultiplied, row by row.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a PNG file; an empty image when it is missing or broken.
Image readPng(const std::string& file);

// The font families asked of fontconfig for a requested typeface: the request first, then
// a child-friendly face, then any sans face, so a missing typeface never shows empty boxes.
std::string fontFamilies(const std::string& requested);

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the whole stage into an output of width x height pixels.
  void render(Stage& stage, int width, int height);
  // Draws the stage again only inside the damaged stage rectangles, widened to whole output
  // pixels and a margin for anti-aliased edges, and keeps the last frame elsewhere: the
  // pixels come out as a whole redraw would make them. The whole frame when the damage is
  // whole, the output size changed or nothing was drawn yet. Returns the output rectangles
  // redrawn (none when nothing was damaged). `damage` is what the stage's takeDamage() just
  // returned: the areas it recorded tell which clips lie outside and need no visit.
  std::vector<PixelRect> render(Stage& stage, int width, int height, const Damage& damage);

  int width() const;
  int height() const;
  // Premultiplied native-endian ARGB32 rows (Cairo's layout), `stride` bytes apart.
  const unsigned char* data() const;
  int stride() const;
  Image image() const;
  // Writes the last frame as a PNG file; false when it cannot be written.
  bool writePng(const std::string& file) const;

  // Where the stage lies in the output: output = stage * scale + offset.
  double scale() const;
  Point offset() const;
  Point toStage(Point output) const;

 private:
  // Draws a frame into the current surface: everywhere, or only inside `only`.
  void drawFrame(Stage& stage, const std::vector<PixelRect>& only);
  // Draws the whole frame, or (on the scratch frame) the part around one rectangle.
  void drawPass(Stage& stage, const PixelRect* only);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
