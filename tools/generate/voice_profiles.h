#pragma once
// The voices of the demo speech, from course.json: "voiceProfiles" names each voice make-speech
// speaks in (a base voice of an engine, shifted in pitch and tempo), and "voices" gives every
// character, and the narrator, a profile, or a list of characters for a group that speaks
// together.

#include <nlohmann/json.hpp>
#include <string>

namespace gen {

// The profile a speaker is heard in: its profile's name; for a group, its members' profiles
// joined by "+" (make-speech mixes them). A speaker not in "voices" is the narrator. Throws
// std::runtime_error when the table names a profile or a member that does not exist.
std::string voiceProfileOf(const nlohmann::json& course, const std::string& speaker);

// voices.tsv for make-speech, one profile a line, the narrator's first:
//   NAME TAB GENDER TAB AGE TAB ENGINE TAB VOICE TAB MEAN_HZ TAB SEMITONES TAB TEMPO
// Throws std::runtime_error on a profile with a field missing or out of range.
std::string voiceProfileList(const nlohmann::json& course);

}  // namespace gen
