/*
 * Loads the course, unit and story JSON files into one Lessons value. The first file that is
 * missing, malformed or not an object throws with its path, so callers never get a partly filled
 * result. Files are numbered from 1, the arrays from 0.
 */
#include "lessons.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gen {

const std::array<std::string, 6>& sectionNames() {
  static const std::array<std::string, 6> names = {"conversation", "reading", "grammar",
                                                   "activities",   "review",  "workbook"};
  return names;
}

namespace {

nlohmann::json readJson(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file + ": lesson file missing");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    // Only syntax errors are reworded below; the not-an-object error passes the handler unchanged,
    // as it isn't a parse_error.
    nlohmann::json j = nlohmann::json::parse(ss.str());
    if (!j.is_object()) throw std::runtime_error(file + ": the top is not an object");
    return j;
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(file + ": malformed JSON at byte " + std::to_string(e.byte));
  }
}

}  // namespace

Lessons Lessons::load(const std::string& lessonDir) {
  Lessons l;
  const std::string dir = lessonDir + "/lessons/";
  l.course = readJson(dir + "course.json");
  for (int n = 1; n <= kUnitCount; ++n)
    l.units[n - 1] = readJson(dir + "unit" + std::to_string(n) + ".json");
  for (int n = 1; n <= kStoryCount; ++n)
    l.stories[n - 1] = readJson(dir + "story" + std::to_string(n) + ".json");
  return l;
}

}  // namespace gen
