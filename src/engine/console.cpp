/*
 * Sends a debug line to one process-wide sink, or to standard error with a prefix while no sink is
 * set.
 */
#include "engine/console.h"

#include <iostream>

namespace engine {
namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void debugLog(const std::string& line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::cerr << "[courseware] " << line << '\n';
}

void setDebugSink(std::function<void(const std::string&)> s) {
  sink() = std::move(s);
}

}  // namespace engine
