#pragma once
// A fluent builder for module files: a module holds library symbols, a symbol holds pages of
// placed children, and everything is written out as the JSON the engine's module reader takes.

#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>

namespace gen {

// Keeps keys in the order they were set, so the written files read naturally and never change
// between runs.
using Json = nlohmann::ordered_json;

// "#RRGGBB" for a colour 0xRRGGBB.
std::string hexColour(uint32_t rgb);

// Vector drawing operations, replayed in order.
class Shape {
 public:
  Shape& line(double width, uint32_t colour, double alpha = 1);
  Shape& noLine();
  Shape& fill(uint32_t colour, double alpha = 1);
  Shape& endFill();
  Shape& rect(double x, double y, double w, double h);
  Shape& roundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
  Shape& ellipse(double x, double y, double w, double h);
  Shape& circle(double cx, double cy, double r) { return ellipse(cx - r, cy - r, 2 * r, 2 * r); }
  Shape& moveTo(double x, double y);
  Shape& lineTo(double x, double y);
  Shape& append(const Shape& other);

  bool empty() const { return ops_.empty(); }
  const Json& json() const { return ops_; }

 private:
  Shape& op(const char* name, Json args);
  Json ops_ = Json::array();
};

// A text field's text and format. Only what differs from the reader's defaults is written.
class Text {
 public:
  enum class Align { Left, Center, Right };
  explicit Text(std::string text = "");
  Text& font(std::string name);
  Text& size(double points);
  Text& colour(uint32_t rgb);
  Text& bold(bool on = true);
  Text& align(Align a);
  Text& centered() { return align(Align::Center); }
  Text& box(double width, double height);
  Text& input(bool on = true);
  Text& selectable(bool on);
  Text& multiline(bool on = true);
  Text& maxChars(int n);
  Text& border(uint32_t rgb);
  Text& background(uint32_t rgb);

  double width() const { return json_.value("width", 100.0); }
  double height() const { return json_.value("height", 30.0); }
  double fontSize() const { return json_.value("size", 20.0); }
  const Json& json() const { return json_; }

 private:
  Json json_ = Json::object();
};

// One child placed on a symbol. By default it is on every page of the symbol.
class PlacementBuilder {
 public:
  explicit PlacementBuilder(std::string name, std::string symbol);

  PlacementBuilder& onPage(int page);  // on that page only
  PlacementBuilder& onPages(int from, int to);
  PlacementBuilder& at(double x, double y);
  PlacementBuilder& scale(double s) { return scale(s, s); }
  PlacementBuilder& scale(double sx, double sy);
  PlacementBuilder& alpha(double a);
  PlacementBuilder& visible(bool on);
  PlacementBuilder& mouse(bool on);
  PlacementBuilder& mouseChildren(bool on);
  PlacementBuilder& hand(bool on = true);
  PlacementBuilder& brightness(double b);
  PlacementBuilder& tint(uint32_t rgb);
  PlacementBuilder& mask(const std::string& siblingName);
  PlacementBuilder& startPage(int page);  // a multi-page child, stopped on that page
  PlacementBuilder& plays(bool on);
  PlacementBuilder& shape(const Shape& s);
  PlacementBuilder& text(const Text& t);
  PlacementBuilder& picture(const std::string& file, double width, double height);
  PlacementBuilder& data(const std::string& key, Json value);

  const std::string& name() const { return name_; }
  const std::string& symbol() const { return symbol_; }
  Json json() const;

 private:
  std::string name_, symbol_;
  Json fields_ = Json::object();  // everything but name and symbol, in the order set
};

// A library symbol: its own drawn content, its pages and its placed children.
class SymbolBuilder {
 public:
  explicit SymbolBuilder(std::string name);

  SymbolBuilder& className(const std::string& cls);
  SymbolBuilder& pages(int n);
  SymbolBuilder& plays(bool on);
  SymbolBuilder& shape(const Shape& s);
  SymbolBuilder& text(const Text& t);
  SymbolBuilder& picture(const std::string& file, double width, double height);
  SymbolBuilder& data(const std::string& key, Json value);

  // A child instancing a library symbol.
  PlacementBuilder& place(const std::string& name, const std::string& symbol);
  // A plain child: give it its own shape, text or picture. An empty name leaves it unnamed.
  PlacementBuilder& add(const std::string& name = "");
  PlacementBuilder* findChild(const std::string& name);

  const std::string& name() const { return name_; }
  int pageCount() const { return pages_; }
  Json json() const;

 private:
  std::string name_, className_;
  int pages_ = 1;
  bool plays_ = false;
  Json content_ = Json::object();          // shape, text, picture, data
  std::deque<PlacementBuilder> children_;  // a deque keeps handed-out references valid
};

// A whole module file.
class ModuleBuilder {
 public:
  explicit ModuleBuilder(std::string path, double stageWidth = 1024, double stageHeight = 768);

  const std::string& path() const { return path_; }
  // A new library symbol; the generator fails if the name is taken.
  SymbolBuilder& addSymbol(const std::string& name);
  SymbolBuilder* findSymbol(const std::string& name);
  bool hasSymbol(const std::string& name) const;
  // The root symbol: made here, or named when it exists.
  SymbolBuilder& root(const std::string& name);

  Json json() const;
  std::string text() const;  // the file's contents

 private:
  std::string path_;
  double width_, height_;
  std::string root_;
  std::deque<SymbolBuilder> symbols_;
};

}  // namespace gen
