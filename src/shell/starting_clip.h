#pragma once
// What a slot owner uses on the starting clip of the module it has loaded: it hands over the
// unit number `ii` where that applies, then calls `init`.

#include <string>

#include "engine/clip.h"
#include "engine/component.h"
#include "engine/console.h"
#include "engine/module.h"

namespace courseware {

class StartingClip {
 public:
  virtual ~StartingClip() = default;
  virtual void init() = 0;
  // Screens that do not read the unit number keep it all the same.
  void setIi(int ii) { ii_ = ii; }
  int ii() const { return ii_; }

 protected:
  int ii_ = 0;
};

// The starting clip `name` among the children of a loaded module's root; none (and a debug
// line) when the module lacks it.
inline StartingClip* startingClipOf(const engine::ClipPtr& root, const std::string& name) {
  engine::ClipPtr child = root ? root->child(name) : nullptr;
  auto* start = child ? dynamic_cast<StartingClip*>(child->component()) : nullptr;
  if (!start)
    engine::debugLog("loaded module " + (root && root->library() ? root->library()->path() : "?") +
                     " has no starting clip " + name);
  return start;
}

}  // namespace courseware
