// Broken files in a copy of the application folder: each kind of module, in turn, replaced by
// a broken one, and a sample of sound files; the course is walked headless. Nothing crashes,
// the broken screen (and what only it leads to) shows nothing, every other screen opens, and
// a debug line names the broken file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "../../tools/soak/course_walk.h"
#include "app/session.h"
#include "app_copy.h"
#include "engine/console.h"
#include "engine/module.h"
#include "nlohmann/json.hpp"

namespace fs = std::filesystem;

namespace {

using robustness::AppCopy;
using robustness::slurp;
using robustness::spit;

// Collects every debug line of the test.
struct Console {
  Console() {
    engine::setDebugSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~Console() { engine::setDebugSink(nullptr); }
  bool names(const std::string& part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::string all() const {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
  }
  std::vector<std::string> lines;
};

// ---- the screens of the road, each reached from a fresh start ----------------------------

bool shows(engine::Clip& c, const std::string& modulePath) {
  if (c.library() && c.library()->path() == modulePath && c.onStage()) return true;
  for (const engine::ClipPtr& child : c.children())
    if (shows(*child, modulePath)) return true;
  return false;
}

struct Screen {
  const char* module;                           // the module file that draws it
  const char* needs;                            // the screen it is reached from ("" for the first)
  std::function<bool(walk::CourseWalk&)> open;  // from the screen it needs
};

bool waitShows(app::Session& s, const std::string& module) {
  for (double t = 0; t < 5; t += 0.1) {
    if (shows(s.stage().root(), module)) return true;
    s.wait(0.1);
  }
  return false;
}

const char* const kUnit3 = "contents/mainScenes/units/unit3/";

const std::vector<Screen>& road() {
  static const std::vector<Screen> screens = {
      {"intro", "", [](walk::CourseWalk& w) { return w.waitFor("skip_btn", 10); }},
      {"menu", "intro", [](walk::CourseWalk& w) { return w.toMenu(); }},
      {"unitTab", "menu",
       [](walk::CourseWalk& w) { return w.openFromMenu(2, "mainTab_mc/btnTab0"); }},
      {"contents/mainScenes/units/unit3/conversation", "unitTab",
       [](walk::CourseWalk&) {
         return true;  // the tab bar loads the conversation at once
       }},
      {"contents/mainScenes/units/unit3/review", "unitTab",
       [](walk::CourseWalk& w) { return w.clickPath("mainTab_mc/btnTab4"); }},
      {"story", "menu", [](walk::CourseWalk& w) { return w.openFromMenu(10, "btnTab0"); }},
      {"contents/mainScenes/story/story1", "story",
       [](walk::CourseWalk& w) { return w.clickPath("btnTab0"); }},
      {"dictionary", "menu",
       [](walk::CourseWalk& w) { return w.clickPath("mainMenu_mc/btnUnit11"); }},
      {"contents/mainScenes/dictionary/dictionary", "dictionary",
       [](walk::CourseWalk&) { return true; }},
  };
  return screens;
}

const Screen* screenOf(const std::string& module) {
  for (const Screen& s : road())
    if (module == s.module) return &s;
  return nullptr;
}

// Walks from the start to `target` through the screens it needs; true when it shows.
bool reach(app::Session& session, walk::CourseWalk& w, const Screen& target) {
  std::vector<const Screen*> chain;
  for (const Screen* s = &target; s; s = *s->needs ? screenOf(s->needs) : nullptr)
    chain.insert(chain.begin(), s);
  for (const Screen* s : chain)
    if (!s->open(w) || !waitShows(session, s->module)) return false;
  return true;
}

bool dependsOn(const Screen& s, const std::string& module) {
  for (const Screen* p = &s; p; p = *p->needs ? screenOf(p->needs) : nullptr)
    if (module == p->module) return true;
  return false;
}

// ---- broken module files -----------------------------------------------------------------

// Each break turns a module's text into a broken one; none where it does not apply.
struct Break {
  const char* name;
  bool screenGone;  // the file can no longer be read: its screen must not show
  std::function<std::optional<std::string>(const std::string&)> apply;
};

// Every named child of the first symbol with a component class, taken out.
std::optional<std::string> withoutChildren(const std::string& text) {
  nlohmann::json m = nlohmann::json::parse(text);
  for (auto& sym : m["symbols"]) {
    if (!sym.contains("class")) continue;
    auto& kids = sym["children"];
    nlohmann::json kept = nlohmann::json::array();
    for (auto& k : kids)
      if (!k.contains("name")) kept.push_back(k);
    if (kept.size() == kids.size()) continue;
    kids = kept;
    return m.dump();
  }
  return std::nullopt;
}

// The first content key (a string or a list in a placement's or symbol's data) one shorter.
bool shortenFirstKey(nlohmann::json& j) {
  if (j.is_object()) {
    if (j.contains("data") && j["data"].is_object())
      for (auto& [k, v] : j["data"].items()) {
        if (v.is_string() && v.get<std::string>().size() > 1) {
          v = v.get<std::string>().substr(1);
          return true;
        }
        if (v.is_array() && !v.empty()) {
          v.erase(v.size() - 1);
          return true;
        }
      }
    for (auto& [k, v] : j.items())
      if (shortenFirstKey(v)) return true;
  } else if (j.is_array()) {
    for (auto& v : j)
      if (shortenFirstKey(v)) return true;
  }
  return false;
}

const std::vector<Break>& breaks() {
  static const std::vector<Break> all = {
      {"empty", true, [](const std::string&) { return std::string(); }},
      {"truncated", true, [](const std::string& t) { return t.substr(0, t.size() / 2); }},
      {"not JSON", true, [](const std::string&) { return std::string("<module>?</module>\n"); }},
      {"wrong shape", true,
       [](const std::string&) {
         return std::string(R"({"stage": "wide", "root": 7, "symbols": {"a": [1, 2]}})");
       }},
      {"missing child", false, withoutChildren},
      {"wrong key length", false,
       [](const std::string& t) -> std::optional<std::string> {
         nlohmann::json m = nlohmann::json::parse(t);
         if (!shortenFirstKey(m)) return std::nullopt;
         return m.dump();
       }},
      {"huge number", true,
       [](const std::string& t) -> std::optional<std::string> {
         std::smatch m;
         static const std::regex number("\"(x|y|width|pages)\": *-?[0-9.]+");
         if (!std::regex_search(t, m, number)) return std::nullopt;
         return t.substr(0, m.position(0)) + "\"" + m[1].str() + "\": 1e999" +
                t.substr(m.position(0) + m.length(0));
       }},
      {"deep nesting", true,
       [](const std::string& t) -> std::optional<std::string> {
         // A symbol that is a list nested a hundred thousand deep.
         const std::string key = "\"symbols\": [";
         const size_t at = t.find(key);
         if (at == std::string::npos) return std::nullopt;
         const int depth = 100000;
         return t.substr(0, at + key.size()) + std::string(depth, '[') + std::string(depth, ']') +
                ", " + t.substr(at + key.size());
       }},
  };
  return all;
}

class BrokenModule : public ::testing::TestWithParam<size_t> {};

TEST_P(BrokenModule, OnlyItsScreenIsLostAndADebugLineNamesIt) {
  const Break& brk = breaks()[GetParam()];
  AppCopy app;
  int applied = 0;
  for (const Screen& broken : road()) {
    const fs::path file = fs::path(app.path()) / (std::string(broken.module) + ".json");
    const std::string original = slurp(file);
    ASSERT_FALSE(original.empty()) << file;
    const std::optional<std::string> text = brk.apply(original);
    if (!text) continue;
    ++applied;
    spit(file, *text);
    Console console;
    for (const Screen& screen : road()) {
      auto session = app::Session::headless(app.path());
      session->start();
      walk::CourseWalk w(*session);
      const bool reached = reach(*session, w, screen);
      // One walk further on each screen reached: its pages and buttons.
      if (reached) w.pressAll();
      const bool lost = dependsOn(screen, broken.module);
      if (brk.screenGone && lost) {
        EXPECT_FALSE(reached) << brk.name << " " << broken.module << ": " << screen.module
                              << " still shows";
      } else if (!lost) {
        EXPECT_TRUE(reached) << brk.name << " " << broken.module << ": " << screen.module
                             << " did not open";
      }
    }
    // A file that cannot be read is named by the reader; a readable one whose content is
    // wrong (a child or a key) by its component's content check when it is first shown.
    EXPECT_TRUE(console.names(broken.module))
        << brk.name << " " << broken.module << ": no debug line names it; lines:\n"
        << console.all();
    spit(file, original);
  }
  EXPECT_GT(applied, 0) << brk.name << " applies to no module";
}

INSTANTIATE_TEST_SUITE_P(EachBreak, BrokenModule, ::testing::Range<size_t>(0, 8),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                           std::string n = breaks()[i.param].name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

// ---- broken sound files ------------------------------------------------------------------

struct SoundBreak {
  const char* name;
  std::function<std::string(const std::string&)> apply;
};

const std::vector<SoundBreak>& soundBreaks() {
  static const std::vector<SoundBreak> all = {
      {"empty", [](const std::string&) { return std::string(); }},
      {"truncated",
       [](const std::string& t) { return t.substr(0, std::min<size_t>(t.size(), 300)); }},
      {"random",
       [](const std::string& t) {
         std::string r(std::max<size_t>(t.size(), 4096), '\0');
         uint32_t x = 12345;
         for (char& c : r) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         return r;
       }},
      {"ID3 only",
       [](const std::string&) {
         std::string tag = std::string("ID3\x03\x00\x00", 6) + std::string("\x00\x00\x00\x20", 4);
         return tag + std::string(32, '\0');
       }},
  };
  return all;
}

// The screens whose sounds are sampled: unit 3's conversation (its dialogue and words) and
// the first story (its narration), each walked with every button pressed. Returns the paths
// of the sounds heard (length known, so decoded) and of those that were asked for.
struct Heard {
  std::set<std::string> played;
  bool walked = true;
};

Heard walkSoundScreens(const std::string& folder) {
  Heard h;
  for (const char* module :
       {"contents/mainScenes/units/unit3/conversation", "contents/mainScenes/story/story1"}) {
    auto session = app::Session::headless(folder);
    session->start();
    walk::CourseWalk w(*session);
    auto listen = [&] {
      for (const engine::PlayingSound& p : session->stage().sounds().playing())
        if (p.length > 0) h.played.insert(p.path);
    };
    w.afterPress = listen;
    w.onPage = [&](const std::string&) { listen(); };
    if (!reach(*session, w, *screenOf(module))) {
      h.walked = false;
      continue;
    }
    w.walkPages(module);
  }
  return h;
}

bool startsWith(const std::string& s, const std::string& p) {
  return s.rfind(p, 0) == 0;
}

TEST(BrokenSounds, PlayNothingAndTheCourseGoesOn) {
  AppCopy app;
  // The sample: a dialogue, another word of the conversation and a story narration, from
  // what a clean walk hears.
  const Heard clean = walkSoundScreens(app.path());
  ASSERT_TRUE(clean.walked);
  std::vector<std::string> sample;
  for (const char* kind : {"contents/", "sounds/main/", "sounds/story"})
    for (const std::string& p : clean.played)
      if (startsWith(p, kind)) {
        sample.push_back(p);
        break;
      }
  if (sample.size() < 2)
    GTEST_SKIP() << "too few sounds heard in " << APP_DIR << " (made by tools/make-speech)";

  for (const SoundBreak& brk : soundBreaks()) {
    for (const std::string& s : sample)
      spit(fs::path(app.path()) / s, brk.apply(slurp(fs::path(APP_DIR) / s)));
    Console console;
    const Heard broken = walkSoundScreens(app.path());
    EXPECT_TRUE(broken.walked) << brk.name << ": a screen did not open";
    for (const std::string& s : sample) {
      EXPECT_EQ(broken.played.count(s), 0u) << brk.name << ": the broken " << s << " played";
      EXPECT_TRUE(console.names(s)) << brk.name << ": no debug line names " << s << "; lines:\n"
                                    << console.all();
    }
    size_t others = 0;
    for (const std::string& p : clean.played)
      if (std::find(sample.begin(), sample.end(), p) == sample.end())
        others += broken.played.count(p);
    EXPECT_EQ(others, clean.played.size() - sample.size())
        << brk.name << ": other sounds fell silent";
    for (const std::string& s : sample)
      fs::copy_file(fs::path(APP_DIR) / s, fs::path(app.path()) / s,
                    fs::copy_options::overwrite_existing);
  }
}

}  // namespace
