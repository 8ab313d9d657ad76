// Feeds arbitrary bytes, as an MP3 file, through the whole sound path: loading, length,
// playing from the start and from a position, mixing. A broken file must play nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/console.h"
#include "engine/sound_engine.h"

namespace {
const std::string& folder() {
  static const std::string f = [] {
    auto dir = std::filesystem::temp_directory_path() / ("mp3-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "sounds");
    engine::setDebugSink([](const std::string&) {});
    return dir.string();
  }();
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(folder() + "/sounds/f.mp3", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto sounds = engine::makeHeadlessSoundEngine(folder());
  auto sound = sounds->makeSound("sounds/f.mp3", 1);
  auto from0 = sound->play(0);
  auto later = sound->play(sound->length() / 2);
  sounds->endDispatch();
  for (int i = 0; i < 4; ++i) sounds->advance(1.0 / 30);
  if (from0) (void)from0->position();
  if (later) later->stop();
  sounds->endDispatch();
  sounds->advance(1.0 / 30);
  (void)sounds->takeMixed();
  return 0;
}
