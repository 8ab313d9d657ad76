/*
 * Keeps a tree of clips, tracks which screen areas need redrawing, and builds or ends children as
 * the page changes. A change marks the clip and its ancestors and wakes the stage; collectDamage()
 * later descends along those marks, records where things now lie and clears them. Parents own
 * children through shared pointers, while parent_ is a plain pointer that must be kept in step
 * with the child lists. Scripts and handlers can discard or move clips while a method here is
 * still running, so those methods hold a reference to themselves and test the clips again before
 * using them.
 */
#include "engine/clip.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/component.h"
#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"

namespace engine {

// Before any clip has dispatched the event there is no target, and the stage point is returned
// unconverted.
Point Event::local() const {
  return currentTarget ? currentTarget->globalToLocal(stage) : stage;
}

Clip::Clip(Stage* stage, std::string name) : stage_(stage), name_(std::move(name)) {}

Clip::~Clip() = default;

void Clip::invalidate() {
  changed_ = true;
  // The climb can stop at the first marked ancestor because everything above it is marked too.
  // Clearing a mark without clearing those below would break this and leave later changes unseen.
  for (Clip* p = parent_; p && !p->belowChanged_; p = p->parent_) p->belowChanged_ = true;
  if (stage_) stage_->markDirty();
}

void Clip::markBelowChanged() {
  // Starts at this clip rather than its parent: the child that left is already unlinked and can't
  // carry the mark itself.
  for (Clip* p = this; p && !p->belowChanged_; p = p->parent_) p->belowChanged_ = true;
  if (stage_) stage_->markDirty();
}

void Clip::childLeaves(Clip& c) {
  // The record is only what the last frame showed when the clip is on the stage now.
  if (c.hasDrawn_ && stage_ && onStage()) stage_->damageArea(c.drawn_);
  // Forgetting the record keeps the old area from being damaged again if the clip is later added
  // elsewhere.
  c.hasDrawn_ = false;
}

void Clip::collectDamage(const Transform& parentToStage, bool forced, bool shown, Damage& out) {
  forced = forced || changed_;
  // The old area has to go out before drawn_ is overwritten below. A clip 20 wide that moves from
  // x 10 to x 50 damages 10 to 30 here and 50 to 70 at the end.
  if (forced && hasDrawn_) out.add(drawn_);
  const Transform toStage = localToParent().then(parentToStage);
  // A mask is not drawn itself, but what it masks shows only inside it, so a change of the
  // mask changes pixels within its old and new area.
  // Alpha as the renderer tests it, so that a clip it draws is never recorded as undrawn.
  shown = maskOf_ > 0 || (shown && visible_ && !(alpha_ <= 0));
  Rect area;
  bool any = false;
  if (shown && ownContentBounds(area)) {
    area = toStage.apply(area);
    // A transform that is not a number places nothing: the renderer refuses such a clip.
    any = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
          std::isfinite(area.height);
  }
  for (const ClipPtr& c : children_) {
    // An unmarked child under an unchanged parent is not visited; its record from the earlier
    // frame still holds and is united into this clip's area as it stands.
    if (forced || c->changed_ || c->belowChanged_) c->collectDamage(toStage, forced, shown, out);
    if (!c->hasDrawn_) continue;
    area = any ? area.united(c->drawn_) : c->drawn_;
    any = true;
  }
  hasDrawn_ = any;
  drawn_ = area;
  if (forced && hasDrawn_) out.add(drawn_);
  changed_ = belowChanged_ = false;
}

// ---- children ----

ClipPtr Clip::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

ClipPtr Clip::child(std::string_view name) const {
  // A few children are searched directly; a long list gets an index on the first lookup.
  constexpr size_t kIndexedFrom = 32;
  if (children_.size() < kIndexedFrom) {
    for (const auto& c : children_)
      if (c->name_ == name) return c;
    return nullptr;
  }
  if (!nameIndex_) {
    nameIndex_ = std::make_unique<std::unordered_map<std::string_view, size_t>>();
    nameIndex_->reserve(children_.size());
    // emplace() leaves an existing key alone, so among children of the same name the lowest one
    // wins, as in the direct search. The keys are views into the children's own name_ strings.
    for (size_t i = 0; i < children_.size(); ++i) nameIndex_->emplace(children_[i]->name_, i);
  }
  auto it = nameIndex_->find(name);
  return it == nameIndex_->end() ? nullptr : children_[it->second];
}

void Clip::setName(std::string n) {
  name_ = std::move(n);
  // The parent's index holds views of the old name's storage, so it must be dropped before the
  // next lookup.
  if (parent_) parent_->childrenChanged();
}

// Looks through a child's whole subtree before trying the next sibling. With children a and b, a
// "b" nested inside a is found ahead of the direct child b.
ClipPtr Clip::findDescendantImpl(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c;
    if (ClipPtr d = c->findDescendantImpl(name)) return d;
  }
  return nullptr;
}

ClipPtr Clip::findDescendant(std::string_view name) const {
  return findDescendantImpl(name);
}

ClipPtr Clip::find(std::string_view path) const {
  const Clip* cur = this;
  ClipPtr found;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    // Empty parts are skipped, so "a//b" and "/a/b/" work like "a/b", and a path without any name
    // gives null.
    if (!part.empty()) {
      found = cur->findDescendantImpl(part);
      if (!found) return nullptr;
      cur = found.get();
    }
    start = end + 1;
  }
  return found;
}

void Clip::setParentInternal(Clip* p) {
  parent_ = p;
}

void Clip::addChild(const ClipPtr& c) {
  addChildAt(c, numChildren());
}

// A clip can't be put into itself or into its own descendant; that would close a loop and the
// walks along parent_ would not end.
void Clip::addChildAt(const ClipPtr& c, int index) {
  if (!c || c.get() == this || c->contains(this)) return;
  // `c` may be the very entry of the former parent's list that removal erases.
  ClipPtr child = c;  // NOLINT(performance-unnecessary-copy-initialization)
  if (child->parent_) child->parent_->removeChild(child);
  // Clamped after the removal, which may have shortened this very list. With children a, b, c,
  // adding a at index 3 first leaves b, c, then clamps 3 to 2 and gives b, c, a.
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  childrenChanged();
  childArrives(*child);
}

void Clip::removeChild(const ClipPtr& c) {
  auto it = std::find(children_.begin(), children_.end(), c);
  if (it == children_.end()) return;
  // The area is reported and the parent link cut while the iterator is still valid; `c` may itself
  // refer to the erased entry, so it is not used after the erase.
  childLeaves(**it);
  (*it)->parent_ = nullptr;
  children_.erase(it);
  childrenChanged();
  markBelowChanged();
}

void Clip::removeChildren(const std::vector<ClipPtr>& gone) {
  if (gone.empty()) return;
  // The set ignores duplicates and clips that are not children here, and makes the erase below a
  // single pass. Its plain pointers stay valid because `gone` still holds the clips.
  std::unordered_set<const Clip*> drop;
  for (const ClipPtr& c : gone)
    if (c->parent_ == this) drop.insert(c.get());
  const bool shownNow = stage_ && onStage();
  for (const Clip* c : drop) {
    auto* leaving = const_cast<Clip*>(c);
    if (leaving->hasDrawn_ && shownNow) stage_->damageArea(leaving->drawn_);
    leaving->hasDrawn_ = false;
    leaving->parent_ = nullptr;
  }
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [&](const ClipPtr& c) { return drop.count(c.get()) > 0; }),
                  children_.end());
  childrenChanged();
  markBelowChanged();
}

void Clip::removeFromParent() {
  if (parent_) parent_->removeChild(shared_from_this());
}

int Clip::childIndex(const Clip* c) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == c) return static_cast<int>(i);
  return -1;
}

bool Clip::contains(const Clip* c) const {
  for (const Clip* p = c; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

bool Clip::onStage() const {
  if (!stage_) return false;
  // Having a stage pointer is not enough: a clip that was removed, or not yet added, keeps stage_
  // but its topmost ancestor is not the root.
  const Clip* top = this;
  while (top->parent_) top = top->parent_;
  return top == stage_->rootPtr().get();
}

// ---- transform and looks ----

void Clip::setX(double v) {
  if (v == x_) return;
  x_ = v;
  invalidate();
  if (stage_ && stage_->dragged() == this) stage_->clipMoved(*this);
}

void Clip::setY(double v) {
  if (v == y_) return;
  y_ = v;
  invalidate();
  if (stage_ && stage_->dragged() == this) stage_->clipMoved(*this);
}

void Clip::setScaleX(double v) {
  if (v == scaleX_) return;
  scaleX_ = v;
  invalidate();
}

void Clip::setScaleY(double v) {
  if (v == scaleY_) return;
  scaleY_ = v;
  invalidate();
}

void Clip::setAlpha(double v) {
  if (v == alpha_) return;
  alpha_ = v;
  invalidate();
}

void Clip::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  invalidate();
}

double Clip::property(Property p) const {
  switch (p) {
    case Property::X:
      return x_;
    case Property::Y:
      return y_;
    case Property::ScaleX:
      return scaleX_;
    case Property::ScaleY:
      return scaleY_;
    case Property::Alpha:
      return alpha_;
  }
  return 0;
}

// Goes through the setters, so the test for an unchanged value, the redraw mark and the notice for
// a dragged clip apply here too.
void Clip::setProperty(Property p, double v) {
  switch (p) {
    case Property::X:
      setX(v);
      break;
    case Property::Y:
      setY(v);
      break;
    case Property::ScaleX:
      setScaleX(v);
      break;
    case Property::ScaleY:
      setScaleY(v);
      break;
    case Property::Alpha:
      setAlpha(v);
      break;
  }
}

double Clip::width() const {
  return bounds(parent_).width;
}
double Clip::height() const {
  return bounds(parent_).height;
}

void Clip::setWidth(double w) {
  // Measured in the clip's own coordinates, so the current scale drops out and the quotient is the
  // new absolute scale: content 50 wide set to 100 gives scaleX 2. Without width there is nothing
  // to divide by and the call has no effect.
  Rect own = bounds(this);
  if (own.width > 0) setScaleX(w / own.width);
}

void Clip::setHeight(double h) {
  Rect own = bounds(this);
  if (own.height > 0) setScaleY(h / own.height);
}

void Clip::setColorTransform(const ColorTransform& c) {
  if (c == color_) return;
  color_ = c;
  invalidate();
}

void Clip::setBrightness(double b) {
  // Starts from a fresh transform, so setting a brightness removes a tint, and setTint() likewise
  // resets the brightness.
  ColorTransform c;
  c.brightness = std::clamp(b, -1.0, 1.0);
  setColorTransform(c);
}

void Clip::setTint(std::optional<uint32_t> rgb) {
  ColorTransform c;
  c.tint = rgb;
  setColorTransform(c);
}

void Clip::setMask(const ClipPtr& m) {
  // A clip that becomes a mask, or stops being one, stops or starts being drawn.
  if (ClipPtr old = mask_.lock()) {
    // maskOf_ counts the clips using this one as their mask, so a mask shared by two stays undrawn
    // when just one lets go. Setting the same mask again takes one off and puts it back.
    --old->maskOf_;
    old->invalidate();
  }
  mask_ = m;
  if (m) {
    ++m->maskOf_;
    m->invalidate();
  }
  invalidate();
}

// ---- content ----

Graphics& Clip::graphics() {
  if (!graphics_) graphics_ = std::make_unique<Graphics>();
  // The caller draws through the returned reference, which the clip can't observe, so asking for
  // it counts as a change. Fetch it anew for each change instead of keeping it; read-only users
  // take graphicsIfAny().
  invalidate();
  return *graphics_;
}

TextField& Clip::textField() {
  if (!text_) text_ = std::make_unique<TextField>();
  invalidate();
  return *text_;
}

void Clip::setPicture(std::optional<Picture> p) {
  picture_ = std::move(p);
  invalidate();
}

bool Clip::ownContentBounds(Rect& out) const {
  bool any = false;
  auto add = [&](const Rect& r) {
    // The first box replaces `out` instead of joining it, or whatever the caller left there would
    // stretch the result. `out` is untouched when there is no content.
    out = any ? out.united(r) : r;
    any = true;
  };
  if (graphics_ && graphics_->hasBounds()) add(graphics_->bounds());
  if (text_) add({0, 0, text_->width(), text_->height()});
  if (picture_) add({0, 0, picture_->width, picture_->height});
  return any;
}

// ---- pages ----

int Clip::totalPages() const {
  // At least 1 even if the symbol states fewer, which keeps the clamp in showPage() valid.
  return symbol_ ? std::max(1, symbol_->pages) : 1;
}

void Clip::gotoPage(int page) {
  // Cleared before the page's scripts run, so a script that calls play() has the last word;
  // gotoAndPlay() sets the flag after them.
  playing_ = false;
  showPage(page);
}

void Clip::gotoAndPlay(int page) {
  showPage(page);
  playing_ = true;
}

void Clip::advancePage() {
  const int total = totalPages();
  if (total <= 1) return;
  // Wraps with pages counted from 1: of three pages, 1 goes to 2, 2 to 3, and 3 % 3 + 1 back to 1.
  showPage(page_ % total + 1);
}

std::vector<ClipPtr> Clip::buildPlaced(int depth) {
  std::vector<ClipPtr> made;
  std::vector<int> madeFrom;
  if (!symbol_ || !library_ || !stage_) return made;
  const auto& placements = symbol_->children;
  for (size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    if (page_ < p.from || page_ > p.to) continue;
    auto it = placed_.find(static_cast<int>(i));
    // A placed clip that is still alive is not built twice, even if code has moved it to another
    // parent.
    if (it != placed_.end() && !it->second.expired()) continue;
    ClipPtr c = library_->buildPlacement(*stage_, p, moduleId_, depth);
    if (!c) continue;
    made.push_back(c);
    // Runs parallel to `made` and rises with it, which insertPlaced() relies on.
    madeFrom.push_back(static_cast<int>(i));
  }
  insertPlaced(made, madeFrom);
  // Masks name siblings, so they are joined once all of the page's children exist.
  for (size_t k = 0; k < made.size(); ++k) {
    const std::string& mask = placements[static_cast<size_t>(madeFrom[k])].mask;
    if (mask.empty()) continue;
    if (ClipPtr m = child(mask)) made[k]->setMask(m);
  }
  return made;
}

void Clip::insertPlaced(const std::vector<ClipPtr>& made, const std::vector<int>& indices) {
  // Placed children keep the order of their placements; code-added children stay where
  // code put them. A new one goes just above the earlier placement present that lies
  // highest in the list (at the bottom when there is none), so the new ones of one anchor
  // follow it in placement order.
  if (made.empty()) return;
  // Example: the list holds A (placement 0), X added by code, and B (placement 3), and placements
  // 1 and 4 are new. A anchors 1 and B anchors 4, giving A, 1, X, B, 4.
  std::unordered_map<const Clip*, size_t> position;
  position.reserve(children_.size());
  for (size_t i = 0; i < children_.size(); ++i) position.emplace(children_[i].get(), i);
  std::unordered_map<const Clip*, std::vector<ClipPtr>> above;
  std::vector<ClipPtr> bottom;
  auto old = placed_.begin();
  const Clip* anchor = nullptr;
  for (size_t k = 0; k < made.size(); ++k) {
    // Both placed_ and the indices are in ascending order, so `old` moves forward once over the
    // whole loop and the anchor carries over from one new clip to the next.
    for (; old != placed_.end() && old->first < indices[k]; ++old) {
      ClipPtr c = old->second.lock();
      if (!c || c->parent_ != this) continue;
      // Code may have reordered the children, so the anchor is the one highest in the list, not
      // the one with the latest placement. The lookup can't fail, since a clip whose parent is
      // this one is in the list.
      if (!anchor || position.at(c.get()) > position.at(anchor)) anchor = c.get();
    }
    (anchor ? above[anchor] : bottom).push_back(made[k]);
  }
  std::vector<ClipPtr> merged;
  merged.reserve(children_.size() + made.size());
  merged.insert(merged.end(), bottom.begin(), bottom.end());
  for (ClipPtr& c : children_) {
    merged.push_back(std::move(c));
    // `c` has just been moved from, so the clip is looked up through its new place in `merged`.
    auto group = above.find(merged.back().get());
    if (group != above.end())
      merged.insert(merged.end(), group->second.begin(), group->second.end());
  }
  children_.swap(merged);
  // placed_ is extended only now because the sweep above must see just the earlier placements.
  for (size_t k = 0; k < made.size(); ++k) {
    made[k]->parent_ = this;
    placed_[indices[k]] = made[k];
    childArrives(*made[k]);
  }
  childrenChanged();
}

void Clip::showPage(int page) {
  page = std::clamp(page, 1, totalPages());
  // Before enter() the same page still goes through, so that the first page gets its children
  // built.
  if (page == page_ && entered_) return;
  ClipPtr keep = shared_from_this();
  page_ = page;
  if (symbol_) {
    const auto& placements = symbol_->children;
    std::vector<ClipPtr> gone;
    for (auto it = placed_.begin(); it != placed_.end();) {
      const Placement& p = placements[static_cast<size_t>(it->first)];
      // Both ends of the range are inclusive: a placement from 2 to 4 survives going from page 2
      // to 4 and is ended on page 5. Its entry goes as well, so returning to page 4 builds a new
      // clip.
      if (page < p.from || page > p.to) {
        if (ClipPtr c = it->second.lock()) {
          // A child that code moved to another parent is forgotten here but not ended.
          if (c->parent_ == this) gone.push_back(std::move(c));
        }
        it = placed_.erase(it);
      } else {
        ++it;
      }
    }
    // Taken off in one pass, then ended: one by one would cost the length of the list each.
    removeChildren(gone);
    for (const ClipPtr& c : gone) c->discard();
  }
  std::vector<ClipPtr> made = buildPlaced(depth_ + 1);
  if (!entered_) return;  // a clip not yet entered runs its scripts on enter()
  // The script of one new child may discard or move another, so each is tested just before it is
  // entered.
  for (const ClipPtr& c : made)
    if (!c->discarded() && c->parent_ == this) c->enter();
  if (!discarded_) runPageScript();
}

void Clip::runPageScript() {
  if (component_ && !discarded_) component_->enterPage(page_);
}

void Clip::enter() {
  if (entered_ || discarded_) return;
  // Set before any script runs, so a nested call returns at once and a page change made by a
  // script runs the new page's scripts.
  entered_ = true;
  ClipPtr keep = shared_from_this();
  // Scripts may add or remove children, which would upset a loop over children_ itself. The copy
  // also keeps the clips alive meanwhile.
  std::vector<ClipPtr> snapshot = children_;
  for (const ClipPtr& c : snapshot)
    if (!c->discarded() && c->parent_ == this) c->enter();
  runPageScript();
}

void Clip::setComponent(std::unique_ptr<Component> c) {
  // The old component may be the one whose code is running, so it is handed to the stage instead
  // of being destroyed on the spot.
  if (component_ && stage_) stage_->bury(std::move(component_));
  component_ = std::move(c);
}

void Clip::bindSymbol(std::shared_ptr<const Library> lib, const Symbol* sym) {
  library_ = std::move(lib);
  symbol_ = sym;
}

const std::string& Clip::symbolName() const {
  // A reference is returned, so the empty name needs storage that outlives the call.
  static const std::string none;
  return symbol_ ? symbol_->name : none;
}

// ---- handlers ----

void Clip::on(EventType type, const std::string& key, Handler h) {
  if (discarded_ || hasHandler(type, key)) return;
  handlers_.push_back({type, key, std::move(h)});
}

void Clip::off(EventType type, const std::string& key) {
  handlers_.erase(
      std::remove_if(handlers_.begin(), handlers_.end(),
                     [&](const Registered& r) { return r.type == type && r.key == key; }),
      handlers_.end());
}

bool Clip::hasHandler(EventType type, const std::string& key) const {
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [&](const Registered& r) { return r.type == type && r.key == key; });
}

bool Clip::hasHandlers(EventType type) const {
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [&](const Registered& r) { return r.type == type; });
}

void Clip::clearHandlers() {
  handlers_.clear();
}

void Clip::dispatch(Event& ev) {
  if (discarded_) return;
  ev.currentTarget = this;
  // Handlers are copied because running one may change handlers_. One registered during the run
  // waits for the next event; one removed is caught by the test in the loop.
  std::vector<std::pair<std::string, Handler>> run;
  for (const auto& r : handlers_)
    if (r.type == ev.type) run.emplace_back(r.key, r.handler);
  ClipPtr keep = shared_from_this();
  for (auto& [key, h] : run) {
    // A handler may remove a later one, or discard this clip.
    if (discarded_ || !hasHandler(ev.type, key)) continue;
    // Set again for every handler, since an earlier one may have passed the same event to another
    // clip, and Event::local() depends on it.
    ev.currentTarget = this;
    h(ev);
  }
}

// ---- geometry ----

Transform Clip::localToGlobal() const {
  Transform t = localToParent();
  // Composed from the inside out: x 5 under a parent at x 100 with scale 2 lands at 5 * 2 + 100 =
  // 110.
  for (const Clip* p = parent_; p; p = p->parent_) t = t.then(p->localToParent());
  return t;
}

namespace {
// Undoes a scale followed by a shift. Scale 2 and shift 10 give scale 0.5 and shift -5, taking 30
// back to 10. A scale of 0 has no inverse, so that axis maps to 0 instead of dividing by zero.
Transform inverse(const Transform& t) {
  Transform r;
  r.sx = t.sx != 0 ? 1 / t.sx : 0;
  r.sy = t.sy != 0 ? 1 / t.sy : 0;
  r.tx = -t.tx * r.sx;
  r.ty = -t.ty * r.sy;
  return r;
}
}  // namespace

bool Clip::subtreeBounds(const Transform& toSpace, Rect& out) const {
  bool any = false;
  Rect own;
  if (ownContentBounds(own)) {
    out = toSpace.apply(own);
    any = true;
  }
  for (const auto& c : children_) {
    // Hidden clips and masks are left out only as descendants. The clip being measured counts even
    // when it is hidden or a mask itself, and alpha plays no part.
    if (!c->visible_ || c->maskOf_ > 0) continue;
    Rect r;
    if (c->subtreeBounds(c->localToParent().then(toSpace), r)) {
      out = any ? out.united(r) : r;
      any = true;
    }
  }
  return any;
}

Rect Clip::bounds(const Clip* space) const {
  Transform toStage = localToGlobal();
  // Goes by way of the stage, so `space` can be any clip and need not be an ancestor.
  Transform toSpace = space ? toStage.then(inverse(space->localToGlobal())) : toStage;
  Rect r;
  if (subtreeBounds(toSpace, r)) return r;
  Point o = toSpace.apply(Point{0, 0});
  return {o.x, o.y, 0, 0};
}

bool Clip::hasBounds() const {
  Rect r;
  return subtreeBounds(Transform{}, r);
}

bool Clip::overlaps(const Clip& other) const {
  // Without this test an empty clip would take part with the bare point that bounds() gives for
  // its origin.
  if (!hasBounds() || !other.hasBounds()) return false;
  return bounds(nullptr).overlaps(other.bounds(nullptr));
}

Point Clip::pointer() const {
  return globalToLocal(stage_ ? stage_->pointer() : Point{});
}

// ---- lifecycle ----

void Clip::discard() {
  if (discarded_) return;
  // The parent's list may hold the last reference, and removal would then destroy the clip in the
  // middle of this call.
  ClipPtr keep = shared_from_this();
  removeFromParent();
  disposeTree();
}

void Clip::disposeTree() {
  if (discarded_) return;
  // Set before anything else, so a second call returns and dispatch() stops between handlers when
  // one of them discards its own clip.
  discarded_ = true;
  if (stage_) {
    if (auto self = weak_from_this().lock()) stage_->buryClip(self);
  }
  onDiscard();
  // Descendants stay linked to their parents; just the top clip was taken out of its list by
  // discard().
  for (const auto& c : children_) c->disposeTree();
  handlers_.clear();
  if (stage_) {
    stage_->forgetOwner(this);
    stage_->tweens().stopAll(this);
    if (component_) stage_->bury(std::move(component_));
  } else {
    // With no stage to defer to, the component is destroyed at once.
    component_.reset();
  }
}

}  // namespace engine
