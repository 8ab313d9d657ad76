#include "engine/module_slot.h"

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"

namespace engine {

ModuleSlot::ModuleSlot(Stage* stage, std::string name) : Clip(stage, std::move(name)) {}

void ModuleSlot::onProgress(const std::string& key, std::function<void(uint64_t, uint64_t)> h) {
  progress_.emplace(key, std::move(h));
}
void ModuleSlot::offProgress(const std::string& key) {
  progress_.erase(key);
}
void ModuleSlot::onComplete(const std::string& key, std::function<void()> h) {
  complete_.emplace(key, std::move(h));
}
void ModuleSlot::offComplete(const std::string& key) {
  complete_.erase(key);
}

void ModuleSlot::load(const std::string& modulePath) {
  if (state_ != State::Empty || discarded() || !stage()) {
    debugLog("a module slot takes one module: " + modulePath + " not loaded");
    return;
  }
  path_ = modulePath;
  state_ = State::Loading;
  std::weak_ptr<Clip> weak = weak_from_this();
  stage()->post([weak] {
    if (auto c = weak.lock()) static_cast<ModuleSlot*>(c.get())->step();
  });
}

// Two dispatches: the first reads and checks the file and reports half of it loaded, the
// second reports all of it, builds and enters the module, then reports completion.
void ModuleSlot::step() {
  // Whatever a broken module makes the reading or building throw (running out of memory
  // included) ends here: the module shows nothing and the course goes on.
  try {
    stepUnguarded();
  } catch (const std::exception& e) {
    debugLog(path_ + ": module not loaded: " + e.what());
    library_.reset();
    if (content_) {
      ClipPtr c = content_;
      content_.reset();
      c->discard();
    }
  }
}

void ModuleSlot::stepUnguarded() {
  if (state_ != State::Loading || discarded()) return;
  Stage& st = *stage();
  auto report = [this](uint64_t done, uint64_t total) {
    auto snapshot = progress_;
    for (auto& [key, h] : snapshot)
      if (state_ == State::Loading && progress_.count(key)) h(done, total);
  };
  if (!library_) {
    library_ = Library::load(st.appFolder(), path_);
    if (!library_) {
      // Nothing of it arrives, and it stays loading for ever: no completion.
      report(0, 0);
      return;
    }
    library_->reportContentProblems();
    report(library_->bytes() / 2, library_->bytes());
    std::weak_ptr<Clip> weak = weak_from_this();
    st.post([weak] {
      if (auto c = weak.lock()) static_cast<ModuleSlot*>(c.get())->step();
    });
    return;
  }
  std::shared_ptr<const Library> lib = std::move(library_);
  report(lib->bytes(), lib->bytes());
  if (state_ != State::Loading || discarded()) return;
  moduleId_ = st.newModuleId();
  content_ = lib->build(st, lib->rootSymbol(), moduleId_, 0);
  if (!content_) return;
  addChild(content_);
  content_->enter();
  if (state_ != State::Loading || discarded()) return;
  state_ = State::Loaded;
  auto snapshot = complete_;
  for (auto& [key, h] : snapshot)
    if (state_ == State::Loaded && complete_.count(key)) h();
}

void ModuleSlot::unload() {
  if (state_ == State::Unloaded) return;
  // Set before the teardown, so a nested unload() returns at once and the handler loops in step()
  // call nothing more.
  state_ = State::Unloaded;
  progress_.clear();
  complete_.clear();
  library_.reset();
  if (content_) {
    ClipPtr c = content_;
    content_.reset();
    c->discard();
  }
  // moduleId_ stays 0 until a build begins, and then there are no module sounds to stop.
  if (stage() && moduleId_) stage()->sounds().stopOwner(moduleId_);
}

void ModuleSlot::onDiscard() {
  unload();
}

}  // namespace engine
