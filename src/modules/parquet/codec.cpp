/*
 * Turns compressed page bytes into exactly the number of bytes the caller declares, and compresses
 * pages for writing. Decompress sizes the output first, hands that fixed buffer to the decoder for
 * the codec, and compares the decoded length with the declared one. After a failure the output may
 * hold partial data.
 */
#include "modules/parquet/codec.h"

#include <brotli/decode.h>
#include <lz4.h>
#include <snappy.h>
#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <cstring>

namespace parquet {

namespace {

constexpr const char* kTooLarge = "page decompresses to more than its declared size";
constexpr const char* kTooSmall = "page decompresses to less than its declared size";

bool inflateAll(std::string_view in, std::string& out, std::string& err) {
  z_stream z{};
  // 15 + 32: a gzip or a zlib header, whichever the writer chose.
  if (inflateInit2(&z, 15 + 32) != Z_OK) {
    err = "gzip: cannot start the decoder";
    return false;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc;
  for (;;) {
    // The decoder has all the input and all the output room from the start, so Z_FINISH asks it to
    // complete a member in one call.
    rc = inflate(&z, Z_FINISH);
    // Concatenated gzip members are one page's data, as some writers emit.
    if (rc == Z_STREAM_END && z.avail_in > 0 && z.avail_out > 0) {
      // The reset keeps the input and output positions, so the next member's bytes follow the
      // previous ones in out.
      inflateReset(&z);
      continue;
    }
    if (rc != Z_OK) break;
  }
  bool ended = rc == Z_STREAM_END;
  uInt left = z.avail_out;
  inflateEnd(&z);
  // Z_BUF_ERROR with no room left means the data wanted to go past the declared size; with room
  // left it means the input stopped early, which counts as corrupt.
  if (!ended && left == 0 && rc == Z_BUF_ERROR) err = kTooLarge;
  else if (!ended) err = "gzip: corrupt page data";
  else if (left != 0) err = kTooSmall;
  return err.empty();
}

// The library returns a negative number both for damaged input and for too little room, so callers
// give one message for both.
bool lz4Raw(std::string_view in, char* dst, size_t size) {
  int n = LZ4_decompress_safe(in.data(), dst, static_cast<int>(in.size()), static_cast<int>(size));
  return n >= 0 && static_cast<size_t>(n) == size;
}

// Reads through unsigned char so that bytes of 128 and above are not sign-extended; 0, 0, 1, 0
// gives 256.
uint32_t bigEndian32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | u[3];
}

// The older LZ4 codec: Hadoop's blocks, each with big-endian decoded and
// encoded lengths; some writers put a bare LZ4 block under it instead.
bool lz4Hadoop(std::string_view in, std::string& out) {
  size_t done = 0;
  std::string_view rest = in;
  while (rest.size() >= 8) {
    uint32_t dlen = bigEndian32(rest.data()), clen = bigEndian32(rest.data() + 4);
    // Lengths that cannot fit mean these 8 bytes are no Hadoop header. The whole input is then
    // retried as one bare block, overwriting whatever earlier blocks wrote.
    if (clen > rest.size() - 8 || dlen > out.size() - done) return lz4Raw(in, out.data(), out.size());
    if (!lz4Raw(rest.substr(8, clen), out.data() + done, dlen)) return lz4Raw(in, out.data(), out.size());
    done += dlen;
    // A block with clen 40 takes 48 bytes of input, its two lengths included.
    rest.remove_prefix(8 + clen);
  }
  // The Hadoop reading counts only if it uses up the input and fills the output; 1 to 7 stray
  // bytes also lead to the bare-block attempt.
  if (rest.empty() && done == out.size()) return true;
  return lz4Raw(in, out.data(), out.size());
}

}  // namespace

// err must be empty on entry, because several branches report success by testing that it still is.
bool Decompress(Codec codec, std::string_view in, size_t size, std::string& out, std::string& err) {
  out.resize(size);
  switch (codec) {
    case Codec::Uncompressed:
      if (in.size() != size) {
        err = in.size() > size ? kTooLarge : kTooSmall;
        return false;
      }
      std::memcpy(out.data(), in.data(), size);
      return true;
    case Codec::Snappy: {
      size_t n = 0;
      if (!snappy::GetUncompressedLength(in.data(), in.size(), &n)) {
        err = "snappy: corrupt page data";
        return false;
      }
      // RawUncompress takes no output size and writes as many bytes as the stream announces, so
      // this check must come before it.
      if (n != size) {
        err = n > size ? kTooLarge : kTooSmall;
        return false;
      }
      if (!snappy::RawUncompress(in.data(), in.size(), out.data())) {
        err = "snappy: corrupt page data";
        return false;
      }
      return true;
    }
    case Codec::Gzip:
      return inflateAll(in, out, err);
    case Codec::Zstd: {
      size_t n = ZSTD_decompress(out.data(), size, in.data(), in.size());
      if (ZSTD_isError(n)) {
        // Zstd has a separate error code for a full output buffer, which tells excess data from
        // damage.
        err = ZSTD_getErrorCode(n) == ZSTD_error_dstSize_tooSmall ? kTooLarge
                                                                   : std::string("zstd: ") + ZSTD_getErrorName(n);
        return false;
      }
      if (n != size) err = kTooSmall;
      return err.empty();
    }
    case Codec::Brotli: {
      BrotliDecoderState* s = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
      if (!s) {
        err = "brotli: cannot start the decoder";
        return false;
      }
      size_t avail_in = in.size(), avail_out = size;
      const uint8_t* next_in = reinterpret_cast<const uint8_t*>(in.data());
      uint8_t* next_out = reinterpret_cast<uint8_t*>(out.data());
      BrotliDecoderResult rc =
          BrotliDecoderDecompressStream(s, &avail_in, &next_in, &avail_out, &next_out, nullptr);
      BrotliDecoderDestroyInstance(s);
      // Input that ends too early asks for more input and so falls under corrupt data.
      if (rc == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) err = kTooLarge;
      else if (rc != BROTLI_DECODER_RESULT_SUCCESS) err = "brotli: corrupt page data";
      else if (avail_out != 0) err = kTooSmall;
      return err.empty();
    }
    case Codec::Lz4Raw:
      if (!lz4Raw(in, out.data(), size)) err = "lz4: corrupt page data or a size other than declared";
      return err.empty();
    case Codec::Lz4Hadoop:
      if (!lz4Hadoop(in, out)) err = "lz4: corrupt page data or a size other than declared";
      return err.empty();
    case Codec::Lzo:
      err = "the LZO codec is not supported";
      return false;
  }
  // Each case above returns, so only a value outside the listed codecs gets here.
  err = "unknown compression codec " + std::to_string(static_cast<int32_t>(codec));
  return false;
}

void Compress(Codec codec, std::string_view in, std::string& out) {
  if (codec != Codec::Snappy) {
    out.assign(in);
    return;
  }
  // RawCompress needs room for the worst case; the buffer is cut to the real length afterwards.
  out.resize(snappy::MaxCompressedLength(in.size()));
  size_t n = 0;
  snappy::RawCompress(in.data(), in.size(), out.data(), &n);
  out.resize(n);
}

}  // namespace parquet
