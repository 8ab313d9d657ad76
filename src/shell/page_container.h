#pragma once
// The page containers of the unit sections and of the dictionary: clips whose pages are the
// pages of their section, turned by a PageTurner where the section has one.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "shell/page_turner.h"

namespace courseware {

// A section's container: on every entry to page 1 it makes a fresh colour setting, starts
// its opening sound (if its row names one) and sets up its section turner (if its row gives
// it one). Its parameters come from the container row of (module, symbol).
class SectionContainer : public engine::Component {
 public:
  explicit SectionContainer(engine::Clip& clip);
  void onEnterPage(int page) override;

  PageTurner& turner() { return turner_; }
  bool hasTurner() const { return hasTurner_; }

 private:
  PageTurner turner_;
  bool hasTurner_ = true;
  std::string openingSound_;  // addSoundArray's one entry
  std::shared_ptr<engine::Sound> mySound_;
  std::shared_ptr<engine::Playback> myChannel_;
};

// The container of the grammar, review and workbook sections (the module's root) and of the
// activities section (made by its root).
class Main : public SectionContainer {
 public:
  using SectionContainer::SectionContainer;
};

// The reading module's root, a container with its own pages.
class ReadingContainer : public SectionContainer {
 public:
  using SectionContainer::SectionContainer;
};

// The activities module's root: one page; its set-up makes the module's `Main` container,
// names it "container_mc" and puts it at (0, 0) beneath all of the root's other children.
class ActivitiesRoot : public engine::Component {
 public:
  using engine::Component::Component;
  void onEnterPage(int page) override;
};

// The dictionary's `container_mc`: pages of scroll panes turned without stopping any sound.
class DictionaryContainer : public engine::Component {
 public:
  explicit DictionaryContainer(engine::Clip& clip);
  void onEnterPage(int page) override;

  PageTurner& turner() { return turner_; }

 private:
  PageTurner turner_;
};

// What a container symbol lacks: `back_mc` and `next_mc` on every page and at least two
// pages where `turner` is set, a single page where it is not.
std::vector<std::string> containerPagesMissing(const engine::PlacementInfo& p, bool turner);

}  // namespace courseware
