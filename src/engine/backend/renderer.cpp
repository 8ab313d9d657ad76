#include "engine/backend/renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/backend/draw_reports.h"
#include "engine/backend/text_safety.h"
#include "engine/bounded_file.h"
#include "engine/clip.h"
#include "engine/console.h"
#include "engine/damage.h"
#include "engine/draw_limits.h"
#include "engine/module.h"
#include "engine/stage.h"

namespace engine {

namespace {

// Unpacks 0xRRGGBB into the 0 to 1 range cairo expects: 0x99C8FF becomes about 0.6, 0.78 and 1.
void setColor(cairo_t* cr, uint32_t rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

// Byte offset of the code point at `index` in UTF-8 text (the end when past it).
int byteIndex(const std::string& s, int index) {
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted. In "éa", é takes two
    // bytes, so index 1 gives byte 2.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (count == index) return static_cast<int>(i);
    ++count;
  }
  return static_cast<int>(s.size());
}

// One device pixel in user units, for hairlines and for padding clip regions.
double devicePixel(cairo_t* cr) {
  double dx = 1, dy = 0;
  cairo_device_to_user_distance(cr, &dx, &dy);
  // At a scale of 2 a device pixel is 0.5 user units. The lower bound keeps line widths and
  // divisors above zero.
  return std::max(std::hypot(dx, dy), 1e-6);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double ew, double eh) {
  // ew and eh are full corner diameters, so they are halved, then capped at half the box so that
  // opposite corners cannot overlap: a width of 10 with ew 30 gives a radius of 5.
  const double rx = std::min(std::abs(ew) / 2, w / 2), ry = std::min(std::abs(eh) / 2, h / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  const double k = 0.5522847498;  // control point distance of a quarter ellipse
  cairo_move_to(cr, x + rx, y);
  cairo_line_to(cr, x + w - rx, y);
  cairo_curve_to(cr, x + w - rx + k * rx, y, x + w, y + ry - k * ry, x + w, y + ry);
  cairo_line_to(cr, x + w, y + h - ry);
  cairo_curve_to(cr, x + w, y + h - ry + k * ry, x + w - rx + k * rx, y + h, x + w - rx, y + h);
  cairo_line_to(cr, x + rx, y + h);
  cairo_curve_to(cr, x + rx - k * rx, y + h, x, y + h - ry + k * ry, x, y + h - ry);
  cairo_line_to(cr, x, y + ry);
  cairo_curve_to(cr, x, y + ry - k * ry, x + rx - k * rx, y, x + rx, y);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double x, double y, double w, double h) {
  if (w < limits::kMinDrawSize || h < limits::kMinDrawSize) return;  // Cairo cannot scale by it
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Replays a clip's drawing commands: a fill applies to the shapes that follow it until
// endFill; every shape and line is stroked with the line style current when it is drawn.
void drawGraphics(cairo_t* cr, const Graphics& g) {
  struct {
    bool on = false;
    double width = 1;
    uint32_t color = 0;
    double alpha = 1;
  } line;
  struct {
    bool on = false;
    uint32_t color = 0;
    double alpha = 1;
  } fill;
  std::vector<std::vector<Point>> polylines;  // the pending moveTo/lineTo path
  Point pen;
  bool newSubpath = true;

  auto stroke = [&] {
    setColor(cr, line.color, line.alpha);
    cairo_set_line_width(cr, line.width > 0 ? line.width : devicePixel(cr));
    cairo_stroke(cr);
  };
  auto paintPath = [&] {
    if (fill.on) {
      setColor(cr, fill.color, fill.alpha);
      // The path is preserved because the stroke needs it again.
      cairo_fill_preserve(cr);
    }
    if (line.on) stroke();
    cairo_new_path(cr);
  };
  // Paints the collected polylines and empties the list. The fill puts them all in one path, so
  // under the even-odd rule a polyline inside another cuts a hole; it also closes each one, while
  // the stroke leaves them open as drawn. The pen position survives, so a following LineTo carries
  // on from it.
  auto flushLines = [&] {
    if (polylines.empty()) return;
    if (fill.on) {
      for (const auto& pl : polylines) {
        cairo_move_to(cr, pl[0].x, pl[0].y);
        for (size_t i = 1; i < pl.size(); ++i) cairo_line_to(cr, pl[i].x, pl[i].y);
        cairo_close_path(cr);
      }
      setColor(cr, fill.color, fill.alpha);
      cairo_fill(cr);
    }
    if (line.on) {
      // One stroke per polyline: crossing lines in one path cost far more to fill.
      for (const auto& pl : polylines) {
        cairo_move_to(cr, pl[0].x, pl[0].y);
        for (size_t i = 1; i < pl.size(); ++i) cairo_line_to(cr, pl[i].x, pl[i].y);
        stroke();
      }
    }
    cairo_new_path(cr);
    polylines.clear();
    newSubpath = true;
  };

  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr);
  using Op = Graphics::Op;
  for (const Graphics::Command& c : g.commands()) {
    switch (c.op) {
      case Op::LineStyle:
        // Pending lines must be painted before the style changes, or they would take on the new
        // one. The other cases flush first for the same reason, or to keep the shapes in drawing
        // order.
        flushLines();
        line = {true, c.a, c.color, c.alpha};
        break;
      case Op::NoLine:
        flushLines();
        line.on = false;
        break;
      case Op::BeginFill:
        flushLines();
        fill = {true, c.color, c.alpha};
        break;
      case Op::EndFill:
        flushLines();
        fill.on = false;
        break;
      case Op::MoveTo:
        // A move only records the pen. The polyline starts with the next LineTo, so every stored
        // polyline has at least two points and pl[0] always exists.
        pen = {c.a, c.b};
        newSubpath = true;
        break;
      case Op::LineTo:
        // MoveTo(0,0), LineTo(10,0), LineTo(10,10) gives one polyline of three points; another
        // MoveTo before the last LineTo would start a second one.
        if (newSubpath || polylines.empty()) polylines.push_back({pen});
        newSubpath = false;
        pen = {c.a, c.b};
        polylines.back().push_back(pen);
        break;
      case Op::Rect:
        flushLines();
        cairo_rectangle(cr, c.a, c.b, c.c, c.d);
        paintPath();
        break;
      case Op::RoundRect:
        flushLines();
        roundRectPath(cr, c.a, c.b, c.c, c.d, c.e, c.f);
        paintPath();
        break;
      case Op::Ellipse:
        flushLines();
        ellipsePath(cr, c.a, c.b, c.c, c.d);
        paintPath();
        break;
    }
  }
  // Lines drawn after the last style change or shape are still pending here.
  flushLines();
  cairo_restore(cr);
}

// The text gutter between a field's box and its text.
constexpr double kGutter = 2;

// Texts within the drawing limits, whatever code set: Pango lays out all of a text at once.
std::string drawnText(const std::string& text) {
  return utf8Prefix(text, static_cast<int>(limits::kMaxTextChars));
}

double drawnLength(double v) {
  if (!(v >= 0)) return 0;
  return std::min(v, limits::kMaxDrawPosition);
}

void destroySurface(void* s) {
  cairo_surface_destroy(static_cast<cairo_surface_t*>(s));
}

// A PNG decoded from bytes already read, so that only a regular file of bounded size is read.
struct PngBytes {
  const std::string& bytes;
  size_t at = 0;
};

cairo_status_t readPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* in = static_cast<PngBytes*>(closure);
  if (in->bytes.size() - in->at < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(in->bytes.data() + in->at, length, data);
  in->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// The decoded picture, or an error surface with `why` set.
cairo_surface_t* decodePng(const std::string& file, std::string& why) {
  std::string bytes;
  why = readBoundedFile(file, limits::kMaxPictureFileBytes, bytes);
  if (!why.empty()) return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
  PngBytes in{bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPngBytes, &in);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) why = "not a readable PNG";
  return s;
}

// The size text is drawn at in output pixels under the current matrix (a scale and a
// translation).
double textPixels(cairo_t* c, double fontSize) {
  cairo_matrix_t m;
  cairo_get_matrix(c, &m);
  return fontSize * std::max(std::abs(m.xx), std::abs(m.yy));
}

}  // namespace

// Pango reads a comma-separated family list as fallbacks in order: "Serif" becomes
// "Serif,Andika,sans-serif".
std::string fontFamilies(const std::string& requested) {
  if (requested.empty() || requested == "Andika") return "Andika,sans-serif";
  return requested + ",Andika,sans-serif";
}

Image readPng(const std::string& file) {
  Image img;
  std::string why;
  cairo_surface_t* s = decodePng(file, why);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    // Redraw into a known format so that every PNG kind reads the same way.
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(argb);
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        uint32_t p = row[x];
        uint32_t a = p >> 24;
        auto un = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
        img.pixels[static_cast<size_t>(y) * w + x] =
            (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
      }
    }
    cairo_surface_destroy(argb);
  }
  cairo_surface_destroy(s);
  return img;
}

struct Renderer::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  // A frame drawn in part is drawn here first, with a wider clip, and only the damaged part
  // is copied into the frame: next to a clip's edge Cairo's coverage of a crossing shape can
  // differ by a level from a whole frame's.
  cairo_surface_t* scratch = nullptr;
  cairo_t* scratchCr = nullptr;
  // In a frame drawn in part: the stage area drawn, and how far a clip's drawing may reach
  // beyond its recorded area. A clip recorded wholly outside it is not visited.
  std::vector<Rect> region;
  double overhang = 0;
  int width = 0, height = 0;
  double scale = 1;
  Point offset;
  cairo_matrix_t base;  // stage coordinates to output pixels
  const Clip* focus = nullptr;
  uint64_t frame = 0;

  PangoFontMap* fontMap = nullptr;
  PangoContext* pango = nullptr;

  // A laid-out text, shared by every field that shows the same text in the same form.
  struct SharedLayout {
    std::string text;
    TextFormat format;  // its colour is not part of the layout
    double width = 0;
    bool multiline = false;
    PangoLayout* layout = nullptr;
    ~SharedLayout() {
      if (layout) g_object_unref(layout);
    }
    bool shows(const TextField& f, double wrapWidth) const {
      const TextFormat& g = f.format();
      return text == f.text() && format.font == g.font && format.size == g.size &&
             format.bold == g.bold && format.align == g.align && multiline == f.multiline() &&
             width == wrapWidth;
    }
  };
  struct FieldLayout {
    std::shared_ptr<SharedLayout> shared;
    uint64_t usedInFrame = 0;
  };
  std::unordered_map<const TextField*, FieldLayout> layouts;
  std::unordered_map<std::string, std::shared_ptr<SharedLayout>> sharedLayouts;
  PictureCache ownPictures;  // for pictures that no module made
  // Problems met while drawing, each reported once per module load, not on every frame.
  DrawReports reports;
  // The innermost clip whose drawing left Cairo in an error state in this pass, and whether
  // any clip has (they are then looked up, on later frames too, to leave them out).
  std::weak_ptr<const Clip> failed;
  bool someClipFailed = false;

  Impl() { makeFonts(); }

  void makeFonts() {
    fontMap = pango_cairo_font_map_new();
    pango = pango_font_map_create_context(fontMap);
    // Metrics independent of the output scale, so a cached layout fits every frame size.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango, fo);
    cairo_font_options_destroy(fo);
  }

  // After FreeType failed, fonts of the old map stay broken: every text is laid out anew with
  // fresh ones.
  void replaceFonts() {
    layouts.clear();
    sharedLayouts.clear();
    g_object_unref(pango);
    g_object_unref(fontMap);
    makeFonts();
  }

  ~Impl() {
    layouts.clear();
    sharedLayouts.clear();
    dropScratch();
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    g_object_unref(pango);
    g_object_unref(fontMap);
  }

  void dropScratch() {
    if (scratchCr) cairo_destroy(scratchCr);
    if (scratch) cairo_surface_destroy(scratch);
    scratchCr = nullptr;
    scratch = nullptr;
  }

  cairo_t* ensureScratch() {
    if (scratch && cairo_status(scratchCr) == CAIRO_STATUS_SUCCESS) return scratchCr;
    dropScratch();
    scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    scratchCr = cairo_create(scratch);
    return scratchCr;
  }

  // Copies a rectangle of the scratch frame into the frame.
  void copyFromScratch(const PixelRect& r) {
    cairo_surface_flush(scratch);
    cairo_surface_flush(surface);
    const unsigned char* from = cairo_image_surface_get_data(scratch);
    unsigned char* to = cairo_image_surface_get_data(surface);
    const int fromStride = cairo_image_surface_get_stride(scratch);
    const int toStride = cairo_image_surface_get_stride(surface);
    if (!from || !to) return;
    for (int y = r.y; y < r.y + r.height; ++y)
      std::copy_n(from + static_cast<size_t>(y) * fromStride + 4 * static_cast<size_t>(r.x),
                  4 * static_cast<size_t>(r.width),
                  to + static_cast<size_t>(y) * toStride + 4 * static_cast<size_t>(r.x));
    cairo_surface_mark_dirty(surface);
  }

  void ensureSurface(int w, int h) {
    if (surface && w == width && h == height && cairo_status(cr) == CAIRO_STATUS_SUCCESS) return;
    dropScratch();
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    width = std::max(1, w);
    height = std::max(1, h);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(surface);
  }

  // The decoded picture, kept in its module's cache. One that reading found missing or too
  // large is not decoded (reading reported it); one that fails to decode is reported once.
  cairo_surface_t* picture(const Picture& p) {
    if (!p.drawable) return nullptr;
    PictureCache& cache = p.cache ? *p.cache : ownPictures;
    std::shared_ptr<void> decoded;
    if (cache.find(p.file, decoded)) return static_cast<cairo_surface_t*>(decoded.get());
    std::string why;
    cairo_surface_t* s = decodePng(p.file, why);
    if (!why.empty() || static_cast<uint64_t>(cairo_image_surface_get_width(s)) *
                                cairo_image_surface_get_height(s) >
                            limits::kMaxPicturePixels) {
      debugLog("picture not drawn (" + (why.empty() ? "beyond the size limit" : why) +
               "): " + p.file);
      cairo_surface_destroy(s);
      cache.store(p.file, nullptr);
      return nullptr;
    }
    cache.store(p.file, std::shared_ptr<void>(s, destroySurface));
    return s;
  }

  // The layout of a field's text, shared with every field showing the same text alike. Explicit
  // direction controls nested too deep are left out first (reported once for `clip`).
  PangoLayout* layoutFor(const Clip& clip, const TextField& f) {
    FieldLayout& e = layouts[&f];
    e.usedInFrame = frame;
    const double wrapWidth = drawnLength(f.width() - 2 * kGutter);
    if (e.shared && e.shared->shows(f, wrapWidth)) return e.shared->layout;
    const TextFormat& fmt = f.format();
    std::string key = f.text();
    key += '\0' + fmt.font + '\0' + std::to_string(fmt.size) + (fmt.bold ? 'b' : 'n') +
           std::to_string(static_cast<int>(fmt.align)) + (f.multiline() ? 'm' : 's') +
           std::to_string(wrapWidth);
    std::shared_ptr<SharedLayout>& shared = sharedLayouts[key];
    if (!shared) shared = makeLayout(clip, f, wrapWidth);
    e.shared = shared;
    return shared->layout;
  }

  std::shared_ptr<SharedLayout> makeLayout(const Clip& clip, const TextField& f, double wrapWidth) {
    auto e = std::make_shared<SharedLayout>();
    e->text = f.text();
    e->format = f.format();
    e->multiline = f.multiline();
    e->width = wrapWidth;
    e->layout = pango_layout_new(pango);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, fontFamilies(e->format.font).c_str());
    pango_font_description_set_absolute_size(fd, drawnFontSize(e->format.size) * PANGO_SCALE);
    pango_font_description_set_weight(fd, e->format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(e->layout, fd);
    pango_font_description_free(fd);
    bool cut = false;
    const std::string shown = boundedBidiNesting(drawnText(e->text), limits::kMaxBidiNesting, cut);
    if (cut)
      reports.first(clip, "bidi",
                    "text of clip \"" + clip.name() + "\": direction controls nested deeper than " +
                        std::to_string(limits::kMaxBidiNesting) + " (the limit) are left out");
    pango_layout_set_text(e->layout, shown.c_str(), static_cast<int>(shown.size()));
    if (e->multiline) {
      pango_layout_set_width(e->layout, static_cast<int>(wrapWidth * PANGO_SCALE));
      pango_layout_set_wrap(e->layout, PANGO_WRAP_WORD_CHAR);
      PangoAlignment a = e->format.align == TextFormat::Align::Center  ? PANGO_ALIGN_CENTER
                         : e->format.align == TextFormat::Align::Right ? PANGO_ALIGN_RIGHT
                                                                       : PANGO_ALIGN_LEFT;
      pango_layout_set_alignment(e->layout, a);
    } else {
      // One line that never wraps; alignment is applied by offsetting the whole line.
      pango_layout_set_width(e->layout, -1);
      pango_layout_set_alignment(e->layout, PANGO_ALIGN_LEFT);
    }
    return e;
  }

  void dropUnusedLayouts() {
    for (auto it = layouts.begin(); it != layouts.end();)
      it = it->second.usedInFrame != frame ? layouts.erase(it) : std::next(it);
    for (auto it = sharedLayouts.begin(); it != sharedLayouts.end();)
      it = it->second.use_count() == 1 ? sharedLayouts.erase(it) : std::next(it);
  }

  void drawText(cairo_t* c, const Clip& clip, const TextField& f) {
    const double w = drawnLength(f.width()), h = drawnLength(f.height());
    if (f.background()) {
      cairo_rectangle(c, 0, 0, w, h);
      setColor(c, f.backgroundColor());
      cairo_fill(c);
    }
    const double pixels = textPixels(c, drawnFontSize(f.format().size));
    if (pixels <= limits::kMaxTextPixels) {
      drawGlyphs(c, clip, f, w, h);
    } else {
      reports.first(clip, "text size",
                    "text of clip \"" + clip.name() + "\" not drawn: it would be " +
                        std::to_string(static_cast<long>(std::min(pixels, 1e15))) +
                        " pixels tall, beyond the limit of " +
                        std::to_string(static_cast<int>(limits::kMaxTextPixels)));
    }
    if (f.border()) {
      const double px = devicePixel(c);
      cairo_rectangle(c, px / 2, px / 2, w - px, h - px);
      cairo_set_line_width(c, px);
      setColor(c, f.borderColor());
      cairo_stroke(c);
    }
  }

  // The text itself, with its selection and caret when it has the focus, inside its box.
  void drawGlyphs(cairo_t* c, const Clip& clip, const TextField& f, double w, double h) {
    const TextFormat& fmt = f.format();
    PangoLayout* layout = layoutFor(clip, f);
    double x = kGutter;
    if (!f.multiline()) {
      PangoRectangle logical;
      pango_layout_get_extents(layout, nullptr, &logical);
      const double lw = static_cast<double>(logical.width) / PANGO_SCALE;
      if (fmt.align == TextFormat::Align::Center) x = (w - lw) / 2;
      if (fmt.align == TextFormat::Align::Right) x = w - kGutter - lw;
    }
    const double y = kGutter;
    cairo_save(c);
    cairo_rectangle(c, 0, 0, w, h);
    cairo_clip(c);
    const bool focused = &clip == focus && f.editable();
    if (focused && f.selectionBegin() != f.selectionEnd()) drawSelection(c, layout, f, x, y);
    cairo_move_to(c, x, y);
    setColor(c, fmt.color);
    pango_cairo_show_layout(c, layout);
    if (focused) {
      PangoRectangle pos;
      pango_layout_index_to_pos(layout, byteIndex(f.text(), f.caret()), &pos);
      const double cx = x + static_cast<double>(pos.x) / PANGO_SCALE;
      const double cy = y + static_cast<double>(pos.y) / PANGO_SCALE;
      const double chh = std::max(1.0, static_cast<double>(pos.height) / PANGO_SCALE);
      cairo_rectangle(c, std::round(cx), cy, std::max(1.0, devicePixel(c)), chh);
      setColor(c, fmt.color);
      cairo_fill(c);
    }
    cairo_restore(c);
  }

  void drawSelection(cairo_t* c, PangoLayout* layout, const TextField& f, double x, double y) {
    // The two selection ends may come in either order, so they are sorted first.
    const int from = byteIndex(f.text(), std::min(f.selectionBegin(), f.selectionEnd()));
    const int to = byteIndex(f.text(), std::max(f.selectionBegin(), f.selectionEnd()));
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
      PangoRectangle lineRect;
      pango_layout_iter_get_line_extents(it, nullptr, &lineRect);
      int* ranges = nullptr;
      int n = 0;
      // One line can give several ranges when it mixes writing directions. They are measured from
      // the layout's left edge, so x is added, and the array has to be released with g_free.
      pango_layout_line_get_x_ranges(line, from, to, &ranges, &n);
      // `ranges` holds n pairs of start and end.
      for (int i = 0; i + 1 < 2 * n; i += 2) {
        const double x0 = static_cast<double>(ranges[i]) / PANGO_SCALE;
        const double x1 = static_cast<double>(ranges[i + 1]) / PANGO_SCALE;
        cairo_rectangle(c, x + x0, y + static_cast<double>(lineRect.y) / PANGO_SCALE, x1 - x0,
                        static_cast<double>(lineRect.height) / PANGO_SCALE);
      }
      g_free(ranges);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    setColor(c, 0x99C8FF);
    // All rectangles are collected in one path and filled together.
    cairo_fill(c);
  }

  void drawPicture(cairo_t* c, const Picture& p) {
    cairo_surface_t* img = picture(p);
    if (!img) return;
    const int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
    if (iw <= 0 || ih <= 0) return;
    const double w = p.width > 0 ? p.width : iw, h = p.height > 0 ? p.height : ih;
    if (w < limits::kMinDrawSize || h < limits::kMinDrawSize) return;  // Cairo cannot scale by it
    cairo_save(c);
    cairo_scale(c, w / iw, h / ih);
    cairo_set_source_surface(c, img, 0, 0);
    cairo_rectangle(c, 0, 0, iw, ih);
    cairo_fill(c);
    cairo_restore(c);
  }

  void drawOwnContent(cairo_t* c, const Clip& clip) {
    if (const Graphics* g = clip.graphicsIfAny(); g && !g->empty()) drawGraphics(c, *g);
    if (const TextField* f = clip.textFieldIfAny()) drawText(c, clip, *f);
    if (clip.picture()) drawPicture(c, *clip.picture());
  }

  // The mask's drawn content, where it lies on the stage, as a pattern in stage space.
  cairo_pattern_t* maskPattern(cairo_t* c, const Clip& mask, double alpha) {
    cairo_save(c);
    cairo_set_matrix(c, &base);
    const Transform t = mask.localToGlobal();
    cairo_push_group(c);
    if (placing(t) == Placing::Draw) {
      cairo_translate(c, t.tx, t.ty);
      cairo_scale(c, t.sx, t.sy);
      drawOwnContent(c, mask);
      for (const ClipPtr& child : mask.children()) drawClip(c, *child);
    }
    if (alpha < 1) {
      cairo_set_operator(c, CAIRO_OPERATOR_DEST_IN);
      cairo_set_source_rgba(c, 0, 0, 0, alpha);
      cairo_paint(c);
    }
    cairo_pattern_t* pattern = cairo_pop_group(c);  // in the stage's space: `base`
    cairo_restore(c);
    return pattern;
  }

  // The box is in stage coordinates, so the base matrix is set for a moment. The old matrix is put
  // back by hand because cairo_restore would undo the clip as well.
  void clipToStageBox(cairo_t* c, const Rect& r) {
    cairo_matrix_t local;
    cairo_get_matrix(c, &local);
    cairo_set_matrix(c, &base);
    const double pad = devicePixel(c) * 2;
    cairo_rectangle(c, r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad);
    cairo_clip(c);
    cairo_set_matrix(c, &local);
  }

  void applyColorTransform(cairo_t* c, const ColorTransform& ct) {
    // ATOP keeps the alpha of what was drawn and blends the colour into it.
    cairo_set_operator(c, CAIRO_OPERATOR_ATOP);
    if (ct.tint) {
      // The tint is painted opaque, so everything drawn takes that one colour and only its alpha
      // remains. Brightness blends instead: -0.3 lays 30 percent black over the content and 0.3
      // lays 30 percent white.
      setColor(c, *ct.tint);
    } else if (ct.brightness < 0) {
      cairo_set_source_rgba(c, 0, 0, 0, std::min(1.0, -ct.brightness));
    } else {
      cairo_set_source_rgba(c, 1, 1, 1, std::min(1.0, ct.brightness));
    }
    cairo_paint(c);
    cairo_set_operator(c, CAIRO_OPERATOR_OVER);
  }

  // The clip's combined transform on the stage, from the current drawing matrix (always a
  // scale and a translation) and the clip's own.
  Transform onStage(cairo_t* c, const Clip& clip) const {
    cairo_matrix_t m;
    cairo_get_matrix(c, &m);
    return {m.xx * clip.scaleX() / scale, m.yy * clip.scaleY() / scale,
            (m.x0 + m.xx * clip.x() - offset.x) / scale,
            (m.y0 + m.yy * clip.y() - offset.y) / scale};
  }

  // Draws the tree from `root` on `cr`. Cairo stops drawing for good once a call fails: the
  // clip that failed is reported once and left out from then on, and the frame is drawn again
  // on a fresh context with the same matrix and clip region.
  void drawContained(cairo_t*& c, cairo_surface_t* target, const Clip& root) {
    cairo_matrix_t matrix;
    cairo_get_matrix(c, &matrix);
    cairo_rectangle_list_t* clipped = cairo_copy_clip_rectangle_list(c);
    for (int pass = 0; pass < kMaxDrawPasses; ++pass) {
      failed.reset();
      drawClip(c, root);
      const cairo_status_t status = cairo_status(c);
      if (status == CAIRO_STATUS_SUCCESS) break;
      replaceContext(c, target, matrix, clipped);
      if (status == CAIRO_STATUS_FREETYPE_ERROR) replaceFonts();
      const std::shared_ptr<const Clip> culprit = failed.lock();
      if (!culprit) {
        debugLog(std::string("drawing failed: ") + cairo_status_to_string(status));
        break;
      }
      someClipFailed = true;
      reports.first(*culprit, "drawing failed",
                    "clip \"" + culprit->name() + "\" left out: drawing it failed (" +
                        cairo_status_to_string(status) + ")");
    }
    cairo_rectangle_list_destroy(clipped);
  }

  static constexpr int kMaxDrawPasses = 4;

  // A fresh context on `target` with the stage's matrix and clip, that area white again as
  // the stage is beneath its clips.
  void replaceContext(cairo_t*& c, cairo_surface_t* target, const cairo_matrix_t& matrix,
                      const cairo_rectangle_list_t* clipped) {
    cairo_destroy(c);
    c = cairo_create(target);
    cairo_set_matrix(c, &matrix);
    if (clipped->status == CAIRO_STATUS_SUCCESS) {
      for (int i = 0; i < clipped->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clipped->rectangles[i];
        cairo_rectangle(c, r.x, r.y, r.width, r.height);
      }
    } else {
      cairo_rectangle(c, 0, 0, (width - 2 * offset.x) / scale, (height - 2 * offset.y) / scale);
    }
    cairo_clip(c);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_paint(c);
  }

  void reportRefused(const Clip& clip) {
    reports.first(clip, "placing",
                  "clip \"" + clip.name() +
                      "\" not drawn: its scale or position is not a number or beyond the "
                      "limits (scale " +
                      std::to_string(static_cast<int>(limits::kMaxDrawScale)) + ", position " +
                      std::to_string(static_cast<long>(limits::kMaxDrawPosition)) + ")");
  }

  // Whether a frame drawn in part can leave the clip out: it lies wholly outside the region.
  bool outsideRegion(const Clip& clip) const {
    Rect a;
    if (!clip.drawnArea(a)) return true;
    a = {a.x - overhang, a.y - overhang, a.width + 2 * overhang, a.height + 2 * overhang};
    return std::none_of(region.begin(), region.end(), [&](const Rect& r) { return r.overlaps(a); });
  }

  void drawClip(cairo_t* c, const Clip& clip) {
    if (!region.empty() && outsideRegion(clip)) return;
    if (!clip.visible() || clip.isMask() || clip.alpha() <= 0) return;
    if (someClipFailed && reports.met(clip, "drawing failed")) return;
    const bool wasDrawing = cairo_status(c) == CAIRO_STATUS_SUCCESS;
    drawPlaced(c, clip);
    if (wasDrawing && cairo_status(c) != CAIRO_STATUS_SUCCESS && failed.expired())
      failed = clip.weak_from_this();
  }

  void drawPlaced(cairo_t* c, const Clip& clip) {
    switch (placing(onStage(c, clip))) {
      case Placing::Draw:
        break;
      case Placing::TooSmall:
        return;
      case Placing::Refused:
        reportRefused(clip);
        return;
    }
    const ClipPtr mask = clip.mask();
    const bool effects = clip.alpha() < 1 || !clip.colorTransform().identity() || mask;
    cairo_save(c);
    cairo_translate(c, clip.x(), clip.y());
    cairo_scale(c, clip.scaleX(), clip.scaleY());
    if (effects) {
      // The group only covers the clip's own bounds: a full-output group costs a lot.
      const Rect b = clip.bounds(&clip);
      if (b.width <= 0 && b.height <= 0) {
        cairo_restore(c);
        return;
      }
      const double pad = devicePixel(c) * 2;
      cairo_rectangle(c, b.x - pad, b.y - pad, b.width + 2 * pad, b.height + 2 * pad);
      cairo_clip(c);
      if (mask) clipToStageBox(c, mask->bounds(nullptr));  // nothing shows outside the mask
      double x1, y1, x2, y2;
      cairo_clip_extents(c, &x1, &y1, &x2, &y2);
      if (x2 <= x1 || y2 <= y1) {
        cairo_restore(c);
        return;
      }
      cairo_push_group(c);
    }
    drawOwnContent(c, clip);
    for (const ClipPtr& child : clip.children()) drawClip(c, *child);
    if (effects) {
      if (!clip.colorTransform().identity()) applyColorTransform(c, clip.colorTransform());
      cairo_pattern_t* content = cairo_pop_group(c);
      if (mask) {
        cairo_pattern_t* m = maskPattern(c, *mask, clip.alpha());
        cairo_set_source(c, content);  // locked to the clip's space
        cairo_set_matrix(c, &base);    // the space the mask pattern was made in
        cairo_mask(c, m);
        cairo_pattern_destroy(m);
      } else {
        cairo_set_source(c, content);
        cairo_paint_with_alpha(c, clip.alpha());
      }
      cairo_pattern_destroy(content);
    }
    cairo_restore(c);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::render(Stage& stage, int width, int height) {
  impl_->ensureSurface(width, height);
  drawFrame(stage, {});
}

namespace {

// Pixels beyond a damaged box that its drawing may still touch: anti-aliased edges, hairlines
// of one device pixel, and the two-pixel padding of effect groups.
constexpr int kDamageMargin = 3;
// How much wider than what it keeps a part of a frame is drawn (see Impl::scratch).
constexpr int kScratchMargin = 4;
// Text layouts a frame drawn in part keeps without using them.
constexpr size_t kLayoutsKeptInPart = 1024;

}  // namespace

std::vector<PixelRect> Renderer::render(Stage& stage, int width, int height, const Damage& damage) {
  Impl& m = *impl_;
  const bool fresh = !m.surface || m.width != std::max(1, width) || m.height != std::max(1, height);
  m.ensureSurface(width, height);
  const PixelRect all{0, 0, m.width, m.height};
  if (fresh || damage.whole() || m.frame == 0) {
    drawFrame(stage, {});
    return {all};
  }
  if (damage.empty()) return {};
  // Where the stage will lie: the same placement drawFrame computes.
  const double sw = std::max(1.0, stage.width()), sh = std::max(1.0, stage.height());
  const double scale = std::min(m.width / sw, m.height / sh);
  const Point offset{std::floor((m.width - sw * scale) / 2),
                     std::floor((m.height - sh * scale) / 2)};
  std::vector<PixelRect> rects;
  for (const Rect& r : damage.rects()) {
    const int x0 =
        std::max(0, static_cast<int>(std::floor(offset.x + r.x * scale)) - kDamageMargin);
    const int y0 =
        std::max(0, static_cast<int>(std::floor(offset.y + r.y * scale)) - kDamageMargin);
    const int x1 = std::min(
        m.width, static_cast<int>(std::ceil(offset.x + r.right() * scale)) + kDamageMargin);
    const int y1 = std::min(
        m.height, static_cast<int>(std::ceil(offset.y + r.bottom() * scale)) + kDamageMargin);
    if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  if (rects.empty()) return {};
  drawFrame(stage, rects);
  return rects;
}

void Renderer::drawFrame(Stage& stage, const std::vector<PixelRect>& only) {
  Impl& m = *impl_;
  ++m.frame;
  m.focus = stage.focus();
  if (only.empty()) {
    drawPass(stage, nullptr);
    cairo_surface_flush(m.surface);
  } else {
    // One pass per rectangle, each clipped to a single box: Cairo rasterises a shape under a
    // clip of several boxes with another scan converter than under one box or none, and its
    // edges' coverage then differs by a level from a whole frame's. Each rectangle is copied
    // before the next pass, whose wider clip may overlap it.
    for (const PixelRect& r : only) {
      drawPass(stage, &r);
      m.copyFromScratch(r);
    }
  }
  // A frame drawn in part visits only the texts it redraws: the others' layouts are kept for
  // the next whole frame, up to a bound.
  if (only.empty() || m.layouts.size() > kLayoutsKeptInPart) m.dropUnusedLayouts();
  m.reports.forgetGone();
}

void Renderer::drawPass(Stage& stage, const PixelRect* only) {
  Impl& m = *impl_;
  cairo_t* cr = only ? m.ensureScratch() : m.cr;
  cairo_reset_clip(cr);
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (only) {
    // Everything below is drawn as in a whole frame, only around these whole pixels.
    cairo_rectangle(cr, only->x - kScratchMargin, only->y - kScratchMargin,
                    only->width + 2 * kScratchMargin, only->height + 2 * kScratchMargin);
    cairo_clip(cr);
  }

  const double sw = std::max(1.0, stage.width()), sh = std::max(1.0, stage.height());
  m.scale = std::min(m.width / sw, m.height / sh);
  const double ow = sw * m.scale, oh = sh * m.scale;
  m.offset = {std::floor((m.width - ow) / 2), std::floor((m.height - oh) / 2)};

  // Black bars around the stage, white beneath it.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 0, 0, m.width, m.offset.y);
  cairo_rectangle(cr, 0, m.offset.y + oh, m.width, m.height - m.offset.y - oh);
  cairo_rectangle(cr, 0, 0, m.offset.x, m.height);
  cairo_rectangle(cr, m.offset.x + ow, 0, m.width - m.offset.x - ow, m.height);
  cairo_fill(cr);
  cairo_rectangle(cr, m.offset.x, m.offset.y, ow, oh);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_clip(cr);

  cairo_translate(cr, m.offset.x, m.offset.y);
  cairo_scale(cr, m.scale, m.scale);
  cairo_get_matrix(cr, &m.base);
  m.region.clear();
  if (only) {
    const Point a = toStage({double(only->x - kScratchMargin), double(only->y - kScratchMargin)});
    const Point b = toStage({double(only->x + only->width + kScratchMargin),
                             double(only->y + only->height + kScratchMargin)});
    m.region.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
  }
  m.overhang = kDamageMargin / m.scale;
  // A context that fails is replaced: the frame's, or the scratch frame's.
  m.drawContained(only ? m.scratchCr : m.cr, only ? m.scratch : m.surface, stage.root());
  m.region.clear();
}

int Renderer::width() const {
  return impl_->width;
}
int Renderer::height() const {
  return impl_->height;
}
// Null before the first render. The memory belongs to the surface, so the pointer is invalid once
// a render at another size replaces it. Colours are multiplied by alpha, and rows are stride()
// bytes apart.
const unsigned char* Renderer::data() const {
  return impl_->surface ? cairo_image_surface_get_data(impl_->surface) : nullptr;
}
int Renderer::stride() const {
  return impl_->surface ? cairo_image_surface_get_stride(impl_->surface) : 0;
}
double Renderer::scale() const {
  return impl_->scale;
}
Point Renderer::offset() const {
  return impl_->offset;
}
Point Renderer::toStage(Point p) const {
  // Reverses the placement made by render: at scale 1.8 and offset 240, 0, the pixel 960, 540 is
  // stage point 400, 300. A point on a black bar gives a coordinate outside the stage.
  return {(p.x - impl_->offset.x) / impl_->scale, (p.y - impl_->offset.y) / impl_->scale};
}

// Returns a copy with alpha divided out of the colours, in the same form as readPng, so the two
// can be compared. Before the first render no pixels are filled in.
Image Renderer::image() const {
  Image img;
  if (!impl_->surface) return img;
  img.width = impl_->width;
  img.height = impl_->height;
  img.pixels.resize(static_cast<size_t>(img.width) * img.height);
  const unsigned char* d = data();
  for (int y = 0; y < img.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * stride());
    for (int x = 0; x < img.width; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      auto un = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      img.pixels[static_cast<size_t>(y) * img.width + x] =
          (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
  }
  return img;
}

// Returns false before the first render as well as when writing fails.
bool Renderer::writePng(const std::string& file) const {
  if (!impl_->surface) return false;
  return cairo_surface_write_to_png(impl_->surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace engine
