#pragma once
// The generated speech list (speech.tsv), as the content tests read it: one line per MP3, its
// path, then pairs of a voice and the text that voice speaks.

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace speech_list {

struct Segment {
  std::string voice;
  std::string text;
};

inline std::map<std::string, std::vector<Segment>> read(const std::string& file) {
  std::map<std::string, std::vector<Segment>> list;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, '\t');) fields.push_back(f);
    if (fields.empty()) continue;
    auto& segments = list[fields.front()];
    for (size_t i = 1; i + 1 < fields.size(); i += 2)
      segments.push_back({fields[i], fields[i + 1]});
  }
  return list;
}

// Everything a sound says, its segments joined by a space.
inline std::string spokenText(const std::vector<Segment>& segments) {
  std::string text;
  for (const Segment& s : segments) text += (text.empty() ? "" : " ") + s.text;
  return text;
}

}  // namespace speech_list
