#pragma once
// A component: the courseware's behaviour bound to one clip by its symbol's class name. It
// lives exactly as long as its clip; the stage tells it each page the clip enters.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/console.h"
#include "engine/sound.h"

namespace engine {

class Stage;

class Component {
 public:
  explicit Component(Clip& clip) : clip_(clip) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Clip& clip() const { return clip_; }
  Stage& stage() const;
  // The module the clip's symbol came from ("menu", "contents/mainScenes/units/unit3/
  // activities") and the symbol's name: together they key the component's parameter row.
  const std::string& modulePath() const;
  const std::string& symbolName() const { return clip_.symbolName(); }

  // The page script: runs after the clip has shown `page` (its children made and set up).
  // The first-page set-up is the script of page 1 (page 2 for components that say so).
  virtual void onEnterPage(int page) { (void)page; }
  // What the clip calls: the page script, with the component's debug lines judged by its
  // module (see componentLines).
  void enterPage(int page);

  // Makes a sound owned by this component's module.
  std::shared_ptr<Sound> makeSound(const std::string& path) const;

 private:
  Clip& clip_;
};

// While it lives, debug lines are those of the component nearest `clip` (the clip or an
// ancestor): a problem its module's content check reported is not said again, and any other
// line once per module load. Without such a component the lines pass as they are.
DebugLineScope componentLines(const Clip* clip);

using ComponentFactory = std::function<std::unique_ptr<Component>(Clip&)>;

class Library;
struct Symbol;
// What the inventory hands a class's content check: one placed symbol of a module.
struct PlacementInfo {
  const Library& library;
  const Symbol& symbol;
  std::string modulePath;
};
// Returns what the placement lacks (no parameters row, a missing child, a key of the wrong
// form or length); empty when it is complete.
using ContentCheck = std::function<std::vector<std::string>(const PlacementInfo&)>;

class ComponentRegistry {
 public:
  static ComponentRegistry& instance();
  void add(const std::string& className, ComponentFactory f, int setupPage = 1);
  bool has(const std::string& className) const;
  std::unique_ptr<Component> make(const std::string& className, Clip& clip) const;
  int setupPage(const std::string& className) const;  // 1, or 2 for a few classes
  void setCheck(const std::string& className, ContentCheck check);
  // The class's content check; a class without one only needs to exist.
  std::vector<std::string> check(const std::string& className, const PlacementInfo& p) const;
  std::vector<std::string> classNames() const;

 private:
  struct Entry {
    ComponentFactory factory;
    int setupPage = 1;
    ContentCheck check;
  };
  std::map<std::string, Entry> entries_;
};

// Registers a component class under its own name at program start:
//   COURSEWARE_COMPONENT(MainIntro)
#define COURSEWARE_COMPONENT_PAGE(Class, page)                                         \
  static const bool Class##_registered = [] {                                          \
    ::engine::ComponentRegistry::instance().add(                                       \
        #Class, [](::engine::Clip& c) { return std::make_unique<Class>(c); }, (page)); \
    return true;                                                                       \
  }()
#define COURSEWARE_COMPONENT(Class) COURSEWARE_COMPONENT_PAGE(Class, 1)

}  // namespace engine
