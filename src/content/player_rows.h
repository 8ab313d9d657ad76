#pragma once
// Parameters of the listening players: the sound bar of each unit's conversation, the story
// player of each story module and the reading players. Each row is keyed by the module path
// and the symbol name of the placement that carries the player.

#include <array>
#include <string>
#include <vector>

namespace courseware::content {

// The symbols that carry the players in the content.
inline const char* const kSoundBarSymbol = "SoundBar";
inline const char* const kStoryContainerSymbol = "container_mc";
inline const char* const kReadingPlayerSymbol = "Symbol1copy";
inline const char* const kVolumeSliderSymbol = "Symbol311";

struct DialogueRow {
  int unit;
  std::string modulePath;  // the unit's conversation module
  std::string symbol;
  std::string dialoguePath;  // from the application folder
};

constexpr int kNarrationCount = 8;

struct StoryRow {
  int story;
  std::string modulePath;
  std::string symbol;
  std::string openingSound;
  std::array<std::string, kNarrationCount> narrations;  // entry K: narration of page K + 1
  int vocabularyButtonPage;                             // the last turnable page
  int vocabularyPage;                                   // the last page
};

struct ReadingRow {
  int unit;
  std::string modulePath;  // the unit's reading module
  std::string symbol;
  std::string recording;
  std::string animatedClip;  // child halted by stop; empty when there is none
};

const std::vector<DialogueRow>& dialogueRows();
const std::vector<StoryRow>& storyRows();
const std::vector<ReadingRow>& readingRows();

// The row of a placement, or nullptr when the content has none for it.
const DialogueRow* dialogueRow(const std::string& modulePath, const std::string& symbol);
const StoryRow* storyRow(const std::string& modulePath, const std::string& symbol);
const ReadingRow* readingRow(const std::string& modulePath, const std::string& symbol);

}  // namespace courseware::content
