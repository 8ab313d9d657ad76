/*
 * Filters debug lines through the open scopes of the calling thread, makes them printable and
 * writes them to the sink or standard error. Scopes form a linked stack through outer_, so they
 * must close in reverse order on the thread that opened them.
 */
#include "engine/console.h"

#include <cstdio>
#include <iostream>

namespace engine {
namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
// Per thread: the sound feeder reports from its own thread, outside any component.
DebugLineScope*& innermost() {
  thread_local DebugLineScope* scope = nullptr;
  return scope;
}
}  // namespace

std::string printable(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (const char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    // A newline becomes \x0A, while bytes from 0x80 up pass, keeping UTF-8 intact; the unsigned
    // cast stops those comparing as negative.
    if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out;
}

DebugLineScope::DebugLineScope(std::function<bool(const std::string&)> admit)
    : admit_(std::move(admit)), outer_(innermost()) {
  innermost() = this;
}

DebugLineScope::~DebugLineScope() {
  innermost() = outer_;
}

void debugLog(const std::string& line) {
  DebugLineScope* scope = innermost();
  while (scope && !scope->admit_) scope = scope->outer_;
  // The judge sees the raw line, before control characters are escaped.
  if (scope && !scope->admit_(line)) return;
  const std::string clean = printable(line);
  if (sink()) {
    sink()(clean);
    return;
  }
  std::cerr << "[courseware] " << clean << '\n';
}

void setDebugSink(std::function<void(const std::string&)> s) {
  sink() = std::move(s);
}

}  // namespace engine
