#pragma once
// Shared by the sound tests: a throwaway application folder holding the MP3 fixtures at the
// paths the courseware uses, and a headless engine with its debug lines captured.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/sound_engine.h"

namespace sound_test {

namespace fs = std::filesystem;

// <tmp>/app/sounds/main/<fixture>, <tmp>/app/contents/unit3/sounds/main/<fixture>, and a
// playable <tmp>/outside.mp3 that no sound path may reach.
inline const std::string& appFolder() {
  static const std::string folder = [] {
    const fs::path root =
        fs::temp_directory_path() / ("courseware-sound-test-" + std::to_string(::getpid()));
    const fs::path app = root / "app";
    fs::create_directories(app / "sounds/main");
    fs::create_directories(app / "contents/unit3/sounds/main");
    for (const auto& entry : fs::directory_iterator(FIXTURES_DIR "/sound")) {
      if (entry.path().extension() != ".mp3") continue;
      fs::copy_file(entry.path(), app / "sounds/main" / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
    fs::copy_file(FIXTURES_DIR "/sound/word.mp3", app / "contents/unit3/sounds/main/word0.mp3",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(FIXTURES_DIR "/sound/word.mp3", root / "outside.mp3",
                  fs::copy_options::overwrite_existing);
    static struct Cleanup {
      fs::path root;
      ~Cleanup() {
        std::error_code ec;
        fs::remove_all(root, ec);
      }
    } cleanup{root};
    return app.string();
  }();
  return folder;
}

inline bool silent(const std::vector<float>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; });
}

inline float peak(const std::vector<float>& samples) {
  float p = 0;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setDebugSink([this](const std::string& line) { debugLines.push_back(line); });
    engine = engine::makeHeadlessSoundEngine(appFolder());
  }
  void TearDown() override { engine::setDebugSink(nullptr); }

  // Plays in a dispatch of its own, as a click handler would.
  std::shared_ptr<engine::Playback> playNow(engine::Sound& sound, double fromMs = 0) {
    auto pb = sound.play(fromMs);
    engine->endDispatch();
    return pb;
  }
  // Lets the virtual clock run in stage ticks, ending each tick's dispatch.
  std::vector<float> run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) {
      engine->advance(std::min(1.0 / 30, seconds - t));
      engine->endDispatch();
    }
    return engine->takeMixed();
  }

  std::vector<std::string> debugLines;
  std::unique_ptr<engine::SoundEngine> engine;
};

}  // namespace sound_test
