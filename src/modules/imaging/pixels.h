// The pixel store behind every image: 8-bit R, G, B, A, not premultiplied,
// rows top to bottom. Reads outside give zeros, writes outside do nothing.
#pragma once

#include <array>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace builtins::imaging {

using Rgba = std::array<uint8_t, 4>;

// Largest store any operation makes (512 MiB): bigger asks are refused
// before allocating, so a hostile size cannot exhaust memory.
constexpr int64_t kMaxPixels = int64_t(1) << 27;

struct Pixels {
  int64_t w = 0, h = 0;
  std::vector<uint8_t> px;

  // A zeroed store; nullopt when the size is beyond kMaxPixels.
  static std::optional<Pixels> Make(int64_t w, int64_t h);
  Rgba get(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    const uint8_t* p = &px[(y * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void set(int64_t x, int64_t y, Rgba c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &px[(y * w + x) * 4];
    for (int k = 0; k < 4; ++k) p[k] = c[k];
  }
};

std::string NormMode(const std::string& mode);

// The operations that make a new store; nullopt only for a size over the cap.
Pixels ConvertPixels(const Pixels& src, const std::string& mode);
Pixels TransposePixels(const Pixels& src, int method);  // method 0..5
std::optional<Pixels> RotatePixels(const Pixels& src, double angle, bool expand, bool rgba);
std::optional<Pixels> ResizeBilinear(const Pixels& src, int64_t nw, int64_t nh);
std::optional<Pixels> CropPixels(const Pixels& src, int64_t l, int64_t u, int64_t r, int64_t d);

// Codecs. Decode gives the store and its mode, or the decoder's error text.
struct Decoded {
  Pixels pix;
  std::string mode;
};
bool DecodeImage(const std::string& data, Decoded& out, std::string& err);
// Writes the store to an open file in the format the path's ending picks;
// false with the encoder's message on failure.
bool EncodeImage(const Pixels& pix, const std::string& mode, const std::string& lowered_path, std::FILE* f,
                 std::string& err);

}  // namespace builtins::imaging
