// The built-in 5 x 7 bitmap font of plot texts: five column bytes per
// glyph, bit 0 the top row, bit 6 the bottom one.
#pragma once

#include <array>
#include <cstdint>

namespace builtins::mplraster {

using Glyph = std::array<uint8_t, 5>;

// The glyph drawn for one byte: a-z as A-Z, anything without a glyph
// (other punctuation, every non-ASCII byte) as "?".
const Glyph& glyphFor(unsigned char ch);

}  // namespace builtins::mplraster
