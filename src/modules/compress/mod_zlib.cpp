// The zlib module: whole-buffer zlib (RFC 1950) and raw deflate (RFC 1951)
// compression, and the CRC-32 and Adler-32 checksums. No streaming objects:
// every call takes one complete buffer. The raw pair is zipfile's back end;
// its optional bound on the output keeps a hostile archive member from
// inflating beyond the size its directory declares.
#include <zlib.h>

#include "modules/compress/deflate.h"
#include "builtins/modargs.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/core/bound.h"
#include "object/text/bytes.h"
#include "object/exceptions/exc.h"
#include "object/numbers/int.h"

namespace builtins {

using namespace object;

namespace {

// The level argument: -1 (the default, also for a non-integer) or 0..9.
Result<int> zlibLevel(Args args, std::string_view what) {
  int64_t level = optInt(args, 1, -1);
  if (level < -1 || level > 9) return Err("zlib.error", std::string(what) + std::to_string(level));
  return int(level);
}

Result<Value> zlibCompressWith(Args args, const char* name, int window, std::string_view level_text) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", std::string(name) + " argument must be bytes-like");
  int level = TRY(zlibLevel(args, level_text));
  std::string out = deflateAll(*data, level, window);
  TRY(BoundAfterKernel());
  return Value(NewBytes(std::move(out)));
}

// Inflation failures are one ValueError, whatever went wrong.
Result<Value> zlibDecompressWith(std::string_view data, int window, size_t max_out) {
  auto out = inflateAll(data, window, max_out);
  TRY(BoundAfterKernel());
  if (!out) return RaiseNew("ValueError", "Error -3 while decompressing data");
  return Value(NewBytes(std::move(*out)));
}

Result<Value> zlibCompress(const Value&, Args args) {
  return zlibCompressWith(args, "zlib.compress()", kZlibWindow, "zlib: invalid compression level: ");
}

Result<Value> zlibRawCompress(const Value&, Args args) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "_raw_compress() argument must be bytes-like");
  int64_t level = optInt(args, 1, -1);
  if (level < -1 || level > 9)
    return Err("zlib.error",
               "flate: invalid compression level " + std::to_string(level) + ": want value in range [-1, 9]");
  std::string out = deflateAll(*data, int(level), kRawWindow);
  TRY(BoundAfterKernel());
  return Value(NewBytes(std::move(out)));
}

// decompress(data, wbits, bufsize): the other arguments are accepted and
// ignored; the data must be one zlib stream.
Result<Value> zlibDecompress(const Value&, Args args) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "zlib.decompress() argument must be bytes-like");
  return zlibDecompressWith(*data, kZlibWindow, SIZE_MAX);
}

// _raw_decompress(data, max_length): a non-negative max_length stops the
// output at that many bytes.
Result<Value> zlibRawDecompress(const Value&, Args args) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "_raw_decompress() argument must be bytes-like");
  int64_t max_length = optInt(args, 1, -1);
  return zlibDecompressWith(*data, kRawWindow, max_length < 0 ? SIZE_MAX : size_t(max_length));
}

Result<Value> zlibCrc32(const Value&, Args args) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "crc32() argument must be bytes-like");
  uint32_t start = uint32_t(optInt(args, 1, 0));
  return MakeInt(crc32Of(*data, start));
}

// Adler-32 as the module defines it: byte by byte from the start value's two
// halves, so a start value whose halves are out of range comes back
// unchanged for empty data. Blocks of 5552 bytes keep the sums below 2^32
// between reductions, as zlib does.
Result<Value> zlibAdler32(const Value&, Args args) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "adler32() argument must be bytes-like");
  uint32_t start = uint32_t(optInt(args, 1, 1));
  if (data->empty()) return MakeInt(start);
  uint64_t a = start & 0xFFFF, b = start >> 16;
  a %= 65521, b %= 65521;
  const auto* p = reinterpret_cast<const uint8_t*>(data->data());
  size_t n = data->size();
  while (n > 0) {
    size_t block = n < 5552 ? n : 5552;
    n -= block;
    while (block--) {
      a += *p++;
      b += a;
    }
    a %= 65521, b %= 65521;
  }
  return MakeInt(int64_t((b << 16) | a));
}

}  // namespace

Ref<Module> ZlibModule() {
  return ModuleBuilder("zlib")
      .value("DEFLATED", MakeInt(8))
      .value("MAX_WBITS", MakeInt(15))
      .value("DEF_MEM_LEVEL", MakeInt(8))
      .value("Z_DEFAULT_STRATEGY", MakeInt(0))
      .value("Z_NO_COMPRESSION", MakeInt(0))
      .value("Z_BEST_SPEED", MakeInt(1))
      .value("Z_BEST_COMPRESSION", MakeInt(9))
      .value("Z_DEFAULT_COMPRESSION", MakeInt(-1))
      .fn("compress", zlibCompress)
      .fn("decompress", zlibDecompress)
      .fn("_raw_compress", zlibRawCompress)
      .fn("_raw_decompress", zlibRawDecompress)
      .fn("crc32", zlibCrc32)
      .fn("adler32", zlibAdler32)
      .exc("error", "zlib.error")
      .build();
}

}  // namespace builtins
