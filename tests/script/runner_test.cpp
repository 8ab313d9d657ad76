// The script driver's commands on the fixture screen, run in this process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "app/script.h"
#include "app/session.h"
#include "engine/backend/renderer.h"

namespace {

using engine::EventType;

// Each test gets its own session, streams and runner, so nothing a script does carries over to the
// next test. Within one test the session lives on, and later scripts see the changes of earlier
// ones.
class RunnerTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running on a session that did not start.
  void SetUp() override { ASSERT_TRUE(session->start()); }
  // Both streams are emptied first, so out and err hold the text of the latest script only. The
  // result is 0 when every line passed, 1 for an expectation that failed and 2 for a line that
  // could not be carried out.
  int run(const std::string& script) {
    out.str("");
    err.str("");
    std::istringstream in(script);
    return runner.run(in);
  }
  // The path must exist in the fixture, because the result of find is dereferenced unchecked.
  engine::Clip& clip(const std::string& path) { return *session->stage().root().find(path); }

  // Members are built in this order, and the runner takes the session and both streams, so it has
  // to stay last.
  std::unique_ptr<app::Session> session = app::Session::headless(FIXTURES_DIR "/render/app");
  std::ostringstream out, err;
  app::ScriptRunner runner{*session, out, err};
};

TEST_F(RunnerTest, ShowPrintsEveryFieldInOrder) {
  // Each command gives one line. The box can differ from the position: nextBtn stands at x=200,
  // but its left is 199 and its width 102, so it ends at 301.
  ASSERT_EQ(run("show dimmed\nshow tinted\nshow nextBtn\nstage\n"), 0) << err.str();
  EXPECT_EQ(out.str(),
            "page=1 pages=1 x=10 y=50 scaleX=1 scaleY=1 alpha=1 visible=true mouse=true "
            "hand=false brightness=-0.3 tint=none left=10 top=50 width=40 height=40 text=\"\"\n"
            "page=1 pages=1 x=60 y=50 scaleX=1 scaleY=1 alpha=1 visible=true mouse=true "
            "hand=false brightness=0 tint=0x00AA00 left=60 top=50 width=40 height=40 text=\"\"\n"
            "page=1 pages=1 x=200 y=190 scaleX=1 scaleY=1 alpha=1 visible=true mouse=true "
            "hand=true brightness=0 tint=none left=199 top=189 width=102 height=38 "
            "text=\"Next\"\n"
            "width=320 height=240\n");
}

TEST_F(RunnerTest, ShortNumbers) {
  // Numbers are rounded to three decimals and lose trailing zeros: 2/3 gives 0.667 and 1.0 gives
  // 1. A tiny negative such as -0.0001 must come out as 0, without a minus sign.
  for (auto [v, s] : {std::pair{1.0, "1"},
                      {1.1, "1.1"},
                      {-0.3, "-0.3"},
                      {-0.0001, "0"},
                      {2.0 / 3, "0.667"},
                      {1024.0, "1024"}}) {
    EXPECT_EQ(app::shortNumber(v), s);
  }
}

TEST_F(RunnerTest, ClickReachesWhateverLiesOnTopThroughTheHitRules) {
  std::vector<std::string> clicks;
  // The name is captured by value because the inner handler outlives this call; the list is
  // captured by reference so that all handlers fill the same one.
  auto record = [&](const char* name) {
    return [&clicks, name](engine::Event&) { clicks.push_back(name); };
  };
  // `cover` lies over the button but takes no mouse input; the label is inside the button.
  clip("nextBtn").on(EventType::Click, "probe", record("nextBtn"));
  // This handler must stay silent: "dimmed" in the list would mean the click went through the lid.
  clip("dimmed").on(EventType::Click, "probe", record("dimmed"));
  // The lid gets the box that dimmed has, 40 x 40 at (10, 50), so every point of dimmed is
  // covered.
  auto lid = engine::Clip::create(&session->stage(), "lid");
  lid->graphics().beginFill(0);
  lid->graphics().drawRect(0, 0, 40, 40);
  lid->setPosition(10, 50);
  clip("Screen").addChild(lid);
  lid->on(EventType::Click, "probe", record("lid"));

  ASSERT_EQ(run("click nextBtn\nclick nextBtn/label\nclick dimmed\n"), 0) << err.str();
  EXPECT_EQ(clicks, (std::vector<std::string>{"nextBtn", "nextBtn", "lid"}));
}

TEST_F(RunnerTest, DragMovesAGrabbedClipToTheTarget) {
  engine::Stage& stage = session->stage();
  engine::Clip& item = clip("dimmed");
  item.on(EventType::Press, "grab", [&](engine::Event&) { stage.startDrag(item); });
  item.on(EventType::Release, "drop", [&](engine::Event&) { stage.stopDrag(); });
  // The clip is held by its centre: dimmed spans 10 to 50 across and 50 to 90 down, so its centre
  // (30, 70) moves to (200, 150), which puts its corner at (180, 130).
  ASSERT_EQ(run("drag dimmed to 200 150\nexpect dimmed x 180\nexpect dimmed y 130\n"), 0)
      << err.str();
  // A clip as target means its centre, (80, 70) for tinted, so both corners end at (60, 50).
  ASSERT_EQ(run("drag dimmed to tinted\nexpect dimmed x 60\nexpect dimmed y 50\n"), 0) << err.str();
}

TEST_F(RunnerTest, TypingGoesToTheFieldClickedLast) {
  // The click chooses the field, and typing and keys name none. The expected text may be written
  // with or without quotes.
  ASSERT_EQ(run("click answer\ntype cats\nkey Backspace\nexpect answer text cat\n"
                "expect answer text \"cat\"\n"),
            0)
      << err.str();
}

TEST_F(RunnerTest, TickAndWaitMoveTheClockOtherCommandsTickOnce) {
  engine::Stage& stage = session->stage();
  const uint64_t start = stage.frame();
  ASSERT_EQ(run("tick 3\n"), 0);
  EXPECT_EQ(stage.frame(), start + 3);
  // Comment and blank lines cost no frame, while show and move cost one each: 3 + 2 makes the 5
  // checked below.
  ASSERT_EQ(run("# a comment\n\nshow title\nmove 5 5\n"), 0);
  EXPECT_EQ(stage.frame(), start + 5);
  const double t = stage.time();
  ASSERT_EQ(run("wait 1.5\n"), 0);
  EXPECT_NEAR(stage.time(), t + 1.5, 1.0 / 30);
}

TEST_F(RunnerTest, ExpectFailureNamesTheLineAndStops) {
  EXPECT_EQ(run("# first\nexpect dimmed brightness -0.3\nexpect tinted tint 0x00ff00\n"
                "show title\n"),
            1);
  EXPECT_NE(err.str().find("line 3"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("0x00AA00"), std::string::npos) << "says what it got";
  EXPECT_EQ(out.str(), "") << "nothing after the failure ran";
  // Numbers are compared with some tolerance (10.005 passes for 10), a colour may begin with # or
  // 0x, and an unquoted text may contain spaces.
  EXPECT_EQ(run("expect dimmed x 10.005\nexpect tinted tint #00AA00\nexpect hidden visible false\n"
                "expect title text Sassoon letters\n"),
            0)
      << err.str();
}

TEST_F(RunnerTest, MalformedLinesAndUnknownClipsExitWithTwo) {
  for (const char* line :
       {"click", "click nosuch", "show dimmed/nosuch", "frobnicate dimmed", "tick many", "tick -1",
        "wait -2", "drag dimmed 10 10", "drag dimmed to nosuch", "expect dimmed x",
        "expect dimmed colour 1", "expect dimmed x ten", "expect hidden visible maybe",
        "expect tinted tint green", "key", "stage 1", "sounds now"}) {
    EXPECT_EQ(run(std::string("show title\n") + line + "\n"), 2) << line;
    EXPECT_NE(err.str().find("line 2:"), std::string::npos) << line << ": " << err.str();
  }
}

TEST_F(RunnerTest, ShotWritesTheScreenAtTheStageSize) {
  // The process id keeps test processes that run at the same time from writing the same file.
  const std::string file =
      ::testing::TempDir() + "runner-shot-" + std::to_string(::getpid()) + ".png";
  ASSERT_EQ(run("shot " + file + "\n"), 0) << err.str();
  engine::Image img = engine::readPng(file);
  EXPECT_EQ(img.width, 320);
  EXPECT_EQ(img.height, 240);
  EXPECT_EQ(run("shot /no/such/folder/x.png\n"), 2);
}

TEST_F(RunnerTest, SoundsListsPlaybacksAndTheVolume) {
  ASSERT_EQ(run("sounds\n"), 0);
  EXPECT_EQ(out.str(), "volume 1\n");
  engine::Stage& stage = session->stage();
  stage.dispatch([&] {
    // Playback starts 200 ms in, so after the half second of waiting the position should be near
    // 700. The margin of 60 leaves room for a frame or so of 33 ms.
    stage.sounds().makeSound("beep.mp3", 0)->play(200);  // a one-second tone
    stage.sounds().setVolume(0.5);
  });
  ASSERT_EQ(run("wait 0.5\nsounds\n"), 0);
  std::istringstream lines(out.str());
  std::string path, last;
  double position = 0, length = 0;
  lines >> path >> position >> length >> last;
  EXPECT_EQ(path, "beep.mp3");
  EXPECT_NEAR(position, 700, 60);
  EXPECT_NEAR(length, 1000, 100);
  // Comparing everything from "volume" to the end also shows that the volume line comes last.
  EXPECT_EQ(out.str().substr(out.str().find("volume")), "volume 0.5\n");
}

}  // namespace
