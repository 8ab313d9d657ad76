// What reaches the system: only http(s) web addresses with a real host, and mail addresses
// with a local part and a domain, encoded so that nothing in them can reach a shell, add a
// header or name a second recipient; and the opener program, started without a shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/backend/sdl_system.h"
#include "support/test_stage.h"

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* given;
  const char* opened;  // nullptr: refused with one debug line
};

void expectOpened(const Case& c, void (engine::SystemHooks::*open)(const std::string&)) {
  testing_support::DebugLines debug;
  engine::FakeSystem system;
  (system.*open)(c.given);
  if (c.opened) {
    ASSERT_EQ(system.opened.size(), 1u) << c.given;
    EXPECT_EQ(system.opened[0], c.opened);
    EXPECT_TRUE(debug.lines.empty()) << c.given;
  } else {
    EXPECT_TRUE(system.opened.empty()) << c.given << " -> " << system.opened[0];
    EXPECT_EQ(debug.lines.size(), 1u) << "a refusal is one debug line: " << c.given;
  }
}

TEST(Addresses, WebAddressesNeedHttpAndAHostAndAreEncoded) {
  for (const Case& c : {
           Case{"https://example.org/", "https://example.org/"},
           Case{"http://example.org/a?b=c&d=e#top", "http://example.org/a?b=c&d=e#top"},
           Case{"HTTPS://Example.ORG/Path", "https://example.org/Path"},
           Case{"https://127.0.0.1:8080/x", "https://127.0.0.1:8080/x"},
           Case{"https://[::1]/", "https://[::1]/"},
           Case{"https://example.org", "https://example.org"},
           // Shell and quoting characters are encoded, not passed on.
           Case{"https://example.org/a;b|c&d'e{f}g^h",
                "https://example.org/a%3Bb%7Cc&d%27e%7Bf%7Dg%5Eh"},
           Case{"https://example.org/$(id)`x`", "https://example.org/%24%28id%29%60x%60"},
           Case{"https://example.org/\n--x \"q\"", "https://example.org/%0A--x%20%22q%22"},
           Case{"https://example.org/caf\xC3\xA9", "https://example.org/caf%C3%A9"},
           Case{"https://example.org/100%/%41", "https://example.org/100%25/%41"},
           Case{"https://example.org/a#b#c", "https://example.org/a#b%23c"},
           // Refused: no host, another scheme, user information, a bad host or port.
           Case{"https:///etc/passwd", nullptr},
           Case{"file:///etc/passwd", nullptr},
           Case{"javascript:alert(1)", nullptr},
           Case{"mailto:a@b.org", nullptr},
           Case{"https://evil.org@good.org/", nullptr},
           Case{"https://user:pw@good.org/", nullptr},
           Case{"https://-x.org", nullptr},
           Case{"https://x-.org/", nullptr},
           Case{"https://a..org/", nullptr},
           Case{"https://exa mple.org", nullptr},
           Case{"https://ex;ample.org", nullptr},
           Case{"https://example.org'$(id)", nullptr},
           Case{"https://example.org:0/", nullptr},
           Case{"https://example.org:99999/", nullptr},
           Case{"https://example.org:/", nullptr},
           Case{"https://[nothex]/", nullptr},
           Case{"https://", nullptr},
           Case{"", nullptr},
       })
    expectOpened(c, &engine::SystemHooks::openWebPage);
}

TEST(Addresses, MailAddressesNeedALocalPartAndADomain) {
  for (const Case& c : {
           Case{"hello@example.org", "mailto:hello@example.org"},
           Case{"first.last-1_x~@Example.org", "mailto:first.last-1_x~@example.org"},
           Case{"a b&c@example.org", "mailto:a%20b%26c@example.org"},
           Case{"a@example.org?cc=x@evil.org", nullptr},
           Case{"a@example.org\r\nBcc: x", nullptr},
           Case{"a@b.org,c@d.org", nullptr},
           Case{"a@-x.org", nullptr},
           Case{"@", nullptr},
           Case{"a@", nullptr},
           Case{"@example.org", nullptr},
           Case{"nobody", nullptr},
           Case{"", nullptr},
       })
    expectOpened(c, &engine::SystemHooks::openMailTo);
}

// A stand-in for xdg-open, first (and alone) on PATH: it writes how many arguments it got
// and the first one beside itself, then exits with the given status.
class OpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("opener-test-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", dir_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  void installOpener(int status) {
    const fs::path script = dir_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\nexit "
                          << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  // Reaps until no opener runs (at most five seconds).
  static void reapAll(engine::SdlSystem& system) {
    for (int i = 0; i < 500 && system.reapOpeners() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(system.reapOpeners(), 0u);
  }
  std::string arguments() const {
    std::ifstream in(dir_ / "xdg-open.args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  std::string oldPath_;
};

TEST_F(OpenerTest, TheOpenerGetsTheAddressAsItsOneArgument) {
  installOpener(0);
  testing_support::DebugLines debug;
  engine::SdlSystem system;
  system.openWebPage("https://example.org/a b;c'd");
  reapAll(system);
  EXPECT_EQ(arguments(), "1\nhttps://example.org/a%20b%3Bc%27d\n");
  EXPECT_TRUE(debug.lines.empty());
}

// Without a shell, even an unencoded hostile argument stays one argument and runs nothing.
TEST_F(OpenerTest, NoShellStandsBetweenTheCoursewareAndTheOpener) {
  installOpener(0);
  engine::Opener opener;
  ASSERT_TRUE(opener.open("x'; touch pwned; echo '$(touch pwned2)"));
  for (int i = 0; i < 500 && opener.reap() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(arguments(), "1\nx'; touch pwned; echo '$(touch pwned2)\n");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
}

TEST_F(OpenerTest, AMissingOrFailingOpenerIsOneDebugLine) {
  {
    testing_support::DebugLines debug;
    engine::SdlSystem system;
    system.openMailTo("hello@example.org");
    reapAll(system);
    ASSERT_EQ(debug.lines.size(), 1u);
    EXPECT_TRUE(debug.any("xdg-open is not installed")) << debug.lines[0];
  }
  installOpener(3);
  testing_support::DebugLines debug;
  engine::SdlSystem system;
  system.openMailTo("hello@example.org");
  reapAll(system);
  EXPECT_EQ(arguments(), "1\nmailto:hello@example.org\n");
  ASSERT_EQ(debug.lines.size(), 1u);
  EXPECT_TRUE(debug.any("ended with status 3")) << debug.lines[0];
}

// The system is built here without a window, so an exit has no loop to end and can only be kept as
// a flag. Asking for full screen first must not set that flag.
TEST(SdlSystem, ExitWithoutAWindowIsRememberedAndFullScreenIsHarmless) {
  engine::SdlSystem system;
  system.setFullScreen(true);
  EXPECT_FALSE(system.exitRequested());
  system.exitApplication();
  EXPECT_TRUE(system.exitRequested());
}

}  // namespace
