// Feeds arbitrary bytes to the module reader, and instances every symbol of what it accepts:
// a broken module must end as a missing module, never as a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setDebugSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto lib = engine::Library::parse(text, "fuzz", "fuzz.json", "");
  if (!lib) return 0;
  engine::Stage stage;
  for (const auto& s : lib->symbols()) {
    auto clip = lib->build(stage, s.name, 1);
    if (!clip) continue;
    stage.dispatch([&] {
      stage.root().addChild(clip);
      clip->enter();
      for (int p = 1; p <= std::min(clip->totalPages(), 4); ++p) clip->gotoPage(p);
    });
    stage.tick();
    clip->bounds();
    clip->discard();
  }
  stage.tick();
  return 0;
}
