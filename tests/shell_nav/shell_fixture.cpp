/*
 * Writes a small application folder of JSON modules and drives a stage through it, so tests can go
 * from the launcher over the intro and menu to a screen. The module texts are put together from
 * shared symbols, and the ShellApp constructor writes them to disk before it makes the stage that
 * reads them. After that, start loads the launcher, startAtMenu goes on through the intro, and
 * openFromMenu needs the menu to be showing. Probes in the modules report their set-up to one
 * journal, which all ShellApp objects in the process share.
 */
#include "shell_nav/shell_fixture.h"

#include "engine/component.h"

namespace shell_test {

// The list is made on first use and handed out by reference, so callers can clear it. A second
// ShellApp in the same test wipes what the first one recorded.
std::vector<std::string>& probeJournal() {
  static std::vector<std::string> journal;
  return journal;
}

namespace {

// Records its module's set-up and plays the sound its data names, as a section would.
class ShellProbe : public engine::Component {
 public:
  using Component::Component;
  void onEnterPage(int page) override {
    if (page != 1) return;
    probeJournal().push_back(modulePath());
    // Data without a "sound" entry gives an empty string here, and the probe then only records its
    // set-up.
    const std::string sound = clip().data().value("sound", std::string());
    if (!sound.empty()) playback_ = makeSound(sound)->play(0);
  }

 private:
  // Keeps a share in the playback for as long as the probe lives; it stays null for a silent
  // probe.
  std::shared_ptr<engine::Playback> playback_;
};
// The name must match the "class" of the Probe symbol in kCommonSymbols.
COURSEWARE_COMPONENT(ShellProbe);

// The symbols follow the common ones after a comma, so the argument must hold at least one entry
// and must not end with a comma.
std::string module(const std::string& root, const std::string& symbols) {
  return R"({"root": ")" + root + R"(", "symbols": [)" + kCommonSymbols + "," + symbols + "]}";
}

// With "sounds/bar.mp3" the entry gets "data": {"sound": "sounds/bar.mp3"}; with an empty name the
// data is left out altogether. The name goes in unescaped.
std::string probe(const std::string& sound) {
  return R"({"name": "probe", "symbol": "Probe")" +
         (sound.empty() ? std::string() : R"(, "data": {"sound": ")" + sound + R"("})") + "}";
}

// The preloader has 100 pages, one for each percent it can show.
const std::string kLauncher = module("Launcher", R"(
  {"name": "Launcher", "class": "Launcher", "children": [
    {"name": "mainScene_mc", "symbol": "mainScene"}]},
  {"name": "Preloader", "pages": 100},
  {"name": "mainScene", "class": "mainScene", "children": [
    {"name": "preloader", "symbol": "Preloader"},
    {"name": "loadingTxt", "text": {"text": ""}}]})");

}  // namespace

// The picture starts flat and the contact panel transparent through this data. The title and the
// skip button have no scale here, so their start at zero is left to the intro's own code.
const std::string kIntroText = module("Intro", R"(
  {"name": "Intro", "children": [{"name": "mainIntro_mc", "symbol": "MainIntro"}]},
  {"name": "Contact", "children": [
    {"name": "website_mc", "symbol": "Btn", "x": 0},
    {"name": "aboutus_mc", "symbol": "Btn", "x": 200}]},
  {"name": "MainIntro", "class": "MainIntro", "pages": 2, "children": [
    {"name": "intro_image", "from": 1, "x": 100, "y": 100, "scaleY": 0,
     "shape": [{"fill": "#ffcc00"}, {"rect": [0, 0, 300, 200]}]},
    {"name": "introTitle", "symbol": "Btn", "from": 1, "x": 400, "y": 20},
    {"name": "skip_btn", "symbol": "Btn", "from": 1, "x": 450, "y": 500},
    {"name": "countact_mc", "symbol": "Contact", "from": 1, "x": 300, "y": 650, "alpha": 0}]})");

// The text is built during static initialisation, so other files should ask for it only once main
// is running.
const std::string& introModule() {
  return kIntroText;
}

namespace {

// Lays thirteen buttons out in rows of five: button 12 stands at x = 20 + 2 * 200 = 420 and y =
// 100 + 2 * 150 = 400. The first ten have number and title fields, the last three are plain boxes.
std::string menuModule() {
  std::string buttons;
  for (int i = 0; i < 13; ++i) {
    const std::string symbol = i < 10 ? "UnitBtn" : "Btn";
    buttons += std::string(i ? "," : "") + R"({"name": "btnUnit)" + std::to_string(i) +
               R"(", "symbol": ")" + symbol + R"(", "from": 1, "x": )" +
               std::to_string(20 + (i % 5) * 200) + R"(, "y": )" +
               std::to_string(100 + (i / 5) * 150) + "}";
  }
  return module("Menu", R"(
    {"name": "Menu", "children": [{"name": "mainMenu_mc", "symbol": "U1menu"}]},
    {"name": "UnitBtn", "shape": [{"fill": "#ffffff"}, {"rect": [0, 0, 180, 60]}], "children": [
      {"name": "txt", "text": {"text": ""}},
      {"name": "unitTxt", "y": 30, "text": {"text": ""}}]},
    {"name": "U1menu", "class": "U1menu", "pages": 2, "children": [)" +
                            buttons + "]}");
}

// Every entry ends with a comma, so the caller must put another child after the tabs.
std::string tabs(int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += R"({"name": "btnTab)" + std::to_string(i) + R"(", "symbol": "Tab", "x": )" +
           std::to_string(i * 100) + R"(, "y": 0},)";
  return out;
}

// The tab bar modules also hold a probe of their own, so tests can tell a stop of every
// sound from the stop of one module's sounds.
const std::string kUnitTab = module("UnitTabRoot", R"(
  {"name": "UnitTabRoot", "children": [{"name": "mainTab_mc", "symbol": "UnitTab"}, )" +
                                                       probe("sounds/bar.mp3") + R"(]},
  {"name": "UnitText", "children": [
    {"name": "txt0", "text": {"text": ""}}, {"name": "txt1", "x": 40, "text": {"text": ""}}]},
  {"name": "UnitTab", "class": "mainUnitTab", "children": [)" +
                                                       tabs(6) + R"(
    {"name": "unitText", "symbol": "UnitText", "x": 620},
    {"name": "returnBtn", "symbol": "Btn", "x": 940, "y": 720}]})");

const std::string kStory = module("StoryRoot", R"(
  {"name": "StoryRoot", "children": [{"name": "mainTab_mc", "symbol": "StoryTab"}, )" +
                                                   probe("sounds/bar.mp3") + R"(]},
  {"name": "StoryTab", "class": "Story", "children": [)" +
                                                   tabs(5) + R"(
    {"name": "returnBtn", "symbol": "Btn", "x": 940, "y": 720}]})");

// This screen has neither tabs nor a probe of its own, but its clip is also called mainTab_mc, the
// name ShellApp::screen looks for.
const std::string kDictionary = module("DictionaryRoot", R"(
  {"name": "DictionaryRoot", "children": [{"name": "mainTab_mc", "symbol": "Wrapper"}]},
  {"name": "Wrapper", "class": "Song", "children": [
    {"name": "returnBtn", "symbol": "Btn", "x": 940, "y": 720}]})");

}  // namespace

// Nothing is loaded yet when this returns, so a test can still change or remove files before it
// calls start.
ShellApp::ShellApp() {
  probeJournal().clear();
  folder.write("launcher.json", kLauncher);
  folder.write("intro.json", kIntroText);
  folder.write("menu.json", menuModule());
  folder.write("unitTab.json", kUnitTab);
  folder.write("story.json", kStory);
  folder.write("dictionary.json", kDictionary);
  // Only units 3 and 10 get section files; the bars of other units open without a section to load.
  for (int unit : {3, 10})
    for (const char* section : {"conversation", "reading", "workbook"})
      writeProbeModule("contents/mainScenes/units/unit" + std::to_string(unit) + "/" + section,
                       "sounds/main/word0.mp3");
  writeProbeModule("contents/mainScenes/story/story1", "sounds/story1/page1.mp3");
  writeProbeModule("contents/mainScenes/story/story2");
  writeProbeModule("contents/mainScenes/dictionary/dictionary");
  for (const char* path : {"sounds/bar.mp3", "sounds/main/word0.mp3", "sounds/story1/page1.mp3"})
    sounds.add(path, 60000);
  // The stage is given pointers to the sounds and the system. Both are declared before stage_ in
  // the class, so they outlive it.
  stage_ = std::make_unique<engine::Stage>(engine::StageConfig{folder.path(), &sounds, &system});
}

void ShellApp::writeProbeModule(const std::string& path, const std::string& sound) {
  folder.write(path + ".json",
               module("Main", R"({"name": "Main", "children": [)" + probe(sound) + "]}"));
}

void ShellApp::start() {
  stage_->loadFirstModule("launcher");
}

void ShellApp::startAtMenu() {
  start();
  stage_->advance(2.0);  // the skip button has grown by then
  click("skip_btn");
  // The result of the wait is dropped, so callers have to check that menu() is not null.
  tickUntil([&] { return menu() != nullptr; });
}

void ShellApp::openFromMenu(int button) {
  click("mainMenu_mc/btnUnit" + std::to_string(button));
  // Gives up after the default 60 ticks, and screen() is then still null.
  tickUntil([&] { return screen() != nullptr; });
}

void ShellApp::click(const std::string& path) {
  engine::Clip* c = find(path);
  // A path that leads nowhere is passed over without a failure, so a mistyped name shows only in
  // what the test checks next.
  if (c) testing_support::click(*stage_, *c);
}

// Looks at direct children only and keeps their order. The pointers are borrowed and go stale once
// the clip lets go of a slot.
std::vector<engine::ModuleSlot*> slotsOf(const engine::Clip& clip) {
  std::vector<engine::ModuleSlot*> out;
  for (const auto& c : clip.children())
    if (auto* s = dynamic_cast<engine::ModuleSlot*>(c.get())) out.push_back(s);
  return out;
}

}  // namespace shell_test
