/*
 * Computes shapes and copies elements between flat buffers for broadcasting and concatenation,
 * with the last axis varying fastest. BroadcastBuf and ConcatCols check the extents passed beside
 * the buffers against the element counts before they copy anything. Totals are checked against a
 * limit before the output is allocated, and failures come back as error text in the result.
 * Quantised sources are widened to float32 first, except in ConcatCols, which refuses those that
 * hold elements.
 */
#include "array/shape.h"

namespace array {

std::string ShapeText(const Shape& s) {
  std::string out = "[";
  for (size_t i = 0; i < s.size(); i++) {
    if (i) out += ' ';
    out += std::to_string(s[i]);
  }
  return out + "]";
}

// The number of elements, 1 for a shape without axes, or -1 when an extent is negative or the
// product would pass kMaxElements. Zeros are looked for first, so one zero extent gives 0 however
// large or negative the others are.
int64_t ShapeCount(const Shape& s) {
  int64_t c = 1;
  for (int64_t d : s) {
    if (d == 0) return 0;
  }
  for (int64_t d : s) {
    // Dividing the limit instead of multiplying keeps the test itself from overflowing.
    if (d < 0 || c > kMaxElements / std::max<int64_t>(d, 1)) return -1;
    c *= d;
  }
  return c;
}

Res<Shape> BcastShape(const Shape& a, const Shape& b) {
  size_t r = std::max(a.size(), b.size());
  Shape out(r);
  for (size_t i = 0; i < r; i++) {
    // Shapes are aligned at their last axes, and an axis the shorter one lacks counts as 1: [3 1]
    // with [4] compares 3 to 1, then 1 to 4, and gives [3 4].
    int64_t x = i + a.size() >= r ? a[i + a.size() - r] : 1;
    int64_t y = i + b.size() >= r ? b[i + b.size() - r] : 1;
    if (x == y || y == 1)
      out[i] = x;
    else if (x == 1)
      out[i] = y;
    else
      return Res<Shape>::Fail("ValueError: operands could not be broadcast together with shapes " + ShapeText(a) +
                              " " + ShapeText(b));
  }
  return out;
}

// Copies src, of shape sh, stretched to shape t. When padding sh with leading ones already gives
// t, nothing is copied: *same becomes true and the empty buffer returned only tells the caller to
// go on using src.
Res<Buffer> BroadcastBuf(const Buffer& src, const Shape& sh, const Shape& t, bool* same) {
  *same = false;
  auto cannot = [&] { return Res<Buffer>::Fail("ValueError: cannot broadcast " + ShapeText(sh) + " to " + ShapeText(t)); };
  if (sh.size() > t.size()) return cannot();
  size_t r = t.size();
  Shape p(r, 1);
  for (size_t i = 0; i < sh.size(); i++) p[r - sh.size() + i] = sh[i];
  bool stretched = false;
  for (size_t i = 0; i < r; i++) {
    if (p[i] == t[i]) continue;
    if (p[i] != 1) return cannot();
    stretched = true;
  }
  int64_t total = ShapeCount(t);
  if (total < 0) return Res<Buffer>::Fail(CheckCount(kMaxElements + 1, 1));
  size_t n = src.n();
  if (!stretched) {
    if (static_cast<int64_t>(n) != total)
      return Res<Buffer>::Fail("ValueError: " + std::to_string(n) + " elements do not fill " + ShapeText(t));
    *same = true;
    return Buffer();
  }
  // A quantised source is widened: its copy is a float32 buffer.
  std::string dtype = src.kind == StoreKind::Q ? "float32" : src.dtype;
  if (n == 0) return Res<Buffer>::Fail("ValueError: cannot broadcast an empty array to " + ShapeText(t));
  if (total == 0) return MakeBuffer(dtype, 0);
  if (static_cast<int64_t>(n) != ShapeCount(p))
    return Res<Buffer>::Fail("ValueError: " + std::to_string(n) + " elements do not fill " + ShapeText(sh));
  ErrText e = CheckCount(total, 8);
  if (!e.empty()) return Res<Buffer>::Fail(e);
  Buffer widened;
  const Buffer* s = &src;
  if (src.kind == StoreKind::Q) {
    widened = Convert(src, "float32");
    s = &widened;
  }
  Buffer out = MakeBuffer(dtype, static_cast<size_t>(total));
  // Strides of the source: 0 on stretched axes.
  std::vector<int64_t> stride(r, 0);
  int64_t run = 1;
  // For [2 1 3] stretched to [2 4 3] the strides are 3, 0 and 1: the middle axis rereads the same
  // source elements.
  for (size_t i = r; i-- > 0;) {
    stride[i] = (p[i] == 1 && t[i] != 1) ? 0 : run;
    run *= p[i];
  }
  // inner: the trailing block that is copied whole.
  int64_t inner = 1;
  // Stretching was established above, so L stops at 1 or more and t[L - 1] below is valid. For [2
  // 1 3] to [2 4 3], inner is 3 and L is 2.
  size_t L = r;
  while (L > 0 && p[L - 1] == t[L - 1]) inner *= t[--L];
  // L is now one past the last stretched axis.
  bool tiling = true;
  for (size_t i = 0; i < L; i++)
    if (p[i] != 1) tiling = false;
  // With only ones before L the whole source is a single block, so it is laid down end to end: [3]
  // to [2 3] is two copies of 3 elements.
  if (tiling && static_cast<int64_t>(n) == inner) {
    int64_t reps = total / std::max<int64_t>(inner, 1);
    for (int64_t k = 0; k < reps; k++) CopyElements(*s, 0, out, static_cast<size_t>(k * inner), static_cast<size_t>(inner));
    return out;
  }
  // Odometer over the outer axes but the last, which is always a stretched
  // one (kept trailing axes are in inner): each step copies one inner block
  // and repeats it along that axis by doubling copies, so a column stretched
  // into rows costs a few block copies a row, not one call an element.
  std::vector<int64_t> ctr(L, 0);
  int64_t outPos = 0;
  int64_t reps = t[L - 1];
  while (outPos < total) {
    int64_t srcPos = 0;
    // Axis L - 1 is left out, since the doubling copies below cover it. In the [2 1 3] to [2 4 3]
    // case the first pass fills outputs 0 to 11 from source 0, the second 12 to 23 from source 3.
    for (size_t i = 0; i + 1 < L; i++) srcPos += ctr[i] * stride[i];
    CopyElements(*s, static_cast<size_t>(srcPos), out, static_cast<size_t>(outPos), static_cast<size_t>(inner));
    for (int64_t done = 1; done < reps;) {
      // Never more than what is already written, so source and destination do not overlap: 5
      // repeats grow as 1, 2, 4, 5.
      int64_t k = std::min(done, reps - done);
      CopyElements(out, static_cast<size_t>(outPos), out, static_cast<size_t>(outPos + done * inner),
                   static_cast<size_t>(k * inner));
      done += k;
    }
    outPos += reps * inner;
    // Advances the rightmost counter and carries leftwards; after the last block all counters wrap
    // to 0, and outPos reaching total ends the loop.
    for (size_t i = L - 1; i-- > 0;) {
      if (++ctr[i] < t[i]) break;
      ctr[i] = 0;
    }
  }
  return out;
}

// Folds Promote over the buffers from left to right, so the list must not be empty; both callers
// reject that first. A quantised result becomes float32, even for a single buffer.
std::string ConcatDtype(const std::vector<const Buffer*>& bufs) {
  std::string d = bufs[0]->dtype;
  for (size_t i = 1; i < bufs.size(); i++) d = Promote(d, bufs[i]->dtype);
  if (d == "Q4_K" || d == "Q6_K") return "float32";
  return d;
}

namespace {

// Returns b itself or the widened copy held in scratch, so scratch must outlive the reference.
const Buffer& widenQuant(const Buffer& b, Buffer& scratch) {
  if (b.kind != StoreKind::Q) return b;
  scratch = Convert(b, "float32");
  return scratch;
}

}  // namespace

Res<Buffer> ConcatFlat(const std::vector<const Buffer*>& bufs) {
  if (bufs.empty()) return Res<Buffer>::Fail("ValueError: need at least one array to concatenate");
  std::string dt = ConcatDtype(bufs);
  int64_t total = 0;
  for (auto* b : bufs) total += static_cast<int64_t>(b->n());
  ErrText e = CheckCount(total, 8);
  if (!e.empty()) return Res<Buffer>::Fail(e);
  Buffer out = MakeBuffer(dt, static_cast<size_t>(total));
  size_t off = 0;
  for (auto* b : bufs) {
    // Declared inside the loop, so each widened copy is released before the next buffer is
    // decoded.
    Buffer scratch;
    const Buffer& s = widenQuant(*b, scratch);
    CopyElements(s, 0, out, off, s.n());
    off += s.n();
  }
  return out;
}

// Joins matrices of equal row count side by side; widths[i] is the column count of bufs[i].
Res<Buffer> ConcatCols(const std::vector<const Buffer*>& bufs, int64_t rows, const std::vector<int64_t>& widths) {
  if (bufs.empty()) return Res<Buffer>::Fail("ValueError: need at least one array to concatenate");
  if (widths.size() != bufs.size())
    return Res<Buffer>::Fail("ValueError: concatenate: " + std::to_string(widths.size()) + " widths for " +
                             std::to_string(bufs.size()) + " arrays");
  int64_t W = 0;
  for (size_t i = 0; i < bufs.size(); i++) {
    // The w == 0 case guards the division, and the limit on rows keeps rows * w from overflowing
    // before it is compared with the element count.
    int64_t w = widths[i];
    bool fits = w >= 0 && rows >= 0 && (w == 0 || rows <= kMaxElements / w) &&
                static_cast<int64_t>(bufs[i]->n()) == rows * w;
    if (!fits)
      return Res<Buffer>::Fail("ValueError: concatenate: array " + std::to_string(i) + " is not " +
                               std::to_string(rows) + " x " + std::to_string(w));
    if (bufs[i]->kind == StoreKind::Q && rows > 0 && w > 0)
      return Res<Buffer>::Fail("ValueError: concatenate: cannot join " + bufs[i]->dtype + " along axis 1");
    W += w;
  }
  // Each block fitted on its own, but their summed width may still exceed the limit.
  if (W > 0 && rows > kMaxElements / W) return Res<Buffer>::Fail(CheckCount(kMaxElements + 1, 1));
  ErrText e = CheckCount(rows * W, 8);
  if (!e.empty()) return Res<Buffer>::Fail(e);
  Buffer out = MakeBuffer(ConcatDtype(bufs), static_cast<size_t>(rows * W));
  int64_t col = 0;
  for (size_t i = 0; i < bufs.size(); i++) {
    int64_t w = widths[i];
    if (w == 0) continue;  // an empty block: no row to walk
    // Row r of this block lands at column col of output row r: with widths 2 and 1 and two rows, W
    // is 3 and the second block fills positions 2 and 5.
    for (int64_t r = 0; r < rows; r++)
      CopyElements(*bufs[i], static_cast<size_t>(r * w), out, static_cast<size_t>(r * W + col), static_cast<size_t>(w));
    col += w;
  }
  return out;
}

}  // namespace array
