/*
 * Turns the course's "voices" and "voiceProfiles" tables into what make-speech reads.
 * voiceProfileOf finds the profile for a speaker, or several joined by "+" for a group, and
 * voiceProfileList checks the profiles and writes each as one line of tab-separated fields. The
 * list refuses profile names with white space or "+", which keeps those characters free as
 * separators. Data that breaks a rule throws an error naming the entry at fault.
 */
#include "voice_profiles.h"

#include <sstream>
#include <stdexcept>

namespace gen {

namespace {

// A missing table, or one that is not an object, reads as empty, so callers need no check of their
// own. The result is a reference into `course` or to the static object, never to a temporary.
const nlohmann::json& table(const nlohmann::json& course, const char* key) {
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = course.find(key);
  return it != course.end() && it->is_object() ? *it : empty;
}

std::string profileName(const nlohmann::json& course, const std::string& who,
                        const nlohmann::json& entry) {
  // An array is not a string, so a group inside a group is refused here.
  if (!entry.is_string() || !table(course, "voiceProfiles").contains(entry.get<std::string>()))
    throw std::runtime_error("voices: \"" + who + "\" has no known voice profile");
  return entry.get<std::string>();
}

// A field of a profile as make-speech reads it: no tabs, no line breaks, not empty.
std::string word(const nlohmann::json& profile, const std::string& name, const char* key) {
  auto it = profile.find(key);
  if (it == profile.end() || !it->is_string() || it->get<std::string>().empty() ||
      it->get<std::string>().find_first_of("\t\r\n +") != std::string::npos)
    throw std::runtime_error("voice profile \"" + name + "\": bad \"" + key + "\"");
  return it->get<std::string>();
}

double number(const nlohmann::json& profile, const std::string& name, const char* key, double low,
              double high) {
  auto it = profile.find(key);
  // The limits themselves are allowed. Both comparisons are negated so that a NaN, which fails any
  // comparison, is refused too.
  if (it == profile.end() || !it->is_number() || !(it->get<double>() >= low) ||
      !(it->get<double>() <= high)) {
    std::ostringstream message;
    message << "voice profile \"" << name << "\": \"" << key << "\" is not a number from " << low
            << " to " << high;
    throw std::runtime_error(message.str());
  }
  return it->get<double>();
}

// The engine's own mean pitch: 0 (the voice's own), or from 60 to 400 Hz where flite speaks.
int meanHz(const nlohmann::json& profile, const std::string& name) {
  if (!profile.contains("meanHz")) return 0;
  // The cast drops decimals, so 120.7 becomes 120. The range check still lets 1 to 59 through, and
  // the next test stops them.
  const int hz = static_cast<int>(number(profile, name, "meanHz", 0, 400));
  if (hz != 0 && (hz < 60 || word(profile, name, "engine") != "flite"))
    throw std::runtime_error("voice profile \"" + name +
                             "\": \"meanHz\" is 0, or 60 to 400 for a flite voice");
  return hz;
}

}  // namespace

std::string voiceProfileOf(const nlohmann::json& course, const std::string& speaker) {
  const nlohmann::json& voices = table(course, "voices");
  // A speaker without an entry speaks as the narrator, so the narrator's entry is the one that
  // must exist.
  const std::string who = voices.contains(speaker) ? speaker : "narrator";
  if (!voices.contains(who)) throw std::runtime_error("voices: no narrator");
  const nlohmann::json& entry = voices.at(who);
  if (!entry.is_array()) return profileName(course, who, entry);
  if (entry.empty()) throw std::runtime_error("voices: the group \"" + who + "\" has no members");
  std::string mix;
  for (const nlohmann::json& member : entry) {
    // Unlike a lone speaker, a group member has no narrator to fall back on and needs its own
    // entry.
    if (!member.is_string() || !voices.contains(member.get<std::string>()))
      throw std::runtime_error("voices: a member of \"" + who + "\" has no voice");
    const std::string name = member.get<std::string>();
    // A group of two members with the profiles `girl` and `boy` gives "girl+boy", in the group's
    // order; a profile that two members share appears twice.
    mix += (mix.empty() ? "" : "+") + profileName(course, name, voices.at(name));
  }
  return mix;
}

std::string voiceProfileList(const nlohmann::json& course) {
  // The narrator's profile first: make-speech speaks a text without a profile in it.
  const std::string narrator = voiceProfileOf(course, "narrator");
  // The table iterates in key order, so the narrator's line is collected apart and put in front at
  // the end.
  std::ostringstream first, rest;
  for (const auto& [name, profile] : table(course, "voiceProfiles").items()) {
    std::ostringstream& tsv = name == narrator ? first : rest;
    if (!profile.is_object() || name.empty() || name.find_first_of("\t\r\n +") != std::string::npos)
      throw std::runtime_error("voice profile \"" + name + "\" is not a profile");
    const std::string gender = word(profile, name, "gender"), age = word(profile, name, "age");
    if ((gender != "female" && gender != "male") || (age != "child" && age != "adult"))
      throw std::runtime_error("voice profile \"" + name +
                               "\": gender is female or male, age child or adult");
    // The fields are told apart by position alone, so their order must match the reader's.
    // "semitones" and "tempo" have no default: a profile without them throws, while a missing
    // "meanHz" is written as 0.
    tsv << name << '\t' << gender << '\t' << age << '\t' << word(profile, name, "engine") << '\t'
        << word(profile, name, "voice") << '\t' << meanHz(profile, name) << '\t'
        << number(profile, name, "semitones", -12, 12) << '\t'
        << number(profile, name, "tempo", 0.5, 2) << '\n';
  }
  return first.str() + rest.str();
}

}  // namespace gen
