#pragma once
// The script driver: plays a pupil's actions on a session from lines of text and reports
// what the screen holds. One command a line; blank lines and lines starting with # are
// skipped. After every command except tick and wait the stage ticks once, so that work
// posted by the command runs.
//
//   click SEL | press SEL | release SEL     at the centre of SEL's bounds, through the hit rules
//   move SEL | move X Y
//   drag SEL to SEL | drag SEL to X Y      move, press, move in steps, release
//   type TEXT | key NAME                   into the focused field / a named key
//   tick N | wait SECONDS
//   shot FILE.png                          the screen at the stage's size
//   show SEL | sounds | stage
//   expect SEL FIELD VALUE                 FIELD as printed by show
//
// SEL is a path of clip names separated by '/', each step the first match (depth first, in
// child order) among the descendants of the one before.

#include <iosfwd>
#include <memory>
#include <string>

#include "app/session.h"

namespace engine {
class Renderer;
}

namespace app {

class ScriptRunner {
 public:
  static constexpr int kPassed = 0;        // every line ran, every expectation held
  static constexpr int kExpectFailed = 1;  // an expectation did not hold
  static constexpr int kBadLine = 2;       // a malformed line, or a SEL that names no clip

  ScriptRunner(Session& session, std::ostream& out, std::ostream& err);
  ~ScriptRunner();

  // Runs every line until the first one that fails; returns the exit status.
  int run(std::istream& in);
  // Runs one line; -1 when the script goes on, else the exit status.
  int runLine(const std::string& line, int number);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "page=1 pages=1 x=0 ... text="..."": the fields that show prints and expect compares.
std::string describeClip(const engine::Clip& clip);
// Short decimals: 1, 1.1, -0.3 (three places at most, no "-0").
std::string shortNumber(double v);

// Renders the stage at its own size and writes a PNG file.
bool writeScreenshot(engine::Stage& stage, engine::Renderer& renderer, const std::string& file);

// The built-in road: starts the courseware headless, lets two seconds pass, writes a
// screenshot to `shotFile` and prints where it is. Returns the exit status.
int runRoad(const std::string& appFolder, const std::string& shotFile, std::ostream& out);

}  // namespace app
