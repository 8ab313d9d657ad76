// What content at the drawing and memory bounds costs: frame time at 1024x768 and memory, for
// an instance of as many shape operations and text characters as one may draw, a module's
// full budget of decoded pictures, and text at the largest drawn size.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/renderer.h"
#include "engine/limits.h"
#include "engine/module.h"
#include "engine/stage.h"

namespace {

namespace fs = std::filesystem;

size_t heapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

double msPerFrame(engine::Stage& stage, engine::Renderer& r) {
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    stage.invalidate();
    const auto t0 = std::chrono::steady_clock::now();
    r.render(stage, 1024, 768);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// A module whose root holds `children`, read from `folder`.
void measure(const char* what, const std::string& children, const std::string& folder = ".") {
  const std::string text = R"({"root":"R","symbols":[{"name":"R","children":[)" + children + "]}]}";
  const size_t before = heapBytes();
  auto lib = engine::Library::parse(text, "bench", "bench.json", folder);
  if (!lib) {
    std::printf("%-58s not loaded\n", what);
    return;
  }
  engine::StageConfig config;
  engine::Stage stage(config);
  stage.root().addChild(lib->create(stage, "R", 1));
  engine::Renderer r;
  const double first = msPerFrame(stage, r);
  std::printf("%-58s %8.1f ms a frame, %6zu MB\n", what, first, (heapBytes() - before) >> 20);
}

std::string crossingShape(size_t points) {
  std::string s = R"({"shape":[{"fill":"#CC4444"},{"line":[2,"#000000"]},{"moveTo":[0,0]})";
  for (size_t i = 0; i < points; ++i)
    s += R"(,{"lineTo":[)" + std::to_string(i % 997) + "," + std::to_string(i * 7 % 701) + "]}";
  return s + "]}";
}

std::string longText(size_t chars, bool multiline, int variant) {
  std::string t = std::to_string(variant);
  while (t.size() < chars) t += "word ";
  t.resize(chars);
  return std::string(R"({"text":{"width":1000,"height":700,"multiline":)") +
         (multiline ? "true" : "false") + R"(,"text":")" + t + "\"}}";
}

}  // namespace

int main() {
  // As many of the largest shapes and texts as one instance may draw, each different.
  const size_t perShape = engine::limits::kMaxShapeOperations - 3;
  const size_t count = engine::limits::kMaxInstanceOperations / engine::limits::kMaxShapeOperations;
  const size_t perText =
      std::min(engine::limits::kMaxTextChars, engine::limits::kMaxInstanceOperations / count);
  std::string shapes, texts, lines;
  for (size_t i = 0; i < count; ++i) {
    shapes += (i ? "," : "") + crossingShape(perShape);
    texts += (i ? "," : "") + longText(perText, true, static_cast<int>(i));
    lines += (i ? "," : "") + longText(perText, false, static_cast<int>(i));
  }
  const std::string n = std::to_string(count);
  measure((n + " crossing filled shapes of the largest size").c_str(), shapes);
  measure((n + " different wrapped texts, the most in all").c_str(), texts);
  measure((n + " different one-line texts, the most in all").c_str(), lines);

  // Four pictures of 4096x4096, the decoded budget of one module, each drawn small.
  const fs::path folder = fs::temp_directory_path() / "bench-draw-bounds";
  fs::create_directories(folder);
  std::string pictures;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    fs::copy_file(FIXTURES_DIR "/modules/picture_4096.png", folder / name,
                  fs::copy_options::overwrite_existing);
    pictures += std::string(i ? "," : "") + R"({"x":)" + std::to_string(i * 200) +
                R"(,"picture":{"file":")" + name + R"(","width":180,"height":180}})";
  }
  measure("4 pictures of 4096x4096 (a module's budget)", pictures, folder.string());
  fs::remove_all(folder);

  // Drawn at half the largest size, scaled twice.
  const std::string size = std::to_string(engine::limits::kMaxTextPixels / 2);
  measure("a word at the largest drawn size",
          R"({"scaleX":2,"scaleY":2,"text":{"width":4000,"height":1500,"size":)" + size +
              R"(,"text":"Big"}})");
  measure("an emoji at the largest drawn size",
          R"({"scaleX":2,"scaleY":2,"text":{"width":1500,"height":1500,"size":)" + size +
              R"(,"font":"Noto Color Emoji","text":"\uD83D\uDC31"}})");
}
