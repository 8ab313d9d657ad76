#include "engine/backend/draw_reports.h"

#include "engine/clip.h"
#include "engine/console.h"
#include "engine/module.h"

namespace engine {

// A clip is named by the nearest module above it (or itself) and the names on its way from the
// stage: the same in every build of the symbol that holds it.
DrawReports::Key DrawReports::keyOf(const Clip& clip, const std::string& problem) {
  Key k;
  std::string names;
  for (const Clip* c = &clip; c; c = c->parent()) {
    if (!k.owner && c->library()) {
      k.owner = c->library();
      k.module = k.owner.get();
    }
    names.insert(0, "/" + c->name());
  }
  char address[32];
  snprintf(address, sizeof address, "%p|",
           k.module ? static_cast<const void*>(k.module) : static_cast<const void*>(&clip));
  k.text = address + problem + "|" + names;
  return k;
}

bool DrawReports::alive(const Entry& e) {
  return !e.module.expired() || !e.clip.expired();
}

bool DrawReports::first(const Clip& clip, const std::string& problem, const std::string& line) {
  Key k = keyOf(clip, problem);
  Entry& e = entries_[k.text];
  if (alive(e)) return false;
  if (k.owner) {
    e = {k.owner, {}};
  } else {
    e = {{}, clip.weak_from_this()};
  }
  debugLog((k.owner ? k.owner->path() + ": " : std::string()) + line);
  return true;
}

bool DrawReports::met(const Clip& clip, const std::string& problem) const {
  auto it = entries_.find(keyOf(clip, problem).text);
  return it != entries_.end() && alive(it->second);
}

void DrawReports::forgetGone() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = alive(it->second) ? std::next(it) : entries_.erase(it);
}

}  // namespace engine
