// Feeds arbitrary bytes to the module reader, and instances the first symbols of what it
// accepts: a broken module must end as a missing module, never as a crash.
//
// An input of five parts split by the byte 0x01, A B C D E, also stands for the text
// A' + B*n + C + D*n + E, where A' is A without its first byte and n = 2^(that byte % 18):
// a few bytes then make structures nested or repeated a hundred thousand times, which the
// mutator would never reach by itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"

namespace {

constexpr size_t kMaxExpanded = 8u << 20;

std::string expand(const std::string& input) {
  std::vector<std::string> parts(1);
  for (char ch : input) {
    if (ch == '\x01' && parts.size() < 5) {
      parts.emplace_back();
    } else {
      parts.back() += ch;
    }
  }
  if (parts.size() < 5 || parts[0].empty()) return input;
  size_t n = size_t{1} << (static_cast<unsigned char>(parts[0][0]) % 18);
  const size_t unit = parts[1].size() + parts[3].size();
  if (unit > 0 && unit * n > kMaxExpanded) n = kMaxExpanded / unit;
  std::string text = parts[0].substr(1);
  text.reserve(text.size() + unit * n + parts[2].size() + parts[4].size());
  for (size_t i = 0; i < n; ++i) text += parts[1];
  text += parts[2];
  for (size_t i = 0; i < n; ++i) text += parts[3];
  return text + parts[4];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setDebugSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  const std::string text = expand(std::string(reinterpret_cast<const char*>(data), size));
  auto lib = engine::Library::parse(text, "fuzz", "fuzz.json", "");
  if (!lib) return 0;
  engine::Stage stage;
  const size_t count = std::min<size_t>(lib->symbols().size(), 8);
  for (size_t i = 0; i < count; ++i) {
    auto clip = lib->build(stage, lib->symbols()[i].name, 1);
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
