#include "shared_modules.h"

#include <string>

#include "art.h"

namespace gen {
namespace {

using namespace art;

std::string displayName(const Lessons& lessons, const std::string& section) {
  const nlohmann::json& names = lessons.course["sectionTitles"];
  return names.is_object() ? names.value(section, section) : section;
}

// The module's container: a title page, then one page per contribution in order.
void buildPaged(GenContext& ctx, const std::string& path, const std::string& heading,
                const std::string& title, int unit, const std::string& section, int story,
                const nlohmann::json& lesson) {
  const auto& contributions = pageContributions(path);
  ModuleBuilder& m = ctx.module(path);
  SymbolBuilder& main = m.root("Main").pages(1 + static_cast<int>(contributions.size()));
  backdrop(main);
  titleBanner(main, "", heading, 24, 72).onPage(1);
  main.add().onPage(1).at(0, 300).text(label(title, 48, colour::deepSea, kStageWidth, 72));
  int page = 2;
  for (const auto& [order, contribute] : contributions) {
    (void)order;
    PageContext p{ctx, m, main, page++, unit, section, story, lesson};
    contribute(p);
  }
}

void openingSounds(GenContext& ctx, int unit) {
  const nlohmann::json& sounds = ctx.lessons().course["openingSounds"];
  auto say = [&](const std::string& path, const char* key) {
    if (sounds.contains(key)) ctx.speech(path, sounds[key].get<std::string>());
  };
  say("sounds/main/add.mp3", "conversation");
  say("sounds/pracrice/add1-a.mp3", "grammar");
  if (unit == 6)
    say("contents/mainScenes/units/unit6/sounds/review/add2.mp3", "review");
  else
    say("sounds/review/add2.mp3", "review");
}

// The unit's dialogue, one recording for the whole conversation.
void dialogueSound(GenContext& ctx, int unit) {
  std::string text;
  for (const nlohmann::json& line : ctx.lessons().unit(unit).value("dialogue", nlohmann::json()))
    text += (text.empty() ? "" : " ") + line.value("line", std::string());
  if (!text.empty())
    ctx.speech("contents/mainScenes/units/unit" + std::to_string(unit) + "/sounds/main/word0.mp3",
               text);
}

}  // namespace

void buildSharedModules(GenContext& ctx) {
  const Lessons& lessons = ctx.lessons();
  for (int unit = 1; unit <= kUnitCount; ++unit) {
    const nlohmann::json& lesson = lessons.unit(unit);
    const std::string heading =
        "Unit " + std::to_string(unit) + " \u00b7 " + lesson.value("title", std::string());
    for (const std::string& section : sectionNames())
      buildPaged(ctx, sectionPath(unit, section), heading, displayName(lessons, section), unit,
                 section, 0, lesson);
    openingSounds(ctx, unit);
    dialogueSound(ctx, unit);
  }
  for (int story = 1; story <= kStoryCount; ++story) {
    const nlohmann::json& lesson = lessons.story(story);
    const std::string title = lesson.value("title", std::string());
    buildPaged(ctx, storyPath(story), "Story " + std::to_string(story), title, 0, "", story,
               lesson);
    ctx.speech("sounds/story" + std::to_string(story) + "/add.mp3", title);
  }
  buildPaged(ctx, dictionaryPath(), lessons.course.value("title", std::string()),
             lessons.course.value("dictionaryTitle", std::string("Dictionary")), 0, "", 0,
             lessons.course);
}

}  // namespace gen
