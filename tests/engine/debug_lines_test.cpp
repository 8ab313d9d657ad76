// One line per problem: what a module's content check reports is not said again by the
// component, a component's other lines are said once per module load, and the engine's own
// reports pass whoever runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/component.h"
#include "engine/stage.h"
#include "support/test_stage.h"

namespace {

// Complains at every set-up and on every click; a symbol named "Flagged..." also asks the
// system for an address it refuses.
class Grumbler : public engine::Component {
 public:
  using Component::Component;
  void onEnterPage(int) override {
    engine::debugLog(symbolName() + ": no widget");
    if (symbolName().rfind("Flagged", 0) == 0) stage().system().openWebPage("nowhere");
    clip().on(engine::EventType::Click, "grumble",
              [this](engine::Event&) { engine::debugLog(symbolName() + ": clicked in vain"); });
  }
};
COURSEWARE_COMPONENT(Grumbler);

const bool grumblerChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "Grumbler", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        if (p.symbol.name.rfind("Flagged", 0) != 0) return {};
        return {"no widget", "no gadget"};
      });
  return true;
}();

const char* const kModule = R"({"root":"R","symbols":[
  {"name":"R","pages":2,"children":[
    {"name":"fine","symbol":"Fine","from":1},{"name":"flagged","symbol":"Flagged","from":1}]},
  {"name":"Fine","class":"Grumbler","shape":[{"fill":"#000000"},{"rect":[0,0,10,10]}]},
  {"name":"Flagged","class":"Grumbler"}]})";

size_t count(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

TEST(DebugLines, OnePerProblemAndModuleLoad) {
  testing_support::DebugLines lines;
  engine::Stage stage;
  for (int load = 1; load <= 2; ++load) {
    auto lib = testing_support::parseModule(kModule, "grumbles");
    ASSERT_TRUE(lib);
    lib->reportContentProblems();
    engine::ClipPtr root = lib->create(stage, "R");
    ASSERT_TRUE(root);
    stage.root().addChild(root);
    for (int round = 0; round < 3; ++round) {
      testing_support::click(stage, *root->child("fine"));
      root->gotoPage(2);
      root->gotoPage(1);
    }
    root->discard();
    const size_t n = static_cast<size_t>(load);
    EXPECT_EQ(count(lines.lines, "\"Flagged\" (Grumbler): no widget; no gadget"), n)
        << "the check's findings, one line a load";
    EXPECT_EQ(count(lines.lines, "Flagged: no widget"), 0u) << "not said again by the component";
    EXPECT_EQ(count(lines.lines, "Fine: no widget"), n) << "once a load, however often entered";
    EXPECT_EQ(count(lines.lines, "Fine: clicked in vain"), n) << "once a load, however often";
    EXPECT_EQ(count(lines.lines, "refused to open"), 4 * n) << "the engine's own lines pass";
  }
}

}  // namespace
