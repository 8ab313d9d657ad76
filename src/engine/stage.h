#pragma once
// The stage: the root of the display tree and the one thread's event loop. Every input
// event, page change, load completion and tick is one dispatch, handled to its end before
// the next; at the end of each dispatch sound commands take effect and discarded
// components are destroyed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/system.h"
#include "engine/tween.h"

namespace engine {

class Component;

struct StageConfig {
  std::string appFolder = ".";
  SoundSystem* sounds = nullptr;  // none: a silent stand-in
  SystemHooks* system = nullptr;  // none: a FakeSystem
  double width = 1024, height = 768;
  uint64_t seed = 1;
};

class Stage {
 public:
  static constexpr double kFrameRate = 30;

  explicit Stage(StageConfig config = {});
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Clip& root() { return *root_; }
  const ClipPtr& rootPtr() const { return root_; }
  double width() const { return width_; }
  double height() const { return height_; }
  void setSize(double w, double h);
  const std::string& appFolder() const { return appFolder_; }

  SoundSystem& sounds() { return *sounds_; }
  SystemHooks& system() { return *system_; }
  Random& random() { return random_; }
  Tweens& tweens() { return tweens_; }

  // Loads a module as the stage's first screen: its root becomes the stage's child and its
  // scripts run. Returns false (and logs) when the module cannot be read.
  bool loadFirstModule(const std::string& modulePath);
  int newModuleId() { return ++lastModuleId_; }

  // Input, each one dispatch; coordinates in stage units.
  void mouseMove(double x, double y);
  void mouseDown(double x, double y);
  void mouseUp(double x, double y);
  void textInput(const std::string& utf8);  // typing into the focused field
  void keyDown(const std::string& key);     // "Backspace", "Tab", "Return", ...
  Point pointer() const { return pointer_; }
  bool handCursor() const;  // whether the hand is shown where the pointer is

  // One frame: queued work (load steps, sound completions), clips that play on, tick
  // handlers, tweens and delayed calls, and the virtual clock moves on by 1/30 s.
  void tick();
  void advance(double seconds);  // ticks until the clock has moved on by `seconds`
  double time() const { return time_; }
  uint64_t frame() const { return frame_; }

  // Whether the next tick has anything to do: queued work, tick handlers, delayed calls,
  // tweens, clips playing on, sounds playing. When not, a frame loop may sleep until input.
  bool needsTicks() const;

  // Runs `fn` as a dispatch of its own at the start of the next tick.
  void post(std::function<void()> fn);
  // Runs `fn` as a dispatch (now, or inside the current one).
  void dispatch(const std::function<void()>& fn);
  bool inDispatch() const { return depth_ > 0; }

  // Handlers on the whole stage for Move and Release, owned by a clip: they end with it.
  void on(EventType type, const std::string& key, Clip* owner, Handler h);
  void off(EventType type, const std::string& key, const Clip* owner);
  bool hasHandler(EventType type, const std::string& key, const Clip* owner) const;
  // Per-frame tick handlers, keyed and owned in the same way.
  void onTick(const std::string& key, Clip* owner, std::function<void()> h);
  void offTick(const std::string& key, const Clip* owner);
  bool hasTick(const std::string& key, const Clip* owner) const;
  // A call after `seconds`, harmless once its owner is discarded.
  void callLater(double seconds, Clip* owner, std::function<void()> fn);

  // Drag: one clip at a time follows the pointer keeping the grab offset. Bounds are in the
  // parent's coordinates; a width or height of 0 pins that axis.
  void startDrag(Clip& clip, std::optional<Rect> bounds = std::nullopt);
  void stopDrag();
  Clip* dragged() const { return drag_.clip.lock().get(); }
  void clipMoved(Clip& clip);  // a dragged clip moved by code: re-base the drag

  // Keyboard focus (a clip with an editable text field); FocusIn fires only on a change.
  // A field that stops being editable gives the focus up at the end of the dispatch. Tab
  // and Shift+Tab move it to the next or previous editable field on screen in display
  // order, with its FocusIn as a click into it would; typing never moves it.
  void setFocus(Clip* clip);
  Clip* focus() const { return focus_.lock().get(); }

  // Hit testing: the target a press at `p` would reach, and every visible object under it
  // (topmost last).
  Clip* hitTest(Point p) const;
  std::vector<Clip*> objectsUnderPoint(Point p) const;

  // Redraw bookkeeping: anything that changes a look marks the stage dirty, and the area
  // it changed as damaged. invalidate() damages the whole frame.
  void invalidate() {
    damage_.addWhole();
    dirty_ = true;
  }
  bool dirty() const { return dirty_; }
  void clearDirty() { dirty_ = false; }
  // What changed since the last call, for a frame that redraws only that: the old and the
  // new area of every clip that changed what it draws (a parent's change covers all below
  // it), merged into a few rectangles, or the whole frame (the first frame, a new size,
  // invalidate(), or damage over most of the frame). Clears the damage and the dirty mark.
  Damage takeDamage();

  // Used by clips: a look changed (its area is collected by takeDamage()), or a clip left
  // the screen from this area.
  void markDirty() { dirty_ = true; }
  void damageArea(const Rect& r) {
    damage_.add(r);
    dirty_ = true;
  }

  // Used by clips when they are discarded.
  void forgetOwner(const Clip* owner);
  void bury(std::unique_ptr<Component> c);
  void buryClip(ClipPtr c);

 private:
  struct Owned {
    EventType type;
    std::string key;
    ClipWeak owner;
    const Clip* ownerKey;
    Handler handler;
  };
  struct Ticker {
    std::string key;
    ClipWeak owner;
    const Clip* ownerKey;
    std::function<void()> fn;
  };
  struct Timer {
    double due;
    uint64_t order;
    ClipWeak owner;
    bool owned;
    std::function<void()> fn;
  };
  struct Drag {
    ClipWeak clip;
    Point offset;  // clip position minus pointer, in the parent's coordinates
    std::optional<Rect> bounds;
    bool updating = false;
  };
  void endDispatch();
  void bubble(Clip* target, Event& ev);
  void stageHandlers(EventType type, Event& ev);
  void updateRollOver();
  void updateDrag();
  void advancePlaying(Clip& c);
  Clip* hitClip(Clip& c, Point p) const;
  void collectUnder(Clip& c, Point p, std::vector<Clip*>& out) const;
  void releaseLockedFocus();
  bool moveFocus(int step);  // false: no editable field on screen
  void collectEditable(Clip& c, std::vector<Clip*>& out) const;

  std::string appFolder_;
  double width_, height_;
  std::unique_ptr<SoundSystem> ownSounds_;
  std::unique_ptr<SystemHooks> ownSystem_;
  SoundSystem* sounds_;
  SystemHooks* system_;
  Random random_;
  Tweens tweens_;
  ClipPtr root_;
  int lastModuleId_ = 0;

  Point pointer_;
  ClipWeak pressTarget_;
  std::vector<ClipWeak> hoverChain_;
  ClipWeak focus_;
  Drag drag_;

  std::vector<Owned> stageHandlers_;
  std::vector<Ticker> tickers_;
  std::vector<Timer> timers_;
  uint64_t timerOrder_ = 0;
  std::vector<std::function<void()>> posted_;

  double time_ = 0;
  uint64_t frame_ = 0;
  int depth_ = 0;
  bool dirty_ = true;
  Damage damage_;
  std::vector<std::unique_ptr<Component>> graveyard_;
  std::vector<ClipPtr> clipGraveyard_;
};

}  // namespace engine
