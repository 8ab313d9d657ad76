// No exercise of the generated course appears twice: two exercises of one template are the
// same exercise for the pupil, whatever page or section they stand on, when they show the
// same texts (instruction, items, clues, options, pictures), or when they give the same
// instruction over the same items or options.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "content/container_rows.h"
#include "content/row_lookup.h"
#include "course_pages.h"
#include "engine/module.h"
#include "engine/text_field.h"

namespace {

using course_pages::pageContainer;

namespace rows = courseware::content;
using engine::ClipPtr;

bool exerciseClass(const std::string& cls) {
  for (const char* c : {"DragSlotExercise", "DragSortExercise", "DragDecoyExercise",
                        "ChoiceExercise", "MultiPickExercise", "LineMatchExercise",
                        "WordSearchPuzzle", "CrosswordExercise", "LetterBoxesExercise"})
    if (cls == c) return true;
  return false;
}

// Every text the exercise shows, pictures (emoji texts) included.
void texts(const engine::Clip& c, std::vector<std::string>& out) {
  if (const engine::TextField* f = c.textFieldIfAny(); f && !f->text().empty())
    out.push_back(f->text());
  for (const ClipPtr& child : c.children()) texts(*child, out);
}

bool itemName(const std::string& name) {
  for (const char* prefix : {"drag", "ch"})
    if (name.rfind(prefix, 0) == 0 && name.size() > std::string(prefix).size() &&
        std::isdigit(static_cast<unsigned char>(name[std::string(prefix).size()])))
      return true;
  return false;
}

// The exercise's instruction (its topmost text of its own) and the texts of its items or
// options, sorted; empty when it has fewer than two.
std::string instructionAndItems(const engine::Clip& ex) {
  const engine::TextField* instruction = nullptr;
  double top = 0;
  std::vector<std::string> items;
  for (const ClipPtr& c : ex.children()) {
    if (itemName(c->name())) {
      std::vector<std::string> own;
      texts(*c, own);
      std::string item;
      for (const std::string& t : own) item += t + " ";
      items.push_back(item);
    } else if (const engine::TextField* f = c->textFieldIfAny();
               c->name().empty() && f && !f->text().empty() && (!instruction || c->y() < top)) {
      instruction = f;
      top = c->y();
    }
  }
  if (items.size() < 2 || !instruction) return "";
  std::sort(items.begin(), items.end());
  std::string key = instruction->text();
  for (const std::string& i : items) key += "\x1f" + i;
  return key;
}

// "<module> page <n> <symbol>" of every exercise, by its class and sorted texts, and again by
// its class, instruction and items.
std::map<std::string, std::vector<std::string>> exercisesByContent(int& exercises) {
  std::map<std::string, std::vector<std::string>> out;
  for (int unit = 1; unit <= 10; ++unit)
    for (const char* section : {"reading", "grammar", "activities", "review", "workbook"}) {
      const std::string module = rows::unitModulePath(unit, section);
      auto session = app::Session::headless(APP_DIR);
      if (!session->start(module)) {
        ADD_FAILURE() << module << ": does not start";
        continue;
      }
      session->tick(2);
      engine::Stage& stage = session->stage();
      ClipPtr container = pageContainer(stage);
      if (!container) continue;
      for (int page = 1; page <= container->totalPages(); ++page) {
        stage.dispatch([&] { container->gotoPage(page); });
        session->tick(3);  // the puzzles turn to their second page by playing
        for (const ClipPtr& ex : container->children()) {
          const engine::Symbol* sym = ex->symbol();
          if (!sym || !exerciseClass(sym->className)) continue;
          std::vector<std::string> all;
          texts(*ex, all);
          std::sort(all.begin(), all.end());
          std::string key = sym->className;
          for (const std::string& t : all) key += "\x1f" + t;
          const std::string where = "unit" + std::to_string(unit) + " " + section + " page " +
                                    std::to_string(page) + " " + ex->name();
          out[key].push_back(where);
          if (const std::string items = instructionAndItems(*ex); !items.empty())
            out[sym->className + "\x1e" + items].push_back(where);
          ++exercises;
        }
      }
    }
  return out;
}

TEST(DuplicatePages, NoTwoPagesOfTheCourseHoldTheSameExercise) {
  int exercises = 0;
  std::ostringstream twice;
  int repeated = 0;
  for (const auto& [content, places] : exercisesByContent(exercises)) {
    if (places.size() < 2) continue;
    ++repeated;
    twice << "\n ";
    for (const std::string& p : places) twice << " [" << p << "]";
  }
  EXPECT_GT(exercises, 80) << "the walk found too few exercises to judge";
  EXPECT_EQ(repeated, 0) << "the same exercise on several pages:" << twice.str();
}

}  // namespace
