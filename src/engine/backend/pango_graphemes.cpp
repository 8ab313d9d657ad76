// Grapheme cluster boundaries from Pango, installed into the engine when the program starts.
#include <pango/pango.h>

#include "engine/graphemes.h"

namespace engine {

namespace {

bool pangoBoundaries(const std::string& utf8, int codePoints, std::vector<bool>& before) {
  // Pango reads well-formed UTF-8 only (a NUL counts as malformed here).
  if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr)) return false;
  std::vector<PangoLogAttr> attrs(static_cast<size_t>(codePoints) + 1);
  pango_default_break(utf8.data(), static_cast<int>(utf8.size()), nullptr, attrs.data(),
                      static_cast<int>(attrs.size()));
  before.resize(attrs.size());
  for (size_t i = 0; i < attrs.size(); ++i) before[i] = attrs[i].is_cursor_position;
  return true;
}

const bool installed = [] {
  setGraphemeSegmenter(pangoBoundaries);
  return true;
}();

}  // namespace

}  // namespace engine

// Named in the link options of every program (CMakeLists.txt), so that this file, which
// nothing calls, is linked in and installs itself.
extern "C" void courseware_pango_graphemes() {}
