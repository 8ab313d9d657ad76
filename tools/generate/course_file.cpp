/*
 * Copies just the two required addresses into a fresh JSON object, so other course settings stay
 * out of the text.
 */
#include "course_file.h"

#include <stdexcept>

namespace gen {

std::string courseFile(const Lessons& lessons) {
  const nlohmann::json& addresses = lessons.course.value("addresses", nlohmann::json::object());
  nlohmann::json out = {{"addresses", nlohmann::json::object()}};
  for (const char* key : {"websiteAddress", "contactMailAddress"}) {
    // An empty string passes; null or a number throws just as a missing key does.
    if (!addresses.contains(key) || !addresses[key].is_string())
      throw std::runtime_error(std::string("course.json: \"addresses\" needs \"") + key + "\"");
    out["addresses"][key] = addresses[key];
  }
  return out.dump(2) + "\n";
}

}  // namespace gen
