/*
 * Collects a module's symbols, children, shapes and texts through chained setters, then prints
 * them as JSON laid out for reading. The setters store JSON fragments as they are called; the
 * json() methods assemble these from placement to symbol to module, and ModuleBuilder::text()
 * prints the result. What one call can decide is checked at once, while checks that need the whole
 * symbol or module wait for json(), so a child may name a symbol that is added later.
 */
#include "module_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace gen {

namespace {

// Numbers to a thousandth, whole ones without a decimal point.
std::string number(double v) {
  double r = std::round(v * 1000) / 1000;
  if (r == 0) r = 0;  // no "-0"
  char buf[32];
  // Ten significant digits keep all three decimals up to 9999999.999: 12.34567 prints as 12.346
  // and 3.0 as 3.
  std::snprintf(buf, sizeof buf, "%.10g", r);
  return buf;
}

bool scalar(const Json& j) {
  return !j.is_object() && !j.is_array();
}

// One line for anything small and flat (shape operations, positions, text formats); nested
// lists of children and symbols one entry per line.
std::string inlineText(const Json& j) {
  // Rounding applies to floating-point values only; integers, strings, booleans and null keep the
  // library's own form.
  if (j.is_number_float()) return number(j.get<double>());
  if (scalar(j)) return j.dump();
  std::string s = j.is_array() ? "[" : "{";
  bool first = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!first) s += ", ";
    first = false;
    if (j.is_object()) s += Json(it.key()).dump() + ": ";
    s += inlineText(it.value());
  }
  return s + (j.is_array() ? "]" : "}");
}

// True when nesting goes no deeper than arrays of scalars. {"rect": [0, 0, 10, 5]} is flat, but a
// list of such operations is not, as its entries are objects, so write() gives each operation its
// own line.
bool flat(const Json& j) {
  if (scalar(j)) return true;
  for (const Json& v : j)
    if (!scalar(v) && !(v.is_array() && std::all_of(v.begin(), v.end(), scalar))) return false;
  return true;
}

void write(const Json& j, int indent, std::string& out) {
  const std::string inl = inlineText(j);
  // The indent counts towards the 100 characters, but a key before the value does not: at indent 4
  // a flat value of 96 characters stays whole and one of 97 is split. Scalars and empty containers
  // are never split.
  if (scalar(j) || j.empty() || (flat(j) && inl.size() + indent <= 100)) {
    out += inl;
    return;
  }
  const std::string pad(indent + 2, ' ');
  out += j.is_array() ? "[\n" : "{\n";
  bool first = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += pad;
    if (j.is_object()) out += Json(it.key()).dump() + ": ";
    write(it.value(), indent + 2, out);
  }
  out += "\n" + std::string(indent, ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

std::string hexColour(uint32_t rgb) {
  char buf[8];
  // The mask keeps the result at seven characters, which with the terminator fill the buffer;
  // 0x1A2B gives "#001A2B".
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buf;
}

// Shape

Shape& Shape::op(const char* name, Json args) {
  // Each operation becomes an object with one key, kept in call order. Operations without
  // arguments pass true, so that the key still has a value.
  Json o = Json::object();
  o[name] = std::move(args);
  ops_.push_back(std::move(o));
  return *this;
}

Shape& Shape::line(double width, uint32_t colour, double alpha) {
  return op("line", Json::array({width, hexColour(colour), alpha}));
}
Shape& Shape::noLine() {
  return op("noLine", true);
}
Shape& Shape::fill(uint32_t colour, double alpha) {
  return op("fill", Json::array({hexColour(colour), alpha}));
}
Shape& Shape::endFill() {
  return op("endFill", true);
}
Shape& Shape::rect(double x, double y, double w, double h) {
  return op("rect", Json::array({x, y, w, h}));
}
Shape& Shape::roundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
  return op("roundRect", Json::array({x, y, w, h, ellipseW, ellipseH}));
}
Shape& Shape::ellipse(double x, double y, double w, double h) {
  return op("ellipse", Json::array({x, y, w, h}));
}
Shape& Shape::moveTo(double x, double y) {
  return op("moveTo", Json::array({x, y}));
}
Shape& Shape::lineTo(double x, double y) {
  return op("lineTo", Json::array({x, y}));
}
Shape& Shape::append(const Shape& other) {
  for (const Json& o : other.ops_) ops_.push_back(o);
  return *this;
}

// Text

namespace {

// The course writes one apostrophe, the straight one: a curly one in the lesson data becomes
// straight, so that "Let's" looks the same on every screen.
std::string straightApostrophes(std::string text) {
  // A curly mark takes several bytes in UTF-8, so its full byte length is replaced. The search
  // resumes at the same position, where the straight mark cannot match again.
  for (const char* curly : {"\u2019", "\u2018"})
    for (std::size_t at = text.find(curly); at != std::string::npos; at = text.find(curly, at))
      text.replace(at, std::string(curly).size(), "'");
  return text;
}

}  // namespace

Text::Text(std::string text) {
  json_["text"] = straightApostrophes(std::move(text));
}
Text& Text::font(std::string name) {
  json_["font"] = std::move(name);
  return *this;
}
Text& Text::size(double points) {
  json_["size"] = points;
  return *this;
}
Text& Text::colour(uint32_t rgb) {
  json_["color"] = hexColour(rgb);
  return *this;
}
Text& Text::bold(bool on) {
  json_["bold"] = on;
  return *this;
}
Text& Text::align(Align a) {
  json_["align"] = a == Align::Center ? "center" : a == Align::Right ? "right" : "left";
  return *this;
}
Text& Text::box(double width, double height) {
  json_["width"] = width;
  json_["height"] = height;
  return *this;
}
Text& Text::input(bool on) {
  json_["input"] = on;
  return *this;
}
Text& Text::selectable(bool on) {
  json_["selectable"] = on;
  return *this;
}
Text& Text::multiline(bool on) {
  json_["multiline"] = on;
  return *this;
}
Text& Text::maxChars(int n) {
  json_["maxChars"] = n;
  return *this;
}
Text& Text::border(uint32_t rgb) {
  json_["border"] = hexColour(rgb);
  return *this;
}
Text& Text::background(uint32_t rgb) {
  json_["background"] = hexColour(rgb);
  return *this;
}

// PlacementBuilder

PlacementBuilder::PlacementBuilder(std::string name, std::string symbol)
    : name_(std::move(name)), symbol_(std::move(symbol)) {}

PlacementBuilder& PlacementBuilder::onPage(int page) {
  return onPages(page, page);
}
PlacementBuilder& PlacementBuilder::onPages(int from, int to) {
  // Equal pages are allowed, and onPage() relies on that. The upper limit is left to
  // SymbolBuilder::json(), because the page count can still change after this call.
  if (to < from) throw std::runtime_error("child \"" + name_ + "\" ends before it starts");
  fields_["from"] = from;
  fields_["to"] = to;
  return *this;
}
// A repeated call overwrites the earlier position; without one, "x" and "y" are left out of the
// JSON and no default is filled in here.
PlacementBuilder& PlacementBuilder::at(double x, double y) {
  fields_["x"] = x;
  fields_["y"] = y;
  return *this;
}
PlacementBuilder& PlacementBuilder::scale(double sx, double sy) {
  fields_["scaleX"] = sx;
  fields_["scaleY"] = sy;
  return *this;
}
PlacementBuilder& PlacementBuilder::alpha(double a) {
  fields_["alpha"] = a;
  return *this;
}
PlacementBuilder& PlacementBuilder::visible(bool on) {
  fields_["visible"] = on;
  return *this;
}
PlacementBuilder& PlacementBuilder::mouse(bool on) {
  fields_["mouse"] = on;
  return *this;
}
PlacementBuilder& PlacementBuilder::mouseChildren(bool on) {
  fields_["mouseChildren"] = on;
  return *this;
}
PlacementBuilder& PlacementBuilder::hand(bool on) {
  fields_["hand"] = on;
  return *this;
}
PlacementBuilder& PlacementBuilder::brightness(double b) {
  fields_["brightness"] = b;
  return *this;
}
PlacementBuilder& PlacementBuilder::tint(uint32_t rgb) {
  fields_["tint"] = hexColour(rgb);
  return *this;
}
// The sibling is stored by name and not looked up here, so it may be added after this child.
PlacementBuilder& PlacementBuilder::mask(const std::string& siblingName) {
  fields_["mask"] = siblingName;
  return *this;
}
PlacementBuilder& PlacementBuilder::startPage(int page) {
  fields_["page"] = page;
  return *this;
}
PlacementBuilder& PlacementBuilder::plays(bool on) {
  fields_["plays"] = on;
  return *this;
}
// Stores a copy of the operations, so later changes to `s` do not reach this child.
PlacementBuilder& PlacementBuilder::shape(const Shape& s) {
  fields_["shape"] = s.json();
  return *this;
}
PlacementBuilder& PlacementBuilder::text(const Text& t) {
  fields_["text"] = t.json();
  return *this;
}
PlacementBuilder& PlacementBuilder::picture(const std::string& file, double width, double height) {
  fields_["picture"] = Json{{"file", file}, {"width", width}, {"height", height}};
  return *this;
}
// Values gather under one "data" object: new keys add to it, and a repeated key replaces its
// earlier value.
PlacementBuilder& PlacementBuilder::data(const std::string& key, Json value) {
  fields_["data"][key] = std::move(value);
  return *this;
}

// An empty symbol is left out rather than written as "", which is how ModuleBuilder::json() knows
// that there is no symbol name to check.
Json PlacementBuilder::json() const {
  Json j = Json::object();
  if (!name_.empty()) j["name"] = name_;
  if (!symbol_.empty()) j["symbol"] = symbol_;
  for (auto it = fields_.begin(); it != fields_.end(); ++it) j[it.key()] = it.value();
  return j;
}

// SymbolBuilder

SymbolBuilder::SymbolBuilder(std::string name) : name_(std::move(name)) {}

SymbolBuilder& SymbolBuilder::className(const std::string& cls) {
  className_ = cls;
  return *this;
}
SymbolBuilder& SymbolBuilder::pages(int n) {
  if (n < 1) throw std::runtime_error("symbol \"" + name_ + "\" needs at least one page");
  pages_ = n;
  return *this;
}
SymbolBuilder& SymbolBuilder::plays(bool on) {
  plays_ = on;
  return *this;
}
SymbolBuilder& SymbolBuilder::shape(const Shape& s) {
  content_["shape"] = s.json();
  return *this;
}
SymbolBuilder& SymbolBuilder::text(const Text& t) {
  content_["text"] = t.json();
  return *this;
}
SymbolBuilder& SymbolBuilder::picture(const std::string& file, double width, double height) {
  content_["picture"] = Json{{"file", file}, {"width", width}, {"height", height}};
  return *this;
}
SymbolBuilder& SymbolBuilder::data(const std::string& key, Json value) {
  content_["data"][key] = std::move(value);
  return *this;
}

// An empty symbol is refused here because the child would otherwise look like one from add() and
// pass the missing-symbol check.
PlacementBuilder& SymbolBuilder::place(const std::string& name, const std::string& symbol) {
  if (symbol.empty())
    throw std::runtime_error("child \"" + name + "\" of \"" + name_ + "\" names no symbol");
  children_.emplace_back(name, symbol);
  return children_.back();
}

// Makes a child without a symbol; the caller gives it content through the returned builder. Names
// are not compared, so several children may share one.
PlacementBuilder& SymbolBuilder::add(const std::string& name) {
  children_.emplace_back(name, "");
  return children_.back();
}

// Gives the first child of that name, or null when there is none.
PlacementBuilder* SymbolBuilder::findChild(const std::string& name) {
  for (PlacementBuilder& p : children_)
    if (p.name() == name) return &p;
  return nullptr;
}

Json SymbolBuilder::json() const {
  Json j = Json::object();
  j["name"] = name_;
  if (!className_.empty()) j["class"] = className_;
  j["pages"] = pages_;
  j["plays"] = plays_;
  for (auto it = content_.begin(); it != content_.end(); ++it) j[it.key()] = it.value();
  Json children = Json::array();
  // Children keep the order in which they were added. The line-matching pages depend on it to put
  // the right number of artwork pieces beneath the connectors.
  for (const PlacementBuilder& p : children_) {
    Json c = p.json();
    // A child without a page range counts as lasting to the final page and passes. With three
    // pages, onPages(2, 4) throws here; as onPages() keeps `from` at or below `to`, this one test
    // bounds both.
    const int to = c.value("to", pages_);
    if (to > pages_)
      throw std::runtime_error("child \"" + p.name() + "\" of \"" + name_ +
                               "\" is placed on page " + std::to_string(to) + " of " +
                               std::to_string(pages_));
    children.push_back(std::move(c));
  }
  j["children"] = std::move(children);
  return j;
}

// ModuleBuilder

ModuleBuilder::ModuleBuilder(std::string path, double stageWidth, double stageHeight)
    : path_(std::move(path)), width_(stageWidth), height_(stageHeight) {}

// Names must be unique because children and the root refer to symbols by name alone.
SymbolBuilder& ModuleBuilder::addSymbol(const std::string& name) {
  if (name.empty()) throw std::runtime_error(path_ + ": a symbol needs a name");
  if (hasSymbol(name)) throw std::runtime_error(path_ + ": symbol \"" + name + "\" made twice");
  symbols_.emplace_back(name);
  return symbols_.back();
}

SymbolBuilder* ModuleBuilder::findSymbol(const std::string& name) {
  for (SymbolBuilder& s : symbols_)
    if (s.name() == name) return &s;
  return nullptr;
}

bool ModuleBuilder::hasSymbol(const std::string& name) const {
  for (const SymbolBuilder& s : symbols_)
    if (s.name() == name) return true;
  return false;
}

// Reuses a symbol that already exists, which addSymbol() would refuse as a duplicate. A later call
// with another name moves the root and keeps the earlier symbol.
SymbolBuilder& ModuleBuilder::root(const std::string& name) {
  root_ = name;
  if (SymbolBuilder* s = findSymbol(name)) return *s;
  return addSymbol(name);
}

Json ModuleBuilder::json() const {
  if (root_.empty()) throw std::runtime_error(path_ + ": no root symbol");
  Json j = Json::object();
  j["stage"] = Json{{"width", width_}, {"height", height_}};
  j["root"] = root_;
  Json symbols = Json::array();
  // Building the symbols runs their page checks, so a page error is reported before a missing
  // symbol.
  for (const SymbolBuilder& s : symbols_) symbols.push_back(s.json());
  j["symbols"] = std::move(symbols);
  // Every child must name a symbol of this module.
  for (const Json& s : j["symbols"])
    for (const Json& c : s["children"])
      if (c.contains("symbol") && !hasSymbol(c["symbol"].get<std::string>()))
        throw std::runtime_error(path_ + ": child of \"" + s["name"].get<std::string>() +
                                 "\" names a missing symbol \"" + c["symbol"].get<std::string>() +
                                 "\"");
  return j;
}

// A module that fails a check throws in json(), before any text is made. Equal contents must print
// equally, since writeIfChanged() in main.cpp compares this text with the file to decide whether
// to write.
std::string ModuleBuilder::text() const {
  std::string out;
  write(json(), 0, out);
  return out + "\n";
}

}  // namespace gen
