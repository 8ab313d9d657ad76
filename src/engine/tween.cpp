/*
 * Moves clip properties from their present value to a target, with one stored record per running
 * animation. start works out the origin and the change, advance writes a new value at each step
 * and drops records that are complete or whose clip is gone, and the stop calls remove records by
 * clip pointer. A removed or replaced record takes its done callback with it, uncalled.
 */
#include "engine/tween.h"

#include <algorithm>

namespace engine {

void Tweens::start(const ClipPtr& clip, Property prop, double to, double seconds, Easing easing,
                   std::function<void()> done) {
  if (!clip || clip->discarded()) return;
  stop(clip.get(), prop);
  const double from = clip->property(prop);
  // A zero or negative duration is finished on the spot, so no record with such a duration reaches
  // easing.
  if (seconds <= 0) {
    clip->setProperty(prop, to);
    if (done) done();
    return;
  }
  tweens_.push_back(Tween{clip, clip.get(), prop, from, to - from, seconds, 0,
                          easing ? std::move(easing) : Easing(ease::linear), std::move(done)});
}

void Tweens::stop(const Clip* clip, Property prop) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [&](const Tween& t) { return t.key == clip && t.prop == prop; }),
                tweens_.end());
}

void Tweens::stopAll(const Clip* clip) {
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.key == clip; }),
      tweens_.end());
}

bool Tweens::running(const Clip* clip, Property prop) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& t) { return t.key == clip && t.prop == prop; });
}

void Tweens::advance(double dt) {
  // Work on a copy: completion callbacks may start or stop animations.
  std::vector<Tween> current;
  current.swap(tweens_);
  std::vector<std::function<void()>> finished;
  std::vector<Tween> keep;
  for (auto& t : current) {
    ClipPtr c = t.clip.lock();
    if (!c || c->discarded()) continue;
    t.elapsed += dt;
    // Capped so the last step lands on the end of the curve: with duration 0.5, elapsed 0.48 and
    // dt 0.04, easing gets 0.5, not 0.52.
    const double at = std::min(t.elapsed, t.duration);
    c->setProperty(t.prop, t.easing(at, t.from, t.change, t.duration));
    if (t.elapsed >= t.duration) {
      if (t.done) finished.push_back(std::move(t.done));
    } else {
      keep.push_back(std::move(t));
    }
  }
  // Animations started during this step (none yet: callbacks run below) come after.
  keep.insert(keep.end(), std::make_move_iterator(tweens_.begin()),
              std::make_move_iterator(tweens_.end()));
  tweens_.swap(keep);
  // Callbacks run after the swap, so an animation they start is kept and first moves in the next
  // advance.
  for (auto& f : finished) f();
}

}  // namespace engine
