#pragma once
// How the generator is put together: each family of screens lives in its own file and
// registers what it makes, so adding a family means adding a file.
//
//   REGISTER_MODULES(shellModules, [](gen::GenContext& ctx) {
//     gen::ModuleBuilder& m = ctx.module("menu");
//     ...
//     ctx.speech("sounds/main/add.mp3", "Listen and say.");
//   });
//
// Section, story and dictionary modules are shared: several families put pages into the same
// module. They register a page each, in an order of their choosing:
//
//   static const bool unit3Drag = gen::registerSectionPage(3, "activities", 20,
//       [](gen::PageContext& p) { p.place("exe_a1", "exe_a1").at(80, 120); ... });

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lessons.h"
#include "module_builder.h"

namespace gen {

// One turn of a sound spoken by several voices: the voice profile it is spoken in (a name in
// course.json's "voiceProfiles", or several joined by "+" for a group) and its text.
struct SpeechSegment {
  std::string voice;
  std::string text;
  bool operator==(const SpeechSegment& o) const { return voice == o.voice && text == o.text; }
  bool operator!=(const SpeechSegment& o) const { return !(*this == o); }
};

// What a generator sees: the lesson data, the modules made so far and the speech list.
class GenContext {
 public:
  explicit GenContext(const Lessons& lessons) : lessons_(lessons) {}

  const Lessons& lessons() const { return lessons_; }
  // A new module at that path (relative to the application folder, without ".json"); the
  // generator fails if another generator made it already.
  ModuleBuilder& module(const std::string& path);
  ModuleBuilder* findModule(const std::string& path);
  // The text spoken in the MP3 file at `path`. The same path twice must have the same text.
  // Spoken by the narrator's voice.
  void speech(const std::string& path, const std::string& text);
  // Spoken in turns, each segment in its voice (a dialogue); its text is theirs joined.
  void speech(const std::string& path, const std::vector<SpeechSegment>& segments);
  // The voice profile of a speaker in the course's "voices" table, else the narrator's.
  std::string voiceOf(const std::string& speaker) const;

  const std::map<std::string, ModuleBuilder>& modules() const { return modules_; }
  // Every sound's segments, by path.
  const std::map<std::string, std::vector<SpeechSegment>>& speechSegments() const {
    return segments_;
  }
  // What the sound at `path` says, its segments joined by a space; "" when none is known.
  std::string spokenText(const std::string& path) const;

 private:
  static std::string joined(const std::vector<SpeechSegment>& segments);

  const Lessons& lessons_;
  std::map<std::string, ModuleBuilder> modules_;
  std::map<std::string, std::vector<SpeechSegment>> segments_;
};

using ModuleGenerator = std::function<void(GenContext&)>;

// Registers a generator under a unique name; generators run in name order.
bool registerModules(const std::string& name, ModuleGenerator generator);
const std::map<std::string, ModuleGenerator>& moduleGenerators();

#define REGISTER_MODULES(name, ...) \
  static const bool name##_registered = ::gen::registerModules(#name, __VA_ARGS__)

// One page of a shared module, handed to the contribution that fills it.
struct PageContext {
  GenContext& gen;
  ModuleBuilder& module;
  SymbolBuilder& container;      // the symbol whose pages are the module's pages
  int page;                      // the page of `container` this contribution fills
  int unit = 0;                  // 1..10 for a section, else 0
  std::string section;           // "conversation" .. "workbook" for a section, else empty
  int story = 0;                 // 1..5 for a story, else 0
  const nlohmann::json& lesson;  // the unit's or story's lesson data (the course's otherwise)

  // A child on this page only: an instance of a library symbol, or a plain child.
  PlacementBuilder& place(const std::string& name, const std::string& symbol);
  PlacementBuilder& add(const std::string& name = "");
  // A library symbol of this module (an exercise symbol, say); fails if the name is taken.
  SymbolBuilder& addSymbol(const std::string& name);
  // The symbol of that name, made by `build` the first time it is asked for.
  SymbolBuilder& symbolOnce(const std::string& name,
                            const std::function<void(SymbolBuilder&)>& build);
  // The `Good` and `Wrong` panel symbols of this module, made once.
  void addFeedbackPanels();
};

using PageContribution = std::function<void(PageContext&)>;

// Registers one page of a shared module. Pages follow the title page in ascending `order`;
// two contributions with the same order in the same module make the generator fail. May be
// called at program start (static registration) or from a module generator while it runs.
bool registerSectionPage(int unit, const std::string& section, int order, PageContribution page);
bool registerStoryPage(int story, int order, PageContribution page);
bool registerDictionaryPage(int order, PageContribution page);

// Module paths of the shared modules.
std::string sectionPath(int unit, const std::string& section);
std::string storyPath(int story);
std::string dictionaryPath();

// The pages registered for a module path, by order (none: an empty map).
const std::map<int, PageContribution>& pageContributions(const std::string& modulePath);
// Mistakes found while registering (a bad unit number, a taken name or order).
const std::vector<std::string>& registrationErrors();

}  // namespace gen
