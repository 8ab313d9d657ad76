#include "engine/backend/opener.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/console.h"

extern char** environ;

namespace engine {

namespace {

bool executableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Whether the child has ended (and is reaped); a failure is one debug line.
bool ended(pid_t pid, const std::string& address) {
  int status = 0;
  const pid_t r = waitpid(pid, &status, WNOHANG);
  if (r == 0) return false;
  if (r < 0) return errno != EINTR;  // not ours any more: nothing to wait for
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFEXITED(status))
    debugLog("the opener for " + address + " ended with status " +
             std::to_string(WEXITSTATUS(status)));
  else
    debugLog("the opener for " + address + " was ended by signal " +
             std::to_string(WTERMSIG(status)));
  return true;
}

}  // namespace

std::string findOnPath(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return executableFile(program) ? program : "";
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = end > start ? dirs.substr(start, end - start) : ".";
    candidate += '/';
    candidate += program;
    if (executableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

Opener::~Opener() {
  // Openers still running are left to finish on their own: the courseware does not wait.
  reap();
}

bool Opener::open(const std::string& address) {
  const std::string file = findOnPath(program_);
  if (file.empty()) {
    debugLog("cannot open " + address + ": " + program_ + " is not installed (not on PATH)");
    return false;
  }
  std::string arg0 = program_, arg1 = address;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  // The path found above, so the program checked is the program run.
  const int err = posix_spawnp(&pid, file.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    debugLog("cannot open " + address + ": " + program_ + " did not start (" + std::strerror(err) +
             ")");
    return false;
  }
  children_.push_back({pid, address});
  return true;
}

size_t Opener::reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](const Child& c) { return ended(c.pid, c.address); }),
                  children_.end());
  return children_.size();
}

}  // namespace engine
