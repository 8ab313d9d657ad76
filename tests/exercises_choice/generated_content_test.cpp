// Every choice and multi-pick row against the generated application folder: the placement is
// complete for the inventory, and a pupil who picks by the module's key solves it.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "engine/module.h"
#include "engine/stage.h"
#include "exercises/choice/choice_exercise.h"
#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace {

namespace content = courseware::content;

// One test parameter; multiPick tells which table the row came from, and so which class and which
// form of key to expect.
struct Member {
  std::string modulePath;
  std::string symbol;
  bool multiPick;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to name the row in
// failure messages, instead of printing raw bytes.
void PrintTo(const Member& m, std::ostream* os) {
  *os << m.modulePath << " " << m.symbol;
}

std::vector<Member> allMembers() {
  std::vector<Member> m;
  for (const content::ChoiceRow& r : content::choiceRows())
    m.push_back({r.modulePath, r.symbol, false});
  for (const content::MultiPickRow& r : content::multiPickRows())
    m.push_back({r.modulePath, r.symbol, true});
  return m;
}

// Where the symbol is placed in its module, so that it stands where the pupil sees it.
const engine::Placement* placementOf(const engine::Library& lib, const std::string& symbol) {
  // The first match in symbol order wins. The pointer leads into the library's own data, so it is
  // good only while lib lives.
  for (const engine::Symbol& s : lib.symbols())
    for (const engine::Placement& p : s.children)
      if (p.symbol == symbol) return &p;
  return nullptr;
}

class GeneratedMembers : public ::testing::TestWithParam<Member> {};

// Checks the row's class and inventory first, then builds the exercise alone on a fresh stage,
// clicks the key's options and expects Good from a single check.
TEST_P(GeneratedMembers, CompleteAndSolvedByItsKey) {
  const Member& m = GetParam();
  auto lib = engine::Library::load(APP_DIR, m.modulePath);
  ASSERT_TRUE(lib) << m.modulePath;
  const engine::Symbol* sym = lib->symbol(m.symbol);
  ASSERT_TRUE(sym) << m.symbol;
  const std::string cls = m.multiPick ? "MultiPickExercise" : "ChoiceExercise";
  EXPECT_EQ(sym->className, cls);
  const auto missing = engine::ComponentRegistry::instance().check(
      cls, engine::PlacementInfo{*lib, *sym, lib->path()});
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  const engine::Placement* placed = placementOf(*lib, m.symbol);
  ASSERT_TRUE(placed) << "nothing places " << m.symbol;

  testing_support::FakeSounds sounds;
  engine::Stage stage(engine::StageConfig{APP_DIR, &sounds});
  engine::ClipPtr ex = lib->build(stage, m.symbol, stage.newModuleId());
  ASSERT_TRUE(ex);
  // The clip is added and positioned before enter(), so the exercise starts already standing where
  // its module places it.
  stage.dispatch([&] {
    stage.root().addChild(ex);
    ex->setPosition(placed->x, placed->y);
    ex->enter();
  });
  const auto key = courseware::exerciseKey(sym->data);
  ASSERT_TRUE(key);
  // A multi-pick key already holds child names. A choice key holds one choice per question,
  // counted from 0, while names count from 1: for question 2 with key[1] equal to "3" the pick is
  // ch23.
  std::vector<std::string> picks;
  if (m.multiPick) {
    picks = *key;
  } else {
    const content::ChoiceRow* row = content::findChoiceRow(m.modulePath, m.symbol);
    for (unsigned q = 1; q <= row->questions; ++q)
      picks.push_back("ch" + std::to_string(q) + (*key)[q - 1]);
  }
  for (const std::string& name : picks) {
    engine::ClipPtr option = ex->child(name);
    // Has to be an ASSERT, since the next line dereferences the option.
    ASSERT_TRUE(option) << name;
    testing_support::click(stage, *option);
  }
  testing_support::click(stage, *ex->child("checkBtn"));
  EXPECT_TRUE(ex->child("Good")) << "the key's picks solve the exercise";
  EXPECT_FALSE(ex->child("Wrong"));
}

INSTANTIATE_TEST_SUITE_P(AllRows, GeneratedMembers, ::testing::ValuesIn(allMembers()),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name, so the slashes of a path become underscores. The
                           // cast matters because isalnum is undefined for negative char values.
                           std::string name = info.param.modulePath + "_" + info.param.symbol;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
