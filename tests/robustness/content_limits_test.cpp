// Content beyond what a lesson could need, in a copy of the application folder, driven through
// the built courseware-script: each run ends normally and soon, stays well under 1 GB, prints
// at most one debug line for the problem, and the road goes on into an intact unit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "app_copy.h"
#include "nlohmann/json.hpp"

namespace {

namespace fs = std::filesystem;
using robustness::AppCopy;
using robustness::slurp;
using robustness::spit;

// Relative to the application folder: original() reads it under APP_DIR, module() writes it under
// the copy. The same path therefore names both the intact source and the file that a case breaks.
const char* const kBroken = "contents/mainScenes/units/unit3/conversation.json";

// Unit 3 (its conversation is the broken module) drawn once, back to the menu, then unit 4,
// whose conversation must be all there.
const char* const kUnitRoad = R"(wait 6
click skip_btn
wait 2
click mainMenu_mc/btnUnit2
wait 2
shot @SHOT@
click returnBtn
wait 2
click mainMenu_mc/btnUnit3
wait 2
expect mainTab_mc visible true
expect vocBtn visible true
expect soundBar_mc visible true
)";

// As kUnitRoad, with unit 3 drawn in three frames, half a second apart, and unit 4 drawn too:
// a drawing problem must give its line once, not once a frame.
const char* const kFramesRoad = R"(wait 6
click skip_btn
wait 2
click mainMenu_mc/btnUnit2
wait 2
shot @SHOT@
wait 0.5
shot @SHOT@
wait 0.5
shot @SHOT@
click returnBtn
wait 2
click mainMenu_mc/btnUnit3
wait 2
expect mainTab_mc visible true
expect vocBtn visible true
shot @SHOT@
)";

// The first story, its narration played twice, then back into unit 4.
const char* const kStoryRoad = R"(wait 6
click skip_btn
wait 2
click mainMenu_mc/btnUnit10
wait 2
click btnTab0
wait 2
click play_btn
wait 1
click stop_btn
click play_btn
wait 1
shot @SHOT@
click returnBtn
wait 2
click mainMenu_mc/btnUnit3
wait 2
expect vocBtn visible true
)";

// Unit 3's vocabulary page shown twice, then unit 4.
const char* const kVocabularyRoad = R"(wait 6
click skip_btn
wait 2
click mainMenu_mc/btnUnit2
wait 2
click vocBtn
wait 1
click converBtn
wait 1
click vocBtn
wait 1
shot @SHOT@
click returnBtn
wait 2
click mainMenu_mc/btnUnit3
wait 2
expect mainTab_mc visible true
expect vocBtn visible true
expect soundBar_mc visible true
)";

// Unit 10's crossword page, entered twice, then unit 4.
const char* const kCrosswordRoad = R"(wait 6
click skip_btn
wait 2
click mainMenu_mc/btnUnit9
wait 2
click btnTab1
wait 2
click next_mc
wait 1
click next_mc
wait 1
click back_mc
wait 1
click next_mc
wait 1
shot @SHOT@
click returnBtn
wait 2
click mainMenu_mc/btnUnit3
wait 2
expect vocBtn visible true
)";

// Unit 3 with what the broken module adds checked on screen, then unit 4.
const char* const kAddedRoad = R"(wait 6
click skip_btn
wait 2
click mainMenu_mc/btnUnit2
wait 2
expect added visible true
shot @SHOT@
click returnBtn
wait 2
click mainMenu_mc/btnUnit3
wait 2
expect vocBtn visible true
)";

// What one run of the driver leaves behind for the test to judge. The defaults describe a run that
// has not been seen to end.
struct DriverRun {
  int status = -1;  // exit status, or -1 when it did not end by itself
  // Peak resident memory as wait4 reports it, in kilobytes on Linux, hence the test's bound of
  // 1024 * 1024 for 1 GB.
  long maxRssKb = 0;
  // Wall time from just before the fork until the child is reaped; the polling in drive() can add
  // some 20 ms.
  double seconds = 0;
  std::vector<std::string> debugLines;  // with the folder's path written as APP
  // The whole of the driver's stderr, not just its debug lines, so that library warnings and stray
  // control bytes can be looked for as well.
  std::string err;
};

// Replaces from left to right and goes on behind the inserted text, so `to` may contain `from`:
// "aa" with "a" replaced by "aa" gives "aaaa" and ends. `from` must not be empty, as an empty
// string is found at every position.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Runs the driver on `folder` with `road`; one that has not ended after a minute is stopped.
DriverRun drive(const std::string& folder, const char* road) {
  // The script, both output files and the picture all lie in the folder under test, as run.txt,
  // run-out.txt, run-err.txt and run.png.
  const std::string base = folder + "/run";
  const std::string script = base + ".txt", out = base + "-out.txt", err = base + "-err.txt";
  // Every @SHOT@ of a road becomes the same file name. The shots are there to make the driver
  // draw; the test does not look at the picture.
  spit(script, replaceAll(road, "@SHOT@", base + ".png"));
  // The steady clock does not jump when the system time is set, so neither the time limit nor the
  // reported duration can be thrown off by that.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The child leaves through _exit, not exit: exit would run the handlers inherited from the
    // test process and flush its copied stdio buffers a second time. Status 127 then fails the
    // test's check for 0.
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
    // execl returns only when it fails. Its argument list is variadic, so the end marker is cast
    // to a real pointer; a bare 0 could be passed as an int.
    execl(BUILD_DIR "/courseware-script", "courseware-script", "--app", folder.c_str(),
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  DriverRun r;
  int raw = 0;
  rusage usage{};
  // With WNOHANG, wait4 gives 0 while the child still runs and its pid once it has ended. `raw`
  // and `usage` are filled by the call that reaps it, so they are read only after the loop.
  while (wait4(pid, &raw, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
      // The second wait4 blocks until the killed child is reaped, which leaves no zombie and still
      // fills `usage`. A child ended by this signal did not exit by itself, so its status becomes
      // -1 below.
      kill(pid, SIGKILL);
      wait4(pid, &raw, 0, &usage);
      break;
    }
    // Polling every 20 ms leaves the processor to the child and still notices the time limit
    // promptly.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // WEXITSTATUS means something only when WIFEXITED holds. A crash by signal and a run stopped at
  // the limit both give -1, which no normal exit can give, since exit statuses run from 0 to 255.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // These are the figures of this one child. RUSAGE_CHILDREN would give the largest of all
  // children so far, and one hungry case would then fail the cases after it in the same process.
  r.maxRssKb = usage.ru_maxrss;
  // Read only after the child has ended, so the file is complete. Putting APP for the folder keeps
  // the messages the same wherever the copy lies.
  r.err = replaceAll(slurp(err), folder, "APP");
  std::stringstream lines(r.err);
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("[courseware] ", 0) == 0) r.debugLines.push_back(l);
  return r;
}

// ---- what the broken module holds --------------------------------------------------------

std::string original() {
  // Taken from APP_DIR, not from the copy, so a builder gets the intact text even if the copy's
  // module has already been changed.
  return slurp(fs::path(APP_DIR) / kBroken);
}

// The module with one more child of its root, written as raw text (it may be far too deep
// for any JSON library to write).
std::string withChild(const std::string& rawChild) {
  // The parsed tree carries only a marker string; the raw text goes in after the dump. That lets a
  // case hold what the library would refuse to read, such as {"x":1e400}, and `rawChild` may also
  // be several children separated by commas, as pictures() uses it.
  nlohmann::json m = nlohmann::json::parse(original());
  for (auto& s : m["symbols"])
    if (s["name"] == m["root"]) s["children"].push_back("@CHILD@");
  // The marker is replaced together with its quotes, so the raw text becomes an element of the
  // children list and not the content of a string.
  return replaceAll(m.dump(), "\"@CHILD@\"", rawChild);
}

// nested(2, "[", "1", "]") gives [[1]]. The text is built in loops, not by recursion, so depth
// costs no stack here.
std::string nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
  std::string s;
  // The exact final length: a million levels of {"a": and } around a 1 take 6,000,001 bytes,
  // written without the buffer growing again.
  s.reserve(depth * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// std::to_string writes a double in fixed notation, so 1e300 appears as 301 digits followed by
// .000000. That is valid JSON and within a double's range: it is the drawing that must refuse it,
// not the reader.
std::string square(double scale) {
  return R"({"name":"square","shape":[{"fill":"#FF0000"},{"rect":[0,0,40,40]}],"scaleX":)" +
         std::to_string(scale) + "}";
}

// Children listed `count` times (comma separated).
std::string repeated(const std::string& item, int count) {
  // The comma goes before every item except the first: repeated("x", 3) gives x,x,x. There is no
  // trailing comma, which JSON would not allow.
  std::string s;
  s.reserve(static_cast<size_t>(count) * (item.size() + 1));
  for (int i = 0; i < count; ++i) s += (i ? "," : "") + item;
  return s;
}

// The children are added as text after the dump, so the JSON library here never builds a node for
// each. A million of them come to about 14 MB.
std::string manyChildren(int count) {
  nlohmann::json m = nlohmann::json::parse(original());
  for (auto& s : m["symbols"])
    if (s["name"] == m["root"]) s["children"].push_back("@MANY@");
  return replaceAll(m.dump(), "\"@MANY@\"", repeated(R"({"x":1,"y":2})", count));
}

// `count` symbols, each placed once in the root.
std::string manySymbols(int count) {
  // Two markers are needed, because both the symbols list and the root's children list grow by
  // `count` entries.
  nlohmann::json m = nlohmann::json::parse(original());
  std::string syms, kids;
  for (int i = 0; i < count; ++i) {
    // `n` includes its quotes, so it can be put into both texts as a complete JSON string.
    const std::string n = "\"extra" + std::to_string(i) + "\"";
    // Each symbol brings its own leading comma, since the replacement below also takes away the
    // comma in front of the marker.
    syms += R"(,{"name":)" + n + R"(,"shape":[{"rect":[0,0,1,1]}]})";
    // Here commas stand only between entries, because the one before the marker stays in place.
    // `count` must therefore be at least 1, or that comma would be left with nothing behind it.
    kids += std::string(i ? "," : "") + R"({"symbol":)" + n + "}";
  }
  for (auto& s : m["symbols"])
    if (s["name"] == m["root"]) s["children"].push_back("@KIDS@");
  // Added after the loop over the symbols: the marker is a plain string, and asking a string for
  // ["name"] makes the library throw.
  m["symbols"].push_back("@SYMS@");
  // The search for ,"@SYMS@" relies on dump() without an indent, which writes no space after a
  // comma.
  return replaceAll(replaceAll(m.dump(), "\"@KIDS@\"", kids), ",\"@SYMS@\"", syms);
}

// Symbols C0 .. C<n>, each holding two instances of the next: 2^n clips from a few lines.
std::string doublingChain(int n) {
  // Level i of the chain has 2^i instances, so n = 40 asks for 2^41 - 1 clips in all, about 2.2
  // million million, from 41 short symbols. No symbol contains itself, so a check for cycles alone
  // would not stop it.
  nlohmann::json m = nlohmann::json::parse(original());
  for (auto& s : m["symbols"])
    if (s["name"] == m["root"]) s["children"].push_back({{"symbol", "C0"}});
  for (int i = 0; i < n; ++i) {
    const std::string next = "C" + std::to_string(i + 1);
    m["symbols"].push_back({{"name", "C" + std::to_string(i)},
                            {"children", {{{"symbol", next}}, {{"symbol", next}}}}});
  }
  // The last symbol has no children and ends the chain; without it C<n-1> would name a symbol that
  // does not exist, which is a different problem from the one under test.
  m["symbols"].push_back({{"name", "C" + std::to_string(n)}});
  return m.dump();
}

// The module with its symbols changed by `edit`.
std::string withSymbols(const std::function<void(nlohmann::json& symbols)>& edit) {
  // `edit` works on the parsed tree, so unlike withChild() this can produce only content that the
  // library itself can write.
  nlohmann::json m = nlohmann::json::parse(original());
  edit(m["symbols"]);
  return m.dump();
}

// Root, then C1 .. C<depth> each inside the one before, the innermost holding "added".
std::string instanceChain(int depth) {
  // With depth 3 the root holds C1, C1 holds C2, C2 holds C3, and C3 holds the shape "added". The
  // road checks that "added" is visible, so a chain cut off silently would fail too.
  nlohmann::json m = nlohmann::json::parse(original());
  for (auto& s : m["symbols"])
    if (s["name"] == m["root"]) s["children"].push_back({{"symbol", "C1"}});
  // Stops one short of `depth`, because the innermost symbol holds the shape in place of a further
  // instance.
  for (int i = 1; i < depth; ++i)
    m["symbols"].push_back({{"name", "C" + std::to_string(i)},
                            {"children", {{{"symbol", "C" + std::to_string(i + 1)}}}}});
  m["symbols"].push_back(
      {{"name", "C" + std::to_string(depth)},
       {"children",
        {{{"name", "added"}, {"shape", {{{"fill", "#FF0000"}}, {{"rect", {0, 0, 9, 9}}}}}}}}});
  return m.dump();
}

// One row of the table: what to break, which road leads past it, and what the console must say.
struct Case {
  const char* name;
  const char* road;
  // Runs once on a fresh copy, before the driver starts.
  std::function<void(const fs::path& app)> apply;
  size_t lines;          // debug lines the problem gives (none in a clean run)
  // Looked for as a part of the first debug line, and only when `lines` is above 0; rows that
  // expect silence leave it empty.
  const char* mentions;  // what that line says
};

void module(const fs::path& app, const std::string& text) {
  spit(app / kBroken, text);
}

// Writes the bytes as they are, valid picture or not, and adds a child that shows them, since a
// file that no module names would prove nothing.
void picture(const fs::path& app, const std::string& pngBytes) {
  spit(app / "contents/mainScenes/units/unit3/pic.png", pngBytes);
  module(app, withChild(R"({"name":"pic","picture":{"file":"pic.png"}})"));
}

// The symbol `symbolJson` (named "Placed") placed `count` times in the root, as `placement`.
std::string placedTimes(const std::string& symbolJson, int count,
                        const std::string& placement = R"({"symbol":"Placed"})") {
  // `symbolJson` must itself carry the name "Placed", or the placements would point nowhere. Its
  // marker is pushed after the loop, which reads ["name"] from every symbol and would throw on a
  // string.
  nlohmann::json m = nlohmann::json::parse(original());
  for (auto& s : m["symbols"])
    if (s["name"] == m["root"]) s["children"].push_back("@PLACED@");
  m["symbols"].push_back("@SYMBOL@");
  return replaceAll(replaceAll(m.dump(), "\"@PLACED@\"", repeated(placement, count)),
                    "\"@SYMBOL@\"", symbolJson);
}

// A label scaled `scale` times, its text set at `size`; it takes no clicks, so that its box
// does not cover the buttons.
std::string scaledLabel(const std::string& text, double size, double scale) {
  return withChild(R"({"name":"label","mouse":false,"scaleX":)" + std::to_string(scale) +
                   R"(,"scaleY":)" + std::to_string(scale) + R"(,"text":{"text":")" + text +
                   R"(","size":)" + std::to_string(size) + "}}");
}

// Gives `points` + 2 operations, counting the line style and the moveTo. The coordinates stay
// within 0 to 996 and 0 to 700: point 1000 lies at (3, 691). Callers that add a name cut off the
// opening brace with substr(1).
std::string lineToShape(int points) {
  std::string ops = R"({"line":[1,"#000000"]},{"moveTo":[0,0]})";
  // An entry takes at most 21 characters, as in ,{"lineTo":[996,700]}, so 24 for each point leaves
  // room and the buffer need not grow while the points are added.
  ops.reserve(static_cast<size_t>(points) * 24);
  for (int i = 0; i < points; ++i)
    ops += R"(,{"lineTo":[)" + std::to_string(i % 997) + "," + std::to_string((i * 7) % 701) + "]}";
  return R"({"shape":[)" + ops + "]}";
}

// Pictures pic0.png .. beside the module, each a copy of `fixture`, all on its first page.
void pictures(const fs::path& app, const char* fixture, int count, const std::string& size) {
  // `size` is raw JSON placed inside the picture object and must begin with its own comma, as in
  // ,"width":40. Every picture gets a file of its own, so the load is that of `count` files, not
  // of one file shown many times.
  std::string kids;
  for (int i = 0; i < count; ++i) {
    const std::string name = "pic" + std::to_string(i) + ".png";
    fs::copy_file(fixture, app / "contents/mainScenes/units/unit3" / name);
    kids += std::string(i ? "," : "") + R"({"x":)" + std::to_string(i * 10) +
            R"(,"picture":{"file":")" + name + "\"" + size + "}}";
  }
  module(app, withChild(kids));
}

// Built on first use, so the table is ready when the suite at the end of the file asks for its
// size during static initialisation. The tests and their names refer to rows by index.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"clean copy", kUnitRoad, [](const fs::path&) {}, 0, ""},
      // Six kinds of content that once brought the courseware down.
      {"symbol holding two of itself", kUnitRoad,
       [](const fs::path& a) {
         // Replaces the whole module, not just a part: R needs two more of itself at each level,
         // so building it without a check would never end.
         module(a, R"({"root":"R","symbols":[{"name":"R","children":[{"symbol":"R"},)"
                   R"({"symbol":"R"}]}]})");
       },
       1, "holds an instance of itself"},
      {"doubling chain", kUnitRoad, [](const fs::path& a) { module(a, doublingChain(40)); }, 1,
       "clips (the limit)"},
      {"shape operation nested 100000 deep", kUnitRoad,
       [](const fs::path& a) {
         module(a, withChild(R"({"shape":[{"spiral":)" + nested(100000, "[", "", "]") + "}]}"));
       },
       1, "deeper than 256 levels"},
      {"placement data nested 150000 deep", kUnitRoad,
       [](const fs::path& a) {
         module(a, withChild(R"({"data":{"a":)" + nested(150000, "[", "1", "]") + "}}"));
       },
       1, "deeper than 256 levels"},
      {"objects nested 1000000 deep", kUnitRoad,
       [](const fs::path& a) { module(a, nested(1000000, R"({"a":)", "1", "}")); }, 1,
       "deeper than 256 levels"},
      {"scale 1e300", kUnitRoad, [](const fs::path& a) { module(a, withChild(square(1e300))); }, 1,
       "not drawn"},
      {"scale -1e200", kUnitRoad, [](const fs::path& a) { module(a, withChild(square(-1e200))); },
       1, "not drawn"},
      {"scale 1e40", kUnitRoad, [](const fs::path& a) { module(a, withChild(square(1e40))); }, 1,
       "not drawn"},
      {"scale 1e15", kUnitRoad, [](const fs::path& a) { module(a, withChild(square(1e15))); }, 1,
       "not drawn"},
      {"position 1e300", kUnitRoad,
       [](const fs::path& a) {
         module(a, withChild(R"({"x":1e300,"shape":[{"rect":[0,0,9,9]}]})"));
       },
       1, "not drawn"},
      {"text box 1e300 wide, half transparent", kUnitRoad,
       [](const fs::path& a) {
         module(a, withChild(R"({"alpha":0.5,"text":{"text":"Hi","width":1e300}})"));
       },
       1, "the limit"},
      {"data copied into 5000 clips", kUnitRoad,
       [](const fs::path& a) {
         // The multiplication is the point: one list of 100000 numbers under 5000 instances would
         // be 500 million numbers if each clip had its own copy, from a module that is itself
         // small.
         nlohmann::json m = nlohmann::json::parse(original());
         for (auto& s : m["symbols"])
           if (s["name"] == m["root"]) s["children"].push_back({{"symbol", "Copied"}});
         m["symbols"].push_back({{"name", "Copied"}, {"children", nlohmann::json::array()}});
         m["symbols"].push_back(
             {{"name", "Data"}, {"data", {{"list", std::vector<int>(100000, 1)}}}});
         // "Data" was pushed last, so the entry at size() - 2 is "Copied", whose children grow
         // here.
         for (int i = 0; i < 5000; ++i)
           m["symbols"][m["symbols"].size() - 2]["children"].push_back({{"symbol", "Data"}});
         module(a, m.dump());
       },
       1, "MB (the limit)"},
      {"50000 children", kUnitRoad, [](const fs::path& a) { module(a, manyChildren(50000)); }, 0,
       ""},
      {"1000000 children", kUnitRoad, [](const fs::path& a) { module(a, manyChildren(1000000)); },
       1, "clips (the limit)"},
      {"50000 symbols", kUnitRoad, [](const fs::path& a) { module(a, manySymbols(50000)); }, 0, ""},
      {"module linked to an endless device", kUnitRoad,
       [](const fs::path& a) {
         // The file has to go first, as a symlink cannot be made over an existing name. /dev/zero
         // never reports an end, so a reader that simply reads to the end would not come back.
         fs::remove(a / kBroken);
         fs::create_symlink("/dev/zero", a / kBroken);
       },
       1, "not a regular file"},
      {"module of 200 MB", kUnitRoad,
       [](const fs::path& a) { fs::resize_file(a / kBroken, 200u << 20); }, 1,
       "larger than the limit"},
      {"picture declaring 20000x20000", kUnitRoad,
       [](const fs::path& a) { picture(a, slurp(FIXTURES_DIR "/modules/picture_bomb.png")); }, 1,
       "beyond the limit"},
      // Smaller slips, each once.
      {"missing picture", kUnitRoad,
       [](const fs::path& a) {
         module(a, withChild(R"({"name":"pic","picture":{"file":"nothing.png"}})"));
       },
       1, "nothing.png"},
      {"picture cut short", kUnitRoad,
       [](const fs::path& a) {
         picture(a, slurp(FIXTURES_DIR "/modules/picture_bomb.png").substr(0, 400));
       },
       1, "pic.png"},
      {"number 1e400", kUnitRoad, [](const fs::path& a) { module(a, withChild(R"({"x":1e400})")); },
       1, "number 1e400 out of range at byte"},
      {"font size 1e9", kUnitRoad,
       [](const fs::path& a) { module(a, withChild(R"({"text":{"text":"Hi","size":1e9}})")); }, 1,
       "font size"},
      {"font size 0", kUnitRoad,
       [](const fs::path& a) { module(a, withChild(R"({"text":{"text":"Hi","size":0}})")); }, 1,
       "font size"},
      {"font size -10", kUnitRoad,
       [](const fs::path& a) { module(a, withChild(R"({"text":{"text":"Hi","size":-10}})")); }, 1,
       "font size"},
      {"text of a million characters", kUnitRoad,
       [](const fs::path& a) {
         module(a, withChild(R"({"text":{"text":")" + std::string(1000000, 'a') + "\"}}"));
       },
       1, "characters (the limit)"},
      {"missing child of a component", kUnitRoad,
       [](const fs::path& a) {
         nlohmann::json m = nlohmann::json::parse(original());
         for (auto& s : m["symbols"]) {
           // value() with a default lets children without a name pass by; they compare as "" and
           // stay.
           auto& kids = s["children"];
           for (size_t i = 0; i < kids.size(); ++i)
             if (kids[i].value("name", "") == "vocBtn") kids.erase(i);
         }
         module(a, m.dump());
       },
       1, "no child vocBtn"},
      {"missing story sound", kStoryRoad,
       [](const fs::path& a) { fs::remove(a / "sounds/story1/word0.mp3"); }, 1,
       "sounds/story1/word0.mp3"},
      // One problem, one line: what the content check finds is not said again by the
      // component, and a component says a thing once per module load.
      {"lesson row naming a missing child", kVocabularyRoad,
       [](const fs::path& a) {
         // The child is gone but the lesson's rows stay as they were. The road opens the
         // vocabulary page twice, so a line given on each visit would show up as a second one.
         module(a, withSymbols([](nlohmann::json& symbols) {
                  for (auto& s : symbols) {
                    if (s.value("class", "") != "SoundBoard") continue;
                    auto& kids = s["children"];
                    for (size_t i = 0; i < kids.size(); ++i)
                      if (kids[i].value("name", "") == "num1") kids.erase(i);
                  }
                }));
       },
       1, "no child num1"},
      {"renamed exercise", kUnitRoad,
       [](const fs::path& a) {
         module(a, withSymbols([](nlohmann::json& symbols) {
                  for (auto& s : symbols)
                    if (s.value("class", "") == "ConversationSwitch")
                      s["children"].push_back({{"name", "exe_renamed"}, {"symbol", "exe_renamed"}});
                  // Added after the loop, because push_back may move the array's storage and leave
                  // the loop's iterators dangling. The new exercise has answers but no children to
                  // put them in.
                  symbols.push_back({{"name", "exe_renamed"},
                                     {"class", "LetterBoxesExercise"},
                                     {"pages", 2},
                                     {"plays", true},
                                     {"data", {{"answerArr", {"a", "b"}}}}});
                }));
       },
       1, "no letter boxes row"},
      {"class bound to the wrong kind of symbol", kVocabularyRoad,
       [](const fs::path& a) {
         module(a, withSymbols([](nlohmann::json& symbols) {
                  for (auto& s : symbols)
                    if (s.value("class", "") == "SoundBoard") s["class"] = "CrosswordExercise";
                }));
       },
       1, "(CrosswordExercise)"},
      {"bad crossword grid", kCrosswordRoad,
       [](const fs::path& a) {
         // Unlike the other cases, this one breaks a different module, the one that kCrosswordRoad
         // opens, and edits the text found in the copy.
         const fs::path file = a / "contents/mainScenes/units/unit10/reading.json";
         nlohmann::json m = nlohmann::json::parse(slurp(file));
         for (auto& s : m["symbols"])
           if (s["name"] == "exe_b") s["data"]["grid"] = {"abc"};
         spit(file, m.dump());
       },
       1, "grid"},
      // Smaller slips of the second round.
      {"instances nested exactly to the limit", kAddedRoad,
       [](const fs::path& a) { module(a, instanceChain(48)); }, 0, ""},
      {"NUL inside a text", kAddedRoad,
       [](const fs::path& a) {
         module(a, withChild(R"({"name":"added","text":{"text":"before\u0000after"}})"));
       },
       1, "NUL"},
      {"picture path holding a NUL", kUnitRoad,
       [](const fs::path& a) {
         // Once decoded, the name holds a NUL and the terminal sequence that clears the screen.
         // The debug line must speak of it without printing those bytes, which the control byte
         // check in the test makes sure of.
         module(a, withChild(R"({"picture":{"file":"pic\u0000\u001b[2J.png"}})"));
       },
       1, "refused"},
      // Drawing and memory bounds that hold for every resource.
      {"direction controls nested 126 deep", kFramesRoad,
       [](const fs::path& a) {
         std::string t;
         // Each round opens an override (202E) and then an isolate (2066). The pop (202C) cannot
         // close an override from inside an isolate, so both stay open: 63 rounds give 126 levels,
         // one more than the 125 that Unicode allows.
         for (int i = 0; i < 63; ++i) t += "\\u202Ea\\u2066 b\\u202C";
         module(a, withChild(R"({"name":"line","text":{"text":")" + t + "\"}}"));
       },
       1, "direction controls nested deeper than"},
      {"label of size 2000 scaled 40", kFramesRoad,
       [](const fs::path& a) { module(a, scaledLabel("Hi", 2000, 40)); }, 1, "pixels tall"},
      {"label of size 70 scaled 1000", kFramesRoad,
       [](const fs::path& a) { module(a, scaledLabel("Hi", 70, 1000)); }, 1, "pixels tall"},
      {"emoji scaled 1000", kFramesRoad,
       [](const fs::path& a) { module(a, scaledLabel("\\uD83D\\uDC31", 12, 1000)); }, 1,
       "pixels tall"},
      {"emoji of size 2000 scaled 6", kFramesRoad,
       [](const fs::path& a) { module(a, scaledLabel("\\uD83D\\uDC31", 2000, 6)); }, 1,
       "pixels tall"},
      {"ellipse of 1e-200", kFramesRoad,
       [](const fs::path& a) {
         // Squaring 1e-200 gives 1e-400, which a double rounds to zero, so arithmetic on so small
         // a shape can end in a division by zero. It is expected to pass without a line.
         module(a, withChild(R"({"shape":[{"fill":"#FF0000"},{"ellipse":[0,0,1e-200,1e-200]}]})"));
       },
       0, ""},
      {"picture drawn at 1e-170", kFramesRoad,
       [](const fs::path& a) {
         // The width times the height would be 1e-340, below the smallest double, and so zero.
         pictures(a, FIXTURES_DIR "/modules/picture_4x4.png", 1,
                  R"(,"width":1e-170,"height":1e-170)");
       },
       0, ""},
      {"picture that is a named pipe", kUnitRoad,
       [](const fs::path& a) {
         // Opening a pipe for reading normally blocks until someone writes, so a reader that did
         // not look at the kind of file first would hang until the driver is killed. ASSERT_EQ
         // leaves only this lambda; the test body still goes on.
         ASSERT_EQ(mkfifo((a / "contents/mainScenes/units/unit3/pic.png").c_str(), 0600), 0);
         module(a, withChild(R"({"name":"pic","picture":{"file":"pic.png"}})"));
       },
       1, "not a regular file"},
      {"story sound that is a named pipe", kStoryRoad,
       [](const fs::path& a) {
         // mkfifo fails on an existing name, so the sound is removed first.
         fs::remove(a / "sounds/story1/word0.mp3");
         ASSERT_EQ(mkfifo((a / "sounds/story1/word0.mp3").c_str(), 0600), 0);
       },
       1, "sounds/story1/word0.mp3"},
      {"twenty pictures of 4096x4096", kUnitRoad,
       [](const fs::path& a) {
         pictures(a, FIXTURES_DIR "/modules/picture_4096.png", 20, R"(,"width":40,"height":40)");
       },
       1, "MB (the limit)"},
      {"text of 20000 characters placed 4000 times", kUnitRoad,
       [](const fs::path& a) {
         // 80 million characters of text from a module that grows by only about 100 KB.
         module(a, placedTimes(
                       R"({"name":"Placed","text":{"text":")" + std::string(20000, 'a') + "\"}}",
                       4000));
       },
       1, "shape operations and characters (the limit)"},
      {"text of 2000 characters placed 40 times", kFramesRoad,
       [](const fs::path& a) {
         // 400 words of four letters with 399 commas make 1999 characters, 79960 over the 40
         // placements. That must still be accepted, and drawn in three frames without a line.
         module(a, placedTimes(R"({"name":"Placed","text":{"multiline":true,"text":")" +
                                   repeated("word", 400) + "\"}}",
                               40));
       },
       0, ""},
      {"data of 100000 keys placed 115 times", kUnitRoad,
       [](const fs::path& a) {
         nlohmann::json data = nlohmann::json::object();
         for (int i = 0; i < 100000; ++i) data["k" + std::to_string(i)] = 1;
         module(a, placedTimes(R"({"name":"Placed","data":)" + data.dump() + "}", 115));
       },
       1, "MB (the limit)"},
      {"shape of 1000000 points", kUnitRoad,
       [](const fs::path& a) { module(a, withChild(lineToShape(1000000))); }, 1,
       "operations, more than"},
      {"shape of 10000 points placed 9 times", kFramesRoad,
       [](const fs::path& a) {
         // Each placement has 9992 operations, so nine come to 89928 and must pass, while the
         // eleven of the next case come to 109912 and must not. Together the two cases hold the
         // limit in place from both sides.
         module(a, placedTimes(R"({"name":"Placed",)" + lineToShape(9990).substr(1), 9,
                               R"({"symbol":"Placed","mouse":false})"));
       },
       0, ""},
      {"shape of 10000 points placed 11 times", kUnitRoad,
       [](const fs::path& a) {
         module(a, placedTimes(R"({"name":"Placed",)" + lineToShape(9990).substr(1), 11));
       },
       1, "shape operations and characters (the limit)"},
      {"refused clip in a playing two-page symbol", kFramesRoad,
       [](const fs::path& a) {
         // substr(1) drops the square's opening brace so that "to" can go in front of its other
         // fields. The symbol plays while the road draws it three times, and the refusal must
         // still be told once.
         module(a, placedTimes(R"({"name":"Placed","pages":2,"plays":true,"children":[{"to":1,)" +
                                   square(1e300).substr(1) + "]}",
                               1));
       },
       1, "not drawn"},
      // Kinds that were always handled, kept so.
      {"empty module", kUnitRoad, [](const fs::path& a) { module(a, ""); }, 1, "at byte"},
      {"truncated module", kUnitRoad,
       [](const fs::path& a) { module(a, original().substr(0, 500)); }, 1, "at byte"},
      {"junk module", kUnitRoad, [](const fs::path& a) { module(a, "\x89junk\x01\x02"); }, 1,
       "at byte"},
      {"wrong shape", kUnitRoad,
       [](const fs::path& a) { module(a, R"({"root":7,"symbols":{"a":[1]}})"); }, 1,
       "not a module file"},
      {"missing module", kUnitRoad, [](const fs::path& a) { fs::remove(a / kBroken); }, 1,
       "missing"},
      {"picture path climbing out", kUnitRoad,
       [](const fs::path& a) {
         // The module lies four folders below the application folder, so the fifth ../ leaves it.
         module(a, withChild(R"({"picture":{"file":"../../../../../intro.json"}})"));
       },
       1, "refused"},
  };
  return all;
}

// The parameter is an index into cases().
class ContentLimits : public ::testing::TestWithParam<size_t> {};

TEST_P(ContentLimits, TheRunEndsSoonWithOneLineAndTheCourseGoesOn) {
  const Case& c = cases()[GetParam()];
  AppCopy app;
  if (std::string(c.road) == kStoryRoad &&
      !fs::exists(fs::path(APP_DIR) / "sounds/story1/word0.mp3"))
    GTEST_SKIP() << "no story speech in " << APP_DIR << " (made by tools/make-speech)";
  // The change must be complete before the driver starts, since the driver reads the folder in a
  // process of its own.
  c.apply(app.path());
  const DriverRun r = drive(app.path(), c.road);
  EXPECT_EQ(r.status, 0) << c.name << " (ended after " << r.seconds << " s)\n" << r.err;
  EXPECT_LT(r.maxRssKb, 1024 * 1024) << c.name;
  // The count is exact in both directions: a limit set too low fails the rows with 0 lines, and a
  // message repeated for each frame or visit fails the rows with 1.
  EXPECT_EQ(r.debugLines.size(), c.lines) << c.name << "\n" << r.err;
  // The check above does not stop the test when it fails, so the list may be empty here even
  // though a line was expected.
  if (c.lines > 0 && !r.debugLines.empty()) {
    EXPECT_NE(r.debugLines[0].find(c.mentions), std::string::npos) << c.name << "\n" << r.err;
  }
  // Lines without control bytes, whatever the content holds.
  for (const char ch : r.err)
    EXPECT_FALSE((static_cast<unsigned char>(ch) < 0x20 && ch != '\n') || ch == 0x7F)
        << c.name << ": a control byte " << static_cast<int>(ch) << " on the console";
  // Nothing but our own lines: no warnings of the libraries beneath.
  EXPECT_EQ(r.err.find("CRITICAL"), std::string::npos) << c.name << "\n" << r.err;
  EXPECT_EQ(r.err.find("WARNING"), std::string::npos) << c.name << "\n" << r.err;
}

// The range ends before cases().size(), so a row added to the table becomes a test without a
// change here.
INSTANTIATE_TEST_SUITE_P(EachKind, ContentLimits, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and wants them unique: "font size -10" becomes font_size__10.
                           // Two rows whose names differ only in punctuation would therefore
                           // clash.
                           std::string n = cases()[i.param].name;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
