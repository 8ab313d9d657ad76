// The start-up road on the generated application folder: its launcher, intro, menu and unit
// tab bar modules work together.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/unit_titles.h"
#include "engine/module_slot.h"
#include "shell/unit_tab.h"
#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace {

class GeneratedTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string(APP_DIR) + "/launcher.json"))
      GTEST_SKIP() << "no generated application folder at " << APP_DIR;
    ASSERT_TRUE(stage.loadFirstModule("launcher"));
    stage.advance(2);
    clickOn("skip_btn");
    stage.advance(1);
    clickOn("mainMenu_mc/btnUnit2");
    stage.advance(1);
  }
  engine::Clip* find(const std::string& path) { return stage.root().find(path).get(); }
  void clickOn(const std::string& path) {
    engine::Clip* c = find(path);
    ASSERT_NE(c, nullptr) << path;
    testing_support::click(stage, *c);
  }

  testing_support::FakeSounds sounds;
  engine::FakeSystem system;
  engine::Stage stage{engine::StageConfig{APP_DIR, &sounds, &system}};
};

TEST_F(GeneratedTreeTest, ThirdUnitButtonOpensUnitThreesTabBar) {
  EXPECT_TRUE(system.fullScreen);
  engine::Clip* bar = find("mainTab_mc");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->componentAs<courseware::mainUnitTab>()->ii(), 3);
  EXPECT_EQ(bar->find("unitText/txt0")->textField().text(), "3");
  EXPECT_EQ(bar->find("unitText/txt1")->textField().text(), courseware::content::unitTitles()[2]);
  EXPECT_EQ(bar->child("btnTab0")->currentPage(), 2);
  EXPECT_EQ(bar->child("btnTab1")->currentPage(), 1);
  const auto* slot = bar->componentAs<courseware::mainUnitTab>()->slot();
  EXPECT_EQ(slot->modulePath(), "contents/mainScenes/units/unit3/conversation");
}

// The section is drawn above the bar, so this also checks that it leaves the tab strip (the
// top 60 px) to the bar: otherwise it would take the click meant for the return button.
TEST_F(GeneratedTreeTest, ReturnButtonBringsBackTheNumberedMenu) {
  clickOn("mainTab_mc/returnBtn");
  stage.advance(1);
  EXPECT_EQ(find("mainTab_mc"), nullptr);
  engine::Clip* menu = find("mainMenu_mc");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->currentPage(), 1);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(menu->find("btnUnit" + std::to_string(i) + "/txt")->textField().text(),
              std::to_string(i + 1));
}

}  // namespace
