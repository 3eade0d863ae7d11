// zlib's stream interface driven over whole buffers. Input sizes beyond
// zlib's 32-bit counters are fed in slices; the output grows geometrically
// from an estimate, so a small input that inflates hugely allocates only
// what it really produces (and never beyond the caller's bound).
#include "modules/compress/deflate.h"

#include <zlib.h>

#include "deadline/deadline.h"

#include <algorithm>
#include <climits>

namespace builtins {

namespace {

constexpr size_t kSlice = size_t(1) << 30;  // per-call input/output (fits uInt)
// Input per call of deflate and inflate: the run bound's deadline is asked
// between calls (deflate's output does not depend on how the input is cut).
constexpr size_t kStepIn = size_t(16) << 20;
constexpr size_t kMaxRatio = 1032;           // deflate's largest expansion
constexpr size_t kOnceMax = size_t(64) << 20;

}  // namespace

std::string deflateAll(std::string_view data, int level, int window_bits) {
  z_stream s{};
  if (deflateInit2(&s, level, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out;
  out.resize(deflateBound(&s, data.size() > ULONG_MAX ? ULONG_MAX : uLong(data.size())) + 16);
  size_t in_pos = 0, out_pos = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (deadline::Passed()) break;  // the caller reports the bound
    size_t in_n = std::min(kStepIn, data.size() - in_pos);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + in_pos));
    s.avail_in = uInt(in_n);
    if (out_pos == out.size()) out.resize(out.size() * 2 + 64);
    size_t out_n = std::min(kSlice, out.size() - out_pos);
    s.next_out = reinterpret_cast<Bytef*>(out.data() + out_pos);
    s.avail_out = uInt(out_n);
    bool last = in_pos + in_n == data.size();
    rc = deflate(&s, last ? Z_FINISH : Z_NO_FLUSH);
    in_pos += in_n - s.avail_in;
    out_pos += out_n - s.avail_out;
    if (rc == Z_STREAM_ERROR) break;
  }
  deflateEnd(&s);
  out.resize(out_pos);
  return out;
}

std::optional<std::string> inflateAll(std::string_view data, int window_bits, size_t max_out, size_t* consumed) {
  z_stream s{};
  if (inflateInit2(&s, window_bits) != Z_OK) return std::nullopt;
  std::string out;
  size_t guess = data.size() > SIZE_MAX / 4 ? SIZE_MAX : std::max<size_t>(data.size() * 4, 1 << 14);
  // A bound the caller declares (an archive member's size) sizes the output
  // at once, saving the growth's copies, where deflate could reach it from
  // this input (at most kMaxRatio times its size) and it is not so large
  // that a false declaration would cost much to fill.
  if (max_out != SIZE_MAX && max_out <= kOnceMax && data.size() < kOnceMax &&
      max_out <= data.size() * kMaxRatio + 64)
    guess = max_out;
  out.resize(std::min(guess, max_out));
  size_t in_pos = 0, out_pos = 0;
  bool done = false, ok = true;
  while (!done) {
    if (deadline::Passed()) {  // the caller reports the bound
      ok = false;
      break;
    }
    if (out_pos == out.size()) {
      if (out.size() >= max_out) break;  // bound reached: stop here
      out.resize(std::min(std::max<size_t>(out.size() * 2, 1 << 14), max_out));
    }
    size_t in_n = std::min(kStepIn, data.size() - in_pos);
    size_t out_n = std::min(kSlice, out.size() - out_pos);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + in_pos));
    s.avail_in = uInt(in_n);
    s.next_out = reinterpret_cast<Bytef*>(out.data() + out_pos);
    s.avail_out = uInt(out_n);
    int rc = inflate(&s, Z_NO_FLUSH);
    in_pos += in_n - s.avail_in;
    out_pos += out_n - s.avail_out;
    if (rc == Z_STREAM_END) {
      done = true;
    } else if (rc == Z_BUF_ERROR) {
      // No progress possible: either the input is used up (truncated data)
      // or the output is full (the loop grows it).
      if (in_pos == data.size() && s.avail_out != 0) ok = false, done = true;
    } else if (rc != Z_OK) {
      ok = false, done = true;  // Z_DATA_ERROR, Z_NEED_DICT, Z_MEM_ERROR
    } else if (in_pos == data.size() && s.avail_out != 0) {
      ok = false, done = true;  // all input taken, stream not ended
    }
  }
  inflateEnd(&s);
  if (!ok) return std::nullopt;
  out.resize(out_pos);
  if (consumed) *consumed = in_pos;
  return out;
}

uint32_t crc32Of(std::string_view data, uint32_t crc) {
  uLong c = crc;
  while (!data.empty()) {
    size_t n = std::min(kSlice, data.size());
    c = ::crc32(c, reinterpret_cast<const Bytef*>(data.data()), uInt(n));
    data.remove_prefix(n);
  }
  return uint32_t(c);
}

}  // namespace builtins
