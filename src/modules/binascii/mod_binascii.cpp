// The binascii module: hexadecimal, base64 and quoted-printable codings and
// the zlib CRC-32. The encoders and the checksum take binary data only
// (bytes, bytearray, memoryview, or an object whose tobytes() gives bytes);
// the decoders take text too. Decoding is strict: malformed input is a
// binascii.Error and nothing partial is returned.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "builtins/common.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/text/bytes.h"
#include "object/text/byteslike.h"
#include "object/core/hooks.h"
#include "object/numbers/int.h"
#include "object/text/str.h"
#include "object/operators/truth.h"

namespace builtins {

using namespace object;

namespace binasciimod {
namespace {

// The binary data of argument i; a tobytes() that fails or gives anything
// but bytes does not count, and its error is not reported.
std::optional<std::string> argBuffer(Args args, size_t i) {
  if (i >= args.size()) return std::nullopt;
  if (auto b = BytesLike(args[i])) return std::string(*b);
  // The tobytes() fallback is tried only once the call hook is set; before that, just the built-in
  // binary types count.
  if (!hooks().call) return std::nullopt;
  auto r = callAttr0(args[i], "tobytes");
  if (r.is_error() || !r.value()) return std::nullopt;
  if (const Bytes* b = r.value()->dyn<Bytes>()) return b->data();
  return std::nullopt;
}

// What the decoders accept: binary data first, then a str taken as its stored bytes. A character
// outside the base64 or hex alphabet thus reaches the digit tests as ordinary bytes and is refused
// there.
std::optional<std::string> argBytes(Args args, size_t i) {
  if (auto b = argBuffer(args, i)) return b;
  if (i < args.size())
    if (const Str* s = args[i].dyn<Str>()) return std::string(s->view());
  return std::nullopt;
}

Error mustBeBytes(std::string_view name) { return Err("TypeError", std::string(name) + "() argument must be bytes"); }
// The qualified name is the one BinasciiModule registers for its Error class; the two strings have
// to stay alike.
Error binasciiError(std::string_view msg) { return RaiseNew("binascii.Error", msg); }

Value bytesValue(std::string s) { return Value(NewBytes(std::move(s))); }

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kB64, -1 for a byte outside the alphabet. '=' gives -1 too, so the decoder has to
// deal with padding before it calls this.
int b64Index(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

int hexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each three bytes are packed into 24 bits and read out as four 6-bit indexes into kB64: "Man"
// becomes "TWFu". The newline keyword is read after the second positional argument and so
// overrides it.
Result<Value> b2aBase64(const Value&, Args args, Kwargs kwargs) {
  auto data = argBuffer(args, 0);
  if (!data) return mustBeBytes("b2a_base64");
  bool newline = true;
  if (args.size() > 1) newline = Truthy(args[1]);
  for (const Kwarg& kw : kwargs)
    if (kw.name->view() == "newline") newline = Truthy(kw.value);
  const std::string& in = *data;
  std::string out;
  // Four characters for each group begun, plus one for the newline.
  out.reserve((in.size() + 2) / 3 * 4 + 1);
  size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += kB64[(v >> 6) & 63];
    out += kB64[v & 63];
  }
  // One or two bytes are left over. Missing low bits are zero and '=' fills the group up to four
  // characters: "M" gives "TQ==", "Ma" gives "TWE=".
  if (size_t rest = in.size() - i) {
    uint32_t v = uint8_t(in[i]) << 16;
    if (rest == 2) v |= uint8_t(in[i + 1]) << 8;
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += rest == 2 ? kB64[(v >> 6) & 63] : '=';
    out += '=';
  }
  if (newline) out += '\n';
  return bytesValue(std::move(out));
}

Result<Value> a2bBase64(const Value&, Args args, Kwargs) {
  auto data = argBytes(args, 0);
  if (!data) return mustBeBytes("a2b_base64");
  // White space is taken out first, so wrapped lines decode and the length test counts only digits
  // and padding. Empty text passes that test and gives empty bytes.
  std::string text;
  text.reserve(data->size());
  for (char c : *data)
    if (c != '\t' && c != '\n' && c != '\r' && c != ' ') text += c;
  if (text.size() % 4 != 0) return binasciiError("Invalid base64-encoded string");
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t g = 0; g < text.size(); g += 4) {
    bool last = g + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      unsigned char c = static_cast<unsigned char>(text[g + k]);
      // Padding counts only in the last two places of the last group. Anywhere else '=' falls
      // through to b64Index, which refuses it.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      // No data after padding: "Y=Q=" is refused.
      if (pad) return binasciiError("Invalid base64-encoded string");
      v[k] = b64Index(c);
      if (v[k] < 0) return binasciiError("Invalid base64-encoded string");
    }
    uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    // Each pad drops one byte from the end. "TQ==" has the values 19, 16, 0, 0, so n is 0x4D0000;
    // with two pads only 0x4D, "M", is written.
    out += static_cast<char>(n >> 16);
    if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return bytesValue(std::move(out));
}

Result<Value> hexlify(const Value&, Args args) {
  auto data = argBuffer(args, 0);
  if (!data) return mustBeBytes("hexlify");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(data->size() * 2);
  // The loop variable is unsigned so that c >> 4 stays within 0 to 15; a negative char would index
  // before the table.
  for (unsigned char c : *data) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return bytesValue(std::move(out));
}

Result<Value> unhexlify(const Value&, Args args) {
  auto data = argBytes(args, 0);
  if (!data) return mustBeBytes("unhexlify");
  // With an even length the loop can read i + 1 without a bounds test.
  if (data->size() % 2) return binasciiError("Non-hexadecimal digit found");
  std::string out;
  out.reserve(data->size() / 2);
  for (size_t i = 0; i < data->size(); i += 2) {
    int hi = hexDigit((*data)[i]), lo = hexDigit((*data)[i + 1]);
    if (hi < 0 || lo < 0) return binasciiError("Non-hexadecimal digit found");
    // "4a" and "4A" both give 4 * 16 + 10 = 74, the byte "J".
    out += static_cast<char>(hi * 16 + lo);
  }
  return bytesValue(std::move(out));
}

// This decoder raises no binascii.Error for odd input: an '=' that starts neither a line break nor
// two hex digits is kept as it is. "a=3Db=\nc" gives "a=bc", the =3D being decoded and the soft
// line break removed.
Result<Value> a2bQp(const Value&, Args args, Kwargs) {
  auto data = argBytes(args, 0);
  if (!data) return mustBeBytes("a2b_qp");
  const std::string& in = *data;
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '=') {
      out += in[i];
      continue;
    }
    if (i + 1 < in.size() && in[i + 1] == '\n') {
      // The loop's own ++i steps over the '='; these additions cover only what follows it.
      i += 1;
    } else if (i + 2 < in.size() && in[i + 1] == '\r' && in[i + 2] == '\n') {
      i += 2;
    } else if (i + 2 < in.size() && hexDigit(in[i + 1]) >= 0 && hexDigit(in[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(in[i + 1]) * 16 + hexDigit(in[i + 2]));
      i += 2;
    } else {
      // Only the '=' is consumed here, so the characters after it are still read in their own
      // right.
      out += '=';
    }
  }
  return bytesValue(std::move(out));
}

Result<Value> b2aQp(const Value&, Args args, Kwargs kwargs) {
  auto data = argBuffer(args, 0);
  if (!data) return mustBeBytes("b2a_qp");
  bool quotetabs = false;
  for (const Kwarg& kw : kwargs)
    if (kw.name->view() == "quotetabs") quotetabs = Truthy(kw.value);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(data->size());
  for (unsigned char c : *data) {
    // Newlines pass through unchanged, while a carriage return becomes =0D. Tabs and spaces stay
    // readable unless quotetabs is set, and then give =09 and =20. Bytes from 127 up are encoded,
    // so the UTF-8 bytes C3 A9 become =C3=A9.
    bool encode = c == '=' || ((c < 32 || c > 126) && c != '\n' && !(c == '\t' && !quotetabs)) ||
                  (quotetabs && c == ' ');
    if (encode) {
      out += '=';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return bytesValue(std::move(out));
}

// Built on the first call and shared from then on; the language makes that initialization
// thread-safe.
const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // Runs one byte value through eight steps of the bit-reflected CRC, lowest bit first. For n
      // = 128, seven plain shifts leave 1, and the eighth step gives 0xEDB88320.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

Result<Value> crc32(const Value&, Args args) {
  auto data = argBuffer(args, 0);
  if (!data) return mustBeBytes("crc32");
  uint32_t crc = 0;
  int64_t start;
  // An optional second argument carries on from an earlier checksum; one that AsInt does not take
  // leaves the start at 0.
  if (args.size() > 1 && AsInt(args[1], start)) crc = static_cast<uint32_t>(start);
  const auto& table = crcTable();
  // Inverting here undoes the inversion on return, so crc32(b, crc32(a)) equals crc32 of a and b
  // joined. Empty data gives the start value back.
  crc = ~crc;
  for (unsigned char c : *data) crc = table[(crc ^ c) & 0xFF] ^ (crc >> 8);
  // Widening the unsigned value keeps the result between 0 and 4294967295, never negative.
  return MakeInt(static_cast<int64_t>(~crc));
}

}  // namespace
}  // namespace binasciimod

Ref<Module> BinasciiModule() {
  using namespace binasciimod;
  ModuleBuilder b("binascii");
  b.exc("Error", "binascii.Error")
      .exc("Incomplete", "binascii.Incomplete")
      .kwfn("b2a_base64", b2aBase64)
      .kwfn("a2b_base64", a2bBase64)
      .fn("hexlify", hexlify);
  // The alias takes the function already registered, so this has to come after the fn call for
  // "hexlify"; the same order holds for "unhexlify" below.
  b.value("b2a_hex", b.get("hexlify"));
  b.fn("unhexlify", unhexlify);
  b.value("a2b_hex", b.get("unhexlify"));
  b.kwfn("a2b_qp", a2bQp).kwfn("b2a_qp", b2aQp).fn("crc32", crc32);
  return b.build();
}

}  // namespace builtins
