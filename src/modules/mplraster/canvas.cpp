#include "modules/mplraster/canvas.h"

#include <algorithm>
#include <cmath>

#include "modules/mplraster/font5x7.h"
#include "object/containers/list.h"
#include "object/operators/truth.h"
#include "object/text/str.h"

namespace builtins::mplraster {

using object::List;
using object::Str;
using object::Value;

namespace {

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Lines longer than this many pixels cannot be sampled one step at a time
// in doubles; they draw nothing.
constexpr double kMaxSteps = 9007199254740992.0;  // 2^53

// Integer part as a double, for positions that may lie far off the canvas.
double whole(double v) { return std::trunc(v); }

// One sample of the line: the point at fraction i/n rounded half away
// from zero. Both coordinates are monotone in i.
struct LineSamples {
  double x0, y0, dx, dy, n;
  double px(double i) const { return std::round(x0 + (i / n) * dx); }
  double py(double i) const { return std::round(y0 + (i / n) * dy); }
};

// First sample index in [lo, hi] whose row is at least `row` (for rows
// growing with i) or at most `row` (for rows shrinking); hi + 1 if none.
double firstReaching(const LineSamples& s, double lo, double hi, double row, bool growing) {
  while (lo <= hi) {
    double mid = lo + std::floor((hi - lo) / 2);  // exact: both are whole and below 2^53
    double y = s.py(mid);
    if (growing ? y >= row : y <= row) hi = mid - 1;
    else lo = mid + 1;
  }
  return lo;
}

// A thick line as the union of its brush squares, one row span at a time:
// with both coordinates monotone and steps of at most one pixel, the
// squares that reach a row are consecutive samples and cover one unbroken
// run of columns. Costs a binary search per canvas row, however long the
// line or wide the brush.
void thickLine(Pixels& c, const LineSamples& s, double half, Rgba colour) {
  const double first = s.py(0), last = s.py(s.n);
  const bool growing = last >= first;
  const double top = std::max(0.0, std::min(first, last) - half);
  const double bottom = std::min(double(c.h - 1), std::max(first, last) + half);
  for (double y = top; y <= bottom; ++y) {
    // Samples whose row lies within half of y.
    double a, b;
    if (growing) {
      a = firstReaching(s, 0, s.n, y - half, true);
      b = firstReaching(s, 0, s.n, y + half + 1, true) - 1;
    } else {
      a = firstReaching(s, 0, s.n, y + half, false);
      b = firstReaching(s, 0, s.n, y - half - 1, false) - 1;
    }
    if (a > b) continue;
    double xa = s.px(a), xb = s.px(b);
    double left = std::min(xa, xb) - half, right = std::max(xa, xb) + half;
    fillRect(c, left, y, right - left + 1, 1, colour);
  }
}

// The sample range of a one-pixel line that can land on the canvas.
bool clipSamples(const Pixels& c, const LineSamples& s, double& ilo, double& ihi) {
  double tlo = 0, thi = 1;
  auto clip = [&](double p0, double d, double limit) {
    const double lo = -1, hi = limit + 1;
    if (d == 0) return p0 >= lo && p0 <= hi;
    double ta = (lo - p0) / d, tb = (hi - p0) / d;
    if (ta > tb) std::swap(ta, tb);
    tlo = std::max(tlo, ta), thi = std::min(thi, tb);
    return tlo <= thi;
  };
  if (!clip(s.x0, s.dx, double(c.w)) || !clip(s.y0, s.dy, double(c.h))) return false;
  ilo = std::max(0.0, std::floor(tlo * s.n) - 1);
  ihi = std::min(s.n, std::ceil(thi * s.n) + 1);
  return ilo <= ihi;
}

double numberItem(const std::vector<Value>& items, size_t i) {
  double d = 0;
  if (!object::AsFloat(items[i], d)) return 0;
  return d;
}

int64_t intItem(const std::vector<Value>& items, size_t i) {
  int64_t v = 0;
  if (!object::AsInt(items[i], v)) return 0;
  return v;
}

std::string_view textItem(const std::vector<Value>& items, size_t i) {
  const Str* s = items[i].dyn<Str>();
  return s ? std::string_view(s->value()) : std::string_view();
}

Rgba colourItem(const std::vector<Value>& items, size_t i) { return parseColor(textItem(items, i)); }

}  // namespace

Rgba parseColor(std::string_view text) {
  Rgba c{0, 0, 0, 255};
  if (text.size() != 7 || text[0] != '#') return c;
  size_t pos = 1;
  for (int k = 0; k < 3; ++k) {
    int value = 0, digits = 0;
    for (; digits < 2 && pos < text.size() && hexDigit(text[pos]) >= 0; ++digits)
      value = value * 16 + hexDigit(text[pos++]);
    if (digits == 0) break;  // this component and the later ones stay 0
    c[k] = static_cast<uint8_t>(value);
  }
  return c;
}

void setPx(Pixels& c, int64_t x, int64_t y, Rgba colour) { c.set(x, y, colour); }

void fillRect(Pixels& c, double x, double y, double w, double h, Rgba colour) {
  if (!(w > 0) || !(h > 0)) return;
  const double x0 = std::max(x, 0.0), x1 = std::min(x + w, double(c.w));
  const double y0 = std::max(y, 0.0), y1 = std::min(y + h, double(c.h));
  if (!(x0 < x1) || !(y0 < y1)) return;
  for (int64_t py = int64_t(y0); py < int64_t(y1); ++py)
    for (int64_t px = int64_t(x0); px < int64_t(x1); ++px) setPx(c, px, py, colour);
}

void drawLine(Pixels& c, double x0, double y0, double x1, double y1, Rgba colour, double lw) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || std::isnan(lw)) return;
  const double dx = x1 - x0, dy = y1 - y0;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  const double n = std::floor(std::max(std::fabs(dx), std::fabs(dy))) + 1;
  if (n >= kMaxSteps) return;
  const LineSamples s{x0, y0, dx, dy, n};
  const double half = lw <= 1 ? 0 : std::min(whole(lw * 0.5), kMaxSteps);
  if (half >= 1) return thickLine(c, s, half, colour);
  double ilo, ihi;
  if (!clipSamples(c, s, ilo, ihi)) return;
  for (double i = ilo; i <= ihi; ++i) setPx(c, int64_t(s.px(i)), int64_t(s.py(i)), colour);
}

void fillCircle(Pixels& c, double x, double y, double r, Rgba colour) {
  if (!std::isfinite(x) || !std::isfinite(y) || std::isnan(r)) return;
  const double R = std::ceil(r), cx = whole(x), cy = whole(y), r2 = r * r;
  // The loops run over canvas pixels, never over offsets, which cannot be
  // stepped one by one once they are huge.
  const double ylo = std::max(cy - R, 0.0), yhi = std::min(cy + R, double(c.h - 1));
  const double xlo = std::max(cx - R, 0.0), xhi = std::min(cx + R, double(c.w - 1));
  if (!(ylo <= yhi) || !(xlo <= xhi)) return;
  for (int64_t py = int64_t(ylo); py <= int64_t(yhi); ++py) {
    const double dy = double(py) - cy;
    for (int64_t px = int64_t(xlo); px <= int64_t(xhi); ++px) {
      const double dx = double(px) - cx;
      if (dx * dx + dy * dy <= r2) setPx(c, px, py, colour);
    }
  }
}

void drawGlyph(Pixels& c, double x, double y, char ch, double scale, Rgba colour) {
  const Glyph& g = glyphFor(static_cast<unsigned char>(ch));
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 7; ++row)
      if (g[col] >> row & 1) fillRect(c, x + col * scale, y + row * scale, scale, scale, colour);
}

void drawGlyphRot(Pixels& c, double x, double y, char ch, double scale, Rgba colour) {
  const Glyph& g = glyphFor(static_cast<unsigned char>(ch));
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 7; ++row)
      if (g[col] >> row & 1) fillRect(c, x + row * scale, y - col * scale, scale, scale, colour);
}

void drawText(Pixels& c, double x, double y, std::string_view text, int64_t align, int64_t size, bool rot,
              Rgba colour) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const double scale = std::max<int64_t>(1, size / 7);
  const double advance = 6 * scale, tw = advance * double(text.size());
  const double W = double(c.w), H = double(c.h);
  for (size_t k = 0; k < text.size(); ++k) {
    const unsigned char ch = static_cast<unsigned char>(text[k]);
    if ((ch & 0xC0) == 0x80) continue;  // a later byte of a character already drawn
    if (rot) {
      const double gx = whole(x), gy = whole(y) + std::floor(tw / 2) - double(k) * advance;
      if (gx >= W || gx + 7 * scale <= 0 || gy - 4 * scale >= H || gy + scale <= 0) continue;
      drawGlyphRot(c, gx, gy, char(ch), scale, colour);
    } else {
      double left = whole(x);
      if (align == 1) left -= std::floor(tw / 2);
      else if (align == 2) left -= tw;
      const double gx = left + double(k) * advance, gy = whole(y) - 7 * scale;
      if (gx >= W || gx + 5 * scale <= 0 || gy >= H || gy + 7 * scale <= 0) continue;
      drawGlyph(c, gx, gy, char(ch), scale, colour);
    }
  }
}

void drawPrim(Pixels& c, const Value& prim) {
  const List* list = prim.dyn<List>();
  if (!list || list->items.empty()) return;
  const std::vector<Value>& it = list->items;
  const Str* kindText = it[0].dyn<Str>();
  if (!kindText || kindText->value().size() != 1) return;
  switch (kindText->value()[0]) {
    case 'R':
      if (it.size() < 6) return;
      fillRect(c, whole(numberItem(it, 1)), whole(numberItem(it, 2)), whole(numberItem(it, 3)),
               whole(numberItem(it, 4)), colourItem(it, 5));
      return;
    case 'L':
      if (it.size() < 7) return;
      drawLine(c, numberItem(it, 1), numberItem(it, 2), numberItem(it, 3), numberItem(it, 4), colourItem(it, 5),
               numberItem(it, 6));
      return;
    case 'P': {
      if (it.size() < 4) return;
      const List* pts = it[3].dyn<List>();
      if (!pts) return;
      const Rgba colour = colourItem(it, 1);
      const double lw = numberItem(it, 2);
      const std::vector<Value>& p = pts->items;
      for (size_t i = 0; i + 3 < p.size(); i += 2)
        drawLine(c, numberItem(p, i), numberItem(p, i + 1), numberItem(p, i + 2), numberItem(p, i + 3), colour, lw);
      return;
    }
    case 'C':
      if (it.size() < 5) return;
      fillCircle(c, numberItem(it, 1), numberItem(it, 2), numberItem(it, 3), colourItem(it, 4));
      return;
    case 'T':
      if (it.size() < 7) return;
      drawText(c, numberItem(it, 1), numberItem(it, 2), textItem(it, 3), intItem(it, 4), intItem(it, 5),
               intItem(it, 6) != 0, kTextColour);
      return;
    default:
      return;
  }
}

}  // namespace builtins::mplraster
