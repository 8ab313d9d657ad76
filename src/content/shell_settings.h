#pragma once
// The publisher's two addresses that the intro screen's contact panel hands to the system.

#include <string>

namespace courseware::content {

// The web page the web-site button opens (an http or https address).
const std::string& websiteAddress();
// The address the about-us button opens a new mail message to.
const std::string& contactMailAddress();

}  // namespace courseware::content
