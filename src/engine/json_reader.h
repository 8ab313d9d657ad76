#pragma once
// JSON text to a document, with the nesting depth checked while reading, so that nothing
// after it meets a tree deeper than the limit.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Fills `doc` and returns an empty string, or returns what is wrong, in a few words with the
// byte where reading stopped.
std::string readJson(const std::string& text, int maxDepth, nlohmann::json& doc);

}  // namespace engine
