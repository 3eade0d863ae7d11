// The plot canvas and its drawing routines: integer pixel positions, no
// anti-aliasing, no blending; a drawn pixel takes the colour as it is and
// pixels outside the canvas are dropped. Shapes are clipped to the canvas
// before sampling, so far-away or huge shapes cost no more than the pixels
// they can touch, and give the same pixels as visiting every sample.
#pragma once

#include <cstdint>
#include <string_view>

#include "modules/imaging/pixels.h"
#include "object/core/value.h"

namespace builtins::mplraster {

using imaging::Pixels;
using imaging::Rgba;

constexpr Rgba kTextColour{20, 20, 20, 255};

// "#rrggbb" (either letter case) read pair by pair, stopping at the first
// pair that does not read; any other text is opaque black.
Rgba parseColor(std::string_view text);

void setPx(Pixels& c, int64_t x, int64_t y, Rgba colour);
// Whole-pixel rectangles; coordinates are integers held in doubles so
// that far-off values neither overflow nor cost work.
void fillRect(Pixels& c, double x, double y, double w, double h, Rgba colour);
void drawLine(Pixels& c, double x0, double y0, double x1, double y1, Rgba colour, double lw);
void fillCircle(Pixels& c, double x, double y, double r, Rgba colour);
void drawText(Pixels& c, double x, double y, std::string_view text, int64_t align, int64_t size, bool rot,
              Rgba colour);
void drawGlyph(Pixels& c, double x, double y, char ch, double scale, Rgba colour);
void drawGlyphRot(Pixels& c, double x, double y, char ch, double scale, Rgba colour);

// One primitive of the list ("R", "L", "P", "C" or "T" with its items);
// anything else, or a primitive shorter than its kind needs, draws nothing.
void drawPrim(Pixels& c, const object::Value& prim);

}  // namespace builtins::mplraster
