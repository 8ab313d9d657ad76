/*
 * Runs text scripts that operate a Session and check what is on its stage, one command to a line.
 * ScriptRunner::run reads and numbers the lines, runLine splits off the command word, and
 * Impl::command carries it out. A command that cannot run, or an expectation that fails, throws a
 * Stop, which runLine turns into a message and an exit status; -1 means carry on. The show and
 * expect commands share one table of clip fields, so what one prints the other can check. Apart
 * from scripts, runRoad starts a session and saves a single screenshot.
 */
#include "app/script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/backend/renderer.h"

namespace app {

namespace {

using engine::Clip;
using engine::Point;

std::string trim(const std::string& s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Splits off the first word; `rest` is the remainder without its leading blanks.
std::string firstWord(const std::string& s, std::string& rest) {
  // The text must come in trimmed, as a leading blank would give an empty word. The two arguments
  // must be different strings, because the remainder is written before the word is copied out.
  const size_t end = s.find_first_of(" \t");
  if (end == std::string::npos) {
    rest.clear();
    return s;
  }
  rest = trim(s.substr(end));
  return s.substr(0, end);
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Accepts a number only when it fills the whole string, so "12px" fails, as do infinities and NaN.
// The output may be changed even when the result is false.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Takes "#44AA44", "0x44AA44" or bare digits. Shorter values fill from the right, so "FF" is
// 0x0000FF. The checks on length and digits come first so that stoul cannot throw.
std::optional<uint32_t> parseColour(std::string s) {
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  if (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0) s = s.substr(2);
  if (s.empty() || s.size() > 6 ||
      s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return std::nullopt;
  return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
}

std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Text without quotes at both ends comes back unchanged, so scripts may leave them out; they are
// needed for leading or trailing blanks and for \n.
std::string unquote(const std::string& s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return s;
  std::string out;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    // A backslash right before the closing quote has nothing to escape and stays as it is: "a\"
    // gives a\.
    if (s[i] == '\\' && i + 2 < s.size()) {
      ++i;
      out += s[i] == 'n' ? '\n' : s[i];
    } else {
      out += s[i];
    }
  }
  return out;
}

// Searches depth first, the clip itself before its children, so a button answers with the text of
// its label. The pointer belongs to the clip and null means no text field was found.
const engine::TextField* firstTextField(const Clip& c) {
  if (const engine::TextField* f = c.textFieldIfAny()) return f;
  for (const engine::ClipPtr& child : c.children())
    if (const engine::TextField* f = firstTextField(*child)) return f;
  return nullptr;
}

enum class Kind { Number, Flag, Colour, Text };

// The kind says which one of the value members counts; the others keep their defaults. The name is
// not copied, so it must outlive the Field, as string literals do.
struct Field {
  Field(const char* n, Kind k) : name(n), kind(k) {}
  const char* name;
  Kind kind;
  double number = 0;
  bool flag = false;
  std::optional<uint32_t> colour;
  std::string text;

  std::string shown() const {
    switch (kind) {
      case Kind::Number:
        return shortNumber(number);
      case Kind::Flag:
        return flag ? "true" : "false";
      case Kind::Colour: {
        if (!colour) return "none";
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%06X", *colour);
        return buf;
      }
      case Kind::Text:
        return quote(text);
    }
    return "";
  }
};

// The order here is the order in which describeClip prints, and the names are those that expect
// accepts, so a field added here appears in both. The text is empty both for an empty text field
// and for a clip without one.
std::vector<Field> fieldsOf(const Clip& c) {
  const engine::Rect b = c.bounds(nullptr);
  const engine::TextField* tf = firstTextField(c);
  auto num = [](const char* n, double v) {
    Field f(n, Kind::Number);
    f.number = v;
    return f;
  };
  auto flag = [](const char* n, bool v) {
    Field f(n, Kind::Flag);
    f.flag = v;
    return f;
  };
  Field tint("tint", Kind::Colour);
  tint.colour = c.colorTransform().tint;
  Field text("text", Kind::Text);
  text.text = tf ? tf->text() : "";
  return {num("page", c.currentPage()),
          num("pages", c.totalPages()),
          num("x", c.x()),
          num("y", c.y()),
          num("scaleX", c.scaleX()),
          num("scaleY", c.scaleY()),
          num("alpha", c.alpha()),
          flag("visible", c.visible()),
          flag("mouse", c.mouseEnabled()),
          flag("hand", c.handCursor()),
          num("brightness", c.colorTransform().brightness),
          tint,
          num("left", b.x),
          num("top", b.y),
          num("width", b.width),
          num("height", b.height),
          text};
}

// This is the middle of the bounding box, which may be a spot where an irregular clip draws
// nothing.
Point centre(const Clip& c) {
  const engine::Rect b = c.bounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

// Raised by a command that cannot run; carries the exit status and the message.
struct Stop {
  int status;
  std::string message;
};

}  // namespace

std::string shortNumber(double v) {
  // Without this, tiny negative values would print as "-0".
  if (std::abs(v) < 0.0005) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  // Three decimals are always printed, so the trimming of zeros stops at the point: 100.000
  // becomes "100." and then "100", while 2.500 becomes "2.5".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string describeClip(const Clip& clip) {
  std::string out;
  for (const Field& f : fieldsOf(clip)) {
    if (!out.empty()) out += ' ';
    out += std::string(f.name) + "=" + f.shown();
  }
  return out;
}

bool writeScreenshot(engine::Stage& stage, engine::Renderer& renderer, const std::string& file) {
  // One pixel per stage unit, rounded, and at least one pixel each way so that an empty stage
  // still gives a valid size.
  const int w = std::max(1, static_cast<int>(std::lround(stage.width())));
  const int h = std::max(1, static_cast<int>(std::lround(stage.height())));
  renderer.render(stage, w, h);
  return renderer.writePng(file);
}

struct ScriptRunner::Impl {
  Session& session;
  std::ostream& out;
  std::ostream& err;
  engine::Renderer renderer;
  int line = 0;

  engine::Stage& stage() { return session.stage(); }

  // Never returns, so callers can use the checked value right after it without an else branch.
  [[noreturn]] void bad(const std::string& what) { throw Stop{kBadLine, what}; }

  // Leading slashes are dropped, so "/menu" and "menu" find the same clip, while "/" alone is an
  // error and does not mean the root. The reference does not keep the clip alive: use it before
  // time moves on.
  Clip& select(const std::string& path) {
    if (path.empty()) bad("a clip path is missing");
    std::string p = path;
    while (!p.empty() && p.front() == '/') p.erase(0, 1);
    engine::ClipPtr c = p.empty() ? nullptr : stage().root().find(p);
    if (!c) bad("no clip on screen at \"" + path + "\"");
    return *c;
  }

  // A target given as SEL or as "X Y".
  Point pointOf(const std::string& arg) {
    const auto w = words(arg);
    double x, y;
    // Two words count as a position only if both are numbers; otherwise the whole argument is a
    // path, which may therefore contain blanks.
    if (w.size() == 2 && parseNumber(w[0], x) && parseNumber(w[1], y)) return {x, y};
    return centre(select(arg));
  }

  void drag(const std::string& arg) {
    const size_t to = arg.find(" to ");
    if (to == std::string::npos) bad("drag needs \"SEL to SEL\" or \"SEL to X Y\"");
    // Both ends are worked out before the press, so a target that shifts during the drag is not
    // followed.
    const Point from = centre(select(trim(arg.substr(0, to))));
    const Point target = pointOf(trim(arg.substr(to + 4)));
    session.press(from);
    session.tick();
    const int steps = 5;
    // The pointer moves in five equal steps with a tick after each. From 100, 50 to 200, 150 it
    // first goes to 120, 70, and the last step lands on the target itself.
    for (int i = 1; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      session.moveTo({from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t});
      session.tick();
    }
    stage().mouseUp(target.x, target.y);
  }

  void expect(const std::string& arg) {
    std::string rest;
    const std::string sel = firstWord(arg, rest);
    std::string value;
    // The value is the rest of the line, inner blanks included, and may be empty: that matches an
    // empty text but is an error for the other kinds.
    const std::string name = firstWord(rest, value);
    if (sel.empty() || name.empty()) bad("expect needs SEL FIELD VALUE");
    const Clip& c = select(sel);
    for (const Field& f : fieldsOf(c)) {
      if (name != f.name) continue;
      bool same = false;
      switch (f.kind) {
        case Kind::Number: {
          double want;
          if (!parseNumber(value, want)) bad("\"" + value + "\" is not a number");
          // The tolerance is wider than the three decimals that show prints, so a printed value
          // can be pasted into an expectation.
          same = std::abs(f.number - want) <= 0.01;
          break;
        }
        case Kind::Flag:
          if (value != "true" && value != "false") bad("\"" + value + "\" is not true or false");
          same = f.flag == (value == "true");
          break;
        case Kind::Colour:
          if (value == "none") {
            same = !f.colour;
          } else {
            auto want = parseColour(value);
            if (!want) bad("\"" + value + "\" is not none or 0xRRGGBB");
            // A clip without a tint holds an empty optional, which differs from every colour,
            // black included.
            same = f.colour == want;
          }
          break;
        case Kind::Text:
          same = f.text == unquote(value);
          break;
      }
      // The message of a failed expectation, made once as the script stops.
      // NOLINTBEGIN(performance-inefficient-string-concatenation)
      if (!same)
        throw Stop{kExpectFailed,
                   "expect " + sel + " " + name + ": got " + f.shown() + ", want " + value};
      // NOLINTEND(performance-inefficient-string-concatenation)
      return;
    }
    bad("unknown field \"" + name + "\"");
  }

  void command(const std::string& cmd, const std::string& arg) {
    if (cmd == "click") {
      session.click(centre(select(arg)));
    } else if (cmd == "press") {
      session.press(centre(select(arg)));
    } else if (cmd == "release") {
      session.release(centre(select(arg)));
    } else if (cmd == "move") {
      session.moveTo(pointOf(arg));
    } else if (cmd == "drag") {
      drag(arg);
    } else if (cmd == "type") {
      if (arg.empty()) bad("type needs the text to type");
      // The text is typed as written: quotes are not removed here, unlike in expect.
      stage().textInput(arg);
    } else if (cmd == "key") {
      if (arg.empty() || words(arg).size() != 1) bad("key needs one key name");
      stage().keyDown(arg);
    } else if (cmd == "tick") {
      double n;
      // An empty argument fails as well, and "2.0" passes while "2.5" does not.
      if (!parseNumber(arg, n) || n < 0 || n != std::floor(n)) bad("tick needs a whole number");
      session.tick(static_cast<int>(n));
      return;
    } else if (cmd == "wait") {
      double s;
      if (!parseNumber(arg, s) || s < 0) bad("wait needs a number of seconds");
      session.wait(s);
      return;
    } else if (cmd == "shot") {
      if (arg.empty()) bad("shot needs a file name");
      // The picture is taken before the closing tick, so it shows the state the previous command
      // left.
      if (!writeScreenshot(stage(), renderer, arg)) bad("cannot write the screenshot " + arg);
    } else if (cmd == "show") {
      out << describeClip(select(arg)) << "\n";
    } else if (cmd == "sounds") {
      if (!arg.empty()) bad("sounds takes nothing after it");
      for (const engine::PlayingSound& s : stage().sounds().playing())
        out << s.path << " " << shortNumber(std::round(s.position)) << " "
            << shortNumber(std::round(s.length)) << "\n";
      // The volume line is printed even when nothing is playing, so the output is never empty.
      out << "volume " << shortNumber(stage().sounds().volume()) << "\n";
    } else if (cmd == "stage") {
      if (!arg.empty()) bad("stage takes nothing after it");
      out << "width=" << shortNumber(stage().width()) << " height=" << shortNumber(stage().height())
          << "\n";
    } else if (cmd == "expect") {
      expect(arg);
    } else {
      bad("unknown command \"" + cmd + "\"");
    }
    // One tick closes each command, so that its effects are in place for the next line. The tick
    // and wait commands return earlier because they have already moved time by the amount asked
    // for.
    session.tick();
  }
};

ScriptRunner::ScriptRunner(Session& session, std::ostream& out, std::ostream& err)
    : impl_(new Impl{session, out, err, {}, 0}) {}
ScriptRunner::~ScriptRunner() = default;

// Blank lines and lines starting with # give -1, just like a command that worked. Only a Stop is
// caught; other exceptions pass through to the caller.
int ScriptRunner::runLine(const std::string& text, int number) {
  const std::string line = trim(text);
  if (line.empty() || line[0] == '#') return -1;
  std::string arg;
  const std::string cmd = firstWord(line, arg);
  try {
    impl_->command(cmd, arg);
  } catch (const Stop& s) {
    impl_->err << "line " << number << ": " << s.message << "\n";
    return s.status;
  }
  // Flushing after each command lets a program reading the output see the answer before the next
  // line runs.
  impl_->out.flush();
  return -1;
}

int ScriptRunner::run(std::istream& in) {
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines are numbered too, so messages match the line numbers of the script.
    // The status constants for failures must not be negative, or the script would run on past an
    // error.
    const int status = runLine(line, ++number);
    if (status >= 0) return status;
  }
  return kPassed;
}

int runRoad(const std::string& appFolder, const std::string& shotFile, std::ostream& out) {
  auto session = Session::headless(appFolder);
  // A failed start is reported but does not end the run; the result is 1 only when the screenshot
  // cannot be written.
  if (!session->start()) out << "the launcher module could not be read in " << appFolder << "\n";
  session->wait(2);
  engine::Renderer renderer;
  if (!writeScreenshot(session->stage(), renderer, shotFile)) {
    out << "could not write the screenshot " << shotFile << "\n";
    return 1;
  }
  out << "screenshot after 2 s: " << shotFile << "\n";
  return 0;
}

}  // namespace app
