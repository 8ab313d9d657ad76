#pragma once
// The development console: debug traces for developers, never shown to the pupil.

#include <functional>
#include <string>

namespace engine {

// Writes one line to standard error (or to the sink a test installed).
void debugLog(const std::string& line);
// Installs a sink for debug lines (nullptr restores standard error). For tests.
void setDebugSink(std::function<void(const std::string&)> sink);

}  // namespace engine
