// Answers must not follow from where things stand. Every exercise of the generated course is
// tried with the rules a pupil could follow without reading: for drag, decoy and
// line-matching exercises "the items in the slots' order", "in reverse", "shifted by s" and
// "each item to the slot level with it"; for sorts the same rules over the category rows; for
// choice exercises "always option k" and "alternating between two options", and keys that
// use one option more than once more often than another. Every exercise that a rule solves
// is named.
//
// Left out, because every answer of them reads as some rule: choice exercises of one or two
// questions, and drag exercises of two pairs (their items can only keep or swap places).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "content/choice_rows.h"
#include "content/container_rows.h"
#include "content/drag_rows.h"
#include "content/drag_rows_late.h"
#include "content/line_rows.h"
#include "content/row_lookup.h"
#include "course_pages.h"
#include "engine/module.h"

namespace {

using course_pages::pageContainer;
using course_pages::pagedModules;

namespace rows = courseware::content;
using engine::ClipPtr;

struct Spot {
  double x, y;  // centre on the stage
};

Spot centre(const engine::Clip& c) {
  const engine::Rect r = c.bounds();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Reading order: top to bottom, then left to right within a row.
bool readsBefore(const Spot& a, const Spot& b) {
  if (std::abs(a.y - b.y) > 4) return a.y < b.y;
  return a.x < b.x;
}

// A pairing exercise as the pupil sees it: the items to move and the slots they belong on
// (item k's own slot is slot k; items past the slots belong nowhere).
struct Pairing {
  std::vector<Spot> items, slots;
};

// The rules that solve a pairing, by name.
std::vector<std::string> pairingRules(const Pairing& p) {
  const std::size_t m = p.items.size(), n = p.slots.size();
  std::vector<std::size_t> itemRank(m), slotRank(n);
  for (std::size_t k = 0; k < m; ++k) itemRank[k] = k;
  for (std::size_t k = 0; k < n; ++k) slotRank[k] = k;
  std::sort(itemRank.begin(), itemRank.end(),
            [&](std::size_t a, std::size_t b) { return readsBefore(p.items[a], p.items[b]); });
  std::sort(slotRank.begin(), slotRank.end(),
            [&](std::size_t a, std::size_t b) { return readsBefore(p.slots[a], p.slots[b]); });
  // A rule names, for the j-th slot in reading order, the rank of the item it takes.
  const auto solves = [&](auto rankFor) {
    for (std::size_t j = 0; j < n; ++j)
      if (itemRank[rankFor(j)] != slotRank[j]) return false;
    return true;
  };
  std::vector<std::string> found;
  if (solves([](std::size_t j) { return j; })) found.push_back("same order");
  if (solves([&](std::size_t j) { return m - 1 - j; })) found.push_back("reversed");
  for (std::size_t s = 1; s < m; ++s)
    if (solves([&](std::size_t j) { return (j + s) % m; }))
      found.push_back("shift " + std::to_string(s));
  bool level = true;
  for (std::size_t j = 0; j < n && level; ++j) {
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < m; ++k)
      if (std::abs(p.items[k].y - p.slots[j].y) < std::abs(p.items[nearest].y - p.slots[j].y))
        nearest = k;
    level = nearest == j;
  }
  if (level) found.push_back("nearest row");
  return found;
}

// Whether categories read in this order are grouped in order, up or down, starting anywhere.
bool groupedInOrder(const std::vector<int>& shown) {
  const std::size_t n = shown.size();
  for (std::size_t start = 0; start < n; ++start)
    for (int dir : {1, -1}) {
      bool ordered = true;
      for (std::size_t k = 1; k < n && ordered; ++k) {
        const int a = shown[(start + k - 1) % n], b = shown[(start + k) % n];
        ordered = dir > 0 ? b >= a : b <= a;
      }
      if (ordered) return true;
    }
  return false;
}

// The rules that solve a sort: its categories in the items' reading order grouped in order
// (the same order, reversed or shifted), or each item to the category row nearest it.
std::vector<std::string> sortRules(const std::vector<Spot>& items, const std::vector<int>& category,
                                   const std::vector<double>& rowY) {
  std::vector<std::size_t> rank(items.size());
  for (std::size_t k = 0; k < rank.size(); ++k) rank[k] = k;
  std::sort(rank.begin(), rank.end(),
            [&](std::size_t a, std::size_t b) { return readsBefore(items[a], items[b]); });
  std::vector<int> shown;
  shown.reserve(rank.size());
  for (std::size_t k : rank) shown.push_back(category[k]);
  std::vector<std::string> found;
  if (groupedInOrder(shown)) found.push_back("categories in reading order");
  bool level = true;
  for (std::size_t k = 0; k < items.size() && level; ++k) {
    std::size_t nearest = 0;
    for (std::size_t c = 1; c < rowY.size(); ++c)
      if (std::abs(rowY[c] - items[k].y) < std::abs(rowY[nearest] - items[k].y)) nearest = c;
    level = static_cast<int>(nearest) == category[k];
  }
  if (level) found.push_back("nearest row");
  return found;
}

// The rules that solve a choice key (one option digit per question), and a key that leans on
// some option: one used twice more often than another is a better guess than the rest.
std::vector<std::string> choiceRules(const std::vector<int>& key, int choices) {
  std::vector<std::string> found;
  std::vector<int> uses(static_cast<std::size_t>(choices), 0);
  for (int d : key) ++uses[static_cast<std::size_t>(d - 1)];
  if (*std::max_element(uses.begin(), uses.end()) - *std::min_element(uses.begin(), uses.end()) > 1)
    found.push_back("unbalanced key");
  for (int k = 1; k <= choices; ++k)
    if (std::all_of(key.begin(), key.end(), [k](int d) { return d == k; }))
      found.push_back("always option " + std::to_string(k));
  for (int a = 1; a <= choices; ++a)
    for (int b = 1; b <= choices; ++b) {
      if (a == b) continue;
      bool alternates = true;
      for (std::size_t q = 0; q < key.size() && alternates; ++q)
        alternates = key[q] == (q % 2 == 0 ? a : b);
      if (alternates)
        found.push_back("alternating " + std::to_string(a) + ", " + std::to_string(b));
    }
  return found;
}

// ---- the exercises of the generated course ----

Pairing pairing(const engine::Clip& ex, const std::vector<int>& itemNumbers,
                const std::vector<int>& slotNumbers) {
  Pairing p;
  for (int k : itemNumbers)
    if (ClipPtr c = ex.child("drag" + std::to_string(k))) p.items.push_back(centre(*c));
  for (int k : slotNumbers)
    if (ClipPtr c = ex.child("drop" + std::to_string(k))) p.slots.push_back(centre(*c));
  return p;
}

std::vector<int> firstOf(const std::vector<int>& v, std::size_t n) {
  return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size()))};
}

// The rules that solve the exercise `ex` of `module`, or none for a clip that is no exercise
// tried here; `tried` tells whether it was.
std::vector<std::string> rulesFor(const std::string& module, const engine::Clip& ex, bool& tried) {
  const engine::Symbol* sym = ex.symbol();
  const std::string cls = sym ? sym->className : "";
  tried = true;
  if (cls == "DragSlotExercise")
    if (const auto* r = rows::findDragSlotRow(module, ex.name())) {
      // Worked examples start on their slots; only the items to move are tried.
      const std::size_t moved =
          r->testedPairs > 0 ? static_cast<std::size_t>(r->testedPairs) : r->numbers.size();
      if (moved > 2) {
        const std::vector<int> numbers = firstOf(r->numbers, moved);
        return pairingRules(pairing(ex, numbers, numbers));
      }
    }
  if (cls == "DragDecoyExercise")
    if (const auto* r = rows::findDragDecoyRow(module, ex.name()))
      return pairingRules(
          pairing(ex, rows::numberRange(0, r->items - 1), rows::numberRange(0, r->scored - 1)));
  if (cls == "LineMatchExercise")
    if (const auto* r = rows::findLineMatchRow(module, ex.name()))
      if (r->pairs.size() > 2) return pairingRules(pairing(ex, r->pairs, r->pairs));
  if (cls == "DragSortExercise")
    if (const auto* r = rows::findDragSortRow(module, ex.name())) {
      const nlohmann::json& key = sym->data.value(rows::kSortKeyField, nlohmann::json());
      std::vector<Spot> items;
      std::vector<int> category;
      for (std::size_t k = 0; k < r->items.size(); ++k) {
        const std::string name = "drag" + std::to_string(r->items[k]);
        ClipPtr c = ex.child(name);
        if (!c) continue;
        items.push_back(centre(*c));
        category.push_back(key.is_string() ? key.get<std::string>().at(k) - '0'
                                           : key.at(name).get<int>());
      }
      std::vector<double> rowY;
      for (int c = 0; c < r->categories; ++c)
        if (ClipPtr place = ex.child("ch" + std::to_string(c) + "0"))
          rowY.push_back(centre(*place).y);
      return sortRules(items, category, rowY);
    }
  if (cls == "ChoiceExercise")
    if (const auto* r = rows::findChoiceRow(module, ex.name()))
      if (r->questions > 2) {
        std::vector<int> key;
        for (const auto& d : sym->data.at(rows::kChoiceKeyField))
          if (key.size() < r->questions) key.push_back(std::stoi(d.get<std::string>()));
        return choiceRules(key, static_cast<int>(r->choices));
      }
  tried = false;
  return {};
}

TEST(PositionalRules, NoRuleOfPlaceSolvesAnyExercise) {
  std::vector<std::string> solved;
  int tried = 0;
  for (const std::string& module : pagedModules()) {
    auto session = app::Session::headless(APP_DIR);
    ASSERT_TRUE(session->start(module)) << module;
    session->tick(2);
    engine::Stage& stage = session->stage();
    ClipPtr container = pageContainer(stage);
    ASSERT_TRUE(container) << module;
    for (int page = 1; page <= container->totalPages(); ++page) {
      stage.dispatch([&] { container->gotoPage(page); });
      session->tick(3);
      for (const ClipPtr& ex : container->children()) {
        bool wasTried = false;
        const std::string where = module + " page " + std::to_string(page) + " " + ex->name();
        for (const std::string& rule : rulesFor(module, *ex, wasTried)) {
          std::string line = where;
          line += ": ";
          line += rule;
          solved.push_back(line);
        }
        tried += wasTried;
      }
    }
  }
  std::ostringstream all;
  for (const std::string& s : solved) all << "\n  " << s;
  EXPECT_TRUE(solved.empty()) << solved.size() << " solved by place:" << all.str();
  // Every drag, decoy, sort, line-matching and choice exercise of the course was reached:
  // 102 of them, less the two of two pairs and the three choices of one or two questions.
  EXPECT_EQ(tried, 97);
}

// The rules themselves, on small layouts whose answer each rule does or does not give.
TEST(PositionalRules, EachRuleFindsTheLayoutItDescribes) {
  const auto rowsAt = [](std::vector<double> ys) {
    std::vector<Spot> out;
    out.reserve(ys.size());
    for (double y : ys) out.push_back({0, y});
    return out;
  };
  const std::vector<Spot> slots = rowsAt({0, 50, 100, 150});
  struct Case {
    std::vector<double> itemY;
    std::vector<std::string> rules;
  };
  const Case cases[] = {
      {{0, 50, 100, 150}, {"same order", "nearest row"}},
      {{150, 100, 50, 0}, {"reversed"}},
      {{150, 0, 50, 100}, {"shift 3"}},
      {{50, 0, 150, 100}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pairingRules({rowsAt(c.itemY), slots}), c.rules) << c.itemY[0];
  EXPECT_EQ(choiceRules({2, 2, 2}, 2),
            (std::vector<std::string>{"unbalanced key", "always option 2"}));
  EXPECT_EQ(choiceRules({1, 2, 1, 2}, 2), std::vector<std::string>{"alternating 1, 2"});
  EXPECT_TRUE(choiceRules({1, 1, 2, 2}, 2).empty());
  EXPECT_EQ(choiceRules({1, 1, 1, 2}, 2), std::vector<std::string>{"unbalanced key"});
  EXPECT_FALSE(sortRules({{0, 300}, {10, 300}, {20, 300}}, {0, 1, 1}, {0, 50}).empty());
  EXPECT_TRUE(
      sortRules({{0, 300}, {10, 300}, {20, 300}, {30, 300}}, {1, 0, 2, 0}, {0, 50, 100}).empty());
}

}  // namespace
