/*
 * Sets up the page containers when they enter page 1 and registers checks of what their symbols
 * must hold. A section container takes its turner flag and opening sound from a content row, while
 * the dictionary container starts its turner unconditionally. The activities root has no turner of
 * its own: it builds a Main symbol, adds it as a child and enters it. The checks follow the same
 * split, with containerPagesMissing shared by both kinds of turner container.
 */
#include "shell/page_container.h"

#include "content/container_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

SectionContainer::SectionContainer(engine::Clip& clip)
    : engine::Component(clip), turner_(clip, PageTurner::sectionOptions()) {}

void SectionContainer::onEnterPage(int page) {
  if (page != 1) return;
  clip().stop();
  const content::ContainerRow* row = content::containerRow(modulePath(), symbolName());
  // Without a row the two members keep the values they already had, and the set-up below goes on
  // with them.
  if (row) {
    hasTurner_ = row->turner;
    openingSound_ = row->openingSound;
  } else {
    engine::debugLog("page container " + symbolName() + " in " + modulePath() +
                     " has no container row; it turns its pages without an opening sound");
  }
  // The colour is reset even where there is no turner; only initi depends on the flag.
  turner_.resetColor();
  if (!openingSound_.empty()) {
    mySound_ = makeSound(openingSound_);
    myChannel_ = mySound_ ? mySound_->play(0) : nullptr;
  }
  if (hasTurner_) turner_.initi();
}

void ActivitiesRoot::onEnterPage(int page) {
  if (page != 1) return;
  clip().stop();
  // The name given to the built clip below is what this test finds on a later entry; without it
  // each return to page 1 would add another Main.
  if (clip().child(content::kActivitiesContainerName)) return;  // made already
  const auto& lib = clip().library();
  // A clip without a library takes the same path as a library that cannot build the symbol: main
  // is null and the root stays as it is.
  engine::ClipPtr main =
      lib ? lib->build(stage(), content::kMainSymbol, clip().moduleId()) : nullptr;
  if (!main) {
    engine::debugLog("activities root in " + modulePath() + " has no Main symbol");
    return;
  }
  main->setName(content::kActivitiesContainerName);
  main->setPosition(0, 0);
  // Index 0 puts the new clip beneath the root's other children.
  clip().addChildAt(main, 0);
  // Entering comes last, when the clip already has its name, its position and its parent.
  main->enter();
}

DictionaryContainer::DictionaryContainer(engine::Clip& clip)
    : engine::Component(clip), turner_(clip, PageTurner::dictionaryOptions()) {}

void DictionaryContainer::onEnterPage(int page) {
  if (page != 1) return;
  clip().stop();
  turner_.resetColor();
  turner_.initi();
}

COURSEWARE_COMPONENT(Main);
COURSEWARE_COMPONENT(ReadingContainer);
COURSEWARE_COMPONENT(ActivitiesRoot);
COURSEWARE_COMPONENT(DictionaryContainer);

// Content checks

namespace {

// One placement has to span the whole symbol. In a symbol of 4 pages, a placement from 1 to 4
// passes, but two of the same name from 1 to 2 and from 3 to 4 do not.
bool onEveryPage(const engine::Symbol& sym, const std::string& name) {
  for (const engine::Placement& c : sym.children)
    if (c.name == name && c.from <= 1 && c.to >= sym.pages) return true;
  return false;
}

std::vector<std::string> sectionContainerMissing(const engine::PlacementInfo& p) {
  const content::ContainerRow* row = content::containerRow(p.modulePath, p.symbol.name);
  if (!row) return {"no container row"};
  return containerPagesMissing(p, row->turner);
}

}  // namespace

std::vector<std::string> containerPagesMissing(const engine::PlacementInfo& p, bool turner) {
  std::vector<std::string> missing;
  // A container without a turner is judged by its page count alone, so its missing buttons are not
  // reported.
  if (!turner) {
    if (p.symbol.pages != 1) missing.push_back("a container without a turner has one page");
    return missing;
  }
  for (const char* button : {"back_mc", "next_mc"})
    if (!onEveryPage(p.symbol, button))
      missing.push_back(std::string("no child ") + button + " on every page");
  if (p.symbol.pages < 2) missing.push_back("fewer than 2 pages");
  return missing;
}

static const bool containersChecked = [] {
  auto& registry = engine::ComponentRegistry::instance();
  registry.setCheck("Main", sectionContainerMissing);
  registry.setCheck("ReadingContainer", sectionContainerMissing);
  registry.setCheck("ActivitiesRoot", [](const engine::PlacementInfo& p) {
    std::vector<std::string> missing;
    if (p.symbol.pages != 1) missing.push_back("more than one page");
    const engine::Symbol* main = p.library.symbol(content::kMainSymbol);
    // The early return also protects the code below, which dereferences main.
    if (!main || main->className != "Main") {
      missing.push_back("no symbol Main of class Main");
      return missing;
    }
    // The Main it makes is placed nowhere, so it is checked here.
    for (const std::string& m :
         sectionContainerMissing(engine::PlacementInfo{p.library, *main, p.modulePath}))
      missing.push_back("Main: " + m);
    return missing;
  });
  registry.setCheck("DictionaryContainer", [](const engine::PlacementInfo& p) {
    std::vector<std::string> missing = containerPagesMissing(p, true);
    // Each page is looked at separately, so several placements may share the work: with 5 pages,
    // pic01 from 1 to 2 and again from 3 to 5 is enough. Where two overlap, the later one in the
    // list is the one examined.
    for (int page = 1; page <= p.symbol.pages; ++page) {
      const engine::Placement* pane = nullptr;
      for (const engine::Placement& c : p.symbol.children)
        if (c.name == "pic01" && c.from <= page && c.to >= page) pane = &c;
      const engine::Symbol* sym = pane ? p.library.symbol(pane->symbol) : nullptr;
      if (!sym || sym->className != "ScrollPane")
        missing.push_back("no ScrollPane pic01 on page " + std::to_string(page));
    }
    return missing;
  });
  return true;
}();

}  // namespace courseware
