#pragma once
// Animations of a clip's numeric properties over time. One animation per clip and property:
// a new one replaces the running one and starts from the value reached.

#include <functional>
#include <memory>
#include <vector>

#include "engine/clip.h"
#include "engine/easing.h"

namespace engine {

class Tweens {
 public:
  // Animates `prop` of `clip` to `to` in `seconds` along `easing`; `done` runs at the end.
  void start(const ClipPtr& clip, Property prop, double to, double seconds, Easing easing,
             std::function<void()> done = nullptr);
  void stop(const Clip* clip, Property prop);
  void stopAll(const Clip* clip);
  bool running(const Clip* clip, Property prop) const;
  // Moves every animation on by dt seconds; animations of discarded clips end silently.
  void advance(double dt);
  size_t count() const { return tweens_.size(); }

 private:
  struct Tween {
    ClipWeak clip;
    const Clip* key;
    Property prop;
    double from, change, duration, elapsed;
    Easing easing;
    std::function<void()> done;
  };
  std::vector<Tween> tweens_;
};

}  // namespace engine
