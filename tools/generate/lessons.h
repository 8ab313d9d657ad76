#pragma once
// The lesson data of the course: one file per unit and per story and one course file, read
// from the lesson folder (app/lessons/).

#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace gen {

constexpr int kUnitCount = 10;
constexpr int kStoryCount = 5;

// The six sections of a unit, in tab order, as their module names.
const std::array<std::string, 6>& sectionNames();

// The picture (an emoji) that a unit's or story's `pictures` table gives for a word or phrase,
// or "" when it has none. "a ball", "the teacher", "two books" and "Monkeys" find the picture of
// "ball", "teacher", "book" and "monkey", so each thing is named once in the table.
std::string pictureOf(const nlohmann::json& lesson, const std::string& word);

struct Lessons {
  nlohmann::json course;                            // course.json
  std::array<nlohmann::json, kUnitCount> units;     // unit1.json .. unit10.json
  std::array<nlohmann::json, kStoryCount> stories;  // story1.json .. story5.json

  const nlohmann::json& unit(int n) const { return units.at(n - 1); }     // n = 1..10
  const nlohmann::json& story(int n) const { return stories.at(n - 1); }  // n = 1..5

  // Reads "<lessonDir>/lessons/*.json"; throws std::runtime_error naming the file at fault.
  static Lessons load(const std::string& lessonDir);
};

}  // namespace gen
