#pragma once
// The lesson data the demo course is generated from (app/lessons/), as the content tests read
// it.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace lesson_files {

// A file of app/lessons/ by name ("unit3.json"); a discarded value when it is missing or not
// JSON, so a check on it fails rather than the test program.
inline nlohmann::json read(const std::string& name) {
  std::ifstream in(FIXTURES_DIR "/../../app/lessons/" + name);
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace lesson_files
