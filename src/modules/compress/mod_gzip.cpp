// The gzip module: one whole buffer into one gzip member (RFC 1952), and
// gzip data of one or more members back into their joined contents. The
// header and trailer are written and checked here; the deflate data goes
// through the shared whole-buffer helpers. No file objects.
#include "modules/compress/deflate.h"
#include "builtins/modargs.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/core/bound.h"
#include "object/text/bytes.h"
#include "object/exceptions/exc.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

void putLE32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; i++) out.push_back(char((v >> (8 * i)) & 0xFF));
}

uint32_t getLE32(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; i--) v = (v << 8) | uint8_t(s[at + i]);
  return v;
}

// compress(data, compresslevel): the keyword wins over the position when it
// holds an integer; other keywords (mtime) change nothing.
Result<Value> gzipCompress(const Value&, Args args, Kwargs kwargs) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "gzip.compress() argument must be bytes-like");
  int64_t level = optInt(args, 1, -1);
  for (const Kwarg& kw : kwargs)
    if (kw.name->view() == "compresslevel" && isIntOption(kw.value)) level = optInt({&kw.value, 1}, 0, -1);
  if (level < -1 || level > 9) return Err("error", "gzip: invalid compression level: " + std::to_string(level));
  std::string out = {'\x1f', '\x8b', '\x08', '\0', '\0', '\0', '\0', '\0'};
  out.push_back(level == 9 ? '\x02' : level == 1 ? '\x04' : '\0');
  out.push_back('\xff');
  out += deflateAll(*data, int(level), kRawWindow);
  TRY(BoundAfterKernel());
  putLE32(out, crc32Of(*data));
  putLE32(out, uint32_t(data->size()));
  return Value(NewBytes(std::move(out)));
}

// The length of the member header at `at`, or 0 when there is none.
size_t gzipHeaderLength(std::string_view d, size_t at) {
  constexpr uint8_t kHcrc = 2, kExtra = 4, kName = 8, kComment = 16;
  if (d.size() - at < 10 || uint8_t(d[at]) != 0x1f || uint8_t(d[at + 1]) != 0x8b || d[at + 2] != 8) return 0;
  uint8_t flags = uint8_t(d[at + 3]);
  size_t p = at + 10;
  if (flags & kExtra) {
    if (d.size() - p < 2) return 0;
    size_t xlen = uint8_t(d[p]) | (size_t(uint8_t(d[p + 1])) << 8);
    if (d.size() - p - 2 < xlen) return 0;
    p += 2 + xlen;
  }
  for (uint8_t f : {kName, kComment}) {
    if (!(flags & f)) continue;
    size_t end = d.find('\0', p);
    if (end == std::string_view::npos) return 0;
    p = end + 1;
  }
  if (flags & kHcrc) {
    if (d.size() - p < 2) return 0;
    uint32_t want = uint8_t(d[p]) | (uint32_t(uint8_t(d[p + 1])) << 8);
    if ((crc32Of(d.substr(at, p - at)) & 0xFFFF) != want) return 0;
    p += 2;
  }
  return p - at;
}

Result<Value> gzipDecompress(const Value&, Args args) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "gzip.decompress() argument must be bytes-like");
  std::string_view d = *data;
  size_t at = 0, head = gzipHeaderLength(d, 0);
  if (head == 0) return RaiseNew("ValueError", "not a gzipped file");
  std::string out;
  while (true) {
    at += head;
    size_t used = 0;
    auto member = inflateAll(d.substr(at), kRawWindow, SIZE_MAX, &used);
    TRY(BoundAfterKernel());
    at += used;
    if (!member || d.size() - at < 8 || getLE32(d, at) != crc32Of(*member) ||
        getLE32(d, at + 4) != uint32_t(member->size()))
      return RaiseNew("ValueError", "invalid gzip data");
    out += *member;
    at += 8;
    if (at == d.size()) break;
    head = gzipHeaderLength(d, at);
    if (head == 0) return RaiseNew("ValueError", "invalid gzip data");
  }
  return Value(NewBytes(std::move(out)));
}

Result<Value> gzipOpen(const Value&, Args) {
  return Err("NotImplementedError", "gzip file objects are not available in korvo (use gzip.compress/decompress)");
}

}  // namespace

Ref<Module> GzipModule() {
  ModuleBuilder b("gzip");
  b.kwfn("compress", gzipCompress).fn("decompress", gzipDecompress).fn("open", gzipOpen);
  // GzipFile is the very object bound as open: messages name "open".
  Ref<Module> m = b.build();
  m->globals->Set("GzipFile", *m->globals->Get("open"));
  return m;
}

}  // namespace builtins
