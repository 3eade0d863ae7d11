#include "methods/text_units.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace methods {

Unit UnitAt(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) return {1, c};
  constexpr Unit bad{1, 0xFFFD};
  size_t n = s.size() - i;
  auto cont = [&](size_t k) { return (b(k) & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) {
    if (n < 2 || !cont(i + 1)) return bad;
    return {2, ((c & 0x1F) << 6) | (b(i + 1) & 0x3F)};
  }
  if (c >= 0xE0 && c <= 0xEF) {
    if (n < 3 || !cont(i + 1) || !cont(i + 2)) return bad;
    int32_t v = ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF)) return bad;
    return {3, v};
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (n < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return bad;
    int32_t v = ((c & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
    if (v < 0x10000 || v > 0x10FFFF) return bad;
    return {4, v};
  }
  return bad;
}

Unit UnitBefore(std::string_view s, size_t end) {
  unsigned char last = static_cast<unsigned char>(s[end - 1]);
  if (last < 0x80) return {1, last};
  // A sequence is at most four bytes; take the one whose decoding ends
  // exactly at end (forward decoding would have found that one too, since a
  // lead byte can never be a continuation byte).
  for (size_t len = 2; len <= 4 && len <= end; ++len) {
    Unit u = UnitAt(s, end - len);
    if (u.len == static_cast<int>(len)) return u;
  }
  return {1, 0xFFFD};
}

namespace {

// Whether the n bytes (at most 16) at a and b are the same, compared as
// two words that may overlap: a candidate's rest is a few bytes long, where
// a call to memcmp costs more than the comparison.
inline bool sameFew(const char* a, const char* b, size_t n) {
  auto w8 = [](const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  };
  auto w4 = [](const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  };
  if (n >= 8) return w8(a) == w8(b) && w8(a + n - 8) == w8(b + n - 8);
  if (n >= 4) return w4(a) == w4(b) && w4(a + n - 4) == w4(b + n - 4);
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

#if defined(__x86_64__)
// The block search on processors with AVX2 (most): every match in blocks
// of thirty-two places, taken in order without starting a search again
// after each one (replace, count and split of a sheet meet a tag every few
// dozen bytes; find stops after the first). Stores at
// most cap places into at and returns how many; *from ends where the
// search is to go on (after the last match, or where fewer than
// thirty-two starting places are left).
__attribute__((target("avx2"))) size_t findManyWide(const char* base, size_t* from, size_t end,
                                                     std::string_view needle, size_t* at, size_t cap) {
  const size_t k = needle.size();
  const __m256i h = _mm256_set1_epi8(needle[0]), t = _mm256_set1_epi8(needle[k - 1]);
  size_t i = *from, next = *from, n = 0;
  for (; i + k - 1 + 32 <= end; i += 32) {
    if (next >= i + 32) continue;
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + k - 1));
    unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, h), _mm256_cmpeq_epi8(b, t))));
    // Places inside the last match are not starting places.
    if (next > i) mask &= ~0u << (next - i);
    while (mask != 0) {
      const size_t p = i + static_cast<size_t>(__builtin_ctz(mask));
      if (!sameFew(base + p + 1, needle.data() + 1, k - 1)) {
        mask &= mask - 1;
        continue;
      }
      at[n++] = p;
      next = p + k;
      if (n == cap) {
        *from = next;
        return n;
      }
      mask = next >= i + 32 ? 0 : mask & (~0u << (next - i));
    }
  }
  *from = std::max(i, next);
  return n;
}

// (Read as false by a search that runs before it is set: the narrower one serves.)
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// The first place at or after from where needle (2 to 16 bytes) starts in
// base[0, end), or npos.
size_t findShort(const char* base, size_t from, size_t end, std::string_view needle) {
  const size_t k = needle.size();
  const char head = needle[0], tail = needle[k - 1];
  size_t i = from;
#if defined(__x86_64__)
  if (kHasAvx2) {
    // The first match is findMany's block search stopped after one.
    size_t at;
    if (findManyWide(base, &i, end, needle, &at, 1) == 1) return at;
  }
#endif
#if defined(__SSE2__)
  // Muła's search: a block of sixteen starting places, masked by the first
  // byte there and the last byte k - 1 further on.
  const __m128i h = _mm_set1_epi8(head), t = _mm_set1_epi8(tail);
  for (; i + k - 1 + 16 <= end; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + k - 1));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, h), _mm_cmpeq_epi8(b, t))));
    while (mask != 0) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
      if (sameFew(base + at + 1, needle.data() + 1, k - 1)) return at;
      mask &= mask - 1;
    }
  }
#endif
  for (; i + k <= end; ++i) {
    const void* p = std::memchr(base + i, head, end - k + 1 - i);
    if (p == nullptr) return std::string_view::npos;
    i = static_cast<size_t>(static_cast<const char*>(p) - base);
    if (base[i + k - 1] == tail && sameFew(base + i + 1, needle.data() + 1, k - 1)) return i;
  }
  return std::string_view::npos;
}

}  // namespace

size_t FindBytes(std::string_view hay, std::string_view needle, size_t from) {
  if (from > hay.size()) return std::string_view::npos;
  if (needle.empty()) return from;
  const char* base = hay.data();
  size_t left = hay.size() - from;
  if (needle.size() == 1 || left < needle.size()) {
    const void* at = needle.size() == 1 ? std::memchr(base + from, needle[0], left) : nullptr;
    return at == nullptr ? std::string_view::npos : static_cast<const char*>(at) - base;
  }
  // A short needle (a tag, "\x00", a formula's "<>"): the C library's
  // memmem prepares more than a search between two nearby matches then
  // costs, and replace, count and split search once a match through long
  // texts. The places whose first and last bytes both match the needle's are
  // found sixteen at a time and the rest compared, at most kShortNeedle
  // bytes a place, so this stays linear in the text.
  constexpr size_t kShortNeedle = 16;
  if (needle.size() <= kShortNeedle) return findShort(base, from, hay.size(), needle);
  const void* at = memmem(base + from, left, needle.data(), needle.size());
  return at == nullptr ? std::string_view::npos : static_cast<const char*>(at) - base;
}

size_t FindMany(std::string_view hay, std::string_view needle, size_t* from, size_t* at, size_t cap) {
  size_t n = 0;
  if (needle.empty()) return 0;
#if defined(__x86_64__)
  if (kHasAvx2 && needle.size() >= 2 && needle.size() <= 16 && *from <= hay.size())
    n = findManyWide(hay.data(), from, hay.size(), needle, at, cap);
#endif
  while (n < cap) {
    const size_t p = FindBytes(hay, needle, *from);
    if (p == std::string_view::npos) {
      *from = hay.size() + 1;
      break;
    }
    at[n++] = p;
    *from = p + needle.size();
  }
  return n;
}

#if defined(__x86_64__)
namespace {

// CountByte's counting thirty-two bytes a step, on processors with AVX2:
// the count up to the place where fewer than thirty-two bytes are left
// (*at).
__attribute__((target("avx2"))) size_t countByteWide(const char* p, size_t n, char c, size_t* at) {
  const __m256i want = _mm256_set1_epi8(c), zero = _mm256_setzero_si256();
  size_t i = 0, k = 0;
  while (i + 32 <= n) {
    __m256i lanes = zero;
    const size_t stop = std::min(n - 31, i + 255 * 32);
    for (; i < stop; i += 32)
      lanes = _mm256_sub_epi8(lanes, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)), want));
    const __m256i sums = _mm256_sad_epu8(lanes, zero);
    k += static_cast<size_t>(_mm256_extract_epi64(sums, 0)) + static_cast<size_t>(_mm256_extract_epi64(sums, 1)) +
         static_cast<size_t>(_mm256_extract_epi64(sums, 2)) + static_cast<size_t>(_mm256_extract_epi64(sums, 3));
  }
  *at = i;
  return k;
}

}  // namespace
#endif

size_t CountByte(std::string_view s, char c) {
  const char* p = s.data();
  const size_t n = s.size();
  size_t i = 0, k = 0;
#if defined(__x86_64__)
  if (kHasAvx2) k = countByteWide(p, n, c, &i);
#endif
#if defined(__SSE2__)
  // Each lane counts its matches down from zero (a match compares as -1)
  // for at most 255 blocks, then the lanes are summed.
  const __m128i want = _mm_set1_epi8(c), zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    __m128i lanes = zero;
    const size_t stop = std::min(n - 15, i + 255 * 16);
    for (; i < stop; i += 16)
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), want));
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    k += static_cast<size_t>(_mm_cvtsi128_si64(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < n; ++i) k += p[i] == c;
  return k;
}

int64_t CountUnits(std::string_view s) {
  int64_t n = 0;
  size_t i = 0;
  while (i < s.size()) {
    i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : UnitAt(s, i).len;
    ++n;
  }
  return n;
}

size_t UnitOffset(std::string_view s, int64_t k) {
  size_t i = 0;
  while (k > 0 && i < s.size()) {
    i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : UnitAt(s, i).len;
    --k;
  }
  return i;
}

}  // namespace methods
