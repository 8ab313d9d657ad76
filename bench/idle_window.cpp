// Processor use and memory of the whole courseware process at the menu in a real window:
// the built program is started on a private X server (Xvfb), taken to the menu with a real
// click on the intro's skip button, left alone for the animations to end, then measured
// over 20 s: the whole process, each of its threads, and its resident memory. Prints
// figures; asserts nothing. Skips with one line where there is no Xvfb or xdotool.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "../tests/e2e/x_display.h"
#include "app/paths.h"
#include "app/session.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMeasureSeconds = 20;
constexpr double kTargetPercent = 0.3;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Processor time a thread has used, in seconds: the scheduler's nanosecond count where the
// kernel keeps one, else user plus system time in clock ticks.
double threadSeconds(const std::string& task) {
  std::istringstream sched(readFile(task + "/schedstat"));
  double ns = -1;
  if (sched >> ns && ns >= 0) return ns / 1e9;
  const std::string stat = readFile(task + "/stat");
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Sample {
  std::map<std::string, std::pair<std::string, double>> threads;  // id: name, seconds
};

Sample sample(pid_t pid) {
  Sample s;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  for (const auto& task : fs::directory_iterator(dir, ec)) {
    std::string name = readFile(task.path().string() + "/comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    s.threads[task.path().filename().string()] = {name, threadSeconds(task.path().string())};
  }
  return s;
}

double residentMb(pid_t pid) {
  std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

}  // namespace

int main(int, char** argv) {
  const std::string program = app::programFolder(argv[0]) + "/courseware";
  const std::string appFolder = APP_DIR;
  if (!e2e::onPath("xdotool")) {
    std::printf("idle in a real window: not measured (xdotool is not installed)\n");
    return 0;
  }
  if (!fs::exists(program) || !fs::exists(appFolder + "/launcher.json")) {
    std::printf("idle in a real window: not measured (build the courseware and its app first)\n");
    return 0;
  }
  const std::string scratch =
      fs::temp_directory_path() / ("bench-idle-" + std::to_string(getpid()));
  e2e::XServer server;
  std::string why;
  if (!server.start(scratch + "-xvfb.log", why)) {
    std::printf("idle in a real window: not measured (%s)\n", why.c_str());
    return 0;
  }
  // The sound device as the environment gives it; SDL's dummy device where none is named,
  // so that a device thread runs as it would beside a sound card.
  const char* audio = std::getenv("SDL_AUDIODRIVER");
  const std::string audioDriver = audio && *audio ? audio : "dummy";
  pid_t app = e2e::spawn(
      {program, "--app", appFolder},
      {"DISPLAY=" + server.display(), "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=" + audioDriver},
      scratch + "-app.log");
  e2e::XScreen screen(server.display(), scratch);
  if (app <= 0 || !screen.waitForWindow("English courseware", 20)) {
    std::printf("idle in a real window: not measured (no courseware window; see %s-app.log)\n",
                scratch.c_str());
    e2e::stop(app);
    return 0;
  }

  // Where the skip button is, from a headless session on the same folder (the screen is the
  // stage's size, so stage and screen coordinates agree).
  auto mirror = app::Session::headless(appFolder);
  mirror->start();
  engine::ClipPtr skip;
  for (double t = 0; t < 10 && !(skip && skip->scaleX() >= 1); t += 0.1) {
    mirror->wait(0.1);
    skip = mirror->stage().root().find("skip_btn");
  }
  bool menu = false;
  if (skip) {
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the window's intro catches up
    const engine::Rect b = skip->bounds(nullptr);
    screen.click(static_cast<int>(std::lround(b.x + b.width / 2)),
                 static_cast<int>(std::lround(b.y + b.height / 2)));
    mirror->click({b.x + b.width / 2, b.y + b.height / 2});
    mirror->wait(2);
    menu = mirror->stage().root().find("mainMenu_mc") != nullptr;
  }
  std::this_thread::sleep_for(std::chrono::seconds(8));  // every animation of the menu ends

  const Sample before = sample(app);
  const auto w0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
  const Sample after = sample(app);
  const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
  const double rss = residentMb(app);
  e2e::stop(app);

  double total = 0;
  std::string perThread;
  for (const auto& [id, entry] : after.threads) {
    const auto was = before.threads.find(id);
    const double used = entry.second - (was != before.threads.end() ? was->second.second : 0);
    total += used;
    char line[128];
    std::snprintf(line, sizeof line, "  thread %-16s %6.3f %% of one core\n", entry.first.c_str(),
                  100 * used / wall);
    perThread += line;
  }
  const double share = 100 * total / wall;
  std::printf(
      "idle in a real window (Xvfb %dx%d, audio driver %s, %s): whole process %.3f %% of one "
      "core over %.0f s   (target <= %.1f %%)%s\n",
      e2e::kScreenWidth, e2e::kScreenHeight, audioDriver.c_str(),
      menu ? "at the menu" : "menu NOT reached", share, wall, kTargetPercent,
      share <= kTargetPercent ? "" : "   ABOVE TARGET");
  std::printf("%s", perThread.c_str());
  std::printf("memory (RSS) at the menu in a real window: %.1f MB\n", rss);
  fs::remove(scratch + "-xvfb.log");
  fs::remove(scratch + "-app.log");
  return 0;
}
