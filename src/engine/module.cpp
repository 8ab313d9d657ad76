/*
 * Turns a module's JSON text into a library of symbols, and those symbols into clips on a stage.
 * The small readers throw ShapeError on a value of the wrong form; parse catches it, logs it and
 * returns null, so a caller gets a complete library or nothing. Building starts from the stored
 * symbols: create goes through build to buildPlacement, which gives a new clip the symbol's looks,
 * lays the placement's own settings over them, then adds children and component. A refused or
 * unreadable picture is logged without failing the module.
 */
#include "engine/module.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/component.h"
#include "engine/console.h"
#include "engine/folder_path.h"
#include "engine/stage.h"

namespace engine {

namespace {

using nlohmann::json;

// Malformed content is reported by throwing this while parsing; the module is then missing.
struct ShapeError {
  std::string what;
};

// An absent key gives the default, but a key that is present with the wrong type throws, and that
// includes an explicit null. The other keyed readers follow the same rule.
double num(const json& j, const char* key, double def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_number()) throw ShapeError{std::string("\"") + key + "\" is not a number"};
  double v = it->get<double>();
  if (!std::isfinite(v)) throw ShapeError{std::string("\"") + key + "\" is not finite"};
  return v;
}

// Out-of-range values are pulled to the nearest limit, not refused, and this happens before the
// cast because converting a double that does not fit an int is undefined. Fractions are cut off:
// 2.7 becomes 2.
int whole(const json& j, const char* key, int def, int lo, int hi) {
  double v = num(j, key, def);
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return static_cast<int>(v);
}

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

// Takes a number or a string of six hex digits, with or without a leading # or 0x. Numbers keep
// their low 24 bits and negative ones become 0. "#FF8000" gives 0xFF8000, while the short form
// "#F80" throws.
uint32_t colour(const json& v) {
  if (v.is_number_unsigned() || v.is_number_integer()) {
    auto n = v.get<int64_t>();
    return static_cast<uint32_t>(n < 0 ? 0 : (n & 0xFFFFFF));
  }
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.rfind("0x", 0) == 0) s = s.substr(2);
    // Checking length and digits first means stoul cannot throw or stop halfway through the
    // string.
    if (s.size() == 6 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
      return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
  }
  throw ShapeError{"a colour is not #RRGGBB"};
}

// Reads one operand of a shape operation; a list that is too short throws here, so callers can
// index without checking the size themselves.
double at(const json& arr, size_t i) {
  if (!arr.is_array() || i >= arr.size() || !arr[i].is_number())
    throw ShapeError{"a shape operation lacks a number"};
  double v = arr[i].get<double>();
  if (!std::isfinite(v)) throw ShapeError{"a shape operation has a number that is not finite"};
  return v;
}

Graphics parseShape(const json& ops) {
  if (!ops.is_array()) throw ShapeError{"\"shape\" is not a list"};
  Graphics g;
  for (const json& op : ops) {
    if (!op.is_object()) throw ShapeError{"a shape operation is not an object"};
    // An operation is recognised by the first key this chain finds, whatever the order in the
    // JSON. An object holding both "line" and "rect" sets the line and draws no rectangle, so each
    // operation needs its own object.
    if (op.contains("line")) {
      const json& a = op["line"];
      if (a.is_null()) {
        g.noLine();
      } else {
        // Colour and alpha may be left off from the end: [2] is a black opaque line of width 2,
        // and [2, "#FF0000", 0.5] a half-transparent red one.
        g.lineStyle(at(a, 0), a.size() > 1 ? colour(a[1]) : 0, a.size() > 2 ? at(a, 2) : 1);
      }
    } else if (op.contains("noLine")) {
      g.noLine();
    } else if (op.contains("fill")) {
      const json& a = op["fill"];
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
      throw ShapeError{"unknown shape operation " + op.dump().substr(0, 40)};
    }
  }
  return g;
}

TextSpec parseText(const json& j) {
  if (!j.is_object()) throw ShapeError{"\"text\" is not an object"};
  TextSpec t;
  t.text = str(j, "text");
  t.format.font = str(j, "font", t.format.font);
  t.format.size = num(j, "size", t.format.size);
  if (j.contains("color")) t.format.color = colour(j["color"]);
  t.format.bold = flag(j, "bold", false);
  std::string align = str(j, "align", "left");
  // An unknown alignment word falls back to left instead of failing the module.
  t.format.align = align == "center"  ? TextFormat::Align::Center
                   : align == "right" ? TextFormat::Align::Right
                                      : TextFormat::Align::Left;
  t.width = num(j, "width", t.width);
  t.height = num(j, "height", t.height);
  t.input = flag(j, "input", false);
  t.selectable = flag(j, "selectable", true);
  t.multiline = flag(j, "multiline", false);
  t.maxChars = whole(j, "maxChars", 0, 0, 100000);
  // Giving a colour is what switches the border on; there is no separate flag, and "border": false
  // throws because it is not a colour. The background works the same way.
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
  std::ifstream in(file, std::ios::binary);
  // The first 24 bytes are enough: 8 of signature, 8 of length and type for the header chunk, then
  // width at offset 16 and height at offset 20.
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(sig, sig + 8, b)) return false;
  // PNG stores numbers with the high byte first, so bytes 0, 0, 2, 128 make 640. The casts come
  // before the shifts because a promoted signed int could overflow at 24 bits.
  auto be = [&](int o) {
    return (uint32_t(b[o]) << 24) | (uint32_t(b[o + 1]) << 16) | (uint32_t(b[o + 2]) << 8) |
           uint32_t(b[o + 3]);
  };
  w = be(16);
  h = be(20);
  return w > 0 && h > 0;
}

std::optional<Picture> parsePicture(const json& j, const std::string& folder) {
  if (!j.is_object()) throw ShapeError{"\"picture\" is not an object"};
  const std::string name = str(j, "file");
  // An empty folder becomes "." because pathInside puts a slash after the folder, and an empty one
  // would give a path from the root of the disk.
  const auto file = pathInside(folder.empty() ? "." : folder, name);
  if (!file) {
    debugLog("picture path refused (it must stay beside its module): " + name);
    return std::nullopt;
  }
  Picture p;
  p.file = *file;
  double w = 0, h = 0;
  bool readable = pngSize(p.file, w, h);
  if (!readable) debugLog("picture missing or not a PNG file: " + p.file);
  // Sizes in the JSON win over those in the PNG header. An unreadable file still yields a picture,
  // with size 0 where the JSON gives none.
  p.width = num(j, "width", w);
  p.height = num(j, "height", h);
  return p;
}

void parseLooks(const json& j, Placement& p, const std::string& folder) {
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
  // Page, plays, shape, text and picture are set only when their key is present, so buildPlacement
  // can tell a value that was given from one that was not and keep the symbol's own.
  if (j.contains("page")) p.page = whole(j, "page", 1, 1, 100000);
  if (j.contains("plays")) p.plays = flag(j, "plays", false);
  if (j.contains("shape")) p.shape = parseShape(j["shape"]);
  if (j.contains("text")) p.text = parseText(j["text"]);
  if (j.contains("picture")) p.picture = parsePicture(j["picture"], folder);
  if (j.contains("data")) {
    if (!j["data"].is_object()) throw ShapeError{"\"data\" is not an object"};
    p.data = j["data"];
  }
}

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
  // The text goes in last, when the field already has its format, size and limits.
  f.setText(t.text);
}

}  // namespace

std::shared_ptr<Library> Library::load(const std::string& appFolder,
                                       const std::string& modulePath) {
  const auto inside = pathInside(appFolder, modulePath + ".json");
  if (!inside) {
    debugLog(appFolder + "/" + modulePath +
             ".json: module path refused (it must stay inside the application folder)");
    return nullptr;
  }
  const std::string& file = *inside;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    debugLog(file + ": module missing or unreadable");
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The joined path contains at least the slash added by pathInside, so the search finds one.
  // Pictures are resolved against this folder, not against the application folder.
  const std::string folder = file.substr(0, file.find_last_of('/'));
  const std::string text = ss.str();
  auto lib = parse(text, modulePath, file, folder);
  // Only a library read from a file gets its byte count here; calling parse directly leaves the
  // field as constructed.
  if (lib) lib->bytes_ = text.size();
  return lib;
}

std::shared_ptr<Library> Library::parse(const std::string& text, const std::string& modulePath,
                                        const std::string& fileName, const std::string& folder) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    debugLog(fileName + ": not a module file: malformed JSON at byte " + std::to_string(e.byte));
    return nullptr;
  } catch (const json::exception& e) {
    debugLog(fileName + ": not a module file: " + e.what());
    return nullptr;
  }
  auto lib = std::make_shared<Library>();
  lib->path_ = modulePath;
  try {
    if (!doc.is_object()) throw ShapeError{"the top is not an object"};
    if (doc.contains("stage")) {
      const json& st = doc["stage"];
      if (!st.is_object()) throw ShapeError{"\"stage\" is not an object"};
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
      if (js.contains("text")) s.text = parseText(js["text"]);
      if (js.contains("picture")) s.picture = parsePicture(js["picture"], folder);
      if (js.contains("data")) {
        if (!js["data"].is_object()) throw ShapeError{"\"data\" of a symbol is not an object"};
        s.data = js["data"];
      }
      if (js.contains("children")) {
        if (!js["children"].is_array()) throw ShapeError{"\"children\" is not a list"};
        for (const json& jc : js["children"]) {
          if (!jc.is_object()) throw ShapeError{"a child is not an object"};
          Placement p;
          parseLooks(jc, p, folder);
          const bool hasFrom = jc.contains("from"), hasTo = jc.contains("to");
          // Pages run from 1 and are clamped to the symbol's count. In a symbol of 5 pages, a
          // child with neither key spans 1 to 5, "from": 3 alone means page 3 only, and "to": 4
          // alone means 1 to 4.
          p.from = whole(jc, "from", 1, 1, s.pages);
          p.to = hasTo ? whole(jc, "to", p.from, 1, s.pages) : (hasFrom ? p.from : s.pages);
          if (p.to < p.from) throw ShapeError{"child \"" + p.name + "\" ends before it starts"};
          s.children.push_back(std::move(p));
        }
      }
      lib->symbols_.push_back(std::move(s));
    }
    // A missing "root" fails here too: it reads as an empty name, and no symbol can have one.
    if (!lib->symbol(lib->root_))
      throw ShapeError{"the root symbol \"" + lib->root_ + "\" is missing"};
    // Child references are checked after the whole list is read, so a child may name a symbol that
    // is defined later in the file.
    for (const Symbol& s : lib->symbols_)
      for (const Placement& p : s.children)
        if (!p.symbol.empty() && !lib->symbol(p.symbol))
          throw ShapeError{"child \"" + p.name + "\" names a missing symbol \"" + p.symbol + "\""};
  } catch (const ShapeError& e) {
    debugLog(fileName + ": not a module file: " + e.what);
    return nullptr;
  } catch (const json::exception& e) {
    debugLog(fileName + ": not a module file: " + e.what());
    return nullptr;
  }
  return lib;
}

void Library::reportContentProblems() const {
  const auto& reg = ComponentRegistry::instance();
  for (const Symbol& sym : symbols_) {
    // Unregistered classes are passed over here; buildPlacement logs them when such a symbol is
    // built.
    if (sym.className.empty() || !reg.has(sym.className)) continue;
    for (const std::string& m : reg.check(sym.className, PlacementInfo{*this, sym, path_}))
      debugLog(path_ + ": \"" + sym.name + "\" (" + sym.className + "): " + m);
  }
}

// Searches in file order, so the first of two symbols with the same name is the one found.
const Symbol* Library::symbol(const std::string& name) const {
  for (const Symbol& s : symbols_)
    if (s.name == name) return &s;
  return nullptr;
}

int Library::pageCount(const std::string& symbolName) const {
  const Symbol* s = symbol(symbolName);
  return s ? s->pages : 0;
}

ClipPtr Library::create(Stage& stage, const std::string& symbolName, int moduleId) const {
  ClipPtr c = build(stage, symbolName, moduleId, 0);
  // build does not enter the clip it returns, so this runs once, on the top clip, after its build
  // is complete.
  if (c) c->enter();
  return c;
}

ClipPtr Library::build(Stage& stage, const std::string& symbolName, int moduleId, int depth) const {
  // Wraps the bare name in a placement with default settings, so a symbol made by name takes the
  // same path as a placed child.
  Placement p;
  p.symbol = symbolName;
  p.name = symbolName;
  if (!symbol(symbolName)) {
    debugLog(path_ + ": no symbol \"" + symbolName + "\"");
    return nullptr;
  }
  return buildPlacement(stage, p, moduleId, depth);
}

ClipPtr Library::buildPlacement(Stage& stage, const Placement& p, int moduleId, int depth) const {
  // Parsing accepts a symbol that is placed inside itself, as the name exists; this limit is what
  // stops such nesting.
  if (depth > kMaxDepth) {
    debugLog(path_ + ": symbols nested too deeply at \"" + p.name + "\"; the rest is left out");
    return nullptr;
  }
  ClipPtr c = Clip::create(&stage, p.name);
  c->setModuleId(moduleId);
  c->depth_ = depth;
  // A placement without a symbol is still a clip with its own shape, text or picture, but gets no
  // children, page or component.
  const Symbol* sym = p.symbol.empty() ? nullptr : symbol(p.symbol);
  nlohmann::json data = nlohmann::json::object();
  if (sym) {
    // The clip receives a shared handle to this library, so the library must itself be owned by a
    // shared_ptr, as parse arranges.
    c->bindSymbol(shared_from_this(), sym);
    if (sym->shape) c->graphics() = *sym->shape;
    if (sym->text) applyText(*c, *sym->text);
    if (sym->picture) c->setPicture(sym->picture);
    if (sym->data.is_object()) data = sym->data;
    c->playing_ = sym->plays;
  }
  // A placement's shape or text replaces the symbol's as a whole. A text that names only a size
  // also resets font, colour and content to what parseText gives by default.
  if (p.shape) c->graphics() = *p.shape;
  if (p.text) applyText(*c, *p.text);
  if (p.picture) c->setPicture(p.picture);
  // Data is merged by top-level key with the placement winning: {"a": 1, "b": 2} under {"b": 3}
  // gives {"a": 1, "b": 3}. Nested objects are replaced, not merged.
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
      // parse could not check the page against the symbol placed, so it is clamped here: page 9 of
      // a 4-page symbol becomes 4.
      c->page_ = std::clamp(*p.page, 1, std::max(1, sym->pages));
      // Naming a page also stops the clip there unless the placement says "plays": true; the
      // symbol's own setting no longer counts.
      c->playing_ = p.plays.value_or(false);
    }
    c->buildPlaced(depth + 1);
    if (!sym->className.empty()) {
      auto& reg = ComponentRegistry::instance();
      if (reg.has(sym->className)) {
        // The component is made after looks, data, page and buildPlaced, so its constructor
        // receives a clip that is already set up. An unknown class is only logged and the clip
        // stays without behaviour.
        c->setComponent(reg.make(sym->className, *c));
      } else {
        debugLog(path_ + ": symbol \"" + sym->name + "\" names an unknown class \"" +
                 sym->className + "\"");
      }
    }
  }
  return c;
}

}  // namespace engine
