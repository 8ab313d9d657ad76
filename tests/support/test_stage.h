#pragma once
// Helpers for engine and component tests: a headless stage on a temporary application folder
// with module files written from JSON text.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"

namespace testing_support {

// A temporary application folder, removed at the end of the test.
class TempAppFolder {
 public:
  TempAppFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("courseware-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempAppFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }
  void write(const std::string& relative, const std::string& text) const {
    auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

// Collects debug lines for the lifetime of the object.
class DebugLines {
 public:
  DebugLines() {
    engine::setDebugSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~DebugLines() { engine::setDebugSink(nullptr); }
  bool any(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// Parses module text held in a test (folder "" means pictures are not looked up).
inline std::shared_ptr<engine::Library> parseModule(const std::string& json,
                                                    const std::string& path = "test") {
  return engine::Library::parse(json, path, path + ".json", "");
}

}  // namespace testing_support

namespace testing_support {

// Parses a module, builds its root (or `symbol`) on the stage and runs its entry scripts.
inline engine::ClipPtr mount(engine::Stage& stage, const std::string& json,
                             const std::string& modulePath = "test",
                             const std::string& symbol = "") {
  auto lib = parseModule(json, modulePath);
  if (!lib) return nullptr;
  int id = stage.newModuleId();
  auto clip = lib->build(stage, symbol.empty() ? lib->rootSymbol() : symbol, id);
  if (!clip) return nullptr;
  stage.dispatch([&] {
    stage.root().addChild(clip);
    clip->enter();
  });
  return clip;
}

inline engine::Point centre(const engine::Clip& c) {
  auto r = c.bounds();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// A pupil's click at the centre of the clip: whatever lies on top there gets it.
inline void click(engine::Stage& stage, const engine::Clip& c) {
  auto p = centre(c);
  stage.mouseMove(p.x, p.y);
  stage.mouseDown(p.x, p.y);
  stage.mouseUp(p.x, p.y);
}

// A press, or a release, at the centre of the clip, after moving the pointer there: the two
// halves of a click, for tests that act between them or release elsewhere.
inline void press(engine::Stage& stage, const engine::Clip& c) {
  auto p = centre(c);
  stage.mouseMove(p.x, p.y);
  stage.mouseDown(p.x, p.y);
}
inline void release(engine::Stage& stage, const engine::Clip& c) {
  auto p = centre(c);
  stage.mouseMove(p.x, p.y);
  stage.mouseUp(p.x, p.y);
}

// Press at the centre of `item`, move to `to` in a few steps, release there.
inline void dragTo(engine::Stage& stage, const engine::Clip& item, engine::Point to) {
  auto from = centre(item);
  stage.mouseMove(from.x, from.y);
  stage.mouseDown(from.x, from.y);
  for (int i = 1; i <= 4; ++i)
    stage.mouseMove(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
  stage.mouseUp(to.x, to.y);
}

}  // namespace testing_support
