#pragma once
// A pupil's walk through the whole course on a headless session: the menu, every unit's six
// sections page by page, every story and the dictionary, pressing each button a page offers.
// Header-only, so that the soak program and the tests walk the same way.

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/clip.h"

namespace walk {

inline engine::Point centreOf(const engine::Clip& c) {
  const engine::Rect b = c.bounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

// Resident memory of this process in MB (0 where /proc is not there).
inline double residentMb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// Buttons that leave the page or the screen: the walk presses them itself, in its own order.
inline bool isNavigation(const std::string& name) {
  for (const char* prefix : {"btnTab", "btnUnit"})
    if (name.rfind(prefix, 0) == 0) return true;
  for (const char* n : {"next_mc", "back_mc", "returnBtn", "skip_btn", "web_btn", "about_btn"})
    if (name == n) return true;
  return false;
}

// Whether a click at the clip's centre can reach it: it and every ancestor take the mouse.
inline bool reachable(const engine::Clip& c) {
  if (!c.visible() || !c.mouseEnabled() || c.discarded() || !c.onStage()) return false;
  for (const engine::Clip* p = c.parent(); p; p = p->parent())
    if (!p->visible() || !p->mouseChildren()) return false;
  return c.hasBounds();
}

inline bool isButton(const engine::Clip& c) {
  return c.handCursor() &&
         (c.hasHandlers(engine::EventType::Click) || c.hasHandlers(engine::EventType::Press) ||
          c.hasHandlers(engine::EventType::Release));
}

inline void collectButtons(const engine::ClipPtr& c, std::vector<engine::ClipPtr>& out) {
  if (isButton(*c) && !isNavigation(c->name()) && reachable(*c)) out.push_back(c);
  for (const engine::ClipPtr& child : c->children()) collectButtons(child, out);
}

struct Figures {
  int screens = 0, pages = 0, presses = 0;
};

class CourseWalk {
 public:
  explicit CourseWalk(app::Session& s) : s_(s) {}

  // Called after every page is reached (e.g. to render a frame); may be empty.
  std::function<void(const std::string& where)> onPage;
  // Called after each screen's walk with its pages and presses; may be empty.
  std::function<void(const std::string& where, int pages, int presses)> onScreen;
  // Called after every button press; may be empty.
  std::function<void()> afterPress;

  engine::ClipPtr find(const std::string& path) { return s_.stage().root().find(path); }

  // Waits (virtual time) until `path` is on the stage; false after `seconds`.
  bool waitFor(const std::string& path, double seconds = 5) {
    for (double t = 0; t <= seconds; t += 0.1) {
      if (find(path)) return true;
      s_.wait(0.1);
    }
    return false;
  }

  bool clickPath(const std::string& path) {
    engine::ClipPtr c = find(path);
    if (!c || !reachable(*c)) return false;
    s_.click(centreOf(*c));
    s_.tick();
    return true;
  }

  // From the launcher to the menu through the intro's skip button.
  bool toMenu() {
    if (!waitFor("skip_btn", 10)) return false;
    for (double t = 0; t < 10; t += 0.1) {  // the button grows in before it takes clicks
      engine::ClipPtr b = find("skip_btn");
      if (b && b->scaleX() >= 1 && b->scaleY() >= 1) break;
      s_.wait(0.1);
    }
    s_.wait(0.5);
    return clickPath("skip_btn") && waitFor("mainMenu_mc/btnUnit0", 10);
  }

  // Presses menu button `index` and waits until the screen it opens is there.
  bool openFromMenu(int index, const std::string& expect) {
    if (!clickPath("mainMenu_mc/btnUnit" + std::to_string(index))) return false;
    return waitFor(expect, 5);
  }

  bool backToMenu() {
    clickPath("returnBtn");
    return waitFor("mainMenu_mc/btnUnit0", 5);
  }

  // Presses every button on the current page, then turns with next_mc until it is dimmed.
  void walkPages(const std::string& where, int maxPages = 80) {
    const Figures start = figures;
    std::set<int> seen;
    for (int page = 1; page <= maxPages; ++page) {
      ++figures.pages;
      s_.wait(0.3);
      if (onPage) onPage(where + " page " + std::to_string(page));
      pressAll();
      engine::ClipPtr next = find("next_mc");
      if (!next || !reachable(*next) || !next->parent()) break;
      // A button on the page may itself turn it (a story's way back to its first page): the
      // walk ends where next would show a page already seen.
      engine::Clip& container = *next->parent();
      seen.insert(container.currentPage());
      s_.click(centreOf(*next));
      s_.tick();
      if (!next->parent() || seen.count(container.currentPage())) break;
    }
    if (onScreen) onScreen(where, figures.pages - start.pages, figures.presses - start.presses);
  }

  // Each clip with the hand cursor and a press or click handler, once, with a moment to let
  // what it starts (a sound, a tween) run. A press that shows another page of the screen (a
  // vocabulary switch) brings new buttons: those are pressed in a further pass.
  void pressAll() {
    std::set<std::string> pressed;
    for (int pass = 0; pass < 4; ++pass) {
      std::vector<engine::ClipPtr> buttons;
      collectButtons(s_.stage().rootPtr(), buttons);
      bool any = false;
      for (const engine::ClipPtr& b : buttons) {
        if (!reachable(*b) || !pressed.insert(pathOf(*b)).second) continue;
        any = true;
        s_.click(centreOf(*b));
        s_.tick();
        s_.wait(0.2);
        ++figures.presses;
        if (afterPress) afterPress();
      }
      if (!any) return;
    }
  }

  static std::string pathOf(const engine::Clip& c) {
    std::string path = c.name();
    for (const engine::Clip* p = c.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
  }

  // One round: ten units, the stories, the dictionary. False when a screen did not open.
  bool round(std::string& failure) {
    for (int unit = 1; unit <= 10; ++unit) {
      if (!openFromMenu(unit - 1, "mainTab_mc/btnTab0"))
        return fail(failure, "unit " + std::to_string(unit) + " did not open");
      for (int tab = 0; tab < 6; ++tab) {
        const std::string where = "unit " + std::to_string(unit) + " tab " + std::to_string(tab);
        if (!clickPath("mainTab_mc/btnTab" + std::to_string(tab)))
          return fail(failure, where + ": tab not there");
        s_.wait(0.5);
        ++figures.screens;
        walkPages(where);
      }
      if (!backToMenu()) return fail(failure, "unit " + std::to_string(unit) + ": no return");
    }
    if (!openFromMenu(10, "btnTab0")) return fail(failure, "the stories did not open");
    for (int story = 0; story < 5; ++story) {
      if (!clickPath("btnTab" + std::to_string(story)))
        return fail(failure, "story tab " + std::to_string(story) + " not there");
      s_.wait(0.5);
      ++figures.screens;
      walkPages("story " + std::to_string(story + 1));
    }
    if (!backToMenu()) return fail(failure, "stories: no return");
    if (!openFromMenu(11, "returnBtn")) return fail(failure, "the dictionary did not open");
    s_.wait(0.5);
    ++figures.screens;
    walkPages("dictionary");
    if (!backToMenu()) return fail(failure, "dictionary: no return");
    return true;
  }

  Figures figures;

 private:
  static bool fail(std::string& failure, const std::string& what) {
    failure = what;
    return false;
  }
  app::Session& s_;
};

}  // namespace walk
