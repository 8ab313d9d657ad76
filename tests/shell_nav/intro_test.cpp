// The intro: its timeline on the virtual clock, the repeated init, skip, and the two
// contact buttons.
#include <gtest/gtest.h>

#include "engine/module_slot.h"
#include "shell/main_intro.h"
#include "shell_nav/shell_fixture.h"

namespace {

using engine::Property;

// A school's own addresses, as it sets them in the application folder's course.json.
const char* const kSchoolCourse =
    R"({"addresses": {"websiteAddress": "https://school.example.net/english",
                      "contactMailAddress": "office@school.example.net"}})";

class IntroTest : public ::testing::Test {
 protected:
  IntroTest() : stage(engine::StageConfig{withCourse(folder), nullptr, &system}) {}
  static std::string withCourse(const testing_support::TempAppFolder& f) {
    f.write("course.json", kSchoolCourse);
    return f.path();
  }
  void SetUp() override {
    intro = testing_support::mount(stage, shell_test::introModule(), "intro");
    ASSERT_TRUE(intro);
    main = intro->child("mainIntro_mc");
    ASSERT_TRUE(main);
  }
  engine::Clip* part(const char* name) { return main->child(name).get(); }
  bool running(const char* name, Property p) { return stage.tweens().running(part(name), p); }
  void tickTo(int frame) {
    while (static_cast<int>(stage.frame()) < frame) stage.tick();
  }

  engine::FakeSystem system;
  testing_support::TempAppFolder folder;
  engine::Stage stage;
  engine::ClipPtr intro, main;
};

// What is animating once the clock reaches a frame (30 a second) after one init at 0 s.
struct Moment {
  int frame;
  bool image, title, skip, contact;
};

TEST_F(IntroTest, StepsStartAndStartAgainOnTheTimeline) {
  EXPECT_EQ(part("introTitle")->scaleY(), 0);
  EXPECT_EQ(part("skip_btn")->scaleX(), 0);
  EXPECT_EQ(part("skip_btn")->scaleY(), 0);
  const Moment moments[] = {
      {8, true, false, false, false},     // 0.27 s: only the picture grows
      {9, true, true, false, false},      // 0.3 s: the title starts
      {47, false, true, false, false},    // 1.57 s: the picture is done
      {48, false, true, true, false},     // 1.6 s: the skip button starts
      {54, false, true, true, false},     // 1.8 s: the title, started again at 1.3 s, goes on
      {86, false, false, true, false},    // 2.87 s: the title is done at 2.7 s
      {87, false, false, true, true},     // 2.9 s: the contact panel starts fading in
      {96, false, false, true, true},     // 3.2 s: the skip button, started again at 2.6 s
      {150, false, false, false, true},   // 5 s: the fade, started again at 3.9 s, goes on
      {180, false, false, false, false},  // 6 s: everything is done
  };
  for (const Moment& m : moments) {
    tickTo(m.frame);
    EXPECT_EQ(running("intro_image", Property::ScaleY), m.image) << "frame " << m.frame;
    EXPECT_EQ(running("introTitle", Property::ScaleY), m.title) << "frame " << m.frame;
    EXPECT_EQ(running("skip_btn", Property::ScaleX), m.skip) << "frame " << m.frame;
    EXPECT_EQ(running("skip_btn", Property::ScaleY), m.skip) << "frame " << m.frame;
    EXPECT_EQ(running("countact_mc", Property::Alpha), m.contact) << "frame " << m.frame;
  }
  EXPECT_DOUBLE_EQ(part("intro_image")->scaleY(), 1);
  EXPECT_DOUBLE_EQ(part("introTitle")->scaleY(), 1);
  EXPECT_DOUBLE_EQ(part("skip_btn")->scaleX(), 1);
  EXPECT_DOUBLE_EQ(part("countact_mc")->alpha(), 1);
}

TEST_F(IntroTest, SecondInitDoublesNoHandlerButSchedulesTheStepsAgain) {
  auto* firstSlot = shell_test::slotsOf(*main).at(0);
  tickTo(30);
  main->componentAs<courseware::MainIntro>()->init();  // as the launcher does
  const auto slots = shell_test::slotsOf(*main);
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_NE(slots[0], firstSlot) << "the slot made last is the one kept";
  EXPECT_EQ(slots[0]->state(), engine::ModuleSlot::State::Empty);

  tickTo(60);  // 2 s: the picture's growth started again at 1 s
  EXPECT_TRUE(running("intro_image", Property::ScaleY));
  tickTo(105);  // 3.5 s: the title started again at 2.3 s by the second set of steps
  EXPECT_TRUE(running("introTitle", Property::ScaleY));

  testing_support::click(stage, *main->find("countact_mc/website_mc"));
  testing_support::click(stage, *main->find("countact_mc/aboutus_mc"));
  EXPECT_EQ(system.opened, (std::vector<std::string>{"https://school.example.net/english",
                                                     "mailto:office@school.example.net"}));
}

TEST_F(IntroTest, ContactButtonsWorkWhilePanelIsStillTransparent) {
  tickTo(15);
  ASSERT_EQ(part("countact_mc")->alpha(), 0);
  testing_support::click(stage, *main->find("countact_mc/website_mc"));
  testing_support::click(stage, *main->find("countact_mc/aboutus_mc"));
  EXPECT_EQ(system.opened, (std::vector<std::string>{"https://school.example.net/english",
                                                     "mailto:office@school.example.net"}));
}

// Without a usable address its button does nothing: one line when the intro starts, none
// per click; the other address still opens.
TEST(IntroAddresses, AMissingOrMalformedAddressLeavesItsButtonInert) {
  struct Case {
    const char* what;
    const char* course;  // nullptr: no course.json
    std::vector<std::string> opened;
    size_t lines;
  };
  const Case cases[] = {
      {"no file", nullptr, {}, 1},
      {"not JSON", "{\"addresses\": ", {}, 1},
      {"no addresses", R"({"title": "x"})", {}, 1},
      {"no mail address",
       R"({"addresses": {"websiteAddress": "https://a.example.net/"}})",
       {"https://a.example.net/"},
       1},
      {"a web address that is not http",
       R"({"addresses": {"websiteAddress": "file:///etc/passwd",
                         "contactMailAddress": "office@school.example.net"}})",
       {"mailto:office@school.example.net"},
       1},
      {"a malformed mail address",
       R"({"addresses": {"websiteAddress": "https://a.example.net/",
                         "contactMailAddress": "office@"}})",
       {"https://a.example.net/"},
       1},
  };
  for (const Case& c : cases) {
    testing_support::TempAppFolder folder;
    if (c.course) folder.write("course.json", c.course);
    engine::FakeSystem system;
    engine::Stage stage(engine::StageConfig{folder.path(), nullptr, &system});
    testing_support::DebugLines lines;
    auto intro = testing_support::mount(stage, shell_test::introModule(), "intro");
    ASSERT_TRUE(intro);
    engine::ClipPtr main = intro->child("mainIntro_mc");
    for (int i = 0; i < 2; ++i) {
      testing_support::click(stage, *main->find("countact_mc/website_mc"));
      testing_support::click(stage, *main->find("countact_mc/aboutus_mc"));
    }
    std::vector<std::string> twice = c.opened;
    twice.insert(twice.end(), c.opened.begin(), c.opened.end());
    EXPECT_EQ(system.opened, twice) << c.what;
    EXPECT_EQ(lines.lines.size(), c.lines) << c.what;
    if (!lines.lines.empty()) {
      EXPECT_NE(lines.lines[0].find("course.json"), std::string::npos) << lines.lines[0];
    }
  }
}

TEST_F(IntroTest, SkipCannotBeClickedBeforeItGrows) {
  tickTo(45);  // 1.5 s
  stage.mouseMove(490, 520);
  stage.mouseDown(490, 520);
  stage.mouseUp(490, 520);
  EXPECT_EQ(main->currentPage(), 1);
}

}  // namespace

// Skip on the whole start-up chain: the menu loads into the intro's slot at once, and the
// steps still pending touch nothing but the intro's own children.
TEST(IntroSkipTest, SkipBeforeTheFadeLoadsTheMenuAndPendingStepsChangeNothingElse) {
  shell_test::ShellApp app;
  app.start();
  app.stage().advance(2.0);
  engine::Clip* main = app.find("mainIntro_mc");
  ASSERT_NE(main, nullptr);
  ASSERT_LT(main->child("countact_mc")->alpha(), 1);
  app.click("skip_btn");
  EXPECT_EQ(main->currentPage(), 2);
  EXPECT_EQ(main->child("countact_mc"), nullptr);
  ASSERT_TRUE(app.tickUntil([&] { return app.menu() != nullptr; }));
  EXPECT_EQ(shell_test::slotsOf(*main).size(), 1u);
  EXPECT_EQ(app.menu()->find("btnUnit0/txt")->textField().text(), "1");

  app.stage().advance(4.0);  // past every pending step
  EXPECT_EQ(app.stage().tweens().count(), 0u);
  EXPECT_EQ(main->currentPage(), 2);
  EXPECT_EQ(app.menu()->currentPage(), 1);
  EXPECT_DOUBLE_EQ(app.menu()->alpha(), 1);
}
