#pragma once
// A module slot: a clip that loads one content module by path and holds its root clip.
// It reports progress (bytes) and then completion, each in a later dispatch; completion
// comes after the module's own first-page set-ups ran. Unloading discards the module and
// everything in it, stops its sounds and ends its handlers; a slot is not used again.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/clip.h"
#include "engine/module.h"

namespace engine {

class ModuleSlot : public Clip {
 public:
  explicit ModuleSlot(Stage* stage, std::string name = "loader");
  static std::shared_ptr<ModuleSlot> create(Stage* stage) {
    return std::make_shared<ModuleSlot>(stage);
  }

  enum class State { Empty, Loading, Loaded, Unloaded };
  State state() const { return state_; }

  // Handlers keyed by name: registering a key again changes nothing.
  void onProgress(const std::string& key, std::function<void(uint64_t, uint64_t)> h);
  void offProgress(const std::string& key);
  void onComplete(const std::string& key, std::function<void()> h);
  void offComplete(const std::string& key);

  // Starts loading "<modulePath>.json" of the application folder. A module that cannot be
  // read leaves the slot empty: no completion, one debug line.
  void load(const std::string& modulePath);
  void unload();
  ClipPtr content() const { return content_; }
  const std::string& modulePath() const { return path_; }
  int loadedModuleId() const { return moduleId_; }

 protected:
  void onDiscard() override;

 private:
  void step();
  void stepUnguarded();

  State state_ = State::Empty;
  std::string path_;
  std::map<std::string, std::function<void(uint64_t, uint64_t)>> progress_;
  std::map<std::string, std::function<void()>> complete_;
  std::shared_ptr<const Library> library_;  // read, not yet built
  ClipPtr content_;
  int moduleId_ = 0;
};

}  // namespace engine
