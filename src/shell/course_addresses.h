#pragma once
// The publisher's two addresses that the intro's contact panel hands to the system, read
// from the application folder's course.json, where a school sets its own:
//   {"addresses": {"websiteAddress": "https://...", "contactMailAddress": "office@..."}}

#include <optional>
#include <string>

namespace courseware {

struct CourseAddresses {
  std::optional<std::string> website;      // an http or https address
  std::optional<std::string> contactMail;  // local@domain
};

// Reads both; a missing or unreadable file, or an address that is missing or malformed,
// leaves that address out with one debug line.
CourseAddresses readCourseAddresses(const std::string& appFolder);

}  // namespace courseware
