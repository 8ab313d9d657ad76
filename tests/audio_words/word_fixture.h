#pragma once
// Small modules for the listening-word tests: an owner symbol with numbered children drawn as
// 40x20 boxes in a row, mounted on a headless stage with scripted sounds.

#include <memory>
#include <string>
#include <vector>

#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace words_test {

struct Child {
  std::string name;
  double x, y;
  double scale = 1;
};

// A module whose root holds the symbol `ownerName` of class `className`, placed at (0, 0)
// with `children`, plus an empty box "elsewhere" at (900, 700).
inline std::string ownerModule(const std::string& className, const std::vector<Child>& children,
                               const std::string& ownerName = "owner",
                               const std::string& ownerData = "{}") {
  std::string kids;
  for (const auto& c : children) {
    if (!kids.empty()) kids += ",";
    kids += R"({"name": ")" + c.name + R"(", "symbol": "Box", "x": )" + std::to_string(c.x) +
            R"(, "y": )" + std::to_string(c.y) + R"(, "scaleX": )" + std::to_string(c.scale) +
            R"(, "scaleY": )" + std::to_string(c.scale) + "}";
  }
  return R"({"root": "Root", "symbols": [
    {"name": "Box", "shape": [{"fill": "#336699"}, {"rect": [0, 0, 40, 20]}]},
    {"name": ")" +
         ownerName + R"(", "class": ")" + className + R"(", "data": )" + ownerData +
         R"(, "children": [)" + kids + R"(]},
    {"name": "Root", "children": [
      {"name": ")" +
         ownerName + R"(", "symbol": ")" + ownerName + R"("},
      {"name": "elsewhere", "symbol": "Box", "x": 900, "y": 700}
    ]}]})";
}

// Children prefix0..prefix<n-1> in a row, 60 apart.
inline std::vector<Child> row(const std::string& prefix, int n, double y = 0) {
  std::vector<Child> out;
  for (int k = 0; k < n; ++k) out.push_back({prefix + std::to_string(k), 60.0 * k, y});
  return out;
}

class Bench {
 public:
  Bench() : stage(engine::StageConfig{folder.path(), &sounds}) {}

  engine::ClipPtr mount(const std::string& json, const std::string& modulePath = "test") {
    root = testing_support::mount(stage, json, modulePath);
    return root;
  }
  engine::ClipPtr get(const std::string& path) const { return root ? root->find(path) : nullptr; }

  void press(const engine::Clip& c) { testing_support::press(stage, c); }
  void release(const engine::Clip& c) { testing_support::release(stage, c); }
  void releaseElsewhere() { release(*get("elsewhere")); }
  void pressRelease(const engine::Clip& c) {
    press(c);
    release(c);
  }

  // A sound of another part of the program (a dialogue, an opening sound), playing now.
  void playOther(const std::string& path) {
    sounds.add(path, 60000);
    stage.dispatch([&] { stage.sounds().makeSound(path, 999)->play(0); });
  }
  bool isPlaying(const std::string& path) const {
    for (const auto& p : sounds.playingPaths())
      if (p == path) return true;
    return false;
  }
  int plays(const std::string& path) const {
    int n = 0;
    for (const auto& line : sounds.journal) n += line.rfind("play " + path + " ", 0) == 0;
    return n;
  }

  testing_support::TempAppFolder folder;
  testing_support::FakeSounds sounds;
  engine::Stage stage;
  engine::ClipPtr root;
};

}  // namespace words_test
