/*
 * Parses JSON through SAX events that are forwarded to the library's document builder, so depth is
 * checked before each container is created. An event that returns false stops the parse, and the
 * reason waits in the builder's error field for readJson() to return.
 */
#include "engine/json_reader.h"

namespace engine {

namespace {

using nlohmann::json;

// The library's own document builder, with a depth count in front and the errors kept
// instead of thrown.
class DepthLimitedBuilder {
 public:
  // The false turns off exceptions in the inner builder.
  DepthLimitedBuilder(json& doc, int maxDepth) : dom_(doc, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return deeper() && dom_.start_object(n); }
  bool key(json::string_t& k) { return dom_.key(k); }
  bool end_object() {
    // Closing a container gives its level back, so siblings do not add up: [[],[]] reaches depth 2
    // only.
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return deeper() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  // Not forwarded to dom_, so only the message records the failure; a long number is cut to 24
  // characters in it.
  bool parse_error(std::size_t byte, const std::string& token, const json::exception& e) {
    // 406 is a number too large for a double (1e400): a slip of its own, named as such.
    std::string shown = token.substr(0, 24);
    if (shown.size() < token.size()) shown += "...";
    error = e.id == 406 ? "number " + shown + " out of range at byte " + std::to_string(byte)
                        : "malformed JSON at byte " + std::to_string(byte);
    return false;
  }

  std::string error;

 private:
  bool deeper() {
    // With a limit of 2, [[1]] is read but a third open bracket stops the parse.
    if (++depth_ <= maxDepth_) return true;
    error = "nested deeper than " + std::to_string(maxDepth_) + " levels (the limit)";
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int maxDepth_;
  int depth_ = 0;
};

}  // namespace

std::string readJson(const std::string& text, int maxDepth, json& doc) {
  DepthLimitedBuilder builder(doc, maxDepth);
  // Text left over after the first complete value also counts as an error here.
  const bool ok = json::sax_parse(text, &builder);
  if (ok) return "";
  // On failure doc may hold a partly built tree, so callers must test the returned string before
  // using it.
  return builder.error.empty() ? "malformed JSON" : builder.error;
}

}  // namespace engine
