// The _bz2 module: compress with the encoder of our own (bz2encoder.h),
// decompress with libbz2. Whole buffers only; the embedded bz2 module is
// the user-facing layer.
#include <bzlib.h>

#include <algorithm>
#include <climits>

#include "modules/compress/bz2encoder.h"
#include "builtins/modargs.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/core/bound.h"
#include "object/text/bytes.h"
#include "object/exceptions/exc.h"

namespace builtins {

using namespace object;

namespace {

Result<Value> bz2CompressFn(const Value&, Args args) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "bz2.compress() argument must be bytes-like");
  std::string out = bz2Compress(*data, optInt(args, 1, 9));
  TRY(BoundAfterKernel());
  return Value(NewBytes(std::move(out)));
}

// One stream from the start of `in` appended to out; the bytes it took, or
// nullopt on any decoder failure (truncation included).
std::optional<size_t> bz2DecodeStream(std::string_view in, std::string& out) {
  bz_stream s{};
  if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK) return std::nullopt;
  size_t in_pos = 0;
  int rc = BZ_OK;
  while (rc == BZ_OK) {
    size_t in_n = std::min<size_t>(in.size() - in_pos, UINT_MAX);
    s.next_in = const_cast<char*>(in.data() + in_pos);
    s.avail_in = unsigned(in_n);
    size_t out_pos = out.size();
    size_t room = std::max<size_t>(out.size(), 1 << 16);
    room = std::min<size_t>(room, UINT_MAX);
    out.resize(out_pos + room);
    s.next_out = out.data() + out_pos;
    s.avail_out = unsigned(room);
    rc = BZ2_bzDecompress(&s);
    in_pos += in_n - s.avail_in;
    out.resize(out_pos + (room - s.avail_out));
    // All input taken, output room left, stream not ended: truncated.
    if (rc == BZ_OK && in_pos == in.size() && s.avail_out != 0) rc = BZ_UNEXPECTED_EOF;
  }
  BZ2_bzDecompressEnd(&s);
  if (rc != BZ_STREAM_END) return std::nullopt;
  return in_pos;
}

// All streams of the data, joined; streams follow each other directly.
Result<Value> bz2DecompressFn(const Value&, Args args) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "bz2.decompress() argument must be bytes-like");
  std::string_view in = *data;
  std::string out;
  do {
    auto used = bz2DecodeStream(in, out);
    if (!used) return RaiseNew("OSError", "Invalid data stream");
    in.remove_prefix(*used);
  } while (!in.empty());
  return Value(NewBytes(std::move(out)));
}

}  // namespace

Ref<Module> Bz2Module() {
  return ModuleBuilder("_bz2").fn("compress", bz2CompressFn).fn("decompress", bz2DecompressFn).build();
}

}  // namespace builtins
