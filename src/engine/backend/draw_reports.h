#pragma once
// Problems met while drawing, each reported once per load of the module that holds the clip:
// a clip that a playing symbol builds again and again is still one problem. A clip no module
// holds is reported once in its life.

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Clip;
class Library;

class DrawReports {
 public:
  // Logs `line` (after the module's path) and returns true the first time `problem` is met at
  // this clip since its module was loaded; false, logging nothing, after that.
  bool first(const Clip& clip, const std::string& problem, const std::string& line);
  // Whether `problem` was met at this clip since its module was loaded.
  bool met(const Clip& clip, const std::string& problem) const;
  // Forgets the problems of unloaded modules and of clips that are gone.
  void forgetGone();

 private:
  // A clip is named by the names on its way from the stage, the same in every build of the
  // symbol that holds it; the nearest module above it (or itself) keeps what it has reported.
  struct Key {
    std::string text;
    std::shared_ptr<const Library> owner;
  };
  static Key keyOf(const Clip& clip, const std::string& problem);
  // Problems of clips that no module holds, each kept for as long as its clip lives.
  std::unordered_map<std::string, std::weak_ptr<const Clip>> unowned_;
};

}  // namespace engine
