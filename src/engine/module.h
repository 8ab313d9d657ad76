#pragma once
// Module files: one JSON file per content module, holding its stage size, its symbol library
// and its root symbol. See README.md ("Module file format") for the authoring view.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/clip.h"
#include "engine/limits.h"

namespace engine {

class Stage;

struct TextSpec {
  std::string text;
  TextFormat format;
  double width = 100, height = 30;
  bool input = false, selectable = true, multiline = false;
  int maxChars = 0;
  bool border = false, background = false;
  uint32_t borderColor = 0, backgroundColor = 0xFFFFFF;
};

// One child placed on a symbol's pages `from`..`to`: the same object on all of them.
struct Placement {
  std::string name;
  std::string symbol;  // library symbol to instance, or empty for a plain clip
  int from = 1, to = 1;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
  bool visible = true, mouseEnabled = true, mouseChildren = true, hand = false;
  ColorTransform color;
  std::string mask;           // name of a sibling that masks this child
  std::optional<int> page;    // page the child starts on (stopped)
  std::optional<bool> plays;  // overrides the symbol's own setting
  std::optional<Graphics> shape;
  std::optional<TextSpec> text;
  std::optional<Picture> picture;
  nlohmann::json data;  // lesson keys for the component
};

struct Symbol {
  std::string name;
  std::string className;  // component class, or empty
  int pages = 1;
  bool plays = false;  // advances a page per tick unless stopped
  std::optional<Graphics> shape;
  std::optional<TextSpec> text;
  std::optional<Picture> picture;
  std::vector<Placement> children;
  nlohmann::json data;
};

// Bounds on one symbol's instance (see limits.h); the load benchmark raises them to measure
// beyond.
struct InstanceLimits {
  size_t clips = limits::kMaxClips;
  size_t bytes = limits::kMaxInstanceBytes;
  size_t operations = limits::kMaxInstanceOperations;
};

class Library : public std::enable_shared_from_this<Library> {
 public:
  // Reads "<appFolder>/<modulePath>.json". A missing, truncated or malformed file gives
  // none and one debug line naming the file (and the byte offset where it broke).
  static std::shared_ptr<Library> load(const std::string& appFolder, const std::string& modulePath);
  // Parses module text; `fileName` names it in debug lines and `folder` is where its
  // pictures lie.
  static std::shared_ptr<Library> parse(const std::string& text, const std::string& modulePath,
                                        const std::string& fileName, const std::string& folder,
                                        InstanceLimits bounds = {});

  const std::string& path() const { return path_; }
  uint64_t bytes() const { return bytes_; }  // size of the file it was read from
  double stageWidth() const { return stageWidth_; }
  double stageHeight() const { return stageHeight_; }
  const std::string& rootSymbol() const { return root_; }
  const Symbol* symbol(const std::string& name) const;
  const std::vector<Symbol>& symbols() const { return symbols_; }
  int pageCount(const std::string& symbolName) const;  // 0 when there is no such symbol
  // Writes one debug line for each thing a component class finds missing in this module's
  // content (a child, a parameters row, a key of the wrong form); the components cope.
  void reportContentProblems() const;
  // One line per problem and module load, for the lines a component of `symbolName` writes:
  // none once the content check has reported that symbol, and any other line only once.
  bool admitComponentLine(const std::string& symbolName, const std::string& line) const;
  // Problems already reported for this load of the module, by a key of the reporter's: true
  // the first time `problem` is met, false after; `reported` only asks.
  bool firstReport(const std::string& problem) const { return said_.insert(problem).second; }
  bool reported(const std::string& problem) const { return said_.count(problem) > 0; }

  // A new instance of a symbol, with the children of its first page, made and entered
  // (set-ups and page scripts run) before it is returned. None for an unknown symbol.
  ClipPtr create(Stage& stage, const std::string& symbolName, int moduleId = 0) const;
  // The same without entering: the caller puts it in the tree and then calls enter().
  ClipPtr build(Stage& stage, const std::string& symbolName, int moduleId, int depth = 0) const;
  // Makes the clip for a placement (used when a page shows it); `depth` counts nested
  // symbol instances: reading refuses symbols nested too deeply, and this guard stops code
  // that instances symbols inside one another.
  ClipPtr buildPlacement(Stage& stage, const Placement& p, int moduleId, int depth) const;

 private:
  static std::shared_ptr<Library> parseChecked(const std::string& text,
                                               const std::string& modulePath,
                                               const std::string& fileName,
                                               const std::string& folder, InstanceLimits bounds);

  std::string path_;
  double stageWidth_ = 1024, stageHeight_ = 768;
  std::string root_;
  uint64_t bytes_ = 0;
  std::vector<Symbol> symbols_;
  std::unordered_map<std::string, size_t> index_;       // symbol name -> its first entry
  mutable std::unordered_set<std::string> checkedBad_;  // symbols the content check reported
  mutable std::unordered_set<std::string> said_;        // problems already reported
};

}  // namespace engine
