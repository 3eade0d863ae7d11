// Pixel operations that make a new store: mode conversion, the six
// transposes, nearest-neighbour rotation, bilinear resize and crop.
#include <cmath>

#include "modules/imaging/pixels.h"

namespace builtins::imaging {

// Builds new pixel stores from old ones and leaves the source untouched. Make is the gate for each
// size that can grow: rotate, resize and crop ask it for a zeroed store and pass its refusal on as
// nullopt. It takes negative sizes by absolute value, so later loops run over the size of the
// result and not the one requested. The operations then fill the store by working back from each
// target pixel, apart from transpose, which sends each source pixel forward, and conversion, which
// edits a copy.
std::optional<Pixels> Pixels::Make(int64_t w, int64_t h) {
  if (w < 0) w = -w;
  if (h < 0) h = -h;
  // Dividing avoids forming w * h before it is known to fit. Each side is also bounded alone, so a
  // huge width is refused even with height 0.
  if (w > kMaxPixels || h > kMaxPixels || (w && h > kMaxPixels / w)) return std::nullopt;
  Pixels p;
  p.w = w;
  p.h = h;
  p.px.assign(static_cast<size_t>(w * h * 4), 0);
  return p;
}

std::string NormMode(const std::string& mode) {
  if (mode == "L" || mode == "RGB" || mode == "RGBA") return mode;
  // "1" and "P" are folded into "L"; an unknown or empty mode becomes "RGB". The result is thus
  // one of the three modes that the rest of the code tells apart.
  if (mode == "1" || mode == "P") return "L";
  return "RGB";
}

Pixels ConvertPixels(const Pixels& src, const std::string& mode) {
  Pixels out = src;
  for (size_t i = 0; i < out.px.size(); i += 4) {
    uint8_t* p = &out.px[i];
    if (mode == "L") {
      // Luma in 16-bit fixed point. The weights add up to 65536 and 32768 rounds, so white stays
      // 255 and pure red gives (19595 * 255 + 32768) >> 16 = 76.
      uint8_t y = static_cast<uint8_t>((19595u * p[0] + 38470u * p[1] + 7471u * p[2] + 32768u) >> 16);
      p[0] = p[1] = p[2] = y;
      p[3] = 255;
    } else if (mode == "RGB") {
      p[3] = 255;
    }
  }
  return out;
}

Pixels TransposePixels(const Pixels& src, int method) {
  const int64_t W = src.w, H = src.h;
  // These methods exchange the axes. For method 2 on a 3x2 source the result is 2x3, and the top
  // right pixel (2, 0) goes to (0, 3 - 1 - 2) = (0, 0).
  bool swap = method == 2 || method == 4 || method == 5;
  Pixels out = *Pixels::Make(swap ? H : W, swap ? W : H);  // same count as the source
  for (int64_t y = 0; y < H; ++y)
    for (int64_t x = 0; x < W; ++x) {
      int64_t nx = x, ny = y;
      switch (method) {
        case 0: nx = W - 1 - x; break;
        case 1: ny = H - 1 - y; break;
        case 2: nx = y; ny = W - 1 - x; break;
        case 3: nx = W - 1 - x; ny = H - 1 - y; break;
        case 4: nx = H - 1 - y; ny = x; break;
        default: nx = y; ny = x; break;
      }
      out.set(nx, ny, src.get(x, y));
    }
  return out;
}

namespace {
// Clears floating-point residue: the cosine of 90 degrees comes out near 6e-17 and becomes exactly
// 0. Such a remnant could push the ceil in the expanded size up by a pixel.
double roundTrig(double v) { return std::round(v * 1e15) / 1e15; }  // std::round: halves away from zero
}  // namespace

std::optional<Pixels> RotatePixels(const Pixels& src, double angle, bool expand, bool rgba) {
  double rad = angle * 0.017453292519943295;
  double c = roundTrig(std::cos(rad)), s = roundTrig(std::sin(rad));
  const double w = double(src.w), h = double(src.h);
  int64_t nw = src.w, nh = src.h;
  if (expand) {
    // X and Y are half the extents of the turned rectangle. A 4x2 image at 90 degrees has X = 1
    // and Y = 2, giving a 2x4 result.
    double X = std::fabs(c * w / 2) + std::fabs(s * h / 2);
    double Y = std::fabs(s * w / 2) + std::fabs(c * h / 2);
    nw = int64_t(std::ceil(X) - std::floor(-X));
    nh = int64_t(std::ceil(Y) - std::floor(-Y));
  }
  auto made = Pixels::Make(nw, nh);
  if (!made) return std::nullopt;
  Pixels out = std::move(*made);
  const Rgba fill = rgba ? Rgba{0, 0, 0, 0} : Rgba{0, 0, 0, 255};
  const double cx = w / 2, cy = h / 2, ncx = double(nw) / 2, ncy = double(nh) / 2;
  for (int64_t y = 0; y < nh; ++y)
    for (int64_t x = 0; x < nw; ++x) {
      // Works from pixel centres, hence the 0.5, and turns each target centre back into the source
      // so that no target pixel is left out.
      double dx = x + 0.5 - ncx, dy = y + 0.5 - ncy;
      double sx = c * dx + s * dy + cx, sy = -s * dx + c * dy + cy;
      Rgba v = fill;
      // Tested before the conversion, which cuts toward zero and would turn -0.4 into column 0.
      if (sx >= 0 && sy >= 0) {
        int64_t ix = int64_t(sx), iy = int64_t(sy);
        if (ix < src.w && iy < src.h) v = src.get(ix, iy);
      }
      out.set(x, y, v);
    }
  return out;
}

std::optional<Pixels> ResizeBilinear(const Pixels& src, int64_t nw, int64_t nh) {
  auto made = Pixels::Make(nw, nh);
  if (!made) return std::nullopt;
  Pixels out = std::move(*made);
  const int64_t sw = src.w, sh = src.h;
  // An empty source has no pixel to sample, and the clamp limit would be -1; the result stays
  // zeroed.
  if (sw == 0 || sh == 0) return out;
  auto clampTo = [](int64_t v, int64_t hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
  for (int64_t y = 0; y < out.h; ++y) {
    double fy = (y + 0.5) * double(sh) / double(out.h) - 0.5;
    double y0f = std::floor(fy), ty = fy - y0f;
    int64_t y0 = clampTo(int64_t(y0f), sh - 1), y1 = clampTo(int64_t(y0f) + 1, sh - 1);
    for (int64_t x = 0; x < out.w; ++x) {
      // Maps target centres to source positions. From width 2 to 4, x = 1 gives 1.5 * 2 / 4 - 0.5
      // = 0.25: three quarters of column 0 and one quarter of column 1. For x = 0 it is -0.25, and
      // clamping makes both neighbours column 0.
      double fx = (x + 0.5) * double(sw) / double(out.w) - 0.5;
      double x0f = std::floor(fx), tx = fx - x0f;
      int64_t x0 = clampTo(int64_t(x0f), sw - 1), x1 = clampTo(int64_t(x0f) + 1, sw - 1);
      const uint8_t* c00 = &src.px[(y0 * sw + x0) * 4];
      const uint8_t* c10 = &src.px[(y0 * sw + x1) * 4];
      const uint8_t* c01 = &src.px[(y1 * sw + x0) * 4];
      const uint8_t* c11 = &src.px[(y1 * sw + x1) * 4];
      uint8_t* d = &out.px[(y * out.w + x) * 4];
      for (int k = 0; k < 4; ++k) {
        double top = c00[k] * (1 - tx) + c10[k] * tx;
        double bottom = c01[k] * (1 - tx) + c11[k] * tx;
        d[k] = static_cast<uint8_t>(int(top * (1 - ty) + bottom * ty + 0.5));
      }
    }
  }
  return out;
}

std::optional<Pixels> CropPixels(const Pixels& src, int64_t l, int64_t u, int64_t r, int64_t d) {
  auto made = Pixels::Make(r - l, d - u);
  if (!made) return std::nullopt;
  Pixels out = std::move(*made);
  // Reversed edges give a blank store of the absolute size. Otherwise, parts of the box outside
  // the source come out as zeros through get.
  if (r < l || d < u) return out;
  for (int64_t y = 0; y < out.h; ++y)
    for (int64_t x = 0; x < out.w; ++x) out.set(x, y, src.get(x + l, y + u));
  return out;
}

}  // namespace builtins::imaging
