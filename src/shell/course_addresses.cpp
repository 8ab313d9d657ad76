/*
 * Turns course.json into up to two validated addresses. The text passes a size-limited read, a
 * parse and a check for the "addresses" object, and a failure at any of these stages returns both
 * addresses empty. After that each address is judged by itself, so one bad entry does not cost the
 * other.
 */
#include "shell/course_addresses.h"

#include <nlohmann/json.hpp>

#include "engine/bounded_file.h"
#include "engine/console.h"
#include "engine/system.h"

namespace courseware {

namespace {

// The file holds two short addresses; anything larger is not one a school wrote.
constexpr uint64_t kMaxCourseFileBytes = 64u << 10;

// `valid` is a plain function pointer, so a lambda passed here must not capture. An absent key and
// a value that is not a string end alike, with no address.
std::optional<std::string> address(const nlohmann::json& addresses, const char* key,
                                   const std::string& file, bool valid(const std::string&)) {
  const auto it = addresses.find(key);
  if (it == addresses.end() || !it->is_string()) {
    engine::debugLog(file + ": no \"" + key + "\" in \"addresses\"; its button does nothing");
    return std::nullopt;
  }
  const std::string value = it->get<std::string>();
  if (!valid(value)) {
    engine::debugLog(file + ": \"" + key + "\" is not a valid address (" + value +
                     "); its button does nothing");
    return std::nullopt;
  }
  return value;
}

}  // namespace

CourseAddresses readCourseAddresses(const std::string& appFolder) {
  const std::string file = appFolder + "/course.json";
  std::string text;
  const std::string why = engine::readBoundedFile(file, kMaxCourseFileBytes, text);
  if (!why.empty()) {
    engine::debugLog(file + ": " + why + "; the intro's web and mail buttons do nothing");
    return {};
  }
  // With exceptions turned off, malformed JSON gives a discarded value, for which is_object() is
  // false, so it leaves by the same exit as a file holding [].
  const nlohmann::json course = nlohmann::json::parse(text, nullptr, false);
  const auto addresses = course.is_object() ? course.find("addresses") : course.end();
  if (!course.is_object() || addresses == course.end() || !addresses->is_object()) {
    engine::debugLog(file +
                     ": no \"addresses\" object; the intro's web and mail buttons do nothing");
    return {};
  }
  CourseAddresses out;
  out.website = address(*addresses, "websiteAddress", file,
                        [](const std::string& a) { return engine::webAddress(a).has_value(); });
  out.contactMail = address(*addresses, "contactMailAddress", file, [](const std::string& a) {
    return engine::mailtoAddress(a).has_value();
  });
  return out;
}

}  // namespace courseware
