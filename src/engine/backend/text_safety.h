#pragma once
// Text made safe for the layers beneath Pango before it is laid out.

#include <string>

namespace engine {

// The text with the explicit direction controls (LRE, RLE, LRO, RLO, LRI, RLI, FSI and their
// closing PDF and PDI) nested deeper than `most` in a paragraph left out, each with the control
// that closes it; `cut` tells whether any was. Nesting is followed as the bidi algorithm does:
// a PDF closes only an embedding or override above the innermost isolate, a PDI closes the
// innermost isolate and all above it, a paragraph break closes everything.
std::string boundedBidiNesting(const std::string& text, int most, bool& cut);

}  // namespace engine
