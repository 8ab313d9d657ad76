// Processor use of the whole courseware process in a real window: the built program is
// started on a private X server (Xvfb) and driven with real clicks, beside a headless mirror
// on the same folder that tells where each button is. Three cases: at the menu with every
// animation ended (1024x768, 20 s, and its memory); while unit 1's dialogue plays (its sound
// bar's thumb moves every tick; 10 s); and page turns of unit 1's conversation (processor
// time per turn). The last two at 1280x1024 and 1920x1080. Prints figures, each thread
// apart; asserts nothing. Skips with one line where there is no Xvfb or xdotool.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "../tests/e2e/x_display.h"
#include "app/paths.h"
#include "app/session.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMeasureSeconds = 20;
constexpr double kTargetPercent = 0.3;
constexpr double kDialogueSeconds = 10;
constexpr double kDialogueTargetPercent = 2;
constexpr int kTurns = 8;
constexpr double kTurnSeconds = 1.5;  // a turn and what it starts settle within this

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

Sample usedSince(const Sample& before, const Sample& after) {
  Sample used;
  for (const auto& [id, entry] : after.threads) {
    const auto was = before.threads.find(id);
    used.threads[id] = {entry.first,
                        entry.second - (was != before.threads.end() ? was->second.second : 0)};
  }
  return used;
}

double total(const Sample& used) {
  double sum = 0;
  for (const auto& entry : used.threads) sum += entry.second.second;
  return sum;
}

// The seconds that the threads named `name` used.
double threadSeconds(const Sample& used, const std::string& name) {
  double sum = 0;
  for (const auto& entry : used.threads)
    if (entry.second.first == name) sum += entry.second.second;
  return sum;
}

// One line per thread: its share of a core over `seconds`, or its milliseconds per `per`.
std::string threadLines(const Sample& used, double seconds, int per = 0) {
  std::string out;
  for (const auto& entry : used.threads) {
    char line[128];
    if (per > 0)
      std::snprintf(line, sizeof line, "  thread %-16s %8.2f ms per turn\n",
                    entry.second.first.c_str(), 1000 * entry.second.second / per);
    else
      std::snprintf(line, sizeof line, "  thread %-16s %6.3f %% of one core\n",
                    entry.second.first.c_str(), 100 * entry.second.second / seconds);
    out += line;
  }
  return out;
}

// The courseware in a window on its own X server of a given size, and a headless mirror
// that follows it: clicks go to both, at the point where the mirror shows the clip.
class Run {
 public:
  Run(std::string program, std::string appFolder, int width, int height)
      : program_(std::move(program)),
        appFolder_(std::move(appFolder)),
        width_(width),
        height_(height),
        scratch_(fs::temp_directory_path() /
                 ("bench-idle-" + std::to_string(getpid()) + "-" + std::to_string(width))) {}
  ~Run() {
    e2e::stop(app_);
    fs::remove(scratch_ + "-xvfb.log");
    fs::remove(scratch_ + "-app.log");
  }

  // False, with the reason, when the window cannot be shown.
  bool start(std::string& why) {
    if (!server_.start(scratch_ + "-xvfb.log", why, width_, height_)) return false;
    // The sound device as the environment gives it; SDL's dummy device where none is named,
    // so that a device thread runs as it would beside a sound card.
    const char* audio = std::getenv("SDL_AUDIODRIVER");
    audioDriver = audio && *audio ? audio : "dummy";
    app_ = e2e::spawn(
        {program_, "--app", appFolder_},
        {"DISPLAY=" + server_.display(), "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=" + audioDriver},
        scratch_ + "-app.log");
    screen_ = std::make_unique<e2e::XScreen>(server_.display(), scratch_);
    if (app_ <= 0 || !screen_->waitForWindow("English courseware", 20)) {
      why = "no courseware window; see " + scratch_ + "-app.log";
      return false;
    }
    started_ = Clock::now();
    mirror_ = app::Session::headless(appFolder_);
    return mirror_->start();
  }

  pid_t pid() const { return app_; }
  app::Session& mirror() { return *mirror_; }
  engine::ClipPtr find(const std::string& path) { return mirror_->stage().root().find(path); }

  // Clicks the clip's centre in the window (the stage letterboxed into the full screen, as
  // the renderer places it) and in the mirror.
  bool click(const std::string& path) {
    engine::ClipPtr c = find(path);
    if (!c) return false;
    const engine::Rect b = c->bounds(nullptr);
    const engine::Point p{b.x + b.width / 2, b.y + b.height / 2};
    const engine::Stage& st = mirror_->stage();
    const double scale = std::min(width_ / st.width(), height_ / st.height());
    const double ox = std::floor((width_ - st.width() * scale) / 2);
    const double oy = std::floor((height_ - st.height() * scale) / 2);
    screen_->click(static_cast<int>(std::lround(ox + p.x * scale)),
                   static_cast<int>(std::lround(oy + p.y * scale)));
    mirror_->click(p);
    mirror_->tick();
    return true;
  }

  // Waits in the mirror (virtual time) until `path` is there; false after `seconds`.
  bool waitFor(const std::string& path, int seconds) {
    for (int tenths = 0; tenths <= 10 * seconds; ++tenths) {
      if (find(path)) return true;
      mirror_->wait(0.1);
    }
    return false;
  }

  // From the intro to the menu with the skip button, once it has grown in.
  bool toMenu() {
    engine::ClipPtr skip;
    for (int tenths = 0; tenths < 100 && !(skip && skip->scaleX() >= 1); ++tenths) {
      mirror_->wait(0.1);
      skip = find("skip_btn");
    }
    if (!skip) return false;
    // The window's intro catches up: as long since the window opened as the mirror ran, and
    // a margin for a slow first frame.
    std::this_thread::sleep_until(started_ +
                                  std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(mirror_->stage().time() + 3)));
    click("skip_btn");
    mirror_->wait(2);
    return waitFor("mainMenu_mc/btnUnit0", 5);
  }

  std::string audioDriver;

 private:
  std::string program_, appFolder_;
  int width_, height_;
  std::string scratch_;
  e2e::XServer server_;
  std::unique_ptr<e2e::XScreen> screen_;
  pid_t app_ = -1;
  Clock::time_point started_;
  std::unique_ptr<app::Session> mirror_;
};

void sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// At the menu, once its animations ended: processor use over 20 s and memory.
void idleAtMenu(const std::string& program, const std::string& appFolder) {
  Run run(program, appFolder, e2e::kScreenWidth, e2e::kScreenHeight);
  std::string why;
  if (!run.start(why)) {
    std::printf("idle in a real window: not measured (%s)\n", why.c_str());
    return;
  }
  const bool menu = run.toMenu();
  sleepFor(8);  // every animation of the menu ends
  const Sample before = sample(run.pid());
  const auto w0 = Clock::now();
  sleepFor(kMeasureSeconds);
  const Sample used = usedSince(before, sample(run.pid()));
  const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
  const double rss = residentMb(run.pid());
  const double share = 100 * total(used) / wall;
  std::printf(
      "idle in a real window (Xvfb %dx%d, audio driver %s, %s): whole process %.3f %% of one "
      "core over %.0f s   (target <= %.1f %%)%s\n",
      e2e::kScreenWidth, e2e::kScreenHeight, run.audioDriver.c_str(),
      menu ? "at the menu" : "menu NOT reached", share, wall, kTargetPercent,
      share <= kTargetPercent ? "" : "   ABOVE TARGET");
  std::printf("%s", threadLines(used, wall).c_str());
  std::printf("memory (RSS) at the menu in a real window: %.1f MB\n", rss);
}

// Unit 1's conversation: its dialogue playing for 10 s; then its reading's pages turned
// forth and back.
void dialogueAndTurns(const std::string& program, const std::string& appFolder, int width,
                      int height) {
  Run run(program, appFolder, width, height);
  std::string why;
  if (!run.start(why)) {
    std::printf("%dx%d: not measured (%s)\n", width, height, why.c_str());
    return;
  }
  const bool there = run.toMenu() && run.click("mainMenu_mc/btnUnit0") && run.waitFor("play_mc", 5);
  sleepFor(3);  // the window's tab bar and section load and settle
  const bool playing = there && run.click("play_mc");
  sleepFor(1);
  Sample before = sample(run.pid());
  auto w0 = Clock::now();
  sleepFor(kDialogueSeconds);
  Sample used = usedSince(before, sample(run.pid()));
  double wall = std::chrono::duration<double>(Clock::now() - w0).count();
  double share = 100 * total(used) / wall;
  // A click that reached the window but started no sound leaves the feeder idle: the figure
  // then measures a still screen, and says so.
  const bool heard = playing && threadSeconds(used, "sound-feeder") > 0;
  std::printf(
      "a dialogue playing (unit 1's sound bar, Xvfb %dx%d, %s): whole process %.2f %% of one "
      "core over %.0f s   (target <= %.1f %%)%s\n",
      width, height, heard ? "playing" : "NOT playing, nothing decoded", share, wall,
      kDialogueTargetPercent, share <= kDialogueTargetPercent ? "" : "   ABOVE TARGET");
  std::printf("%s", threadLines(used, wall).c_str());

  run.click("stop_mc");
  run.click("mainTab_mc/btnTab1");
  sleepFor(3);  // the reading section loads in the window
  run.mirror().wait(3);
  int turns = 0;
  before = sample(run.pid());
  w0 = Clock::now();
  for (int i = 0; i < kTurns; ++i) {
    if (run.click(i % 2 == 0 ? "next_mc" : "back_mc")) ++turns;
    sleepFor(kTurnSeconds);
  }
  used = usedSince(before, sample(run.pid()));
  wall = std::chrono::duration<double>(Clock::now() - w0).count();
  std::printf(
      "a page turn (unit 1's reading, next and back, Xvfb %dx%d): whole process %.2f ms "
      "of processor time per turn over %d turns\n",
      width, height, turns > 0 ? 1000 * total(used) / turns : 0.0, turns);
  std::printf("%s", threadLines(used, wall, std::max(1, turns)).c_str());
}

}  // namespace

int main(int, char** argv) {
  const std::string program = app::programFolder(argv[0]) + "/courseware";
  const std::string appFolder = APP_DIR;
  if (!e2e::onPath("xdotool")) {
    std::printf("a real window: not measured (xdotool is not installed)\n");
    return 0;
  }
  if (!fs::exists(program) || !fs::exists(appFolder + "/launcher.json")) {
    std::printf("a real window: not measured (build the courseware and its app first)\n");
    return 0;
  }
  idleAtMenu(program, appFolder);
  for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{1920, 1080}})
    dialogueAndTurns(program, appFolder, w, h);
  return 0;
}
