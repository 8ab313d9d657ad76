#pragma once
// Hands an address to the desktop's opener program (xdg-open): started without a shell,
// with the address as its one argument, and reaped later without waiting for it.

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

class Opener {
 public:
  explicit Opener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~Opener();
  Opener(const Opener&) = delete;
  Opener& operator=(const Opener&) = delete;

  // Starts the program on the address. False, with one debug line, when the program is not
  // found on PATH or cannot be started.
  bool open(const std::string& address);
  // Collects the openers that have ended, never waiting; one that failed (a non-zero exit or
  // a signal) gives one debug line. Returns how many still run.
  size_t reap();

 private:
  struct Child {
    pid_t pid;
    std::string address;
  };
  std::string program_;
  std::vector<Child> children_;
};

// The full path of an executable `program` found on PATH (or `program` itself when it holds
// a slash and is executable); empty when there is none.
std::string findOnPath(const std::string& program);

}  // namespace engine
