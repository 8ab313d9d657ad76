/*
 * Fills the modules in a fixed order: the sections, then each unit's opening sounds and dialogue,
 * then the stories and the dictionary. The two sound helpers only pass paths and texts from the
 * lesson data to ctx.speech. An absent opening text or dialogue leaves its recording out and stops
 * nothing.
 */
#include "shared_modules.h"

#include <string>

#include "shared_pages.h"

namespace gen {
namespace {

void openingSounds(GenContext& ctx, int unit) {
  const nlohmann::json& course = ctx.lessons().course;
  if (!course.contains("openingSounds")) return;
  const nlohmann::json& sounds = course.at("openingSounds");
  auto say = [&](const std::string& path, const char* key) {
    if (sounds.contains(key)) ctx.speech(path, sounds.at(key).get<std::string>());
  };
  // These two paths do not depend on the unit, so each pass of the loop asks for them again with
  // the same text.
  say("sounds/main/add.mp3", "conversation");
  say("sounds/pracrice/add1-a.mp3", "grammar");
  if (unit == 6)
    say("contents/mainScenes/units/unit6/sounds/review/add2.mp3", "review");
  else
    say("sounds/review/add2.mp3", "review");
}

// The unit's dialogue, one recording for the whole conversation, each line in its speaker's
// voice.
void dialogueSound(GenContext& ctx, int unit) {
  std::vector<SpeechSegment> turns;
  // Without a "dialogue" this is a null value, which iterates as empty, so `turns` stays empty.
  for (const nlohmann::json& line : ctx.lessons().unit(unit).value("dialogue", nlohmann::json())) {
    const std::string said = line.value("line", std::string());
    if (said.find_first_not_of(" \t\r\n") != std::string::npos)
      turns.push_back({ctx.voiceOf(line.value("speaker", std::string())), said});
  }
  if (!turns.empty())
    ctx.speech("contents/mainScenes/units/unit" + std::to_string(unit) + "/sounds/main/word0.mp3",
               turns);
}

}  // namespace

void buildSharedModules(GenContext& ctx) {
  buildSectionModules(ctx);
  for (int unit = 1; unit <= kUnitCount; ++unit) {
    openingSounds(ctx, unit);
    dialogueSound(ctx, unit);
  }
  buildStoryModules(ctx);
  buildDictionaryModule(ctx);
}

}  // namespace gen
