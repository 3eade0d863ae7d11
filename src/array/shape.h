// Broadcasting a buffer to a larger shape, and joining buffers end to end
// or side by side. Buffers carry no shape: callers pass shapes (row-major).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "array/buffer.h"

namespace array {

using Shape = std::vector<int64_t>;

// "[2 3]"; "[]" for the empty shape.
std::string ShapeText(const Shape& s);
// Element count of a shape, or -1 when it overflows the element limit.
int64_t ShapeCount(const Shape& s);

// The broadcast shape of a and b, or the "could not be broadcast" ValueError.
Res<Shape> BcastShape(const Shape& a, const Shape& b);
// src (of shape sh) repeated along its length-1 axes to fill t. When nothing
// is stretched and the counts agree, *same is set and no buffer is made.
Res<Buffer> BroadcastBuf(const Buffer& src, const Shape& sh, const Shape& t, bool* same);

// The first dtype promoted with each further one; "float32" in place of a
// quantised outcome.
std::string ConcatDtype(const std::vector<const Buffer*>& bufs);
Res<Buffer> ConcatFlat(const std::vector<const Buffer*>& bufs);
Res<Buffer> ConcatCols(const std::vector<const Buffer*>& bufs, int64_t rows, const std::vector<int64_t>& widths);

}  // namespace array
