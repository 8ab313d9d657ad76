#pragma once
// A small application folder for the shell's tests: launcher, intro, menu, the two tab bars,
// the dictionary wrapper and a few section and story modules, each section holding a probe
// that records its set-up and may play a sound. The whole start-up chain runs on it.

#include <memory>
#include <string>
#include <vector>

#include "engine/module_slot.h"
#include "engine/stage.h"
#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace shell_test {

// Module paths whose probes ran their set-up, in order.
std::vector<std::string>& probeJournal();

// A box of 80 x 40 that takes clicks; "Tab" has a normal and a selected page.
constexpr const char* kCommonSymbols = R"(
  {"name": "Btn", "shape": [{"fill": "#3366ff"}, {"rect": [0, 0, 80, 40]}]},
  {"name": "Tab", "pages": 2, "shape": [{"fill": "#33aa66"}, {"rect": [0, 0, 80, 40]}]},
  {"name": "Probe", "class": "ShellProbe"})";

// The intro module's text, for tests that mount it alone.
const std::string& introModule();

class ShellApp {
 public:
  ShellApp();
  engine::Stage& stage() { return *stage_; }

  // Writes a module that holds only a probe, which plays `sound` (if any) on set-up.
  void writeProbeModule(const std::string& path, const std::string& sound = "");
  // Loads the launcher (the full-screen switch and the preloader start).
  void start();
  // From the start to the menu on page 1: waits for the skip button, clicks it, lets the
  // menu load.
  void startAtMenu();
  // Ticks until `done` holds (at most `limit` ticks); false when it never did.
  template <class Pred>
  bool tickUntil(Pred done, int limit = 60) {
    for (int i = 0; i < limit && !done(); ++i) stage_->tick();
    return done();
  }
  // Clicks a menu button and lets the screen it opens load and start.
  void openFromMenu(int button);

  engine::Clip* find(const std::string& path) { return stage_->root().find(path).get(); }
  engine::Clip* menu() { return find("mainMenu_mc"); }
  engine::Clip* screen() { return find("mainTab_mc"); }
  void click(const std::string& path);

  testing_support::TempAppFolder folder;
  testing_support::FakeSounds sounds;
  engine::FakeSystem system;

 private:
  std::unique_ptr<engine::Stage> stage_;
};

// The module slots among a clip's children.
std::vector<engine::ModuleSlot*> slotsOf(const engine::Clip& clip);

}  // namespace shell_test
