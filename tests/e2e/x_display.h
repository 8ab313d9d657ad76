#pragma once
// A private X server (Xvfb) for one test, the courseware started on it, real input through
// xdotool and screenshots through ImageMagick's import.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/renderer.h"

extern char** environ;

namespace e2e {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

inline bool onPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts `argv` with the given environment changes (NAME=VALUE sets, NAME= removes), its
// output to `logFile`; returns the process id or -1.
inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& envChanges,
                   const std::string& logFile, int keepFd = -1) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    bool replaced = false;
    for (const std::string& c : envChanges)
      if (var.compare(0, c.find('=') + 1, c, 0, c.find('=') + 1) == 0) replaced = true;
    if (!replaced) env.push_back(var);
  }
  for (const std::string& c : envChanges)
    if (c.back() != '=') env.push_back(c);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  (void)keepFd;  // descriptors without close-on-exec are inherited
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Waits up to `seconds` for the process to end; its exit status, or -1 while it still runs.
inline int waitExit(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return -1;
}

inline void stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (waitExit(pid, 3) < 0) {
    kill(pid, SIGKILL);
    waitExit(pid, 3);
  }
  pid = -1;
}

// Xvfb on a display number it picks itself, the screen as big as the stage unless told.
class XServer {
 public:
  // False, with the reason, when no X server can be started here.
  bool start(const std::string& logFile, std::string& why, int width = kScreenWidth,
             int height = kScreenHeight) {
    if (!onPath("Xvfb")) {
      why = "Xvfb is not installed";
      return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe";
      return false;
    }
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                  "-noreset"},
                 {}, logFile);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ > 0 && poll(&p, 1, 10000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (pid_ <= 0 || number.empty()) {
      stop(pid_);
      why = "Xvfb did not start (see " + logFile + ")";
      return false;
    }
    display_ = ":" + number;
    return true;
  }
  ~XServer() { stop(pid_); }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Real X input and screenshots on one display.
class XScreen {
 public:
  explicit XScreen(std::string display, std::string scratch)
      : display_(std::move(display)), scratch_(std::move(scratch)) {}

  // Runs an xdotool command line on the display; true when it succeeded.
  bool xdotool(const std::string& args) const {
    const std::string cmd = "DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }

  // Waits for a visible window with this title (xdotool's --sync, bounded by `timeout`).
  bool waitForWindow(const std::string& title, int seconds) const {
    const std::string cmd = "DISPLAY=" + display_ + " timeout " + std::to_string(seconds) +
                            " xdotool search --sync --onlyvisible --name '" + title +
                            "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }

  static std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

  void click(int x, int y) const {
    xdotool("mousemove " + at(x, y) + " sleep 0.05 mousedown 1 sleep 0.05 mouseup 1");
  }
  void moveTo(int x, int y) const { xdotool("mousemove " + at(x, y)); }
  // Press, move in `steps`, release: the pointer path the mirror replays.
  void drag(int x0, int y0, int x1, int y1, int steps) const {
    std::string cmd = "mousemove " + at(x0, y0) + " sleep 0.05 mousedown 1";
    for (int i = 1; i <= steps; ++i) {
      const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
      cmd += " sleep 0.03 mousemove " + at(x, y);
    }
    xdotool(cmd + " sleep 0.05 mouseup 1");
  }
  void type(const std::string& text) const { xdotool("type --delay 30 '" + text + "'"); }
  // A key by its X name: "Tab", "shift+Tab", "BackSpace".
  void key(const std::string& name) const { xdotool("key --delay 30 " + name); }

  // The whole screen as 0xAARRGGBB pixels; empty when it could not be read.
  engine::Image grab() const {
    engine::Image img;
    const std::string file = scratch_ + ".rgb";
    const std::string cmd =
        "DISPLAY=" + display_ + " import -window root -depth 8 rgb:" + file + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return img;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> rgb((std::istreambuf_iterator<char>(in)), {});
    const size_t n = static_cast<size_t>(kScreenWidth) * kScreenHeight;
    if (rgb.size() != n * 3) return img;
    img.width = kScreenWidth;
    img.height = kScreenHeight;
    img.pixels.resize(n);
    for (size_t i = 0; i < n; ++i)
      img.pixels[i] =
          0xFF000000u | uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return img;
  }

 private:
  std::string display_, scratch_;
};

inline bool samePixel(uint32_t a, uint32_t b, int tolerance = 24) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

// The share of pixels that differ between two images of one size (1 when sizes differ).
inline double differingShare(const engine::Image& a, const engine::Image& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1;
  size_t n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    if (!samePixel(a.pixels[i], b.pixels[i])) ++n;
  return double(n) / a.pixels.size();
}

// Writes an image as a binary PPM, for looking at a failure.
inline void writePpm(const engine::Image& img, const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << img.width << " " << img.height << "\n255\n";
  for (uint32_t p : img.pixels) {
    const char rgb[3] = {char(p >> 16), char(p >> 8), char(p)};
    out.write(rgb, 3);
  }
}

}  // namespace e2e
