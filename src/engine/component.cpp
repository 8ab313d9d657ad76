/*
 * Binds clips to component classes registered by name, and runs their page scripts with debug
 * lines judged by the module's library. Registration fills one table, where add() gives the
 * factory and set-up page and setCheck() the content check, in either order; make() and check()
 * later read the same entry.
 */
#include "engine/component.h"

#include "engine/module.h"
#include "engine/stage.h"

namespace engine {

Stage& Component::stage() const {
  return *clip_.stage();
}

const std::string& Component::modulePath() const {
  // Static, so the reference returned for a clip without a library outlives the call.
  static const std::string none;
  return clip_.library() ? clip_.library()->path() : none;
}

std::shared_ptr<Sound> Component::makeSound(const std::string& path) const {
  return stage().sounds().makeSound(path, clip_.moduleId());
}

void Component::enterPage(int page) {
  // Needs a name: a temporary would close the scope before onEnterPage runs.
  const DebugLineScope lines = componentLines(&clip_);
  onEnterPage(page);
}

namespace {
// The judge for lines written on behalf of `clip`'s symbol; none where the clip has no module.
std::function<bool(const std::string&)> judgeFor(const Clip& clip) {
  // Held weakly, so a judge does not keep the library alive; once it is gone, every line is
  // admitted.
  std::weak_ptr<const Library> weak = clip.library();
  if (weak.expired()) return nullptr;
  return [weak, symbol = clip.symbolName()](const std::string& line) {
    const auto lib = weak.lock();
    return !lib || lib->admitComponentLine(symbol, line);
  };
}
}  // namespace

DebugLineScope componentLines(const Clip* clip) {
  for (const Clip* c = clip; c; c = c->parent())
    if (c->component()) return DebugLineScope(judgeFor(*c));
  // With no judge of its own, this scope leaves lines to an enclosing scope that has one.
  return DebugLineScope(nullptr);
}

ComponentRegistry& ComponentRegistry::instance() {
  // Built on first use, so static initialisers in other files can register in whatever order they
  // run.
  static ComponentRegistry r;
  return r;
}

void ComponentRegistry::add(const std::string& className, ComponentFactory f, int setupPage) {
  Entry& e = entries_[className];
  e.factory = std::move(f);
  e.setupPage = setupPage;
}

bool ComponentRegistry::has(const std::string& className) const {
  return entries_.count(className) > 0;
}

std::unique_ptr<Component> ComponentRegistry::make(const std::string& className, Clip& clip) const {
  auto it = entries_.find(className);
  if (it == entries_.end() || !it->second.factory) return nullptr;
  return it->second.factory(clip);
}

int ComponentRegistry::setupPage(const std::string& className) const {
  auto it = entries_.find(className);
  return it == entries_.end() ? 1 : it->second.setupPage;
}

void ComponentRegistry::setCheck(const std::string& className, ContentCheck check) {
  // Creates a missing entry with an empty factory, which make(), check() and classNames() treat as
  // an unknown class.
  entries_[className].check = std::move(check);
}

std::vector<std::string> ComponentRegistry::check(const std::string& className,
                                                  const PlacementInfo& p) const {
  auto it = entries_.find(className);
  if (it == entries_.end() || !it->second.factory) return {"unknown class"};
  if (!it->second.check) return {};
  return it->second.check(p);
}

std::vector<std::string> ComponentRegistry::classNames() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : entries_)
    if (e.factory) out.push_back(name);
  return out;
}

}  // namespace engine
