// Start-up: full screen, the preloader's percentages, and the intro put on screen and started
// only once it has loaded.
#include <gtest/gtest.h>

#include "shell/main_intro.h"
#include "shell/main_scene.h"
#include "shell_nav/shell_fixture.h"

namespace {

using shell_test::ShellApp;

struct Progress {
  uint64_t loaded, total;
  int page;
  const char* text;
};

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override { app.start(); }
  engine::Clip& scene() { return *app.find("mainScene_mc"); }
  courseware::mainScene& component() { return *scene().componentAs<courseware::mainScene>(); }
  ShellApp app;
};

TEST_F(LauncherTest, SwitchesToFullScreenAndKeepsTheIntroOffScreenWhileLoading) {
  EXPECT_TRUE(app.system.fullScreen);
  ASSERT_NE(component().loader(), nullptr);
  EXPECT_EQ(component().loader()->parent(), nullptr) << "the launcher's slot shows at completion";
  app.stage().tick();  // the slot's first report: half of the file
  const auto size = std::filesystem::file_size(app.folder.path() + "/intro.json");
  const int half = static_cast<int>(size / 2 * 100 / size);
  EXPECT_EQ(scene().child("preloader")->currentPage(), half);
  EXPECT_EQ(scene().child("loadingTxt")->textField().text(), std::to_string(half) + "%");
  EXPECT_EQ(app.find("mainIntro_mc"), nullptr);
}

TEST_F(LauncherTest, PreloaderShowsTheWholePercentage) {
  const Progress cases[] = {
      {0, 0, 1, "0%"},          // nothing known yet
      {0, 500, 1, "0%"},        // nothing loaded
      {1, 200, 1, "0%"},        // half a percent
      {29, 100, 29, "29%"},     // whole numbers, no rounding down below 29
      {500, 500, 100, "100%"},  // everything
      {900, 500, 100, "100%"},  // more than the total: held at the last page
  };
  for (const Progress& c : cases) {
    component().loaderProgress(c.loaded, c.total);
    EXPECT_EQ(scene().child("preloader")->currentPage(), c.page) << c.loaded << "/" << c.total;
    EXPECT_EQ(scene().child("loadingTxt")->textField().text(), c.text)
        << c.loaded << "/" << c.total;
  }
}

TEST_F(LauncherTest, CompletionRemovesThePreloaderAndStartsTheIntroOnScreen) {
  ASSERT_TRUE(app.tickUntil([&] { return component().introRoot() != nullptr; }));
  EXPECT_EQ(scene().child("preloader"), nullptr);
  EXPECT_EQ(scene().child("loadingTxt"), nullptr);
  ASSERT_EQ(shell_test::slotsOf(scene()).size(), 1u);
  EXPECT_EQ(scene().childAt(scene().numChildren() - 1).get(), component().loader())
      << "the slot is the topmost child";
  EXPECT_EQ(component().loader()->content(), component().introRoot());
  EXPECT_NE(app.find("mainIntro_mc"), nullptr);

  // A late report changes nothing and brings nothing back.
  component().loaderProgress(1, 2);
  EXPECT_EQ(scene().child("preloader"), nullptr);
  EXPECT_EQ(scene().child("loadingTxt"), nullptr);
}

TEST_F(LauncherTest, MissingIntroKeepsThePreloaderWhereItStood) {
  testing_support::DebugLines lines;
  ShellApp broken;
  std::filesystem::remove(broken.folder.path() + "/intro.json");
  broken.start();
  broken.stage().advance(1);
  engine::Clip* scene = broken.find("mainScene_mc");
  ASSERT_NE(scene->child("preloader"), nullptr);
  EXPECT_EQ(scene->child("loadingTxt")->textField().text(), "0%");
  EXPECT_EQ(broken.find("mainIntro_mc"), nullptr);
  EXPECT_TRUE(lines.any("intro"));
}

}  // namespace
