#include "engine/backend/draw_reports.h"

#include "engine/clip.h"
#include "engine/console.h"
#include "engine/module.h"

namespace engine {

DrawReports::Key DrawReports::keyOf(const Clip& clip, const std::string& problem) {
  Key k;
  std::string names;
  for (const Clip* c = &clip; c; c = c->parent()) {
    if (!k.owner && c->library()) k.owner = c->library();
    names.insert(0, "/" + c->name());
  }
  k.text = "drawing|" + problem + "|" + names;
  if (!k.owner) {
    char address[32];
    snprintf(address, sizeof address, "%p|", static_cast<const void*>(&clip));
    k.text.insert(0, address);
  }
  return k;
}

bool DrawReports::first(const Clip& clip, const std::string& problem, const std::string& line) {
  const Key k = keyOf(clip, problem);
  if (k.owner) {
    if (!k.owner->firstReport(k.text)) return false;
    debugLog(k.owner->path() + ": " + line);
    return true;
  }
  std::weak_ptr<const Clip>& seen = unowned_[k.text];
  if (!seen.expired()) return false;
  seen = clip.weak_from_this();
  debugLog(line);
  return true;
}

bool DrawReports::met(const Clip& clip, const std::string& problem) const {
  const Key k = keyOf(clip, problem);
  if (k.owner) return k.owner->reported(k.text);
  auto it = unowned_.find(k.text);
  return it != unowned_.end() && !it->second.expired();
}

void DrawReports::forgetGone() {
  for (auto it = unowned_.begin(); it != unowned_.end();)
    it = it->second.expired() ? unowned_.erase(it) : std::next(it);
}

}  // namespace engine
