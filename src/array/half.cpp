#include "array/half.h"

#include <cstring>

namespace array {

namespace {

uint32_t bitsOf(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}
float floatOf(uint32_t b) {
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

float F16To32(uint16_t h) {
  uint32_t sign = static_cast<uint32_t>(h & 0x8000) << 16;
  uint32_t e = (h >> 10) & 31, f = h & 1023;
  if (e == 0) {
    if (f == 0) return floatOf(sign);
    int c = 0;
    while (!(f & 0x400)) {
      f <<= 1;
      c++;
    }
    return floatOf(sign | ((113u - c) << 23) | ((f & 1023) << 13));
  }
  if (e == 31) return floatOf(sign | 0x7F800000u | (f << 13));
  return floatOf(sign | ((e + 112) << 23) | (f << 13));
}

uint16_t F32To16(float x) {
  uint32_t b = bitsOf(x);
  uint16_t sign = static_cast<uint16_t>((b >> 16) & 0x8000);
  int32_t E = (b >> 23) & 255;
  uint32_t F = b & 0x7FFFFF;
  if (E == 255) {
    if (F == 0) return sign | 0x7C00;
    uint32_t m = F >> 13;
    if (m == 0) m = 1;
    return static_cast<uint16_t>(sign | 0x7C00 | m);
  }
  int32_t e = E - 112;
  if (e >= 31) return sign | 0x7C00;
  if (e <= 0) {
    if (e < -10) return sign;
    uint32_t m = F | 0x800000;
    int t = 126 - E;
    uint32_t r = (m + (1u << (t - 1)) - 1 + ((m >> t) & 1)) >> t;
    return static_cast<uint16_t>(sign | r);
  }
  uint32_t r = F + ((F >> 13) & 1) + 0xFFF;
  if (r >= 0x800000) {
    int32_t e2 = E - 111;
    if (e2 >= 31) return sign | 0x7C00;
    return static_cast<uint16_t>(sign | (e2 << 10));
  }
  return static_cast<uint16_t>(sign | (e << 10) | (r >> 13));
}

float Bf16To32(uint16_t h) { return floatOf(static_cast<uint32_t>(h) << 16); }

uint16_t F32ToBf16(float x) {
  uint32_t b = bitsOf(x);
  if ((b & 0x7FFFFFFF) > 0x7F800000) return static_cast<uint16_t>((b >> 16) | 0x0040);
  return static_cast<uint16_t>((static_cast<uint64_t>(b) + ((b >> 16) & 1) + 0x7FFF) >> 16);
}

void HalfToFloat32(const uint16_t* src, float* dst, size_t n, bool bf16) {
  if (bf16) {
    for (size_t i = 0; i < n; i++) dst[i] = Bf16To32(src[i]);
  } else {
    for (size_t i = 0; i < n; i++) dst[i] = F16To32(src[i]);
  }
}

std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[(c >> 4) & 15];
      out += hex[c & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

Res<size_t> QuantBlockBytes(std::string_view dtype) {
  if (dtype == "Q4_K") return size_t(144);
  if (dtype == "Q6_K") return size_t(210);
  return Res<size_t>::Fail("ValueError: unsupported quantisation " + Quoted(dtype) + " (korvo reads Q4_K, Q6_K)");
}

namespace {

ErrText needBytes(const char* name, size_t block, size_t len, int64_t n, int64_t& nb) {
  nb = (n + 255) / 256;
  int64_t need = nb * static_cast<int64_t>(block);
  if (static_cast<int64_t>(len) >= need) return {};
  return std::string("ValueError: ") + name + " needs " + std::to_string(need) + " bytes for " + std::to_string(n) +
         " weights, got " + std::to_string(len);
}

}  // namespace

ErrText DequantQ4K(const uint8_t* bytes, size_t len, float* dst, int64_t n) {
  int64_t nb;
  if (n <= 0) return {};
  ErrText e = needBytes("Q4_K", 144, len, n, nb);
  if (!e.empty()) return e;
  for (int64_t b = 0; b < nb; b++) {
    const uint8_t* blk = bytes + 144 * b;
    float d = F16To32(le16(blk)), dmin = F16To32(le16(blk + 2));
    const uint8_t* s = blk + 4;
    const uint8_t* qs = blk + 16;
    auto scaleMin = [&](int j, int& sc, int& mn) {
      if (j < 4) {
        sc = s[j] & 63;
        mn = s[j + 4] & 63;
      } else {
        sc = (s[j + 4] & 15) | ((s[j - 4] >> 6) << 4);
        mn = (s[j + 4] >> 4) | ((s[j] >> 6) << 4);
      }
    };
    for (int p = 0; p < 4; p++) {
      int sc1, m1, sc2, m2;
      scaleMin(2 * p, sc1, m1);
      scaleMin(2 * p + 1, sc2, m2);
      float D1 = d * static_cast<float>(sc1), M1 = dmin * static_cast<float>(m1);
      float D2 = d * static_cast<float>(sc2), M2 = dmin * static_cast<float>(m2);
      for (int l = 0; l < 32; l++) {
        uint8_t c = qs[32 * p + l];
        int64_t w1 = 256 * b + 64 * p + l, w2 = w1 + 32;
        float prod1 = static_cast<float>(c & 15) * D1;
        float prod2 = static_cast<float>(c >> 4) * D2;
        if (w1 < n) dst[w1] = prod1 - M1;
        if (w2 < n) dst[w2] = prod2 - M2;
      }
    }
  }
  return {};
}

ErrText DequantQ6K(const uint8_t* bytes, size_t len, float* dst, int64_t n) {
  int64_t nb;
  if (n <= 0) return {};
  ErrText e = needBytes("Q6_K", 210, len, n, nb);
  if (!e.empty()) return e;
  for (int64_t b = 0; b < nb; b++) {
    const uint8_t* blk = bytes + 210 * b;
    float d = F16To32(le16(blk + 208));
    for (int h = 0; h < 2; h++) {
      const uint8_t* ql = blk + 64 * h;
      const uint8_t* qh = blk + 128 + 32 * h;
      const int8_t* sc = reinterpret_cast<const int8_t*>(blk + 192 + 8 * h);
      for (int l = 0; l < 32; l++) {
        int i = l / 16;
        uint8_t H = qh[l];
        int q1 = ((ql[l] & 15) | ((H & 3) << 4)) - 32;
        int q2 = ((ql[l + 32] & 15) | (((H >> 2) & 3) << 4)) - 32;
        int q3 = ((ql[l] >> 4) | (((H >> 4) & 3) << 4)) - 32;
        int q4 = ((ql[l + 32] >> 4) | (((H >> 6) & 3) << 4)) - 32;
        int64_t base = 256 * b + 128 * h + l;
        const int q[4] = {q1, q2, q3, q4};
        const int si[4] = {i, i + 2, i + 4, i + 6};
        for (int k = 0; k < 4; k++) {
          int64_t w = base + 32 * k;
          float ds = d * static_cast<float>(sc[si[k]]);
          if (w < n) dst[w] = ds * static_cast<float>(q[k]);
        }
      }
    }
  }
  return {};
}

ErrText DequantTo(std::string_view dtype, const uint8_t* bytes, size_t len, float* dst, int64_t n) {
  if (dtype == "Q4_K") return DequantQ4K(bytes, len, dst, n);
  if (dtype == "Q6_K") return DequantQ6K(bytes, len, dst, n);
  return "ValueError: unsupported quantisation " + Quoted(dtype);
}

}  // namespace array
