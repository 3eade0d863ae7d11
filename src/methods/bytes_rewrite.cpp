// bytes and bytearray methods that build a new value from the receiver:
// replace (both types), strip, lstrip and rstrip (bytes only) and hex.
//
// replace with an empty pattern inserts before every character unit (a
// well-formed UTF-8 character or a single byte) and once at the end, so it
// never splits an encoded character. The strip methods know only ASCII
// white space and never fail; hex takes a str separator of any length.
#include <algorithm>
#include <cstdint>

#include "methods/args.h"
#include "methods/bytes_common.h"
#include "methods/tables.h"
#include "methods/text_units.h"
#include "object/text/byteslike.h"
#include "object/text/str.h"

namespace methods {

using namespace object;

namespace {

Error bytesLikeRequired(const Value& v) {
  return Err("TypeError", "a bytes-like object is required, not '" + std::string(TypeName(v)) + "'");
}

template <bool Mut>
Result<Value> bytesReplace(const Value& self, Args args) {
  TRY(Arity("replace", args, 2, 3));
  auto old = BytesLike(args[0]);
  if (!old) return bytesLikeRequired(args[0]);
  auto repl = BytesLike(args[1]);
  if (!repl) return bytesLikeRequired(args[1]);
  int64_t limit = -1;
  if (args.size() > 2) limit = OptionalInt(args[2]).value_or(-1);
  const uint64_t most = limit < 0 ? UINT64_MAX : static_cast<uint64_t>(limit);
  // Arguments may be views of the receiver: everything is read into `out`
  // before the result exists, and the receiver does not change meanwhile.
  // The places are counted first, so the result's size is checked and
  // reserved before anything is built.
  std::string_view data = BytesOf(self);
  uint64_t places = 0;
  if (old->empty()) {
    places = std::min<uint64_t>(static_cast<uint64_t>(CountUnits(data)) + 1, most);
  } else {
    for (size_t at = data.find(*old); places < most && at != std::string_view::npos;
         at = data.find(*old, at + old->size()))
      ++places;
  }
  const uint64_t removed = places * old->size();
  TRY(CheckGrowth(data.size() - removed, places, repl->size()));
  std::string out;
  out.reserve(data.size() - removed + places * repl->size());
  if (old->empty()) {
    size_t i = 0;
    for (uint64_t done = 0; done < places; ++done) {
      out.append(*repl);
      if (i == data.size()) break;
      const size_t unit = static_cast<size_t>(UnitAt(data, i).len);
      out.append(data.substr(i, unit));
      i += unit;
    }
    out.append(data.substr(i));
    return BytesWrap(std::move(out), Mut);
  }
  size_t from = 0;
  for (uint64_t done = 0; done < places; ++done) {
    const size_t at = data.find(*old, from);
    out.append(data.substr(from, at - from));
    out.append(*repl);
    from = at + old->size();
  }
  out.append(data.substr(from));
  return BytesWrap(std::move(out), Mut);
}

constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";

template <bool Left, bool Right>
Result<Value> bytesStrip(const Value& self, Args args) {
  std::string_view set = kAsciiSpace;
  if (!args.empty())
    if (auto chars = BytesLike(args[0])) set = *chars;
  std::string_view data = BytesOf(self);
  size_t lo = 0, hi = data.size();
  if (Left)
    while (lo < hi && set.find(data[lo]) != std::string_view::npos) ++lo;
  if (Right)
    while (hi > lo && set.find(data[hi - 1]) != std::string_view::npos) --hi;
  return BytesWrap(std::string(data.substr(lo, hi - lo)), false);
}

Result<Value> bytesHex(const Value& self, Args args) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string_view sep;
  if (!args.empty())
    if (auto* s = args[0].dyn<Str>()) sep = s->view();
  std::string_view data = BytesOf(self);
  if (data.empty()) return Value(NewStr(std::string()));
  TRY(CheckGrowth(2 * data.size(), data.size() - 1, sep.size()));
  std::string out;
  out.reserve(2 * data.size() + (data.size() - 1) * sep.size());
  for (size_t i = 0; i < data.size(); ++i) {
    if (i > 0) out.append(sep);
    const auto b = static_cast<uint8_t>(data[i]);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return Value(NewStr(std::move(out)));
}

}  // namespace

const MethodTable& BytesRewriteMethods() {
  static const MethodTable t = {
      {"replace", bytesReplace<false>},     {"strip", bytesStrip<true, true>}, {"lstrip", bytesStrip<true, false>},
      {"rstrip", bytesStrip<false, true>}, {"hex", bytesHex},
  };
  return t;
}

const MethodTable& ByteArrayRewriteMethods() {
  static const MethodTable t = {{"replace", bytesReplace<true>}, {"hex", bytesHex}};
  return t;
}

}  // namespace methods
