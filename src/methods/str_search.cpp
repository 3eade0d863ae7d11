// str.find, rfind, index, rindex, count, startswith and endswith.
//
// Positions count code points. ASCII text (the common case) is searched on
// its bytes, where a byte offset is a code-point offset; other text is
// searched on the code-point array the str caches on first use, with the
// needle decoded per call. count and the affix tests without a window need
// no positions and test the bytes directly.
//
// An empty needle is found at the window's edge, except when end < start
// or when the start given lies beyond the text: then nothing is found.
#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "methods/args.h"
#include "methods/tables.h"
#include "methods/text_units.h"
#include "object/exceptions/exc.h"
#include "object/numbers/int.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace methods {

using namespace object;

// Names of this file only (the library is built as a unity build).
namespace strsearch {
namespace {

using Runes = std::span<const int32_t>;

std::vector<int32_t> decode(std::string_view s) {
  std::vector<int32_t> out;
  DecodeUtf8(s, out);
  return out;
}

// Whether the start argument is a usable integer beyond the text's end.
bool startBeyond(Args args, int64_t n) {
  if (args.size() < 2) return false;
  auto s = OptionalInt(args[1]);
  return s && *s > n;
}

int64_t findBody(const Str& s, std::string_view needle, Args args, bool fromRight) {
  int64_t n = s.RuneLen();
  Window w = StrBounds(args, 1, n);
  if (w.stop < w.start) return -1;
  if (needle.empty()) {
    if (startBeyond(args, n)) return -1;
    return fromRight ? w.stop : w.start;
  }
  if (s.IsASCII()) {
    std::string_view hay = s.view().substr(w.start, w.stop - w.start);
    size_t at = fromRight ? hay.rfind(needle) : FindBytes(hay, needle);
    return at == std::string_view::npos ? -1 : w.start + static_cast<int64_t>(at);
  }
  std::vector<int32_t> nd = decode(needle);
  Runes hay = Runes(s.Runes()).subspan(w.start, w.stop - w.start);
  auto it = fromRight ? std::find_end(hay.begin(), hay.end(), nd.begin(), nd.end())
                      : std::search(hay.begin(), hay.end(), nd.begin(), nd.end());
  if (it == hay.end()) return -1;
  return w.start + (it - hay.begin());
}

Result<Value> searchBody(const Value& self, Args args, std::string_view name, bool fromRight, bool raise) {
  TRY(Arity(name, args, 1, 3));
  std::string_view needle = TRY(AsStr(args[0]));
  int64_t at = findBody(*self.as<Str>(), needle, args, fromRight);
  if (at < 0 && raise) return RaiseNew("ValueError", "substring not found");
  return MakeInt(at);
}

Result<Value> strFind(const Value& self, Args args) { return searchBody(self, args, "find", false, false); }
Result<Value> strRFind(const Value& self, Args args) { return searchBody(self, args, "rfind", true, false); }
Result<Value> strIndex(const Value& self, Args args) { return searchBody(self, args, "index", false, true); }
Result<Value> strRIndex(const Value& self, Args args) { return searchBody(self, args, "rindex", true, true); }

// Non-overlapping occurrences, left to right.
template <class Seq>
int64_t countRunes(const Seq& hay, const Seq& needle) {
  int64_t k = 0;
  auto it = hay.begin();
  while (true) {
    it = std::search(it, hay.end(), needle.begin(), needle.end());
    if (it == hay.end()) return k;
    ++k;
    it += needle.size();
  }
}

int64_t countBytes(std::string_view hay, std::string_view needle) {
  // One byte (a separator, "\x00"): counted in blocks, not found one by one.
  if (needle.size() == 1) return static_cast<int64_t>(CountByte(hay, needle[0]));
  int64_t k = 0;
  size_t from = 0, at[256];
  for (size_t got = 256; got == 256; k += static_cast<int64_t>(got)) got = FindMany(hay, needle, &from, at, 256);
  return k;
}

Result<Value> strCount(const Value& self, Args args) {
  TRY(Arity("count", args, 1, 3));
  std::string_view needle = TRY(AsStr(args[0]));
  const Str& s = *self.as<Str>();
  if (args.size() == 1) {
    if (!needle.empty()) return MakeInt(countBytes(s.view(), needle));
    // Already classified text knows its length; otherwise count without
    // building the code-point array.
    return MakeInt((s.klass() != 0 ? s.RuneLen() : CountUnits(s.view())) + 1);
  }
  int64_t n = s.RuneLen();
  Window w = StrBounds(args, 1, n);
  if (w.stop < w.start || startBeyond(args, n)) return MakeInt(0);
  if (needle.empty()) return MakeInt(w.stop - w.start + 1);
  if (s.IsASCII()) return MakeInt(countBytes(s.view().substr(w.start, w.stop - w.start), needle));
  std::vector<int32_t> nd = decode(needle);
  Runes hay = Runes(s.Runes()).subspan(w.start, w.stop - w.start);
  return MakeInt(countRunes(hay, Runes(nd)));
}

// The text an affix test looks at: the receiver's bytes, or, with a window,
// a range of its code points (bytes again for ASCII text).
struct AffixText {
  std::string_view bytes;
  std::optional<Runes> runes;
};

bool affixMatches(const AffixText& t, std::string_view cand, bool atEnd) {
  if (!t.runes) {
    if (cand.size() > t.bytes.size()) return false;
    return atEnd ? t.bytes.substr(t.bytes.size() - cand.size()) == cand : t.bytes.substr(0, cand.size()) == cand;
  }
  std::vector<int32_t> c = decode(cand);
  Runes r = *t.runes;
  if (c.size() > r.size()) return false;
  return atEnd ? std::equal(c.begin(), c.end(), r.end() - c.size()) : std::equal(c.begin(), c.end(), r.begin());
}

Result<Value> affixBody(const Value& self, Args args, std::string_view name, bool atEnd) {
  TRY(Arity(name, args, 1, 3));
  const Str& s = *self.as<Str>();
  AffixText text{s.view(), std::nullopt};
  if (args.size() > 1) {
    int64_t n = s.RuneLen();
    Window w = StrBounds(args, 1, n);
    // A reversed window holds nothing, not even the empty string.
    if (w.stop < w.start) return Value::Bool(false);
    if (s.IsASCII()) {
      text.bytes = text.bytes.substr(w.start, w.stop - w.start);
    } else {
      text.runes = Runes(s.Runes()).subspan(w.start, w.stop - w.start);
    }
  }
  if (auto* tup = args[0].dyn<Tuple>()) {
    for (const Value& member : tup->items()) {
      std::string_view cand = TRY(AsStr(member));
      if (affixMatches(text, cand, atEnd)) return Value::Bool(true);
    }
    return Value::Bool(false);
  }
  std::string_view cand = TRY(AsStr(args[0]));
  return Value::Bool(affixMatches(text, cand, atEnd));
}

// One str, the commonest call (`t.startswith("=")`), is settled here: its
// bytes against the receiver's, as affixBody compares them with no window,
// without that function's frame.
template <bool AtEnd>
Result<Value> affixOne(const Value& self, Args args, std::string_view name) {
  if (args.size() == 1) [[likely]] {
    if (const Str* c = args[0].dyn<Str>()) {
      const std::string_view t = self.as<Str>()->view(), cand = c->view();
      return Value::Bool(AtEnd ? t.ends_with(cand) : t.starts_with(cand));
    }
  }
  return affixBody(self, args, name, AtEnd);
}

Result<Value> strStartsWith(const Value& self, Args args) { return affixOne<false>(self, args, "startswith"); }
Result<Value> strEndsWith(const Value& self, Args args) { return affixOne<true>(self, args, "endswith"); }

}  // namespace
}  // namespace strsearch

const MethodTable& StrSearchMethods() {
  using namespace strsearch;
  static const MethodTable t = {
      {"find", strFind},   {"rfind", strRFind},           {"index", strIndex},         {"rindex", strRIndex},
      {"count", strCount}, {"startswith", strStartsWith}, {"endswith", strEndsWith},
  };
  return t;
}

}  // namespace methods
