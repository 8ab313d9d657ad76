// What reaches the system: only http(s) web addresses, and mail addresses encoded so that
// nothing in them can add headers or a second recipient.
#include <gtest/gtest.h>

#include "engine/backend/sdl_system.h"
#include "support/test_stage.h"

namespace {

TEST(Addresses, OnlyWebAddressesWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  for (const Case& c :
       {Case{"https://example.org/", true}, Case{"http://example.org/a?b=c&d=e#top", true},
        Case{"https:///etc/passwd", false}, Case{"file:///etc/passwd", false},
        Case{"javascript:alert(1)", false}, Case{"mailto:a@b.org", false},
        Case{"https://exa mple.org", false}, Case{"https://example.org/\n--x", false},
        Case{"https://example.org/\"quoted\"", false}, Case{"", false}}) {
    testing_support::DebugLines debug;
    engine::FakeSystem system;
    system.openWebPage(c.url);
    EXPECT_EQ(system.opened.size(), c.opened ? 1u : 0u) << c.url;
    if (c.opened) {
      // An accepted address goes out unchanged: the row with `?b=c&d=e#top` keeps its query and
      // fragment.
      EXPECT_EQ(system.opened[0], c.url);
    }
    EXPECT_EQ(debug.lines.size(), c.opened ? 0u : 1u) << "a refusal is one debug line: " << c.url;
  }
}

// Unlike web addresses, odd mail addresses are mostly not refused but encoded: `?` becomes %3F, a
// comma %2C and a line break %0D%0A, so each stays part of the one address. The `@` signs stay as
// they are. Only the two rows without any `@` are refused.
TEST(Addresses, MailAddressesArePercentEncoded) {
  struct Case {
    const char* address;
    const char* opened;  // nullptr: refused
  };
  for (const Case& c :
       {Case{"hello@example.org", "mailto:hello@example.org"},
        Case{"first.last-1_x~@example.org", "mailto:first.last-1_x~@example.org"},
        Case{"a b@example.org", "mailto:a%20b@example.org"},
        Case{"a@example.org?cc=x@evil.org", "mailto:a@example.org%3Fcc%3Dx@evil.org"},
        Case{"a@example.org\r\nBcc: x", "mailto:a@example.org%0D%0ABcc%3A%20x"},
        Case{"a@b.org,c@d.org", "mailto:a@b.org%2Cc@d.org"}, Case{"nobody", nullptr},
        Case{"", nullptr}}) {
    testing_support::DebugLines debug;
    engine::FakeSystem system;
    system.openMailTo(c.address);
    if (c.opened) {
      // ASSERT rather than EXPECT, since the next line reads `opened[0]` and must not run on an
      // empty list.
      ASSERT_EQ(system.opened.size(), 1u) << c.address;
      EXPECT_EQ(system.opened[0], c.opened);
    } else {
      EXPECT_TRUE(system.opened.empty()) << c.address;
      EXPECT_EQ(debug.lines.size(), 1u);
    }
  }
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
