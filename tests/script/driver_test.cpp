// The built courseware-script program: exit statuses, its output streams, the built-in road.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/backend/renderer.h"

namespace {

// One finished run of the program. A status of -1 means it did not exit normally, so no expected
// status can match it by accident.
struct Result {
  int status = -1;
  std::string out, err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A temporary file name of this test alone: ctest runs tests in parallel processes.
std::string uniqueName(const std::string& what) {
  // The test name separates tests, the process id separates parallel runs, and `what` separates
  // files within a test. Repeated driver runs in one test share their names, and each run
  // overwrites the files of the one before.
  return ::testing::TempDir() + what + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
         std::to_string(::getpid());
}

// Runs the driver on the fixture application folder with `args`, `input` on its standard input.
Result runDriver(const std::string& args, const std::string& input = "") {
  const std::string base = uniqueName("driver");
  const std::string in = base + "-in.txt", out = base + "-out.txt", err = base + "-err.txt";
  // The unnamed stream closes at the end of this statement, so the input is fully on disk before
  // the command reads it.
  std::ofstream(in) << input;
  const std::string cmd = std::string(BUILD_DIR "/courseware-script --app ") +
                          FIXTURES_DIR "/render/app " + args + " <" + in + " >" + out + " 2>" + err;
  Result r;
  const int raw = std::system(cmd.c_str());
  // `std::system` returns a wait status, not the exit code itself: on Linux an exit with 2 comes
  // back as 512.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

TEST(Driver, ExitStatusTellsPassFailAndBadLines) {
  struct Case {
    const char* script;
    int status;
    const char* stderrHas;
  };
  for (const Case& c : {
           Case{"stage\nexpect nextBtn hand true\n", 0, ""},
           Case{"stage\nexpect nextBtn hand false\n", 1, "line 2: expect nextBtn hand"},
           Case{"# comment\n\nclick nosuch/button\n", 2, "line 3:"},
           Case{"tick\n", 2, "line 1:"},
       }) {
    Result r = runDriver("", c.script);
    EXPECT_EQ(r.status, c.status) << c.script << r.err;
    EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << c.script << r.err;
  }
}

TEST(Driver, ReadsAScriptFileAndPrintsToStandardOutput) {
  const std::string file = uniqueName("script") + ".txt";
  std::ofstream(file) << "stage\nshow nextBtn/label\n";
  Result r = runDriver(file);
  ASSERT_EQ(r.status, 0) << r.err;
  // The first 21 characters are exactly this line with its line break; what `show` prints comes
  // after it.
  EXPECT_EQ(r.out.substr(0, 21), "width=320 height=240\n");
  EXPECT_NE(r.out.find("text=\"Next\""), std::string::npos) << r.out;

  // A script that cannot be read gives the same status as a bad line.
  EXPECT_EQ(runDriver("/no/such/script.txt").status, 2);
}

TEST(Driver, RoadWritesAScreenshotAndSaysWhere) {
  Result r = runDriver("--road");
  ASSERT_EQ(r.status, 0) << r.err;
  // The path is picked out of the output by the build folder it begins with, and runs to the end
  // of that line, or of the output if no line break follows.
  const size_t at = r.out.find(BUILD_DIR);
  ASSERT_NE(at, std::string::npos) << r.out;
  const std::string shot = r.out.substr(at, r.out.find('\n', at) - at);
  // Reading the picture back shows that the printed path names a real file of the stage's size.
  engine::Image img = engine::readPng(shot);
  EXPECT_EQ(img.width, 320) << shot;
  EXPECT_EQ(img.height, 240);
}

}  // namespace
