/*
 * Turns web and mail addresses into strings fit to hand to the operating system, or refuses them.
 * webAddress splits a URL into scheme, authority and rest, checks the first two and rebuilds the
 * whole; mailtoAddress does the same for a local part and a domain. SystemHooks::openWebPage and
 * openMailTo pass only the rebuilt string to the virtual openAddress, and a refusal ends in a
 * debug line instead. The functions keep no state between calls.
 */
#include "engine/system.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/console.h"

namespace engine {

namespace {

bool unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

void percentEncode(unsigned char c, std::string& out) {
  // Room for "%", two hex digits and the closing null: a space becomes "%20".
  char buf[4];
  std::snprintf(buf, sizeof buf, "%%%02X", c);
  out += buf;
}

// A DNS name: dot-separated labels of letters, digits and hyphens, none empty, none longer
// than 63, none beginning or ending with a hyphen; an IPv4 address is such a name too.
bool isRegisteredName(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  size_t start = 0;
  // `<=` gives a trailing dot its own pass: for "a." the second pass starts at 2, the size, and
  // finds an empty label. The length test below comes first, so `end - 1` is not used for an empty
  // label.
  while (start <= host.size()) {
    size_t end = host.find('.', start);
    if (end == std::string::npos) end = host.size();
    const size_t len = end - start;
    if (len == 0 || len > 63 || host[start] == '-' || host[end - 1] == '-') return false;
    for (size_t i = start; i < end; ++i) {
      const auto c = static_cast<unsigned char>(host[i]);
      if (!std::isalnum(c) && c != '-') return false;
    }
    start = end + 1;
  }
  return true;
}

// "[...]" holding an IPv6 address.
bool isIpLiteral(const std::string& host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  in6_addr addr{};
  return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &addr) == 1;
}

bool isHost(const std::string& host) {
  return isRegisteredName(host) || isIpLiteral(host);
}

// host[:port], the port 1 to 65535.
bool isAuthority(const std::string& authority) {
  const size_t close = authority.rfind(']');
  // An IPv6 address holds colons of its own, so the search starts at the closing bracket: in
  // "[::1]:80" it finds the colon at 5, not the one at 1.
  const size_t colon = authority.find(':', close == std::string::npos ? 0 : close);
  if (colon == std::string::npos) return isHost(authority);
  const std::string port = authority.substr(colon + 1);
  // With at most five characters, all digits, std::stol below can neither overflow nor throw;
  // 99999 gets that far and fails the range test.
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const long n = std::stol(port);
  return n >= 1 && n <= 65535 && isHost(authority.substr(0, colon));
}

std::string lowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Path, query and fragment: unreserved characters, "/?=&:@+,", one "#" and well-formed
// "%XX" stay; everything else, quotes and shell characters included, is percent-encoded.
std::string encodeRest(const std::string& rest) {
  std::string out;
  bool inFragment = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const auto c = static_cast<unsigned char>(rest[i]);
    // Only the "%" needs this test, as its two digits pass as unreserved: "%41" stays, "%zz"
    // becomes "%25zz".
    const bool escape = c == '%' && i + 2 < rest.size() && isHex(rest[i + 1]) && isHex(rest[i + 2]);
    // strchr also matches the terminating null, so a zero byte is ruled out first.
    const bool plain = c != 0 && std::strchr("/?=&:@+,", c) != nullptr;
    if (unreserved(c) || escape || plain) {
      out += static_cast<char>(c);
    } else if (c == '#' && !inFragment) {
      inFragment = true;
      out += '#';
    } else {
      percentEncode(c, out);
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> webAddress(const std::string& url) {
  const size_t sep = url.find("://");
  if (sep == std::string::npos) return std::nullopt;
  const std::string scheme = lowerAscii(url.substr(0, sep));
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const size_t begin = sep + 3;
  const size_t end = url.find_first_of("/?#", begin);
  const std::string authority =
      url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  // No user information: "https://evil.org@good.org/" names good.org, not what it shows.
  if (authority.find('@') != std::string::npos || !isAuthority(authority)) return std::nullopt;
  return scheme + "://" + lowerAscii(authority) +
         (end == std::string::npos ? std::string() : encodeRest(url.substr(end)));
}

std::optional<std::string> mailtoAddress(const std::string& address) {
  // The first "@" splits the address, so a second one falls into the domain, where isHost refuses
  // it; a port is refused there too.
  const size_t at = address.find('@');
  if (at == std::string::npos || at == 0) return std::nullopt;
  const std::string domain = address.substr(at + 1);
  if (!isHost(domain)) return std::nullopt;
  std::string out = "mailto:";
  for (size_t i = 0; i < at; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    if (unreserved(c))
      out += static_cast<char>(c);
    else
      percentEncode(c, out);
  }
  return out + "@" + lowerAscii(domain);
}

void SystemHooks::openWebPage(const std::string& url) {
  const DebugLineScope own = DebugLineScope::everyLine();
  const auto address = webAddress(url);
  if (!address) {
    debugLog("refused to open a web address that is not http or https with a valid host: " + url);
    return;
  }
  openAddress(*address);
}

void SystemHooks::openMailTo(const std::string& address) {
  const DebugLineScope own = DebugLineScope::everyLine();
  const auto mailto = mailtoAddress(address);
  if (!mailto) {
    debugLog("refused to open a mail message to a malformed address: " + address);
    return;
  }
  openAddress(*mailto);
}

}  // namespace engine
