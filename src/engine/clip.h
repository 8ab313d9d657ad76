#pragma once
// One node of the retained display tree: named children in drawing order (index 0 at the
// bottom), numbered pages, a transform, looks, mouse flags and optional drawn content.

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/damage.h"
#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/graphics.h"
#include "engine/picture_cache.h"
#include "engine/text_field.h"

namespace engine {

class Stage;
class Component;
class Library;
struct Symbol;

class Clip;
using ClipPtr = std::shared_ptr<Clip>;
using ClipWeak = std::weak_ptr<Clip>;

// Brightness b in -1..1 (b < 0 darkens: RGB x (1 + b); b > 0 lightens towards white), or a
// solid tint that paints every drawn pixel in one colour.
struct ColorTransform {
  double brightness = 0;
  std::optional<uint32_t> tint;
  bool identity() const { return brightness == 0 && !tint; }
  bool operator==(const ColorTransform& o) const {
    return brightness == o.brightness && tint == o.tint;
  }
};

struct Picture {
  std::string file;  // absolute path of a PNG file
  double width = 0, height = 0;
  // False when reading found the file missing, not a PNG or too large: it is not drawn
  // (and was reported then).
  bool drawable = true;
  std::shared_ptr<PictureCache> cache;  // the module's; none: the renderer keeps its own
};

enum class Property { X, Y, ScaleX, ScaleY, Alpha };

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  explicit Clip(Stage* stage = nullptr, std::string name = "");
  virtual ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  static ClipPtr create(Stage* stage, std::string name = "") {
    return std::make_shared<Clip>(stage, std::move(name));
  }

  // Identity
  const std::string& name() const { return name_; }
  void setName(std::string n);
  Clip* parent() const { return parent_; }
  Stage* stage() const { return stage_; }
  ClipPtr self() { return shared_from_this(); }

  // Children
  const std::vector<ClipPtr>& children() const { return children_; }
  int numChildren() const { return static_cast<int>(children_.size()); }
  ClipPtr childAt(int index) const;
  ClipPtr child(std::string_view name) const;  // first direct child of that name
  // Descendant by a path of names separated by '/': each step is the first match, depth
  // first in child order, among the descendants of the previous one.
  ClipPtr find(std::string_view path) const;
  ClipPtr findDescendant(std::string_view name) const;
  void addChild(const ClipPtr& c);               // on top; taken from any former parent
  void addChildAt(const ClipPtr& c, int index);  // index clamped to 0..numChildren
  void removeChild(const ClipPtr& c);            // off the screen, not discarded
  void removeFromParent();
  int childIndex(const Clip* c) const;  // -1 when not a child
  bool contains(const Clip* c) const;   // c is this or a descendant
  bool onStage() const;                 // reaches the stage's root

  // Transform and looks
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y) {
    setX(x);
    setY(y);
  }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) {
    setScaleX(v);
    setScaleY(v);
  }
  void setAlpha(double v);
  void setVisible(bool v);
  double property(Property p) const;
  void setProperty(Property p, double v);
  // Size of the bounds in the parent's coordinates; setting it scales the clip.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  // Mouse
  bool mouseEnabled() const { return mouseEnabled_; }
  bool mouseChildren() const { return mouseChildren_; }
  bool handCursor() const { return handCursor_; }
  void setMouseEnabled(bool on) { mouseEnabled_ = on; }
  void setMouseChildren(bool on) { mouseChildren_ = on; }
  void setHandCursor(bool on) { handCursor_ = on; }

  // Colour transform: applying copies the setting into the clip.
  const ColorTransform& colorTransform() const { return color_; }
  void setColorTransform(const ColorTransform& c);
  void setBrightness(double b);
  void setTint(std::optional<uint32_t> rgb);

  // Mask: only the part of this clip inside the mask's drawn area shows and takes hits.
  // The mask itself is not drawn.
  ClipPtr mask() const { return mask_.lock(); }
  void setMask(const ClipPtr& m);
  bool isMask() const { return maskOf_ > 0; }

  // Drawn content: graphics, a text field, a picture (any combination; drawn in that order
  // beneath the children).
  Graphics& graphics();
  const Graphics* graphicsIfAny() const { return graphics_.get(); }
  TextField& textField();  // made on first use
  TextField* textFieldIfAny() const { return text_.get(); }
  const std::optional<Picture>& picture() const { return picture_; }
  void setPicture(std::optional<Picture> p);
  // Box of the clip's own drawn content in its own coordinates; false when it has none.
  bool ownContentBounds(Rect& out) const;

  // Pages, numbered from 1. A stopped clip stays on its page; a playing one advances one
  // page per tick, wrapping to page 1.
  int currentPage() const { return page_; }
  int totalPages() const;
  void gotoPage(int page);  // shows the page (clamped) and stops there
  void gotoAndPlay(int page);
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool playing() const { return playing_; }
  void advancePage();  // the per-tick step of a playing clip

  // Component bound to this clip by its symbol's class name, or none.
  Component* component() const { return component_.get(); }
  template <class T>
  T* componentAs() const {
    return dynamic_cast<T*>(component_.get());
  }
  void setComponent(std::unique_ptr<Component> c);

  // Where it came from
  const std::shared_ptr<const Library>& library() const { return library_; }
  const Symbol* symbol() const { return symbol_; }
  const std::string& symbolName() const;
  int moduleId() const { return moduleId_; }
  void setModuleId(int id) { moduleId_ = id; }
  // The lesson data of the placement, over that of the symbol.
  const nlohmann::json& data() const { return data_; }
  void setData(nlohmann::json d) { data_ = std::move(d); }

  // Handlers, keyed by (event, key): registering a key again changes nothing.
  void on(EventType type, const std::string& key, Handler h);
  void off(EventType type, const std::string& key);
  bool hasHandler(EventType type, const std::string& key) const;
  bool hasHandlers(EventType type) const;
  void clearHandlers();
  // Runs this clip's handlers of ev.type (ev.currentTarget is set to this).
  void dispatch(Event& ev);

  // Geometry
  Transform localToParent() const { return {scaleX_, scaleY_, x_, y_}; }
  Transform localToGlobal() const;  // to stage coordinates
  Point localToGlobal(Point p) const { return localToGlobal().apply(p); }
  Point globalToLocal(Point p) const { return localToGlobal().invert(p); }
  // Union of drawn content of this clip and its visible descendants, in the coordinates
  // of `space` (nullptr: stage); an empty Rect at the clip's origin when nothing is drawn.
  Rect bounds(const Clip* space = nullptr) const;
  bool hasBounds() const;
  // Where this clip and everything below it are drawn, in stage coordinates, as the stage's
  // last takeDamage() recorded it; false when nothing of it is drawn.
  bool drawnArea(Rect& out) const {
    out = drawn_;
    return hasDrawn_;
  }
  // Strict bounding-box overlap in stage coordinates.
  bool overlaps(const Clip& other) const;
  // The pointer in this clip's coordinates.
  Point pointer() const;

  // Lifecycle: discarding takes the clip off the screen and ends it and everything below:
  // components, handlers, tweens, module slots. Component destruction is deferred to the
  // end of the current dispatch, so a handler may discard the clip it belongs to.
  void discard();
  bool discarded() const { return discarded_; }

  // Used by the module reader when building clips from a symbol.
  void bindSymbol(std::shared_ptr<const Library> lib, const Symbol* sym);
  // Runs the entry scripts of a freshly made clip: its page-1 children first (depth first),
  // then its own page script.
  void enter();

 protected:
  virtual void onDiscard() {}
  void invalidate();

 private:
  friend class Stage;
  friend class Library;
  struct Registered {
    EventType type;
    std::string key;
    Handler handler;
  };
  void setParentInternal(Clip* p);
  void showPage(int page);
  // Builds the placed children of the current page that are not there yet; returns them.
  std::vector<ClipPtr> buildPlaced(int depth);
  // Puts a page's new placed children (in placement order) into the child list in one pass.
  void insertPlaced(const std::vector<ClipPtr>& made, const std::vector<int>& placementIndices);
  void removeChildren(const std::vector<ClipPtr>& gone);  // in one pass
  void childrenChanged() { nameIndex_.reset(); }
  void runPageScript();
  void disposeTree();
  ClipPtr findDescendantImpl(std::string_view name) const;
  bool subtreeBounds(const Transform& toSpace, Rect& out) const;
  // Something below changed (a child left): the subtree's record is made again.
  void markBelowChanged();
  // A child leaves this clip: the area it was drawn in at the last frame is damaged.
  void childLeaves(Clip& c);
  // A child arrives: it is drawn anew wherever it now lies.
  void childArrives(Clip& c) { c.invalidate(); }
  // Records where this clip and its subtree are drawn now and adds to `out` the old and the
  // new area of every part that changed since the last frame; clears the change marks.
  // `forced`: an ancestor changed, so everything below is redrawn where it lies now;
  // `shown`: every ancestor is drawn.
  void collectDamage(const Transform& parentToStage, bool forced, bool shown, Damage& out);

  Stage* stage_;
  std::string name_;
  Clip* parent_ = nullptr;
  std::vector<ClipPtr> children_;
  // Name -> position of the first child of that name, made when a lookup needs it and
  // dropped whenever the children or their names change.
  mutable std::unique_ptr<std::unordered_map<std::string_view, size_t>> nameIndex_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true, mouseChildren_ = true, handCursor_ = false;
  ColorTransform color_;
  ClipWeak mask_;
  int maskOf_ = 0;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<TextField> text_;
  std::optional<Picture> picture_;

  int page_ = 1;
  bool playing_ = false;
  bool entered_ = false;
  std::shared_ptr<const Library> library_;
  const Symbol* symbol_ = nullptr;
  std::map<int, ClipWeak> placed_;  // placement index -> the clip made for it
  std::unique_ptr<Component> component_;
  int moduleId_ = 0;
  int depth_ = 0;  // nesting of symbol instances, to stop a symbol that holds itself
  nlohmann::json data_;
  std::vector<Registered> handlers_;
  bool discarded_ = false;
  // Damage bookkeeping: where the clip and everything below it were drawn at the last frame
  // (stage coordinates), whether it changed what it draws since, and whether something
  // below it did. A mark on a clip is always also a mark on every ancestor.
  Rect drawn_;
  bool hasDrawn_ = false;
  bool changed_ = false;
  bool belowChanged_ = false;
};

}  // namespace engine
