#pragma once
// What the courseware asks of the operating system: full screen, exit, a web page in the
// browser, a new mail message. The window backend serves it; tests use FakeSystem.

#include <optional>
#include <string>
#include <vector>

namespace engine {

class SystemHooks {
 public:
  virtual ~SystemHooks() = default;
  virtual void setFullScreen(bool on) = 0;
  virtual void exitApplication() = 0;
  // Opens an http or https address in the system browser; anything else is refused with one
  // debug line.
  void openWebPage(const std::string& url);
  // Opens a new mail message to the address in the user's mail program.
  void openMailTo(const std::string& address);

 protected:
  // Receives an address already checked and encoded ("https://..." or "mailto:...").
  virtual void openAddress(const std::string& address) = 0;
};

// The address to hand to a browser: http or https, a valid host name or IP literal with an
// optional port, no user information; the rest percent-encoded where it holds anything
// outside a plain URL's characters. None for anything else.
std::optional<std::string> webAddress(const std::string& url);
// "mailto:local@domain": a non-empty local part, percent-encoded but for unreserved
// characters, and a valid domain. None for anything else (a bare "@", no domain, ...).
std::optional<std::string> mailtoAddress(const std::string& address);

class FakeSystem : public SystemHooks {
 public:
  void setFullScreen(bool on) override { fullScreen = on; }
  void exitApplication() override { ++exits; }
  bool fullScreen = false;
  int exits = 0;
  std::vector<std::string> opened;

 protected:
  void openAddress(const std::string& address) override { opened.push_back(address); }
};

}  // namespace engine
