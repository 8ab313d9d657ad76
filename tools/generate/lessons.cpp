/*
 * Reads the course's JSON files into memory and finds the picture for a word in a lesson's table.
 * Loading stops at the first file that is missing, malformed or not an object, so a Lessons
 * returned by load() holds a JSON object in every slot.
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
    nlohmann::json j = nlohmann::json::parse(ss.str());
    // This error passes the handler below, which catches parse errors only.
    if (!j.is_object()) throw std::runtime_error(file + ": the top is not an object");
    return j;
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(file + ": malformed JSON at byte " + std::to_string(e.byte));
  }
}

}  // namespace

std::string pictureOf(const nlohmann::json& lesson, const std::string& word) {
  const auto table = lesson.find("pictures");
  if (table == lesson.end() || !table->is_object()) return "";
  auto lookUp = [&](const std::string& key) -> std::string {
    const auto it = table->find(key);
    return it != table->end() && it->is_string() ? it->get<std::string>() : "";
  };
  std::string w = word;
  // Each prefix is tried once, in this order: "the two Dogs" loses "the ", then "two ", and leaves
  // "Dogs".
  for (const char* article : {"a ", "an ", "the ", "two ", "my ", "My "})
    if (w.rfind(article, 0) == 0) w = w.substr(std::string(article).size());
  std::string lower = w;
  if (!lower.empty() && lower[0] >= 'A' && lower[0] <= 'Z')
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  // For "Dogs" the keys tried are "Dogs", "Dog", "dogs" and "dog". The first that gives a
  // non-empty string wins, so an exact entry goes before its singular.
  for (const std::string& key : {w, lower}) {
    if (std::string p = lookUp(key); !p.empty()) return p;
    if (key.size() > 1 && key.back() == 's')
      if (std::string p = lookUp(key.substr(0, key.size() - 1)); !p.empty()) return p;
  }
  return "";
}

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
