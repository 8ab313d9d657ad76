/*
 * Checks web and mail addresses before handing them to the backend's openAddress(); a refused one
 * is logged and goes no further.
 */
#include "engine/system.h"

#include <cctype>
#include <cstdio>

#include "engine/console.h"

namespace engine {

bool isWebAddress(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest[0] == '/' || rest[0] == '.') return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`')
      return false;
  }
  return true;
}

std::string mailtoAddress(const std::string& address) {
  std::string out = "mailto:";
  // Bytes are read as unsigned because std::isalnum is undefined for negative values. A space
  // becomes %20 and "?" becomes %3F, so the input cannot start a query part of the mailto address.
  for (unsigned char c : address) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

void SystemHooks::openWebPage(const std::string& url) {
  if (!isWebAddress(url)) {
    debugLog("refused to open a web address that is not http or https: " + url);
    return;
  }
  openAddress(url);
}

void SystemHooks::openMailTo(const std::string& address) {
  if (address.empty() || address.find('@') == std::string::npos) {
    debugLog("refused to open a mail message to a malformed address: " + address);
    return;
  }
  openAddress(mailtoAddress(address));
}

}  // namespace engine
