/*
 * Returns two fixed addresses, each as a reference to a string created on the first call.
 */
#include "content/shell_settings.h"

namespace courseware::content {

const std::string& websiteAddress() {
  static const std::string address = "https://www.example.org/courseware";
  return address;
}

const std::string& contactMailAddress() {
  static const std::string address = "contact@example.org";
  return address;
}

}  // namespace courseware::content
