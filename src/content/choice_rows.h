#pragma once
// Parameters of the choice exercises (one pick per question, with a highlight) and of the
// multi-pick exercises (any number of picks from one set), one row per placed symbol, keyed by
// module path and symbol name. The keys themselves are lesson content: the module data's
// `rightAns` of each exercise symbol.

#include <string>
#include <vector>

#include "content/row_lookup.h"
#include "engine/geometry.h"

namespace courseware::content {

// The module data field that holds an exercise's key.
constexpr const char* kChoiceKeyField = "rightAns";

// What a step stops before it acts: every sound, only the exercise's own speaking-word
// playback, or nothing.
enum class SoundStop { All, Own, None };

struct SoundStopRule {
  SoundStop pick, check, again;
};

// Where a question's highlight is inserted among the exercise's children.
constexpr int kTopLayer = -1;

struct ChoiceRow {
  std::string modulePath;
  std::string symbol;
  unsigned questions;       // numOfQuestion: options ch<q><c>, q = 1..questions
  unsigned choices;         // numOfChoices: c = 1..choices
  std::string selector;     // library symbol of the highlights
  int selectorPage;         // page the highlights are stopped at
  int layer;                // child index, or kTopLayer
  bool widthOnly;           // a pick sizes the highlight's width only
  SoundStopRule sounds;     // pick / check / again
  int speakingWords;        // word0..word<n-1>, 0 for none
  engine::Point goodPoint;  // panel points in the exercise's coordinates
  engine::Point wrongPoint;
  unsigned keyLength;  // entries of rightAns: one per question, or one more
};

struct MultiPickRow {
  std::string modulePath;
  std::string symbol;
  unsigned options;  // ch0..ch<options-1>
  unsigned keyLength;
  engine::Point panelPoint;
};

const std::vector<ChoiceRow>& choiceRows();
const std::vector<MultiPickRow>& multiPickRows();

// The row of a placement by its module path and symbol name; null when it has none.
const ChoiceRow* findChoiceRow(const std::string& modulePath, const std::string& symbol);
const MultiPickRow* findMultiPickRow(const std::string& modulePath, const std::string& symbol);

// The speaking-word recordings of a row: "sounds/activities/word<k>.mp3".
std::vector<std::string> choiceWordSounds(const ChoiceRow& row);

}  // namespace courseware::content
