/*
 * Supplies the rows that tell each listening player which recordings to use, and finds the row of
 * a placement by its full module path and symbol name. Story and dialogue rows are computed from
 * their numbers, while the two reading rows are written out. Each table is a static built once on
 * first use, and the look-ups return pointers into it.
 */
#include "content/player_rows.h"

#include "content/row_lookup.h"

namespace courseware::content {
namespace {

// For story(3, 3) the opening sound is "sounds/story3/add.mp3", the narrations run from
// "sounds/story3/word0.mp3" to word7.mp3, and the vocabulary page is 4, one after the button's
// page.
StoryRow story(int n, int vocabularyButtonPage) {
  const std::string folder = "sounds/story" + std::to_string(n) + "/";
  StoryRow r{};
  r.story = n;
  r.modulePath = storyModulePath(n);
  r.symbol = kStoryContainerSymbol;
  r.openingSound = folder + "add.mp3";
  r.vocabularyButtonPage = vocabularyButtonPage;
  // The vocabulary page directly follows the page with its button, so only the button's page is
  // passed in.
  r.vocabularyPage = vocabularyButtonPage + 1;
  for (int k = 0; k < kNarrationCount; ++k)
    r.narrations[k] = folder + "word" + std::to_string(k) + ".mp3";
  return r;
}

}  // namespace

const std::vector<DialogueRow>& dialogueRows() {
  static const std::vector<DialogueRow> rows = [] {
    std::vector<DialogueRow> out;
    for (int unit = 1; unit <= 10; ++unit)
      out.push_back({unit, unitFolder(unit) + "/conversation", kSoundBarSymbol,
                     unitFolder(unit) + "/sounds/main/word0.mp3"});
    return out;
  }();
  return rows;
}

const std::vector<StoryRow>& storyRows() {
  static const std::vector<StoryRow> rows = {story(1, 4), story(2, 4), story(3, 3), story(4, 3),
                                             story(5, 4)};
  return rows;
}

const std::vector<ReadingRow>& readingRows() {
  static const std::vector<ReadingRow> rows = {
      {1, unitFolder(1) + "/reading", kReadingPlayerSymbol, "sounds/main/read0.mp3", "read0"},
      {7, unitFolder(7) + "/reading", kReadingPlayerSymbol, "sounds/main/read0.mp3", ""},
  };
  return rows;
}

const DialogueRow* dialogueRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByPath(dialogueRows(), modulePath, symbol);
}

const StoryRow* storyRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByPath(storyRows(), modulePath, symbol);
}

const ReadingRow* readingRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByPath(readingRows(), modulePath, symbol);
}

}  // namespace courseware::content
