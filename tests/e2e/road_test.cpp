// The courseware as a pupil meets it: a real window on Xvfb, real pointer and keyboard
// events, screenshots checked against the headless mirror and probed where it names.
#include "road.h"

#include <functional>
#include <vector>

#include "engine/module.h"
#include "exercises/drag/drag_slot_exercise.h"
#include "nlohmann/json.hpp"

namespace e2e {
namespace {

using engine::Clip;
using engine::ClipPtr;

// The first clip below `c` whose component is exactly of class `className`.
Clip* firstOfClass(const Clip& c, const std::function<bool(const std::string&)>& wanted) {
  if (c.symbol() && wanted(c.symbol()->className) && c.component()) return const_cast<Clip*>(&c);
  for (const ClipPtr& child : c.children())
    if (Clip* f = firstOfClass(*child, wanted)) return f;
  return nullptr;
}

Clip* firstInputField(const Clip& c) {
  if (c.textFieldIfAny() && c.textFieldIfAny()->input() && c.visible())
    return const_cast<Clip*>(&c);
  for (const ClipPtr& child : c.children())
    if (Clip* f = firstInputField(*child)) return f;
  return nullptr;
}

const char* const kTabNames[] = {"conversation", "reading", "grammar",
                                 "activities",   "review",  "workbook"};

class Road : public RealWindowTest {
 protected:
  // Shows section `tab` of the open unit; probes that its tab took the selected look.
  void openTab(int tab) {
    const std::string path = "mainTab_mc/btnTab" + std::to_string(tab);
    ClipPtr button = find(path);
    ASSERT_TRUE(button) << "no tab " << tab;
    const engine::Rect r = button->bounds(nullptr);
    const engine::Image before = screen_->grab();
    click(*button);
    const engine::Image after = settle(std::string("the ") + kTabNames[tab] + " section");
    if (tab != selectedTab_) {
      EXPECT_GT(changedInside(before, after, r), 0.2)
          << "the " << kTabNames[tab] << " tab did not change its look when pressed";
    }
    selectedTab_ = tab;
    // A section with pages starts on page 1 with back dimmed.
    if (ClipPtr back = find("back_mc")) {
      EXPECT_FALSE(usable(*back)) << kTabNames[tab] << ": back is usable on page 1";
    }
  }

  // Turns with next until it is dimmed, calling `onPage` on each page; the pages seen.
  int walkPages(const std::string& where, const std::function<bool()>& onPage, double share) {
    int pages = 1;
    for (; pages <= 40; ++pages) {
      if (onPage && onPage()) return pages;
      ClipPtr next = find("next_mc");
      if (!next || !usable(*next)) break;
      click(*next);
      settle(where + " page " + std::to_string(pages + 1), 1.5, share);
      if (::testing::Test::HasFatalFailure()) break;
    }
    return pages;
  }

  int selectedTab_ = 0;
};

// The road of a pupil through unit 3 to a drag-to-slot exercise: a wrong check, the Wrong
// panel at the try count, its close, the fix, a right check and the Good panel.
TEST_F(Road, UnitThreeDragExerciseWrongThenGood) {
  ASSERT_NO_FATAL_FAILURE(toMenu());
  click("mainMenu_mc/btnUnit2");
  settle("unit 3");
  ClipPtr number = find("mainTab_mc/unitText/txt0");
  ASSERT_TRUE(number && number->textFieldIfAny());
  EXPECT_EQ(number->textFieldIfAny()->text(), "3");

  courseware::DragSlotExercise* exercise = nullptr;
  Clip* exerciseClip = nullptr;
  auto holdsDragExercise = [&] {
    Clip* c =
        firstOfClass(stage().root(), [](const std::string& k) { return k == "DragSlotExercise"; });
    auto* ex = c ? c->componentAs<courseware::DragSlotExercise>() : nullptr;
    if (!ex || ex->dragArr().size() < 2 || ex->dropArr().size() < ex->dragArr().size() ||
        !ex->feedback().checkBtn())
      return false;
    exercise = ex;
    exerciseClip = c;
    return true;
  };
  // The activities first, as the road goes; where the content has none there yet, the first
  // drag-to-slot exercise of the unit's other sections.
  for (int tab : {3, 2, 4, 5, 1}) {
    ASSERT_NO_FATAL_FAILURE(openTab(tab));
    walkPages(kTabNames[tab], holdsDragExercise, 0.01);
    if (exercise) break;
  }
  ASSERT_TRUE(exercise) << "unit 3 holds no drag-to-slot exercise";
  const auto items = exercise->dragArr();
  const auto slots = exercise->dropArr();
  const engine::Image start = screen_->grab();

  // Item 0 onto slot 1, item 1 left at home, the rest onto their own slots.
  drag(*items[0], centre(*slots[1]));
  for (size_t k = 2; k < items.size(); ++k) drag(*items[k], centre(*slots[k]));
  settle("items dragged");
  ASSERT_TRUE(exercise->feedback().checkArmed()) << "dragging did not arm the check button";
  click(*exercise->feedback().checkBtn());
  const engine::Image wrong = settle("the Wrong panel");
  ASSERT_TRUE(exercise->feedback().wrongOpen()) << "a wrong answer showed no Wrong panel";
  Clip* panel = exercise->feedback().feedBack();
  EXPECT_EQ(exercise->feedback().counter(), 2);
  EXPECT_EQ(panel->currentPage(), std::min(2, panel->totalPages()));
  EXPECT_GT(changedInside(start, wrong, panel->bounds(nullptr)), 0.2)
      << "the Wrong panel is not on the screen";
  EXPECT_EQ(exercise->homeOf(*items[0]).x, items[0]->x()) << "the wrong item did not go home";

  ClipPtr close = panel->find("exitTry");
  ASSERT_TRUE(close) << "the Wrong panel has no close button";
  const engine::Rect panelArea = panel->bounds(nullptr);
  click(*close);
  const engine::Image closed = settle("the Wrong panel closed");
  EXPECT_FALSE(exercise->feedback().wrongOpen());
  EXPECT_GT(changedInside(wrong, closed, panelArea), 0.2) << "the Wrong panel stayed on screen";

  drag(*items[0], centre(*slots[0]));
  drag(*items[1], centre(*slots[1]));
  settle("the items fixed");
  click(*exercise->feedback().checkBtn());
  const engine::Image good = settle("the Good panel");
  ASSERT_TRUE(exercise->feedback().goodOpen()) << "a right answer showed no Good panel";
  EXPECT_GT(changedInside(closed, good, exercise->feedback().fullAnswer()->bounds(nullptr)), 0.2)
      << "the Good panel is not on the screen";
  for (const ClipPtr& item : items) EXPECT_FALSE(item->mouseEnabled()) << "an item stayed free";
  EXPECT_TRUE(exercise->feedback().againArmed());

  // Next replaces the page; the exercise goes with it.
  ClipPtr next = find("next_mc");
  if (next && usable(*next)) {
    const int page = exerciseClip->parent() ? exerciseClip->parent()->currentPage() : 0;
    click(*next);
    settle("the page after the exercise");
    ClipPtr container = find("next_mc");
    EXPECT_TRUE(container && container->parent() && container->parent()->currentPage() != page);
  }
  ASSERT_NO_FATAL_FAILURE(backToMenu());
  quitFromMenu();
}

// Every kind of section of unit 3, page by page, typing into the first input field met:
// a letter, on to the next field, back again, and the first letter corrected.
TEST_F(Road, EverySectionKindOfUnitThree) {
  ASSERT_NO_FATAL_FAILURE(toMenu());
  click("mainMenu_mc/btnUnit2");
  settle("unit 3");
  bool typed = false;
  for (int tab = 0; tab < 6; ++tab) {
    ASSERT_NO_FATAL_FAILURE(openTab(tab));
    const int pages = walkPages(
        kTabNames[tab],
        [&] {
          Clip* field = typed ? nullptr : firstInputField(stage().root());
          if (field && usable(*field)) {
            click(*field);
            type("c");
            key("Tab", "Tab");
            type("a");
            key("shift+Tab", "Shift+Tab");
            type("t");
            EXPECT_EQ(field->textField().text(), "t") << "the corrected letter";
            settle(std::string("typed in the ") + kTabNames[tab] + " section");
            typed = true;
          }
          return false;
        },
        0.01);
    EXPECT_GE(pages, 1) << kTabNames[tab];
    RecordProperty(kTabNames[tab], pages);
  }
  if (!typed) std::cout << "(no input field in unit 3 yet: nothing typed)\n";
  ASSERT_NO_FATAL_FAILURE(backToMenu());
  quitFromMenu();
}

// A story (the first that holds a quiz, where one does) page by page, its quiz answered,
// then the dictionary page by page.
TEST_F(Road, StoryWithItsQuizThenTheDictionary) {
  int story = 1;
  for (int s = 5; s >= 1; --s) {
    std::ifstream in(std::string(APP_DIR) + "/contents/mainScenes/story/story" + std::to_string(s) +
                     ".json");
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("Choice") != std::string::npos) story = s;
  }
  ASSERT_NO_FATAL_FAILURE(toMenu());
  click("mainMenu_mc/btnUnit10");
  settle("the stories");
  click("btnTab" + std::to_string(story - 1));
  settle("story " + std::to_string(story), 1.5, 0.03);
  bool quizAnswered = false;
  const int pages = walkPages(
      "story",
      [&] {
        Clip* quiz = firstOfClass(stage().root(), [](const std::string& k) {
          return k.find("Choice") != std::string::npos;
        });
        if (!quiz || quizAnswered) return false;
        // The first choice of each question (ch<question><choice>), then check: a Good or a Wrong
        // panel follows.
        for (int q = 0; q < 10; ++q) {
          ClipPtr choice = quiz->findDescendant("ch" + std::to_string(q) + "1");
          if (!choice) choice = quiz->findDescendant("ch" + std::to_string(q) + "0");
          if (choice && usable(*choice)) {
            click(*choice);
            settle("a choice picked", 0.5, 0.03);
          }
        }
        if (ClipPtr check = quiz->findDescendant("checkBtn")) {
          click(*check);
          settle("the quiz checked", 1.5, 0.03);
          EXPECT_TRUE(quiz->findDescendant("exitTry")) << "the quiz check showed no panel";
        }
        quizAnswered = true;
        return false;
      },
      0.03);
  EXPECT_GE(pages, 2) << "the story has one page only";
  if (!quizAnswered) std::cout << "(no story quiz in the content yet)\n";
  ASSERT_NO_FATAL_FAILURE(backToMenu());

  click("mainMenu_mc/btnUnit11");
  settle("the dictionary");
  EXPECT_GE(walkPages("dictionary", nullptr, 0.01), 1);
  ASSERT_NO_FATAL_FAILURE(backToMenu());
  quitFromMenu();
}

// Without a sound card the courseware says so in one line of its own; ALSA, which SDL asks
// for a device, adds none. (With a card there is no line at all.)
TEST(NoSoundCard, OneLineAndNothingFromTheLibrariesBeneath) {
  const std::string scratch = ::testing::TempDir() + "e2e-sound-" + std::to_string(::getpid());
  XServer server;
  std::string why;
  if (!server.start(scratch + "-xvfb.log", why)) GTEST_SKIP() << "no X server: " << why;
  XScreen screen(server.display(), scratch);
  pid_t app = spawn({BUILD_DIR "/courseware", "--app", APP_DIR},
                    {"DISPLAY=" + server.display(), "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="},
                    scratch + "-app.log");
  ASSERT_GT(app, 0);
  EXPECT_TRUE(screen.waitForWindow("English courseware", 20));
  stop(app);
  std::ifstream in(scratch + "-app.log");
  int soundLines = 0;
  for (std::string line; std::getline(in, line);) {
    EXPECT_NE(line.rfind("ALSA lib", 0), 0u) << line;
    if (line.rfind("[courseware] sound:", 0) == 0) ++soundLines;
  }
  EXPECT_LE(soundLines, 1);
}

}  // namespace
}  // namespace e2e
