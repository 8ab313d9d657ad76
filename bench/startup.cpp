// Start-up to the first frame of the launcher, memory at the menu (or after the launcher
// when the menu is not reached), and processor use of the window loop while nothing moves.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/session.h"
#include "engine/backend/renderer.h"
#include "engine/backend/window.h"

namespace {

using Clock = std::chrono::steady_clock;

double residentMb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
         u.ru_stime.tv_usec / 1e6;
}

// Clicks a clip's centre once it has grown to its full size; false when it never shows.
bool clickWhenGrown(app::Session& s, const std::string& path, double within) {
  for (double t = 0; t < within; t += 0.1) {
    auto c = s.stage().root().find(path);
    if (c && c->scaleX() >= 1 && c->scaleY() >= 1) {
      s.wait(0.5);
      engine::Rect b = c->bounds();
      s.click({b.x + b.width / 2, b.y + b.height / 2});
      s.tick();
      return true;
    }
    s.wait(0.1);
  }
  return false;
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::string folder = APP_DIR;
  if (!std::filesystem::exists(folder + "/launcher.json")) {
    std::printf("no generated application folder at %s: using the test fixture\n", folder.c_str());
    folder = FIXTURES_DIR "/render/app";
  }

  const auto t0 = Clock::now();
  std::string error;
  auto window = engine::Window::open("bench", true, 1024, 768, error);
  auto session = app::Session::headless(folder);
  const bool started = session->start();
  engine::Renderer renderer;
  renderer.render(session->stage(), 1024, 768);
  const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  std::printf("start-up to the launcher's first frame: %6.1f ms   (target <= 300 ms)%s%s\n",
              startMs, startMs <= 300 ? "" : "   ABOVE TARGET",
              started ? "" : "  [launcher missing]");

  // The intro's skip button leads to the menu.
  session->wait(1);
  bool menu = clickWhenGrown(*session, "skip_btn", 10);
  if (menu) {
    for (double t = 0; t < 5 && !session->stage().root().find("mainMenu_mc"); t += 0.1)
      session->wait(0.1);
    menu = session->stage().root().find("mainMenu_mc") != nullptr;
  }
  session->wait(8);  // let every animation end
  renderer.render(session->stage(), 1024, 768);
  const double rss = residentMb();
  std::printf("memory (RSS) %s: %6.1f MB   (target <= 60 MB)%s\n",
              menu ? "at the menu" : "after the launcher", rss, rss <= 60 ? "" : "   ABOVE TARGET");

  if (!window) {
    std::printf("processor use while idle: not measured (no window: %s)\n", error.c_str());
    return 0;
  }
  auto runFor = [&](double seconds) {
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      window->quit();
    });
    window->run(session->stage());
    stopper.join();
  };
  runFor(0.3);  // the first frame is drawn and shown: not idle work
  const long ticks0 = window->ticksRun(), frames0 = window->framesDrawn();
  const double cpu0 = cpuSeconds();
  const auto w0 = Clock::now();
  runFor(3);
  const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
  const double share = 100 * (cpuSeconds() - cpu0) / wall;
  std::printf(
      "processor use while nothing moves: %5.2f %% of one core over %.1f s, %ld ticks, "
      "%ld frames drawn   (target < 1 %%)%s\n",
      share, wall, window->ticksRun() - ticks0, window->framesDrawn() - frames0,
      share < 1 ? "" : "   ABOVE TARGET");
  return 0;
}
