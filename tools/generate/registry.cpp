/*
 * Keeps the program-wide tables of module generators and shared-module pages, and carries out the
 * calls generators make while they run. Registration fills function-local tables, and a bad entry
 * is noted in an error list and answered with false instead of an exception. Module building then
 * reads the pages back by module path, in ascending order. Mistakes made through GenContext, such
 * as a module made twice or conflicting speech, throw at once.
 */
#include "registry.h"

#include <stdexcept>

#include "art.h"
#include "content/row_lookup.h"
#include "voice_profiles.h"

namespace gen {

namespace {

// Built on the first call, so a static registration in another source file finds the map ready
// whatever order the files are initialised in. The two tables below rely on the same thing.
std::map<std::string, ModuleGenerator>& generators() {
  static std::map<std::string, ModuleGenerator> g;
  return g;
}

std::map<std::string, std::map<int, PageContribution>>& pages() {
  static std::map<std::string, std::map<int, PageContribution>> p;
  return p;
}

std::vector<std::string>& errors() {
  static std::vector<std::string> e;
  return e;
}

// The first page to take an order keeps it; a second one is dropped and noted. Recording matters
// because an exception leaving a static initialiser would end the program before main. Order 20
// may be used again under another path.
bool addPage(const std::string& path, int order, PageContribution page) {
  auto& byOrder = pages()[path];
  if (!byOrder.emplace(order, std::move(page)).second) {
    errors().push_back(path + ": two pages registered with order " + std::to_string(order));
    return false;
  }
  return true;
}

bool validSection(const std::string& section) {
  for (const std::string& s : sectionNames())
    if (s == section) return true;
  return false;
}

}  // namespace

ModuleBuilder& GenContext::module(const std::string& path) {
  // The first `path` is the key, the second the builder's constructor argument. Map nodes do not
  // move, so the returned reference stays valid as more modules are added.
  auto [it, made] = modules_.try_emplace(path, path);
  if (!made) throw std::runtime_error(path + ": module made twice");
  return it->second;
}

ModuleBuilder* GenContext::findModule(const std::string& path) {
  auto it = modules_.find(path);
  return it == modules_.end() ? nullptr : &it->second;
}

void GenContext::speech(const std::string& path, const std::string& text) {
  speech(path, {{voiceOf("narrator"), text}});
}

void GenContext::speech(const std::string& path, const std::vector<SpeechSegment>& segments) {
  // The length test comes before the subtraction, which would wrap round for a path under four
  // characters. "a.mp3" passes, a bare ".mp3" does not, and ".." is refused even inside a file
  // name.
  if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos || path.size() < 5 ||
      path.compare(path.size() - 4, 4, ".mp3") != 0)
    throw std::runtime_error("speech path \"" + path + "\" is not a relative .mp3 path");
  // One line per sound in speech.tsv, its fields split by tabs: tabs and line breaks in a
  // voice or a text become spaces.
  auto flat = [&](const std::string& s) {
    std::string f = s;
    for (char& c : f)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    // Checked after the replacement, so a text of only tabs and line breaks counts as empty too.
    if (f.find_first_not_of(' ') == std::string::npos)
      throw std::runtime_error("speech for \"" + path + "\" is empty");
    return f;
  };
  if (segments.empty()) throw std::runtime_error("speech for \"" + path + "\" is empty");
  std::vector<SpeechSegment> flatSegments;
  flatSegments.reserve(segments.size());
  for (const SpeechSegment& s : segments) flatSegments.push_back({flat(s.voice), flat(s.text)});
  // Compares flattened segments, so "Hi\tSam" and "Hi Sam" agree and a repeat changes nothing. The
  // split counts as well: "Hi" and "Sam" as two segments conflict with a single "Hi Sam".
  auto [it, added] = segments_.emplace(path, flatSegments);
  if (!added && it->second != flatSegments)
    throw std::runtime_error("speech for \"" + path +
                             "\" given twice with different texts or voices: \"" +
                             spokenText(path) + "\" and \"" + joined(flatSegments) + "\"");
}

std::string GenContext::joined(const std::vector<SpeechSegment>& segments) {
  std::string text;
  for (const SpeechSegment& s : segments) text += (text.empty() ? "" : " ") + s.text;
  return text;
}

std::string GenContext::spokenText(const std::string& path) const {
  const auto it = segments_.find(path);
  return it == segments_.end() ? "" : joined(it->second);
}

std::string GenContext::voiceOf(const std::string& speaker) const {
  return voiceProfileOf(lessons_.course, speaker);
}

bool registerModules(const std::string& name, ModuleGenerator generator) {
  if (!generators().emplace(name, std::move(generator)).second) {
    errors().push_back("two module generators named " + name);
    return false;
  }
  return true;
}

const std::map<std::string, ModuleGenerator>& moduleGenerators() {
  return generators();
}

std::string sectionPath(int unit, const std::string& section) {
  return courseware::content::unitModulePath(unit, section);
}
std::string storyPath(int story) {
  return courseware::content::storyModulePath(story);
}
std::string dictionaryPath() {
  return "contents/mainScenes/dictionary/dictionary";
}

bool registerSectionPage(int unit, const std::string& section, int order, PageContribution page) {
  if (unit < 1 || unit > kUnitCount || !validSection(section)) {
    errors().push_back("a page registered for unit " + std::to_string(unit) + " section \"" +
                       section + "\", which does not exist");
    return false;
  }
  return addPage(sectionPath(unit, section), order, std::move(page));
}

bool registerStoryPage(int story, int order, PageContribution page) {
  if (story < 1 || story > kStoryCount) {
    errors().push_back("a page registered for story " + std::to_string(story) +
                       ", which does not exist");
    return false;
  }
  return addPage(storyPath(story), order, std::move(page));
}

bool registerDictionaryPage(int order, PageContribution page) {
  return addPage(dictionaryPath(), order, std::move(page));
}

// Returns the live map, not a copy. Register pages before their module is built: a paged section
// sizes its container from the number of entries. Looking up an unknown path adds no entry.
const std::map<int, PageContribution>& pageContributions(const std::string& modulePath) {
  static const std::map<int, PageContribution> none;
  auto it = pages().find(modulePath);
  return it == pages().end() ? none : it->second;
}

const std::vector<std::string>& registrationErrors() {
  return errors();
}

// PageContext

PlacementBuilder& PageContext::place(const std::string& name, const std::string& symbol) {
  return container.place(name, symbol).onPage(page);
}

PlacementBuilder& PageContext::add(const std::string& name) {
  return container.add(name).onPage(page);
}

SymbolBuilder& PageContext::addSymbol(const std::string& name) {
  return module.addSymbol(name);
}

// A later call gets the existing symbol and its own `build` is not run, so callers sharing a name
// must want the same content. The symbol is added before `build` fills it.
SymbolBuilder& PageContext::symbolOnce(const std::string& name,
                                       const std::function<void(SymbolBuilder&)>& build) {
  if (SymbolBuilder* s = module.findSymbol(name)) return *s;
  SymbolBuilder& s = module.addSymbol(name);
  build(s);
  return s;
}

void PageContext::addFeedbackPanels() {
  art::feedbackPanels(module);
}

}  // namespace gen
