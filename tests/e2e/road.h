#pragma once
// The courseware in a real window on a private X server, driven by real X input, beside a
// headless mirror on the same application folder that receives the same input. The mirror
// tells where each named clip is and what the screen should show; the window's screenshots
// are compared with the mirror's frames and probed at the places the mirror names.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/session.h"
#include "engine/backend/renderer.h"
#include "engine/clip.h"
#include "x_display.h"

namespace e2e {

struct PixelPoint {
  int x = 0, y = 0;
};

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = ::testing::TempDir() + "e2e-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(::getpid());
    for (const char* tool : {"xdotool", "import"})
      ASSERT_TRUE(onPath(tool)) << tool << " is not installed (scripts/setup installs it)";
    ASSERT_TRUE(std::filesystem::exists(BUILD_DIR "/courseware")) << "build the courseware first";
    std::string why;
    if (!server_.start(scratch_ + "-xvfb.log", why)) GTEST_SKIP() << "no X server: " << why;
    screen_ = std::make_unique<XScreen>(server_.display(), scratch_);
    app_ = spawn({BUILD_DIR "/courseware", "--app", APP_DIR},
                 {"DISPLAY=" + server_.display(), "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"},
                 scratch_ + "-app.log");
    ASSERT_GT(app_, 0) << "the courseware could not be started";
    ASSERT_TRUE(screen_->waitForWindow("English courseware", 20))
        << "no courseware window appeared; its output:\n"
        << appLog();
    mirror_ = app::Session::headless(APP_DIR);
    ASSERT_TRUE(mirror_->start());
  }

  void TearDown() override {
    stop(app_);
    if (HasFailure()) std::cout << "courseware output:\n" << appLog();
  }

  std::string appLog() const {
    std::ifstream in(scratch_ + "-app.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  engine::Stage& stage() { return mirror_->stage(); }
  engine::ClipPtr find(const std::string& path) { return stage().root().find(path); }

  // The centre of a clip on the mirror's screen, in whole pixels (the window's mouse units).
  PixelPoint centre(const engine::Clip& c) {
    const engine::Rect b = c.bounds(nullptr);
    return {int(std::lround(b.x + b.width / 2)), int(std::lround(b.y + b.height / 2))};
  }

  // Clicks a clip in the window and in the mirror at the same point.
  void click(const engine::Clip& c) {
    const PixelPoint p = centre(c);
    screen_->click(p.x, p.y);
    mirror_->click({double(p.x), double(p.y)});
    mirror_->tick();
  }
  void click(const std::string& path) {
    engine::ClipPtr c = find(path);
    ASSERT_TRUE(c) << "no " << path << " on the screen";
    click(*c);
  }

  // Drags a clip's centre to a point, in both, along the same path.
  void drag(const engine::Clip& item, PixelPoint to) {
    const PixelPoint from = centre(item);
    const int steps = 6;
    screen_->drag(from.x, from.y, to.x, to.y, steps);
    mirror_->press({double(from.x), double(from.y)});
    mirror_->tick();
    for (int i = 1; i <= steps; ++i) {
      mirror_->moveTo({double(from.x + (to.x - from.x) * i / steps),
                       double(from.y + (to.y - from.y) * i / steps)});
      mirror_->tick();
    }
    mirror_->release({double(to.x), double(to.y)});
    mirror_->tick();
  }

  void type(const std::string& text) {
    screen_->type(text);
    for (char ch : text) {
      stage().textInput(std::string(1, ch));
      mirror_->tick();
    }
  }

  // A key in both: `xName` for the window ("shift+Tab"), `name` for the mirror ("Shift+Tab").
  void key(const std::string& xName, const std::string& name) {
    screen_->key(xName);
    stage().keyDown(name);
    mirror_->tick();
  }

  // Lets the mirror settle for `seconds`, then waits until the window shows the mirror's
  // frame (at most `share` of the pixels differ: a playing track bar, a moving thumb).
  // Returns the window's screenshot.
  engine::Image settle(const std::string& label, double seconds = 1.5, double share = 0.01) {
    mirror_->wait(seconds);
    renderer_.render(stage(), kScreenWidth, kScreenHeight);
    const engine::Image want = renderer_.image();
    engine::Image got;
    double worst = 1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    do {
      got = screen_->grab();
      worst = differingShare(want, got);
      if (worst <= share) return got;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    writePpm(want, scratch_ + "-want.ppm");
    writePpm(got, scratch_ + "-got.ppm");
    ADD_FAILURE() << label << ": the window does not show the expected screen (" << worst * 100
                  << "% of pixels differ); see " << scratch_ << "-want.ppm and -got.ppm";
    return got;
  }

  // The share of pixels inside a clip's bounds that differ between two screenshots.
  static double changedInside(const engine::Image& a, const engine::Image& b,
                              const engine::Rect& r) {
    int n = 0, changed = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(a.height, int(r.y + r.height)); ++y)
      for (int x = std::max(0, int(r.x)); x < std::min(a.width, int(r.x + r.width)); ++x) {
        ++n;
        if (!samePixel(a.at(x, y), b.at(x, y))) ++changed;
      }
    return n ? double(changed) / n : 0;
  }

  // Intro, then the menu through the skip button, in the window and the mirror.
  void toMenu() {
    settle("the intro", 4);
    click("skip_btn");
    settle("the menu", 2);
    ASSERT_TRUE(find("mainMenu_mc/btnUnit0")) << "the menu did not open";
  }

  void backToMenu() {
    click("returnBtn");
    settle("back at the menu");
    ASSERT_TRUE(find("mainMenu_mc/btnUnit0")) << "the return button did not reach the menu";
  }

  // The quit button ends the program.
  void quitFromMenu() {
    click("mainMenu_mc/btnUnit12");
    const int status = waitExit(app_, 10);
    EXPECT_EQ(status, 0) << "the quit button did not end the courseware cleanly";
    if (status >= 0) app_ = -1;
  }

  static bool usable(const engine::Clip& c) {
    if (!c.visible() || !c.mouseEnabled() || !c.onStage()) return false;
    for (const engine::Clip* p = c.parent(); p; p = p->parent())
      if (!p->mouseChildren()) return false;
    return true;
  }

  XServer server_;
  std::unique_ptr<XScreen> screen_;
  std::unique_ptr<app::Session> mirror_;
  engine::Renderer renderer_;
  pid_t app_ = -1;
  std::string scratch_;
};

}  // namespace e2e
