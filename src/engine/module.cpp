/*
 * Turns a module's JSON text into a checked Library of symbols, then builds trees of clips from
 * it. Loading reads the bounded file, and parsing fills the symbols through small readers that
 * throw ShapeError, which turns the whole module into one debug line and a null result. The name
 * index is filled next, then the root and every child's symbol name are looked up, and only then
 * are instance sizes added up, since that sum follows the names. Building relies on these checks:
 * it lays a placement's content over its symbol's, places the children and makes the component
 * last. The pictures of one module share a cache and a byte budget while it is read.
 */
#include "engine/module.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <new>
#include <unordered_map>

#include "engine/bounded_file.h"
#include "engine/component.h"
#include "engine/console.h"
#include "engine/draw_limits.h"
#include "engine/folder_path.h"
#include "engine/json_reader.h"
#include "engine/limits.h"
#include "engine/stage.h"

namespace engine {

namespace {

using nlohmann::json;

// Malformed content is reported by throwing this while parsing; the module is then missing.
struct ShapeError {
  // The message alone, without the module's name; parseChecked puts the file name in front when it
  // logs it.
  std::string what;
};

// A missing key gives the default, but a key that is present must hold a number: even null throws
// instead of falling back.
double num(const json& j, const char* key, double def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_number()) throw ShapeError{std::string("\"") + key + "\" is not a number"};
  double v = it->get<double>();
  // The clamps and casts further on count on this. A NaN would pass both comparisons in whole()
  // and reach its cast to int.
  if (!std::isfinite(v)) throw ShapeError{std::string("\"") + key + "\" is not finite"};
  return v;
}

// The size of a text box or a picture: as far as the drawing limits reach.
double size(const json& j, const char* key, double def) {
  const double v = num(j, key, def);
  // The default is checked as well as a given value, so a picture's own width and height from its
  // header pass through here too.
  if (std::abs(v) > limits::kMaxDrawPosition)
    throw ShapeError{std::string("\"") + key + "\" is beyond " +
                     std::to_string(static_cast<long>(limits::kMaxDrawPosition)) + " (the limit)"};
  return v;
}

// Out-of-range values are moved to the nearer bound, not refused. With bounds 1 and 10000, -5
// gives 1, 20000 gives 10000 and 2.9 gives 2.
int whole(const json& j, const char* key, int def, int lo, int hi) {
  double v = num(j, key, def);
  // The bounds are applied while the value is still a double, because casting a double that does
  // not fit in an int is undefined.
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return static_cast<int>(v);
}

// Only JSON true and false are taken; 0, 1 or "true" in quotes make the module fail.
bool flag(const json& j, const char* key, bool def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_boolean()) throw ShapeError{std::string("\"") + key + "\" is not true or false"};
  return it->get<bool>();
}

std::string str(const json& j, const char* key, const std::string& def = "") {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_string()) throw ShapeError{std::string("\"") + key + "\" is not a string"};
  return it->get<std::string>();
}

// Takes a whole number or a string of six hex digits, with "#", "0x" or neither in front. A
// fraction, null or a boolean falls through to the throw.
uint32_t colour(const json& v) {
  if (v.is_number_unsigned() || v.is_number_integer()) {
    auto n = v.get<int64_t>();
    // Negative numbers become black and higher bits are dropped: 0x1FF8800 gives 0xFF8800.
    return static_cast<uint32_t>(n < 0 ? 0 : (n & 0xFFFFFF));
  }
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.rfind("0x", 0) == 0) s = s.substr(2);
    // Length and digits are checked first because stoul alone would accept leading spaces or a
    // sign and would stop quietly at the first character it cannot read.
    if (s.size() == 6 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
      return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
  }
  throw ShapeError{"a colour is not #RRGGBB"};
}

// Reads one operand of a shape operation. An operand that is no list, a list that is too short and
// an element that is no number all fail alike; elements past those asked for are ignored.
double at(const json& arr, size_t i) {
  if (!arr.is_array() || i >= arr.size() || !arr[i].is_number())
    throw ShapeError{"a shape operation lacks a number"};
  double v = arr[i].get<double>();
  if (!std::isfinite(v)) throw ShapeError{"a shape operation has a number that is not finite"};
  if (std::abs(v) > limits::kMaxDrawPosition)
    throw ShapeError{"a shape operation has a number beyond " +
                     std::to_string(static_cast<long>(limits::kMaxDrawPosition)) + " (the limit)"};
  return v;
}

// The first key of an operation, shortened, to name it without writing out all of it.
std::string operationName(const json& op) {
  // An empty object has no first member, so its begin() must not be asked for a key.
  if (op.empty()) return "{}";
  std::string key = op.begin().key().substr(0, 40);
  return "\"" + key + "\"";
}

// Operations are replayed on the Graphics in list order, so a line style or fill has to come
// before the figures it is meant for.
Graphics parseShape(const json& ops) {
  if (!ops.is_array()) throw ShapeError{"\"shape\" is not a list"};
  if (ops.size() > limits::kMaxShapeOperations)
    throw ShapeError{"a shape has " + std::to_string(ops.size()) + " operations, more than " +
                     std::to_string(limits::kMaxShapeOperations) + " (the limit)"};
  Graphics g;
  for (const json& op : ops) {
    if (!op.is_object()) throw ShapeError{"a shape operation is not an object"};
    // The first key found in this fixed order decides the operation: an object with both "line"
    // and "rect" only sets the line.
    if (op.contains("line")) {
      const json& a = op["line"];
      if (a.is_null()) {
        g.noLine();
      } else {
        // Only the first number is required. [2] gives lineStyle(2, 0, 1), and [2, "#FF0000", 0.5]
        // sets all three.
        g.lineStyle(at(a, 0), a.size() > 1 ? colour(a[1]) : 0, a.size() > 2 ? at(a, 2) : 1);
      }
    } else if (op.contains("noLine")) {
      g.noLine();
    } else if (op.contains("fill")) {
      const json& a = op["fill"];
      // Either a bare colour such as "#00FF00" or a list such as ["#00FF00", 0.5]; the second
      // element is 1 when left out.
      if (a.is_array()) {
        if (a.empty()) throw ShapeError{"\"fill\" is empty"};
        g.beginFill(colour(a[0]), a.size() > 1 ? at(a, 1) : 1);
      } else {
        g.beginFill(colour(a));
      }
    } else if (op.contains("endFill")) {
      g.endFill();
    } else if (op.contains("rect")) {
      const json& a = op["rect"];
      g.drawRect(at(a, 0), at(a, 1), at(a, 2), at(a, 3));
    } else if (op.contains("roundRect")) {
      const json& a = op["roundRect"];
      g.drawRoundRect(at(a, 0), at(a, 1), at(a, 2), at(a, 3), at(a, 4), at(a, 5));
    } else if (op.contains("ellipse")) {
      const json& a = op["ellipse"];
      g.drawEllipse(at(a, 0), at(a, 1), at(a, 2), at(a, 3));
    } else if (op.contains("moveTo")) {
      const json& a = op["moveTo"];
      g.moveTo(at(a, 0), at(a, 1));
    } else if (op.contains("lineTo")) {
      const json& a = op["lineTo"];
      g.lineTo(at(a, 0), at(a, 1));
    } else {
      throw ShapeError{"unknown shape operation " + operationName(op)};
    }
  }
  return g;
}

// The decoded size of the pictures a module names, each file counted once, within a budget:
// whether each file fits.
struct PictureBudget {
  // Decoded bytes of the accepted files so far; a refused file adds nothing.
  uint64_t bytes = 0;
  // Keyed by the resolved path. A file named again gets its first answer and is not added to the
  // sum a second time.
  std::unordered_map<std::string, bool> fits;
  bool reported = false;
};

// What a module holds while it is read: its file (named in debug lines), the folder of its
// pictures, the cache they share and their budget.
struct Reading {
  // The references borrow from parseChecked's arguments and locals, so a Reading must not outlive
  // that call. The cache is a shared pointer because each Picture keeps it afterwards.
  const std::string& file;
  const std::string& folder;
  std::shared_ptr<PictureCache> pictures;
  PictureBudget& budget;
};

// Text beyond the length limit is cut at a character boundary, with one line. A NUL
// character, which nothing can show and the text library reads as the text's end, is
// left out with one line, and the text goes on after it.
std::string boundedText(std::string s, const Reading& r) {
  // NULs go before the length is measured, so they do not use up the character limit.
  if (s.find('\0') != std::string::npos) {
    s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
    debugLog(r.file + ": a text holds a NUL character; it is left out");
  }
  const int most = static_cast<int>(limits::kMaxTextChars);
  if (utf8Length(s) <= most) return s;
  debugLog(r.file + ": a text is cut to " + std::to_string(most) + " characters (the limit)");
  return utf8Prefix(s, most);
}

// The size that drawing would use is stored at once, and a line is logged only when it differs
// from the size asked for.
double boundedFontSize(double size, const Reading& r) {
  const double kept = drawnFontSize(size);
  if (kept != size)
    debugLog(r.file + ": a font size of " + std::to_string(size) + " is set to " +
             std::to_string(static_cast<int>(kept)) + " (the limits are " +
             std::to_string(static_cast<int>(limits::kMinFontSize)) + " to " +
             std::to_string(static_cast<int>(limits::kMaxFontSize)) + ")");
  return kept;
}

TextSpec parseText(const json& j, const Reading& r) {
  if (!j.is_object()) throw ShapeError{"\"text\" is not an object"};
  TextSpec t;
  t.text = boundedText(str(j, "text"), r);
  t.format.font = str(j, "font", t.format.font);
  t.format.size = boundedFontSize(num(j, "size", t.format.size), r);
  if (j.contains("color")) t.format.color = colour(j["color"]);
  t.format.bold = flag(j, "bold", false);
  // Any word other than "center" or "right" means left; a misspelt one is not an error.
  std::string align = str(j, "align", "left");
  t.format.align = align == "center"  ? TextFormat::Align::Center
                   : align == "right" ? TextFormat::Align::Right
                                      : TextFormat::Align::Left;
  t.width = size(j, "width", t.width);
  t.height = size(j, "height", t.height);
  t.input = flag(j, "input", false);
  t.selectable = flag(j, "selectable", true);
  t.multiline = flag(j, "multiline", false);
  t.maxChars = whole(j, "maxChars", 0, 0, 100000);
  // The key's presence turns the border on and its value is the colour, so "border": false fails
  // as a bad colour. The background works the same way.
  if (j.contains("border")) {
    t.border = true;
    t.borderColor = colour(j["border"]);
  }
  if (j.contains("background")) {
    t.background = true;
    t.backgroundColor = colour(j["background"]);
  }
  return t;
}

// Width and height of a PNG file from its header; false when it is not a readable PNG.
bool pngSize(const std::string& file, double& w, double& h) {
  // The 24 bytes are the 8-byte signature, the first chunk's length and type at 8 and 12, then
  // width at 16 and height at 20. Nothing after them is looked at, so a damaged picture body goes
  // unnoticed here.
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(sig, sig + 8, b)) return false;
  if (!std::equal(b + 12, b + 16, "IHDR")) return false;  // the size is in the first chunk
  auto be = [&](int o) {
    // Big-endian: 00 00 01 00 gives 256. Each byte is widened to unsigned before the shift, since
    // a byte of 0x80 or more shifted by 24 would not fit in an int.
    return (uint32_t(b[o]) << 24) | (uint32_t(b[o + 1]) << 16) | (uint32_t(b[o + 2]) << 8) |
           uint32_t(b[o + 3]);
  };
  w = be(16);
  h = be(20);
  return w > 0 && h > 0;
}

// Both limits are inclusive. The product is taken in double, as two 32-bit sides from a header
// could overflow a 32-bit product.
bool withinPictureLimits(double w, double h) {
  return w <= limits::kMaxPictureSide && h <= limits::kMaxPictureSide &&
         w * h <= static_cast<double>(limits::kMaxPicturePixels);
}

// Whether the decoded picture still fits in its module's budget; one line for the module, at
// the first file that does not.
bool withinBudget(const std::string& file, double w, double h, const Reading& r) {
  // The entry starts as true and is changed below only if the file does not fit; an existing entry
  // means the file was already judged.
  auto [it, added] = r.budget.fits.emplace(file, true);
  if (!added) return it->second;
  // Four bytes a pixel: 1000 by 500 counts as 2,000,000. The side and pixel limits were checked by
  // the caller, so the cast stays in range.
  const auto decoded = static_cast<uint64_t>(w * h * 4);
  if (r.budget.bytes + decoded > limits::kMaxModulePictureBytes) {
    if (!r.budget.reported)
      debugLog(r.file + ": pictures not drawn from " + file +
               " on: they would take the module's decoded pictures beyond " +
               std::to_string(limits::kMaxModulePictureBytes >> 20) + " MB (the limit)");
    r.budget.reported = true;
    // The sum is left as it was, so a smaller file named later can still fit.
    it->second = false;
    return false;
  }
  r.budget.bytes += decoded;
  return true;
}

// Returns nothing only when the path is refused. A file that is missing, unreadable or too large
// still gives a Picture, marked as not drawable, so that the clip keeps its content and size and
// the module still loads.
std::optional<Picture> parsePicture(const json& j, const Reading& r) {
  if (!j.is_object()) throw ShapeError{"\"picture\" is not an object"};
  const std::string name = str(j, "file");
  const auto file = pathInside(r.folder.empty() ? "." : r.folder, name);
  if (!file) {
    debugLog("picture path refused (it must stay beside its module): " + name);
    return std::nullopt;
  }
  Picture p;
  p.file = *file;
  p.cache = r.pictures;
  double w = 0, h = 0;
  std::error_code ec;
  // The error_code form does not throw. Directories, pipes and devices are turned away before
  // pngSize opens them, as opening a pipe can block; a missing file goes on to pngSize, which
  // fails and gets its own line.
  const auto kind = std::filesystem::status(p.file, ec).type();
  if (kind != std::filesystem::file_type::regular &&
      kind != std::filesystem::file_type::not_found && !ec) {
    debugLog("picture not drawn: " + p.file + " is not a regular file");
    p.drawable = false;
  } else if (!pngSize(p.file, w, h)) {
    debugLog("picture missing or not a PNG file: " + p.file);
    p.drawable = false;
  } else if (!withinPictureLimits(w, h)) {
    debugLog("picture not drawn: " + p.file + " is " + std::to_string(static_cast<long>(w)) + "x" +
             std::to_string(static_cast<long>(h)) + ", beyond the limit of " +
             std::to_string(limits::kMaxPictureSide) + " a side and " +
             std::to_string(limits::kMaxPicturePixels / 1000000) + " megapixels");
    p.drawable = false;
    // The header's sides could lie beyond what size() accepts, and its throw would then lose the
    // whole module instead of one picture.
    w = h = 0;
  } else if (!withinBudget(p.file, w, h, r)) {
    p.drawable = false;
  }
  // The file's own pixel size is only the default: a given width or height replaces it, also for a
  // picture that will not be drawn.
  p.width = size(j, "width", w);
  p.height = size(j, "height", h);
  return p;
}

void parseLooks(const json& j, Placement& p, const Reading& r) {
  p.name = str(j, "name");
  p.symbol = str(j, "symbol");
  p.x = num(j, "x", 0);
  p.y = num(j, "y", 0);
  p.scaleX = num(j, "scaleX", 1);
  p.scaleY = num(j, "scaleY", 1);
  p.alpha = num(j, "alpha", 1);
  p.visible = flag(j, "visible", true);
  p.mouseEnabled = flag(j, "mouse", true);
  p.mouseChildren = flag(j, "mouseChildren", true);
  p.hand = flag(j, "hand", false);
  p.color.brightness = std::clamp(num(j, "brightness", 0), -1.0, 1.0);
  if (j.contains("tint")) p.color.tint = colour(j["tint"]);
  p.mask = str(j, "mask");
  // Page and plays stay unset when their keys are missing, so that buildPlacement can tell "not
  // given" from a given value and keep the symbol's own.
  if (j.contains("page")) p.page = whole(j, "page", 1, 1, 100000);
  if (j.contains("plays")) p.plays = flag(j, "plays", false);
  if (j.contains("shape")) p.shape = parseShape(j["shape"]);
  if (j.contains("text")) p.text = parseText(j["text"], r);
  if (j.contains("picture")) p.picture = parsePicture(j["picture"], r);
  if (j.contains("data")) {
    if (!j["data"].is_object()) throw ShapeError{"\"data\" is not an object"};
    p.data = j["data"];
  }
}

// Every setting is written, so a second call for the placement's text fully replaces what the
// symbol's text set. The text goes in last, when the field already has its format, size and modes.
void applyText(Clip& c, const TextSpec& t) {
  TextField& f = c.textField();
  f.setFormat(t.format);
  f.setSize(t.width, t.height);
  f.setMaxChars(t.maxChars);
  f.setInput(t.input);
  f.setSelectable(t.selectable);
  f.setMultiline(t.multiline);
  f.setBorder(t.border, t.borderColor);
  f.setBackground(t.background, t.backgroundColor);
  f.setText(t.text);
}

// Bytes a JSON value takes in memory, as measured with nlohmann::json: 16 for the value,
// 48 for a string's own allocation and 64 for a list's or an object's, 80 for each object
// member's tree node, 8 for each list element's share of spare capacity, and the characters of
// strings too long to be kept inside them. Reading bounds the depth, so the recursion is
// shallow.
size_t jsonBytes(const json& j) {
  // Up to 15 characters fit inside the string object and cost nothing more; 20 characters add 52
  // bytes.
  const auto heapChars = [](size_t n) -> size_t { return n > 15 ? n + 32 : 0; };
  size_t n = sizeof(json);
  if (j.is_string()) n += 48 + heapChars(j.get_ref<const std::string&>().size());
  if (j.is_object()) {
    // For example, {"hp": 5} counts 16 for the object, 64 for its allocation, 80 for the member,
    // nothing for the short key and 16 for the number: 176 bytes.
    n += 64;
    for (auto it = j.begin(); it != j.end(); ++it)
      n += 80 + heapChars(it.key().size()) + jsonBytes(it.value());
  }
  if (j.is_array()) {
    n += 64;
    for (const json& v : j) n += 8 + jsonBytes(v);
  }
  return n;
}

// What one clip made from this content takes in memory, roughly: each instance copies it.
size_t clipBytes(const std::optional<Graphics>& shape, const std::optional<TextSpec>& text,
                 const json& data) {
  // Pictures are left out of this sum; withinBudget counts them once per file for the module.
  size_t n = sizeof(Clip);
  if (shape) n += shape->commands().size() * sizeof(Graphics::Command);
  // The text, and its layout when it is drawn (counted for each clip, though identical texts
  // share one).
  if (text)
    n += sizeof(TextField) + text->text.size() +
         static_cast<size_t>(utf8Length(text->text)) * limits::kLayoutBytesPerChar;
  if (!data.is_null()) n += jsonBytes(data);
  return n;
}

// The drawing work one clip made from this content costs on each frame that shows it: its
// shape operations and the characters of its text.
size_t clipOperations(const std::optional<Graphics>& shape, const std::optional<TextSpec>& text) {
  return (shape ? shape->commands().size() : 0) +
         (text ? static_cast<size_t>(utf8Length(text->text)) : 0);
}

// Every symbol's instance, over all its pages and with the instances nested in it, must
// stay within the clip, memory and nesting limits; a symbol that holds itself never would.
// Walked without recursion, since a file may chain very many symbols.
void checkInstanceSizes(const Library& lib, InstanceLimits bounds) {
  // A depth-first walk with its own stack. A symbol is totalled after all the symbols it holds,
  // and its totals are then reused wherever it is placed, so each symbol is added up once however
  // often it occurs.
  const std::vector<Symbol>& syms = lib.symbols();
  // Gives syms.size() for a child without a symbol. The subtraction works because lib.symbol()
  // returns a pointer into this same vector.
  const auto indexOf = [&](const Placement& p) -> size_t {
    const Symbol* s = p.symbol.empty() ? nullptr : lib.symbol(p.symbol);
    return s ? static_cast<size_t>(s - syms.data()) : syms.size();
  };
  std::vector<size_t> clips(syms.size(), 0), bytes(syms.size(), 0), work(syms.size(), 0);
  std::vector<int> nesting(syms.size(), 0);
  // kOnPath marks a symbol still on the stack and kDone one whose totals are final.
  enum : char { kNew, kOnPath, kDone };
  std::vector<char> state(syms.size(), kNew);
  struct Step {
    size_t symbol, child;
  };
  std::vector<Step> path;
  for (size_t start = 0; start < syms.size(); ++start) {
    if (state[start] != kNew) continue;
    state[start] = kOnPath;
    path.push_back({start, 0});
    while (!path.empty()) {
      // This reference points into path, so it must not be used after the push_back below, which
      // may move the elements. The child counter is advanced before that for the same reason.
      Step& at = path.back();
      const std::vector<Placement>& kids = syms[at.symbol].children;
      if (at.child < kids.size()) {
        const size_t k = indexOf(kids[at.child++]);
        if (k == syms.size() || state[k] == kDone) continue;
        // Meeting a symbol that is still on the stack closes a loop: if A holds B and B holds A,
        // the walk finds A on the path while looking at B's children.
        if (state[k] == kOnPath)
          throw ShapeError{"symbol \"" + syms[k].name + "\" holds an instance of itself"};
        state[k] = kOnPath;
        path.push_back({k, 0});
        continue;
      }
      const Symbol& sym = syms[at.symbol];
      // Starts at 1 for the symbol's own clip. With one plain child and two instances of a symbol
      // worth 3 clips, the total is 1 + 1 + 3 + 3 = 8.
      size_t total = 1;
      size_t memory = clipBytes(sym.shape, sym.text, sym.data);
      size_t operations = clipOperations(sym.shape, sym.text);
      int deepest = 0;
      for (const Placement& p : kids) {
        const size_t k = indexOf(p);
        total += k == syms.size() ? 1 : clips[k];
        // A placed symbol costs its own totals plus whatever shape, text and data the placement
        // adds; a plain child costs only the latter.
        memory += (k == syms.size() ? 0 : bytes[k]) + clipBytes(p.shape, p.text, p.data);
        operations += (k == syms.size() ? 0 : work[k]) + clipOperations(p.shape, p.text);
        if (k != syms.size()) deepest = std::max(deepest, nesting[k] + 1);
        // Checked after each child, not at the end, to stop the sums early: in a chain of 64
        // symbols, each holding two of the next, the count would otherwise wrap a 64-bit number.
        if (total > bounds.clips)
          throw ShapeError{"symbol \"" + sym.name + "\" makes more than " +
                           std::to_string(bounds.clips) + " clips (the limit)"};
        if (memory > bounds.bytes)
          throw ShapeError{"an instance of symbol \"" + sym.name + "\" takes more than " +
                           std::to_string(bounds.bytes >> 20) + " MB (the limit)"};
        if (operations > bounds.operations)
          throw ShapeError{"an instance of symbol \"" + sym.name + "\" draws more than " +
                           std::to_string(bounds.operations) +
                           " shape operations and characters (the limit)"};
      }
      if (deepest > limits::kMaxNesting)
        throw ShapeError{"symbols nest more than " + std::to_string(limits::kMaxNesting) +
                         " deep in \"" + syms[at.symbol].name + "\" (the limit)"};
      clips[at.symbol] = total;
      bytes[at.symbol] = memory;
      work[at.symbol] = operations;
      nesting[at.symbol] = deepest;
      state[at.symbol] = kDone;
      path.pop_back();
    }
  }
}

}  // namespace

std::shared_ptr<Library> Library::load(const std::string& appFolder,
                                       const std::string& modulePath) {
  const DebugLineScope own = DebugLineScope::everyLine();
  const auto inside = pathInside(appFolder, modulePath + ".json");
  if (!inside) {
    debugLog(appFolder + "/" + modulePath +
             ".json: module path refused (it must stay inside the application folder)");
    return nullptr;
  }
  const std::string& file = *inside;
  // Parsing reports its own failures; only the read itself can still throw here (a file
  // within the size limit may yet not fit in memory).
  std::string text, why;
  try {
    why = readBoundedFile(file, limits::kMaxModuleBytes, text);
  } catch (const std::exception&) {
    why = "not loaded: out of memory while reading it";
  }
  if (!why.empty()) {
    debugLog(file + ": module " + why);
    return nullptr;
  }
  // Pictures are looked up from the module's own folder, which is the path up to its last slash.
  auto lib = parse(text, modulePath, file, file.substr(0, file.find_last_of('/')));
  // Set only here: a library made by calling parse directly keeps the default value.
  if (lib) lib->bytes_ = text.size();
  return lib;
}

// The outer net around parseChecked, which handles ShapeError and JSON errors itself. bad_alloc is
// caught first because it is also a std::exception and would otherwise get the general line.
std::shared_ptr<Library> Library::parse(const std::string& text, const std::string& modulePath,
                                        const std::string& fileName, const std::string& folder,
                                        InstanceLimits bounds) {
  const DebugLineScope own = DebugLineScope::everyLine();
  try {
    return parseChecked(text, modulePath, fileName, folder, bounds);
  } catch (const std::bad_alloc&) {
    debugLog(fileName + ": not a module file: out of memory while reading it");
  } catch (const std::exception& e) {
    debugLog(fileName + ": not a module file: " + e.what());
  }
  return nullptr;
}

// All or nothing: any malformed part gives null, never a partly filled library.
std::shared_ptr<Library> Library::parseChecked(const std::string& text,
                                               const std::string& modulePath,
                                               const std::string& fileName,
                                               const std::string& folder, InstanceLimits bounds) {
  json doc;
  if (const std::string why = readJson(text, limits::kMaxJsonDepth, doc); !why.empty()) {
    debugLog(fileName + ": not a module file: " + why);
    return nullptr;
  }
  // Must be owned by a shared_ptr, since buildPlacement calls shared_from_this() to hand the
  // library to its clips.
  auto lib = std::make_shared<Library>();
  lib->path_ = modulePath;
  PictureBudget budget;
  const Reading reading{fileName, folder, std::make_shared<PictureCache>(), budget};
  try {
    if (!doc.is_object()) throw ShapeError{"the top is not an object"};
    if (doc.contains("stage")) {
      const json& st = doc["stage"];
      if (!st.is_object()) throw ShapeError{"\"stage\" is not an object"};
      // Only a "stage" object changes the size. Inside it a missing side gets its default and a
      // width of 0 becomes 1.
      lib->stageWidth_ = std::clamp(num(st, "width", 1024), 1.0, 16384.0);
      lib->stageHeight_ = std::clamp(num(st, "height", 768), 1.0, 16384.0);
    }
    lib->root_ = str(doc, "root");
    if (!doc.contains("symbols") || !doc["symbols"].is_array())
      throw ShapeError{"\"symbols\" is missing or not a list"};
    for (const json& js : doc["symbols"]) {
      if (!js.is_object()) throw ShapeError{"a symbol is not an object"};
      Symbol s;
      s.name = str(js, "name");
      if (s.name.empty()) throw ShapeError{"a symbol has no name"};
      s.className = str(js, "class");
      s.pages = whole(js, "pages", 1, 1, 10000);
      s.plays = flag(js, "plays", false);
      if (js.contains("shape")) s.shape = parseShape(js["shape"]);
      if (js.contains("text")) s.text = parseText(js["text"], reading);
      if (js.contains("picture")) s.picture = parsePicture(js["picture"], reading);
      if (js.contains("data")) {
        if (!js["data"].is_object()) throw ShapeError{"\"data\" of a symbol is not an object"};
        s.data = js["data"];
      }
      if (js.contains("children")) {
        if (!js["children"].is_array()) throw ShapeError{"\"children\" is not a list"};
        s.children.reserve(js["children"].size());
        for (const json& jc : js["children"]) {
          if (!jc.is_object()) throw ShapeError{"a child is not an object"};
          Placement p;
          parseLooks(jc, p, reading);
          const bool hasFrom = jc.contains("from"), hasTo = jc.contains("to");
          p.from = whole(jc, "from", 1, 1, s.pages);
          // With 10 pages: neither key gives 1 to 10, "from": 3 alone gives only page 3, "to": 5
          // alone gives 1 to 5. Both ends are held within the symbol's pages before they are
          // compared.
          p.to = hasTo ? whole(jc, "to", p.from, 1, s.pages) : (hasFrom ? p.from : s.pages);
          if (p.to < p.from) throw ShapeError{"child \"" + p.name + "\" ends before it starts"};
          s.children.push_back(std::move(p));
        }
      }
      lib->symbols_.push_back(std::move(s));
    }
    // The first symbol of a name is the one found, as content authors read the list.
    lib->index_.reserve(lib->symbols_.size());
    // emplace leaves an existing entry alone, which is what makes the first symbol of a name win.
    // Entries are positions in symbols_, so that list must not be reordered afterwards.
    for (size_t i = 0; i < lib->symbols_.size(); ++i) lib->index_.emplace(lib->symbols_[i].name, i);
    // A missing "root" key fails here too: it reads as an empty name, and no symbol has one.
    if (!lib->symbol(lib->root_))
      throw ShapeError{"the root symbol \"" + lib->root_ + "\" is missing"};
    // Done before the size check, which would count a child with an unknown symbol as a plain one.
    for (const Symbol& s : lib->symbols_)
      for (const Placement& p : s.children)
        if (!p.symbol.empty() && !lib->symbol(p.symbol))
          throw ShapeError{"child \"" + p.name + "\" names a missing symbol \"" + p.symbol + "\""};
    checkInstanceSizes(*lib, bounds);
  } catch (const ShapeError& e) {
    // ShapeError is not a std::exception, so this catch is the only one that stops it; parse would
    // let it through.
    debugLog(fileName + ": not a module file: " + e.what);
    return nullptr;
  } catch (const json::exception& e) {
    debugLog(fileName + ": not a module file: " + e.what());
    return nullptr;
  }
  return lib;
}

void Library::reportContentProblems() const {
  // What one symbol lacks is one problem: one line, its first few findings.
  constexpr size_t kFindingsShown = 6;
  const DebugLineScope own = DebugLineScope::everyLine();
  const auto& reg = ComponentRegistry::instance();
  for (const Symbol& sym : symbols_) {
    // Classes the registry does not know are passed over here; buildPlacement logs them when such
    // a symbol is built.
    if (sym.className.empty() || !reg.has(sym.className)) continue;
    const std::vector<std::string> found =
        reg.check(sym.className, PlacementInfo{*this, sym, path_});
    // Only symbols with findings enter the set, and one already in it is not logged again on a
    // later call. admitComponentLine reads the same set.
    if (found.empty() || !checkedBad_.insert(sym.name).second) continue;
    std::string line = path_ + ": \"" + sym.name + "\" (" + sym.className + "): ";
    for (size_t i = 0; i < found.size() && i < kFindingsShown; ++i)
      line += (i ? "; " : "") + found[i];
    // With eight findings, six are written out and the line ends in "and 2 more".
    if (found.size() > kFindingsShown)
      line += "; and " + std::to_string(found.size() - kFindingsShown) + " more";
    debugLog(line);
  }
}

// Filters the lines logged while a component is made. A symbol already reported by
// reportContentProblems gets no more of them; otherwise symbol and line form one key, so the same
// words from two symbols count separately.
bool Library::admitComponentLine(const std::string& symbolName, const std::string& line) const {
  if (checkedBad_.count(symbolName)) return false;
  return firstReport(symbolName + '\n' + line);
}

// The pointer leads into symbols_ and is good only while the library lives, hence the shared
// pointer that goes with it to bindSymbol.
const Symbol* Library::symbol(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &symbols_[it->second];
}

// Zero can only mean an unknown symbol, because reading keeps pages at 1 or more.
int Library::pageCount(const std::string& symbolName) const {
  const Symbol* s = symbol(symbolName);
  return s ? s->pages : 0;
}

// Only the outermost clip is entered from here, and only once build has returned the finished
// tree.
ClipPtr Library::create(Stage& stage, const std::string& symbolName, int moduleId) const {
  ClipPtr c = build(stage, symbolName, moduleId, 0);
  if (c) c->enter();
  return c;
}

ClipPtr Library::build(Stage& stage, const std::string& symbolName, int moduleId, int depth) const {
  Placement p;
  p.symbol = symbolName;
  p.name = symbolName;
  // Checked here because buildPlacement would treat an unknown name as a plain child and return an
  // empty clip.
  if (!symbol(symbolName)) {
    debugLog(path_ + ": no symbol \"" + symbolName + "\"");
    return nullptr;
  }
  return buildPlacement(stage, p, moduleId, depth);
}

// Applies content in layers: the symbol's first, then the placement's. A shape, text or picture of
// the placement replaces the symbol's, while data is merged. Returns null only past the nesting
// limit.
ClipPtr Library::buildPlacement(Stage& stage, const Placement& p, int moduleId, int depth) const {
  // Only symbol instances nest: a plain child (a shape, a text) of the innermost instance
  // allowed is still made, as reading counted.
  if (!p.symbol.empty() && depth > limits::kMaxNesting) {
    debugLog(path_ + ": symbols nested too deeply at \"" + p.name + "\"; the rest is left out");
    return nullptr;
  }
  ClipPtr c = Clip::create(&stage, p.name);
  c->setModuleId(moduleId);
  c->depth_ = depth;
  const Symbol* sym = p.symbol.empty() ? nullptr : symbol(p.symbol);
  nlohmann::json data = nlohmann::json::object();
  if (sym) {
    c->bindSymbol(shared_from_this(), sym);
    if (sym->shape) c->graphics() = *sym->shape;
    if (sym->text) applyText(*c, *sym->text);
    if (sym->picture) c->setPicture(sym->picture);
    if (sym->data.is_object()) data = sym->data;
    c->playing_ = sym->plays;
  }
  if (p.shape) c->graphics() = *p.shape;
  if (p.text) applyText(*c, *p.text);
  if (p.picture) c->setPicture(p.picture);
  // Merged key by key, at the top level only: {"hp": 10, "team": 1} in the symbol and {"hp": 5} in
  // the placement give {"hp": 5, "team": 1}.
  if (p.data.is_object())
    for (auto it = p.data.begin(); it != p.data.end(); ++it) data[it.key()] = it.value();
  c->setData(std::move(data));
  c->x_ = p.x;
  c->y_ = p.y;
  c->scaleX_ = p.scaleX;
  c->scaleY_ = p.scaleY;
  c->alpha_ = p.alpha;
  c->visible_ = p.visible;
  c->mouseEnabled_ = p.mouseEnabled;
  c->mouseChildren_ = p.mouseChildren;
  c->handCursor_ = p.hand;
  c->color_ = p.color;
  if (p.plays) c->playing_ = *p.plays;
  if (sym) {
    if (p.page) {
      // Reading accepts any page up to 100000, so it is fitted to the symbol here: page 7 of a
      // 5-page symbol becomes 5.
      c->page_ = std::clamp(*p.page, 1, std::max(1, sym->pages));
      // A given page also stops the clip there, even if its symbol plays, unless the placement
      // sets "plays" to true as well.
      c->playing_ = p.plays.value_or(false);
    }
    // Children are built one level deeper, which is what the nesting check above counts. The page
    // is settled by now.
    c->buildPlaced(depth + 1);
    if (!sym->className.empty()) {
      auto& reg = ComponentRegistry::instance();
      if (reg.has(sym->className)) {
        const DebugLineScope lines(
            [this, name = sym->name](const std::string& l) { return admitComponentLine(name, l); });
        // Made last, so the component receives a clip that already has its data, looks, page and
        // children. The scope above is still in force, so lines logged meanwhile go through
        // admitComponentLine.
        c->setComponent(reg.make(sym->className, *c));
      } else {
        // An unknown class is not fatal: the clip is returned without a component.
        debugLog(path_ + ": symbol \"" + sym->name + "\" names an unknown class \"" +
                 sym->className + "\"");
      }
    }
  }
  return c;
}

}  // namespace engine
