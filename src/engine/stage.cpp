/*
 * Runs the display tree's event loop: input, posted work and frame ticks go through dispatch(),
 * and the closing work in endDispatch() waits until the outermost dispatch returns. Pointer input
 * finds its target with hitTest(), sends the event up the parents with bubble(), and then offers
 * moves, presses and releases to the handlers registered on the stage. tick() runs posted tasks,
 * page changes, tickers, tweens and due timers in that order, then moves the sounds on. Handlers
 * may discard clips or change registrations while they run, so the loops that call them use copies
 * and test each entry again just before its turn.
 */
#include "engine/stage.h"

#include <algorithm>
#include <cmath>

#include "engine/component.h"
#include "engine/console.h"
#include "engine/draw_limits.h"
#include "engine/module.h"
#include "engine/shape_hit.h"

namespace engine {

namespace {

// Stands in when no sound system is given: every sound is silent and has no length.
class SilentSounds : public SoundSystem {
  // Counts as failed and never as loaded; onLoaded() drops its callback uncalled and play()
  // returns null, so code that plays a sound must accept a null playback.
  class Silent : public Sound {
   public:
    explicit Silent(std::string p) : path_(std::move(p)) {}
    const std::string& path() const override { return path_; }
    double length() const override { return 0; }
    bool loaded() const override { return false; }
    bool failed() const override { return true; }
    void onLoaded(std::function<void()>) override {}
    std::shared_ptr<Playback> play(double) override { return nullptr; }

   private:
    std::string path_;
  };

 public:
  std::shared_ptr<Sound> makeSound(const std::string& path, int) override {
    return std::make_shared<Silent>(path);
  }
  void stopAll() override {}
  void stopOwner(int) override {}
  void setVolume(double v) override { volume_ = std::clamp(v, 0.0, 1.0); }
  double volume() const override { return volume_; }
  std::vector<PlayingSound> playing() const override { return {}; }

 private:
  double volume_ = 1;
};

// Compares the raw address, which still works when the weak reference beside it has expired.
template <class T>
bool ownedBy(const T& item, const Clip* owner) {
  return item.ownerKey == owner;
}

}  // namespace

Stage::Stage(StageConfig config)
    : appFolder_(std::move(config.appFolder)),
      width_(config.width),
      height_(config.height),
      random_(config.seed) {
  if (!config.sounds) ownSounds_ = std::make_unique<SilentSounds>();
  if (!config.system) ownSystem_ = std::make_unique<FakeSystem>();
  sounds_ = config.sounds ? config.sounds : ownSounds_.get();
  system_ = config.system ? config.system : ownSystem_.get();
  root_ = Clip::create(this, "root");
  damage_.setFrame(width_, height_);
  damage_.addWhole();
  // Work from the sound system is queued for a later tick instead of running inside the call that
  // produced it. The lambda captures this, which is why the destructor takes the poster away
  // first.
  sounds_->setPoster([this](std::function<void()> fn) { post(std::move(fn)); });
}

Stage::~Stage() {
  sounds_->setPoster(nullptr);
  depth_ = 1;  // discarding the tree must not run end-of-dispatch work on a dying stage
  root_->discard();
  root_->disposeTree();
  // With depth_ held at 1 no endDispatch() empties these, so what the discarded tree buried is
  // released here, while the stage's other members still exist.
  graveyard_.clear();
  clipGraveyard_.clear();
}

void Stage::setSize(double w, double h) {
  width_ = w;
  height_ = h;
  damage_.setFrame(w, h);
  invalidate();
}

// The walk starts at the root with an identity transform and adds to whatever damageArea() and
// invalidate() have already recorded; it is skipped when the root carries neither change mark.
Damage Stage::takeDamage() {
  // The records are brought up to date even when the whole frame is redrawn anyway.
  if (root_->changed_ || root_->belowChanged_)
    root_->collectDamage(Transform{}, false, true, damage_);
  Damage taken = damage_;
  damage_.clear();
  dirty_ = false;
  return taken;
}

bool Stage::loadFirstModule(const std::string& modulePath) {
  auto lib = Library::load(appFolder_, modulePath);
  if (!lib) return false;
  lib->reportContentProblems();
  // Set before the build, so code run by build() or enter() already sees the module's own stage
  // size.
  setSize(lib->stageWidth(), lib->stageHeight());
  bool ok = false;
  dispatch([&] {
    // Declared outside the try so that the handler can discard a clip whose enter() threw.
    // Catching inside the lambda also lets dispatch() return normally and count depth_ down again.
    ClipPtr c;
    try {
      c = lib->build(*this, lib->rootSymbol(), newModuleId(), 0);
      if (!c) return;
      root_->addChild(c);
      c->enter();
      ok = true;
    } catch (const std::exception& e) {
      debugLog(modulePath + ": module not loaded: " + e.what());
      if (c) c->discard();
    }
  });
  return ok;
}

// ---- dispatching ----

void Stage::dispatch(const std::function<void()>& fn) {
  // A dispatch started inside a handler takes depth_ from 1 to 2 and back to 1, so the closing
  // work still waits for the outer one to reach 0.
  ++depth_;
  fn();
  --depth_;
  if (depth_ == 0) endDispatch();
}

void Stage::endDispatch() {
  releaseLockedFocus();
  sounds_->endDispatch();
  // Destroying components may bury more; repeat until nothing is left.
  while (!graveyard_.empty() || !clipGraveyard_.empty()) {
    // The list is moved to a local first because a destructor may call bury() or buryClip(), which
    // push onto the members; those additions are picked up by the next round of the loop.
    auto components = std::move(graveyard_);
    graveyard_.clear();
    components.clear();
    auto clips = std::move(clipGraveyard_);
    clipGraveyard_.clear();
    clips.clear();
  }
}

void Stage::post(std::function<void()> fn) {
  // There is no lock around posted_, so this belongs on the stage's own thread.
  posted_.push_back(std::move(fn));
}

// Takes ownership and delays destruction, so a component can be discarded from within its own
// handler and still return from it. Buried outside a dispatch, it waits until the next one ends.
void Stage::bury(std::unique_ptr<Component> c) {
  if (c) graveyard_.push_back(std::move(c));
}

void Stage::buryClip(ClipPtr c) {
  if (c) clipGraveyard_.push_back(std::move(c));
}

void Stage::tick() {
  // Tasks posted while these run land in the emptied posted_ and wait for the next tick, so a task
  // that posts itself again cannot keep this loop going.
  auto tasks = std::move(posted_);
  posted_.clear();
  for (auto& t : tasks) dispatch(t);
  const double dt = 1.0 / kFrameRate;
  dispatch([&] {
    advancePlaying(*root_);
    // Copied because a ticker may add or remove tickers. One added now first runs in the next
    // frame; one removed now is caught by the hasTick() test below.
    auto tickers = tickers_;
    for (auto& t : tickers) {
      ClipPtr owner = t.owner.lock();
      if (t.ownerKey && (!owner || owner->discarded())) continue;
      if (!hasTick(t.key, t.ownerKey)) continue;
      t.fn();
    }
    // Tickers above still see the old time, while tweens and timers below work with the time at
    // the end of this frame.
    time_ += dt;
    ++frame_;
    tweens_.advance(dt);
    // Delayed calls that are due, in the order they fall due.
    std::stable_sort(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
      return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    std::vector<Timer> due;
    // The small margin absorbs rounding in the summed time: a call made at time 0 with a delay of
    // 0.1 s runs on the third tick, even if three steps of 1/30 add up to slightly less than 0.1.
    auto split = std::find_if(timers_.begin(), timers_.end(),
                              [&](const Timer& t) { return t.due > time_ + 1e-9; });
    // Due timers leave timers_ before any of them runs, since a call may add new ones through
    // callLater(). A zero delay asked for here therefore runs in the next tick, not in this loop.
    due.assign(std::make_move_iterator(timers_.begin()), std::make_move_iterator(split));
    timers_.erase(timers_.begin(), split);
    for (auto& t : due) {
      ClipPtr owner = t.owner.lock();
      // The owned flag separates a call that never had an owner, which runs, from one whose owner
      // is gone, which is dropped; the expired reference alone looks the same in both cases.
      if (t.owned && (!owner || owner->discarded())) continue;
      t.fn();
    }
  });
  // Comes after the dispatch, so when tick() is called from outside any other dispatch, the sound
  // commands of this frame have already been through sounds_->endDispatch().
  sounds_->advance(dt);
}

void Stage::advance(double seconds) {
  // Rounds to whole frames: 0.5 s gives 15 ticks, 0.02 s gives 1, and 0.01 s gives none.
  const long n = std::lround(seconds * kFrameRate);
  for (long i = 0; i < n; ++i) tick();
}

bool Stage::needsTicks() const {
  // The queues are tested first, so the tree is walked only when they are empty and no sound
  // plays. A clip with a single page has nowhere to go and does not count, as in advancePlaying().
  if (!posted_.empty() || !tickers_.empty() || !timers_.empty() || tweens_.count() > 0) return true;
  if (!sounds_->playing().empty()) return true;
  std::vector<const Clip*> stack{root_.get()};
  while (!stack.empty()) {
    const Clip* cur = stack.back();
    stack.pop_back();
    if (cur->playing_ && cur->totalPages() > 1) return true;
    for (const auto& ch : cur->children_) stack.push_back(ch.get());
  }
  return false;
}

// Advances parents before their children and siblings in child order; pushing the children in
// reverse makes the first child come off the stack first.
void Stage::advancePlaying(Clip& c) {
  // Collect first: a page change may rebuild parts of the tree.
  std::vector<ClipPtr> playing;
  std::vector<Clip*> stack{&c};
  while (!stack.empty()) {
    Clip* cur = stack.back();
    stack.pop_back();
    if (cur->playing_ && cur->totalPages() > 1) playing.push_back(cur->shared_from_this());
    for (auto it = cur->children_.rbegin(); it != cur->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  // An earlier page change may have stopped or discarded a clip later in the list. The ClipPtr
  // keeps such a clip alive long enough to be asked.
  for (auto& p : playing)
    if (!p->discarded() && p->playing_) p->advancePage();
}

// ---- handlers on the stage ----

void Stage::on(EventType type, const std::string& key, Clip* owner, Handler h) {
  // Type, key and owner together identify a handler. Registering the same three again keeps the
  // first handler, so replacing one takes an off() first.
  if (owner && owner->discarded()) return;
  if (hasHandler(type, key, owner)) return;
  // Both forms of the owner are kept: the weak one tells whether it is still alive, the raw one
  // whether there was an owner at all, and lets off() and forgetOwner() find the entry.
  Owned o{type, key, owner ? owner->weak_from_this() : ClipWeak{}, owner, std::move(h)};
  stageHandlers_.push_back(std::move(o));
}

void Stage::off(EventType type, const std::string& key, const Clip* owner) {
  stageHandlers_.erase(
      std::remove_if(
          stageHandlers_.begin(), stageHandlers_.end(),
          [&](const Owned& o) { return o.type == type && o.key == key && o.ownerKey == owner; }),
      stageHandlers_.end());
}

bool Stage::hasHandler(EventType type, const std::string& key, const Clip* owner) const {
  return std::any_of(stageHandlers_.begin(), stageHandlers_.end(), [&](const Owned& o) {
    return o.type == type && o.key == key && o.ownerKey == owner;
  });
}

void Stage::onTick(const std::string& key, Clip* owner, std::function<void()> h) {
  if (owner && owner->discarded()) return;
  if (hasTick(key, owner)) return;
  tickers_.push_back({key, owner ? owner->weak_from_this() : ClipWeak{}, owner, std::move(h)});
}

void Stage::offTick(const std::string& key, const Clip* owner) {
  tickers_.erase(
      std::remove_if(tickers_.begin(), tickers_.end(),
                     [&](const Ticker& t) { return t.key == key && t.ownerKey == owner; }),
      tickers_.end());
}

bool Stage::hasTick(const std::string& key, const Clip* owner) const {
  return std::any_of(tickers_.begin(), tickers_.end(),
                     [&](const Ticker& t) { return t.key == key && t.ownerKey == owner; });
}

// A negative delay counts as 0, and timerOrder_ makes calls due at the same time run in the order
// they were made. A call has no key to withdraw it by: it stays queued until due, even when its
// owner is discarded, and is skipped then.
void Stage::callLater(double seconds, Clip* owner, std::function<void()> fn) {
  timers_.push_back({time_ + std::max(0.0, seconds), timerOrder_++,
                     owner ? owner->weak_from_this() : ClipWeak{}, owner != nullptr,
                     std::move(fn)});
}

// Timers, the press target and the hover chain are not touched here; they hold weak references,
// and the code using them tests for a discarded clip.
void Stage::forgetOwner(const Clip* owner) {
  stageHandlers_.erase(std::remove_if(stageHandlers_.begin(), stageHandlers_.end(),
                                      [&](const Owned& o) { return ownedBy(o, owner); }),
                       stageHandlers_.end());
  tickers_.erase(std::remove_if(tickers_.begin(), tickers_.end(),
                                [&](const Ticker& t) { return ownedBy(t, owner); }),
                 tickers_.end());
  if (focus_.lock().get() == owner) focus_.reset();
  if (drag_.clip.lock().get() == owner) drag_ = {};
}

void Stage::stageHandlers(EventType type, Event& ev) {
  // Iterates over a copy, so a handler may call on() or off(): an added one waits for the next
  // event, and a removed one fails the hasHandler() test.
  auto snapshot = stageHandlers_;
  for (auto& o : snapshot) {
    if (o.type != type) continue;
    ClipPtr owner = o.owner.lock();
    if (o.ownerKey && (!owner || owner->discarded())) continue;
    if (!hasHandler(type, o.key, o.ownerKey)) continue;
    // No clip is the receiver here, so the value left by bubbling or by the previous handler is
    // cleared each time.
    ev.currentTarget = nullptr;
    const DebugLineScope lines = componentLines(owner.get());
    o.handler(ev);
  }
}

// ---- input ----

void Stage::bubble(Clip* target, Event& ev) {
  // The parent chain is fixed, with strong references, before the first handler runs, so moving a
  // clip elsewhere in the tree does not change who receives the event. With no target nothing
  // bubbles, but the pointer calls still go on to the stage's handlers.
  if (!target) return;
  std::vector<ClipPtr> chain;
  for (Clip* c = target; c; c = c->parent_) chain.push_back(c->shared_from_this());
  for (auto& c : chain) {
    if (c->discarded()) continue;
    const DebugLineScope lines = componentLines(c.get());
    c->dispatch(ev);
  }
}

void Stage::mouseMove(double x, double y) {
  dispatch([&] {
    pointer_ = {x, y};
    // The dragged clip moves first, so the hit test and the Move handlers see it at its new place.
    // Roll-over comes last, since those handlers may have changed what lies under the pointer.
    updateDrag();
    Clip* target = hitTest(pointer_);
    Event ev{EventType::Move, target, nullptr, pointer_, {}};
    bubble(target, ev);
    stageHandlers(EventType::Move, ev);
    updateRollOver();
  });
}

void Stage::mouseDown(double x, double y) {
  dispatch([&] {
    pointer_ = {x, y};
    // A press at a point that no move reported sends its RollOver before the Press. The hit test
    // follows, because those handlers may change the tree.
    updateRollOver();
    Clip* target = hitTest(pointer_);
    pressTarget_ = target ? target->weak_from_this() : ClipWeak{};
    if (target) {
      // Only a press on an editable field moves the focus, and its FocusIn precedes the Press;
      // pressing anything else leaves the focus where it was.
      TextField* f = target->textFieldIfAny();
      if (f && f->editable()) setFocus(target);
    }
    Event ev{EventType::Press, target, nullptr, pointer_, {}};
    bubble(target, ev);
    stageHandlers(EventType::Press, ev);
  });
}

void Stage::mouseUp(double x, double y) {
  dispatch([&] {
    pointer_ = {x, y};
    Clip* target = hitTest(pointer_);
    // Keeps the target alive through the Release handlers, so the raw pointer can still be
    // compared and used below.
    ClipPtr keep = target ? target->shared_from_this() : nullptr;
    Event ev{EventType::Release, target, nullptr, pointer_, {}};
    bubble(target, ev);
    stageHandlers(EventType::Release, ev);
    ClipPtr pressed = pressTarget_.lock();
    pressTarget_.reset();
    // A click needs the press and the release to hit the very same clip; pressing one child and
    // releasing over its sibling gives none, not even to their common parent. Click bubbles but is
    // not offered to the stage's handlers.
    if (target && pressed.get() == target && !target->discarded()) {
      Event click{EventType::Click, target, nullptr, pointer_, {}};
      bubble(target, click);
    }
    updateRollOver();
  });
}

void Stage::textInput(const std::string& utf8) {
  dispatch([&] {
    Clip* f = focus();
    if (!f || f->discarded() || !f->textFieldIfAny()) return;
    // Change is sent only when typeText() returns true.
    if (f->textField().typeText(utf8)) {
      Event ev{EventType::Change, f, nullptr, pointer_, {}};
      bubble(f, ev);
    }
  });
}

void Stage::keyDown(const std::string& key) {
  dispatch([&] {
    // Tab and Shift+Tab move the focus, and do nothing else.
    if ((key == "Tab" || key == "Shift+Tab") && moveFocus(key == "Tab" ? 1 : -1)) return;
    // Tab gets this far only when no editable field is on screen; it is then sent as an ordinary
    // KeyDown if a clip has the focus.
    Clip* f = focus();
    if (!f || f->discarded()) return;
    if (key == "Backspace" && f->textFieldIfAny() && f->textField().backspace()) {
      Event ev{EventType::Change, f, nullptr, pointer_, {}};
      bubble(f, ev);
    }
    // Also sent after a Backspace that already raised Change, so the clip receives both events,
    // Change first.
    Event ev{EventType::KeyDown, f, nullptr, pointer_, key};
    bubble(f, ev);
  });
}

// Compares the chain from the hit clip up to the root with the one stored last time. Moving from
// child A to child B of the same panel sends RollOut to A and RollOver to B, and nothing to the
// panel or the root, which are in both chains.
void Stage::updateRollOver() {
  std::vector<ClipPtr> chain;
  for (Clip* c = hitTest(pointer_); c; c = c->parent_) chain.push_back(c->shared_from_this());
  auto inChain = [](const std::vector<ClipPtr>& v, const Clip* c) {
    return std::any_of(v.begin(), v.end(), [&](const ClipPtr& p) { return p.get() == c; });
  };
  std::vector<ClipPtr> old;
  for (auto& w : hoverChain_)
    if (auto c = w.lock()) old.push_back(c);
  // The new chain is stored before any event goes out, so a nested call from a handler compares
  // with the current state and does not repeat these events.
  hoverChain_.clear();
  for (auto& c : chain) hoverChain_.push_back(c);
  for (auto& c : old) {
    if (c->discarded() || inChain(chain, c.get())) continue;
    Event ev{EventType::RollOut, c.get(), nullptr, pointer_, {}};
    const DebugLineScope lines = componentLines(c.get());
    c->dispatch(ev);
  }
  // RollOver goes from the outermost clip inwards, the reverse of RollOut. Each clip gets its own
  // event directly, without bubbling.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->discarded() || inChain(old, it->get())) continue;
    Event ev{EventType::RollOver, it->get(), nullptr, pointer_, {}};
    const DebugLineScope lines = componentLines(it->get());
    (*it)->dispatch(ev);
  }
}

// A flag on any ancestor of the hit clip is enough, so a parent can show the hand for everything
// in it.
bool Stage::handCursor() const {
  for (Clip* c = hitTest(pointer_); c; c = c->parent_)
    if (c->handCursor_) return true;
  return false;
}

// ---- drag ----

void Stage::startDrag(Clip& clip, std::optional<Rect> bounds) {
  // The pointer is converted to the parent's coordinates because x_ and y_ are in them. A clip at
  // x 100 grabbed at 110 has offset -10, so a pointer at 150 puts it at 140.
  Point pp = clip.parent_ ? clip.parent_->globalToLocal(pointer_) : pointer_;
  drag_.clip = clip.weak_from_this();
  drag_.offset = {clip.x_ - pp.x, clip.y_ - pp.y};
  drag_.bounds = bounds;
  drag_.updating = false;
}

void Stage::stopDrag() {
  drag_ = {};
}

void Stage::clipMoved(Clip& clip) {
  // Moves made by updateDrag() itself must not change the offset. With offset -10 and a right
  // limit of 120, a pointer at 150 leaves the clip at 120; re-basing there would make the offset
  // -30, and the clip would leave the edge as soon as the pointer turned back, not once it passed
  // 130.
  if (drag_.updating || drag_.clip.lock().get() != &clip) return;
  Point pp = clip.parent_ ? clip.parent_->globalToLocal(pointer_) : pointer_;
  drag_.offset = {clip.x_ - pp.x, clip.y_ - pp.y};
}

void Stage::updateDrag() {
  ClipPtr c = drag_.clip.lock();
  if (!c) return;
  if (c->discarded()) {
    drag_ = {};
    return;
  }
  Point pp = c->parent_ ? c->parent_->globalToLocal(pointer_) : pointer_;
  double nx = pp.x + drag_.offset.x, ny = pp.y + drag_.offset.y;
  if (drag_.bounds) {
    const Rect& b = *drag_.bounds;
    // The edges are put in order first because std::clamp needs its low bound not above its high
    // one, and a rectangle with negative width has them swapped.
    nx = std::clamp(nx, std::min(b.x, b.right()), std::max(b.x, b.right()));
    ny = std::clamp(ny, std::min(b.y, b.bottom()), std::max(b.y, b.bottom()));
  }
  drag_.updating = true;
  c->setPosition(nx, ny);
  drag_.updating = false;
}

// ---- focus ----

void Stage::setFocus(Clip* clip) {
  if (focus() == clip) return;
  // The focused field shows its caret and selection: both fields draw anew.
  if (Clip* old = focus()) old->invalidate();
  if (clip) clip->invalidate();
  // Stored before FocusIn is sent, so a handler asking for focus() gets the new clip. A null clip
  // only clears the focus and sends no event.
  focus_ = clip ? clip->weak_from_this() : ClipWeak{};
  // A field entered by a click or by Tab has its text selected, so what is typed next
  // replaces it: a filled one-letter box takes the corrected letter.
  if (TextField* f = clip ? clip->textFieldIfAny() : nullptr) f->select(0, f->length());
  if (clip) {
    Event ev{EventType::FocusIn, clip, nullptr, pointer_, {}};
    bubble(clip, ev);
  }
}

void Stage::releaseLockedFocus() {
  Clip* f = focus();
  if (!f) return;
  const TextField* field = f->textFieldIfAny();
  if (f->discarded() || !field || !field->editable()) {
    f->invalidate();
    focus_.reset();
  }
}

bool Stage::moveFocus(int step) {
  std::vector<Clip*> fields;
  collectEditable(*root_, fields);
  if (fields.empty()) return false;
  // A focused clip that is not in the list, for example because it is hidden, is treated like no
  // focus at all.
  const auto at = std::find(fields.begin(), fields.end(), focus());
  const auto n = static_cast<long>(fields.size());
  long next = step > 0 ? 0 : n - 1;  // from no field: the first, or the last going back
  // Adding n keeps the left side of % from going negative: among 3 fields, stepping back from
  // index 0 gives (0 - 1 + 3) % 3 = 2, and stepping on from 2 gives 0.
  if (at != fields.end()) next = ((at - fields.begin()) + step + n) % n;
  Clip* to = fields[static_cast<size_t>(next)];
  setFocus(to);
  // Tab selects the field's text also when it comes round to the field it left.
  if (TextField* f = to->textFieldIfAny()) f->select(0, f->length());
  return true;
}

// ---- hit testing ----

namespace {
// A stroke thinner than this many stage pixels on each side is still hit that far from it.
constexpr double kStrokeTolerancePx = 2;

// What the clip itself draws takes the pointer: its shapes where they are filled or
// stroked, its text and picture by their boxes.
bool contentHit(const Clip& c, Point stagePt) {
  Rect r;
  if (!c.ownContentBounds(r)) return false;
  const Transform t = c.localToGlobal();
  if (placing(t) != Placing::Draw) return false;  // not drawn, so not hit either
  const Point p = t.invert(stagePt);
  // The tolerance is turned into the clip's own units: at scale 0.5 it is 4 units, at scale 4 only
  // 0.5. With unequal scales the larger one decides, which gives the smaller tolerance.
  const double scale = std::max(std::abs(t.sx), std::abs(t.sy));
  const double tolerance = kStrokeTolerancePx / scale;
  // A quick rejection before the shape test, widened so that a point just outside the bounds can
  // still reach a thin stroke. Text and picture boxes below are tested without the margin.
  const Rect near{r.x - tolerance, r.y - tolerance, r.width + 2 * tolerance,
                  r.height + 2 * tolerance};
  if (!near.contains(p)) return false;
  if (const TextField* f = c.textFieldIfAny(); f && Rect{0, 0, f->width(), f->height()}.contains(p))
    return true;
  if (const auto& pic = c.picture(); pic && Rect{0, 0, pic->width, pic->height}.contains(p))
    return true;
  const Graphics* g = c.graphicsIfAny();
  return g && g->hasBounds() && shapeHit(*g, p, tolerance);
}

// A mask works by its bounding rectangle, not its outline. No mask lets every point through, while
// a mask without bounds lets none through.
bool insideMask(const Clip& c, Point stagePt) {
  ClipPtr m = c.mask();
  if (!m) return true;
  return m->hasBounds() && m->bounds(nullptr).contains(stagePt);
}

// Looks at the clip's own state only; hidden ancestors count because the recursive searches stop
// at the first clip that is not shown.
bool shown(const Clip& c) {
  return c.visible() && c.scaleX() != 0 && c.scaleY() != 0 && !c.isMask();
}

// Ignores the mouse settings of the clips below, since hitClip() uses it where a whole subtree
// answers as one target.
bool anyContentHit(const Clip& c, Point p) {
  if (!shown(c) || !insideMask(c, p)) return false;
  if (contentHit(c, p)) return true;
  for (const auto& ch : c.children())
    if (anyContentHit(*ch, p)) return true;
  return false;
}
}  // namespace

// Editable fields on screen in display order: a parent before its children, children in
// the order they are drawn.
void Stage::collectEditable(Clip& c, std::vector<Clip*>& out) const {
  if (!shown(c) || c.discarded()) return;
  const TextField* f = c.textFieldIfAny();
  if (f && f->editable()) out.push_back(&c);
  for (auto& ch : c.children_) collectEditable(*ch, out);
}

Clip* Stage::hitClip(Clip& c, Point p) const {
  if (!shown(c) || !insideMask(c, p)) return nullptr;
  // With mouseChildren_ off, a hit anywhere in the subtree yields this clip itself, or nothing if
  // it is not mouseEnabled_.
  if (!c.mouseChildren_) return c.mouseEnabled_ && anyContentHit(c, p) ? &c : nullptr;
  // Later children are drawn on top, so they are asked first, and the clip's own content last. A
  // clip with mouseEnabled_ off lets the point fall through to what lies beneath, though its
  // children can still be hit.
  for (auto it = c.children_.rbegin(); it != c.children_.rend(); ++it)
    if (Clip* r = hitClip(**it, p)) return r;
  return c.mouseEnabled_ && contentHit(c, p) ? &c : nullptr;
}

Clip* Stage::hitTest(Point p) const {
  return hitClip(*root_, p);
}

// Unlike hitClip(), this disregards mouseEnabled_ and mouseChildren_: whatever has drawn content
// at the point is listed, each clip before its children.
void Stage::collectUnder(Clip& c, Point p, std::vector<Clip*>& out) const {
  if (!shown(c) || !insideMask(c, p)) return;
  if (contentHit(c, p)) out.push_back(&c);
  for (auto& ch : c.children_) collectUnder(*ch, p, out);
}

std::vector<Clip*> Stage::objectsUnderPoint(Point p) const {
  std::vector<Clip*> out;
  collectUnder(*root_, p, out);
  return out;
}

}  // namespace engine
