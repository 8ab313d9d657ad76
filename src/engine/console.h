#pragma once
// The development console: debug traces for developers, never shown to the pupil.

#include <functional>
#include <string>

namespace engine {

// Writes one line to standard error (or to the sink a test installed). Control characters
// (a NUL or an escape from content) are written as \xNN, so a line never garbles the console.
void debugLog(const std::string& line);
// Installs a sink for debug lines (nullptr restores standard error). For tests.
void setDebugSink(std::function<void(const std::string&)> sink);

// While one is open, every debug line is first put to its judge, which may drop it (a line
// already said). Scopes nest; the innermost one with a judge judges.
class DebugLineScope {
 public:
  explicit DebugLineScope(std::function<bool(const std::string&)> admit);
  ~DebugLineScope();
  // A scope that lets every line through: for the engine's own reports (a module file, a
  // sound, an address), which are no component's to judge even when one is running.
  static DebugLineScope everyLine() {
    return DebugLineScope([](const std::string&) { return true; });
  }
  DebugLineScope(const DebugLineScope&) = delete;
  DebugLineScope& operator=(const DebugLineScope&) = delete;

 private:
  std::function<bool(const std::string&)> admit_;
  DebugLineScope* outer_;
  friend void debugLog(const std::string& line);
};

// The line with control characters written as \xNN.
std::string printable(const std::string& line);

}  // namespace engine
