#include "content/unit_titles.h"

namespace courseware::content {

const std::array<std::string, kUnitCount>& unitTitles() {
  // The lesson files app/lessons/unitN.json carry the same titles; the content tests compare
  // the two.
  static const std::array<std::string, kUnitCount> titles = {
      "Hello, New Friends!",       "My School Bag",        "Animals at the Zoo",
      "This Is My Family",         "Yummy Food for Lunch", "Let's Play in the Park",
      "What Is the Weather Like?", "My Body Can Move",     "Clothes for Every Season",
      "A Day at the Seaside",
  };
  return titles;
}

}  // namespace courseware::content
