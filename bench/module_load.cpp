// Module load time: reading and building the largest section module of the application
// folder (by file size), the same for each kind of screen's module, and a module of very
// many small children (its cost per child shows whether loading stays linear). Prints figures.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/backend/renderer.h"
#include "engine/module.h"
#include "engine/module_slot.h"
#include "engine/stage.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Median milliseconds of reading the module file and building its root clip with its pages.
double loadMs(const std::string& folder, const std::string& module, int runs) {
  std::vector<double> ms;
  auto session = app::Session::headless(folder);
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    auto lib = engine::Library::load(folder, module);
    if (!lib) return -1;
    auto clip = lib->build(session->stage(), lib->rootSymbol(), session->stage().newModuleId());
    session->stage().dispatch([&] {
      session->stage().root().addChild(clip);
      clip->enter();
    });
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    session->stage().dispatch([&] { clip->discard(); });
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// One symbol of `n` small named children; parsed with the instance limits lifted, then
// built and entered. Prints the milliseconds of each step and the microseconds per child.
void wideModule(int n) {
  std::string text = R"({"root":"R","symbols":[{"name":"R","children":[)";
  for (int i = 0; i < n; ++i)
    text += std::string(i ? "," : "") + R"({"name":"c)" + std::to_string(i) + R"(","x":)" +
            std::to_string(i % 1000) + "}";
  text += "]}]}";
  auto session = app::Session::headless(APP_DIR);
  engine::Stage& stage = session->stage();
  const auto t0 = Clock::now();
  auto lib =
      engine::Library::parse(text, "wide", "wide.json", "", {static_cast<size_t>(n) + 1, SIZE_MAX});
  const auto t1 = Clock::now();
  if (!lib) return;
  engine::ClipPtr clip;
  stage.dispatch([&] {
    clip = lib->create(stage, "R", stage.newModuleId());
    stage.root().addChild(clip);
  });
  const auto t2 = Clock::now();
  const bool found = clip->child("c" + std::to_string(n - 1)) != nullptr;
  stage.dispatch([&] { clip->discard(); });
  const auto ms = [](auto a, auto b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  std::printf("  %8d children: read %8.1f ms, build %8.1f ms, %.2f us per child%s\n", n, ms(t0, t1),
              ms(t1, t2), 1000 * ms(t0, t2) / n, found ? "" : " (last child missing)");
}

long rssKb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Memory before a module of eight large pictures, while it is drawn, and once it is left:
// its decoded pictures belong to it and go with it.
void picturePage() {
  const fs::path folder =
      fs::temp_directory_path() / ("courseware-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::string children;
  {
    engine::Stage painter{engine::StageConfig{".", nullptr, nullptr, 2048, 2048}};
    auto box = engine::Clip::create(&painter);
    painter.root().addChild(box);
    engine::Renderer r;
    for (int i = 0; i < 8; ++i) {
      box->graphics().clear();
      box->graphics().beginFill(0x102030u * static_cast<uint32_t>(i + 1));
      box->graphics().drawEllipse(0, 0, 2048, 2048);
      r.render(painter, 2048, 2048);
      const std::string name = "pic" + std::to_string(i) + ".png";
      r.writePng((folder / name).string());
      children += std::string(i ? "," : "") + R"({"picture":{"file":")" + name +
                  R"(","width":100,"height":100},"x":)" + std::to_string(100 * i) + "}";
    }
  }
  std::FILE* f = std::fopen((folder / "pictures.json").c_str(), "w");
  std::fprintf(f, R"({"root":"P","symbols":[{"name":"P","children":[%s]}]})", children.c_str());
  std::fclose(f);

  engine::Stage stage{engine::StageConfig{folder.string(), nullptr, nullptr, 1024, 768}};
  engine::Renderer r;
  r.render(stage, 1024, 768);
  const long before = rssKb();
  auto slot = engine::ModuleSlot::create(&stage);
  stage.dispatch([&] { stage.root().addChild(slot); });
  slot->load("pictures");
  stage.tick();
  stage.tick();
  r.render(stage, 1024, 768);
  const long during = rssKb();
  stage.dispatch([&] { slot->discard(); });
  slot.reset();
  stage.tick();
  r.render(stage, 1024, 768);
  const long after = rssKb();

  std::printf(
      "eight 2048x2048 pictures: RSS %.1f MB before, %.1f MB drawn, %.1f MB after leaving\n",
      before / 1024.0, during / 1024.0, after / 1024.0);
  fs::remove_all(folder);
}

}  // namespace

int main() {
  const std::string folder = APP_DIR;
  std::string largest;
  uintmax_t size = 0;
  const fs::path units = fs::path(folder) / "contents/mainScenes/units";
  if (fs::exists(units))
    for (const auto& e : fs::recursive_directory_iterator(units))
      if (e.path().extension() == ".json" && e.file_size() > size) {
        size = e.file_size();
        largest = fs::relative(e.path(), folder).replace_extension().string();
      }
  if (largest.empty()) {
    std::printf("no section modules in %s\n", folder.c_str());
    return 1;
  }
  const double ms = loadMs(folder, largest, 21);
  std::printf("largest section module %s (%.1f kB): load %.2f ms\n", largest.c_str(), size / 1024.0,
              ms);
  for (const char* m :
       {"launcher", "intro", "menu", "unitTab", "story", "dictionary",
        "contents/mainScenes/story/story1", "contents/mainScenes/dictionary/dictionary"})
    std::printf("  %-44s %.2f ms\n", m, loadMs(folder, m, 11));
  picturePage();  // first, while the heap is small
  std::printf("one symbol of many small children:\n");
  for (int n : {10000, 100000, 1000000}) wideModule(n);
  return 0;
}
