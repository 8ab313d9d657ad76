/*
 * Routes the engine's debug lines into a vector; the sink captures the collector's own address,
 * hence no copies, and two collectors must not overlap in scope.
 */
#pragma once
// Collects the debug console's lines while in scope.

#include <string>
#include <vector>

#include "engine/console.h"

class DebugLines {
 public:
  DebugLines() {
    engine::setDebugSink([this](const std::string& line) { lines_.push_back(line); });
  }
  ~DebugLines() { engine::setDebugSink(nullptr); }
  DebugLines(const DebugLines&) = delete;
  DebugLines& operator=(const DebugLines&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};
