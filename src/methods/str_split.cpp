// str.split, rsplit, splitlines, partition and rpartition.
//
// Everything here works on the receiver's UTF-8 bytes and never builds its
// code-point array: a separator is found by byte search (UTF-8 is
// self-synchronising, so a match always starts on a character), and only
// the white-space and line-boundary tests decode the occasional non-ASCII
// character. Pieces are slices of the receiver copied into new strs.
//
// Separator mode finds the occurrences left to right for both directions;
// rsplit with a limit keeps the last ones of that same set, so overlapping
// separators cut where split would have cut them.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "methods/args.h"
#include "methods/tables.h"
#include "methods/text_units.h"
#include "methods/whitespace.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace methods {

using namespace object;

// Names of this file only (the library is built as a unity build).
namespace strsplit {
namespace {

Value listOfPieces(const std::vector<std::string_view>& pieces) {
  std::vector<Value> items;
  items.reserve(pieces.size());
  for (std::string_view p : pieces) items.emplace_back(NewStr(p));
  return Value(NewList(std::move(items)));
}

// The separator (nullopt in white-space mode) and the limit (-1: none).
struct SplitArgs {
  std::optional<std::string_view> sep;
  int64_t limit = -1;
};

Result<SplitArgs> splitArgs(Args args) {
  SplitArgs a;
  if (!args.empty() && !args[0].IsNone()) a.sep = TRY(AsStr(args[0]));
  if (args.size() > 1)
    if (auto k = OptionalInt(args[1]); k && *k >= 0) a.limit = *k;
  return a;
}

// Bytes that can begin a Unicode white-space character: the ASCII ones and
// the lead bytes of U+0085/U+00A0 (C2), U+1680 (E1), U+2000 to U+205F (E2)
// and U+3000 (E3). Every other byte belongs to a piece.
constexpr std::array<bool, 256> kSpaceLead = [] {
  std::array<bool, 256> t{};
  for (int c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xC2, 0xE1, 0xE2, 0xE3}) t[c] = true;
  return t;
}();

// Runs of characters outside the Unicode white-space set.
std::vector<std::string_view> splitUnicodeWhitespace(std::string_view t) {
  std::vector<std::string_view> out;
  size_t i = 0, n = t.size();
  size_t start = 0;
  bool inPiece = false;
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    size_t len = 1;
    bool space = false;
    if (kSpaceLead[c]) {
      if (c < 0x80) {
        space = true;
      } else {
        Unit u = UnitAt(t, i);
        len = u.len;
        space = IsUnicodeSpace(u.cp);
      }
    }
    if (space) {
      if (inPiece) out.push_back(t.substr(start, i - start));
      inPiece = false;
    } else if (!inPiece) {
      start = i;
      inPiece = true;
    }
    i += len;
  }
  if (inPiece) out.push_back(t.substr(start));
  return out;
}

// Byte offsets where the text is cut and the width of each cut. An empty
// separator cuts between every two characters.
std::vector<size_t> cutPositions(std::string_view t, std::string_view sep, int64_t most) {
  std::vector<size_t> cuts;
  auto room = [&] { return most < 0 || static_cast<int64_t>(cuts.size()) < most; };
  if (sep.empty()) {
    size_t i = 0;
    while (i < t.size() && room()) {
      i += UnitAt(t, i).len;
      if (i < t.size()) cuts.push_back(i);
    }
    return cuts;
  }
  size_t pos = FindBytes(t, sep);
  while (pos != std::string_view::npos && room()) {
    cuts.push_back(pos);
    pos = FindBytes(t, sep, pos + sep.size());
  }
  return cuts;
}

std::vector<std::string_view> piecesAt(std::string_view t, size_t sepLen, const size_t* cut, size_t ncuts,
                                       size_t prev) {
  std::vector<std::string_view> pieces;
  pieces.reserve(ncuts + 1);
  for (size_t k = 0; k < ncuts; ++k) {
    pieces.push_back(t.substr(prev, cut[k] - prev));
    prev = cut[k] + sepLen;
  }
  pieces.push_back(t.substr(prev));
  return pieces;
}

// split(sep) left to right, the common call: the pieces go straight into
// the list's items (no cut or slice arrays), and the pieces of an ASCII
// receiver are made knowing they are ASCII.
Value splitForward(const Value& self, std::string_view sep, int64_t limit) {
  const Str& s = *self.as<Str>();
  std::string_view t = s.view();
  const bool ascii = s.IsASCII();
  std::vector<Value> items;
  // A one-byte separator (a comma, a tab) is counted first, so the pieces
  // land in one allocation of the right size.
  size_t expect = 4;
  if (sep.size() == 1) expect = CountByte(t, sep[0]) + 1;
  if (limit >= 0) expect = std::min(expect, size_t(limit) + 1);
  items.reserve(expect);
  auto piece = [&](std::string_view p) {
    Ref<Str> r = NewStr(p);
    if (ascii) r->mark_ascii();
    items.emplace_back(std::move(r));
  };
  size_t prev = 0, from = 0, cut[256];
  for (size_t got = 256; got == 256;) {
    size_t want = 256;
    if (limit >= 0) want = std::min<size_t>(want, size_t(limit) - items.size());
    if (want == 0) break;
    got = FindMany(t, sep, &from, cut, want);
    for (size_t k = 0; k < got; ++k) {
      piece(t.substr(prev, cut[k] - prev));
      prev = cut[k] + sep.size();
    }
    if (got < want) break;
  }
  // A text without the separator is its own one piece, as in CPython.
  if (prev == 0) items.push_back(self);
  else piece(t.substr(prev));
  return Value(NewList(std::move(items)));
}

Result<Value> splitBody(const Value& self, Args args, bool fromRight) {
  std::string_view t = self.as<Str>()->view();
  SplitArgs a = TRY(splitArgs(args));
  if (!a.sep) {
    if (a.limit < 0) return listOfPieces(splitUnicodeWhitespace(t));
    return listOfPieces(fromRight ? RSplitWhitespace(t, a.limit) : SplitWhitespace(t, a.limit));
  }
  std::string_view sep = *a.sep;
  if (sep.empty() && t.empty()) return Value(NewList());
  if (!fromRight && !sep.empty()) return splitForward(self, sep, a.limit);
  if (!fromRight) {
    std::vector<size_t> cuts = cutPositions(t, sep, a.limit);
    return listOfPieces(piecesAt(t, sep.size(), cuts.data(), cuts.size(), 0));
  }
  std::vector<size_t> cuts = cutPositions(t, sep, -1);
  size_t skip = 0;
  if (a.limit >= 0 && cuts.size() > static_cast<size_t>(a.limit)) skip = cuts.size() - a.limit;
  // The first piece runs up to the first kept cut, the skipped separators inside it.
  return listOfPieces(piecesAt(t, sep.size(), cuts.data() + skip, cuts.size() - skip, 0));
}

Result<Value> strSplit(const Value& self, Args args) { return splitBody(self, args, false); }
Result<Value> strRSplit(const Value& self, Args args) { return splitBody(self, args, true); }

// Bytes that can begin a line boundary: the ASCII ones and the lead bytes
// of U+0085 (C2 85) and U+2028/U+2029 (E2 80 A8/A9). No other byte, and no
// continuation byte, can, so the scan skips everything else byte by byte
// without decoding.
constexpr std::array<bool, 256> kBoundaryLead = [] {
  std::array<bool, 256> t{};
  for (int c : {0x0A, 0x0B, 0x0C, 0x0D, 0x1C, 0x1D, 0x1E, 0xC2, 0xE2}) t[c] = true;
  return t;
}();

// The length of the line boundary at t[i], or 0 when there is none.
size_t boundaryAt(std::string_view t, size_t i) {
  unsigned char c = static_cast<unsigned char>(t[i]);
  if (c < 0x80) return c == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? 2 : 1;
  Unit u = UnitAt(t, i);
  return u.cp == 0x85 || u.cp == 0x2028 || u.cp == 0x2029 ? u.len : 0;
}

Result<Value> strSplitLines(const Value& self, Args args) {
  std::string_view t = self.as<Str>()->view();
  bool keepends = !args.empty() && Truthy(args[0]);
  std::vector<std::string_view> lines;
  size_t start = 0, i = 0, n = t.size();
  while (i < n) {
    if (!kBoundaryLead[static_cast<unsigned char>(t[i])]) {
      ++i;
      continue;
    }
    size_t b = boundaryAt(t, i);
    if (b == 0) {
      ++i;
      continue;
    }
    lines.push_back(t.substr(start, (keepends ? i + b : i) - start));
    i += b;
    start = i;
  }
  if (start < n) lines.push_back(t.substr(start));
  return listOfPieces(lines);
}

Value triple(std::string_view a, std::string_view b, std::string_view c) {
  return Value(NewTuple({Value(NewStr(a)), Value(NewStr(b)), Value(NewStr(c))}));
}

Result<Value> strPartition(const Value& self, Args args) {
  TRY(Arity("partition", args, 1, 1));
  std::string_view sep = TRY(AsStr(args[0]));
  std::string_view t = self.as<Str>()->view();
  size_t i = FindBytes(t, sep);
  if (i == std::string_view::npos) return triple(t, "", "");
  return triple(t.substr(0, i), sep, t.substr(i + sep.size()));
}

Result<Value> strRPartition(const Value& self, Args args) {
  TRY(Arity("rpartition", args, 1, 1));
  std::string_view sep = TRY(AsStr(args[0]));
  std::string_view t = self.as<Str>()->view();
  size_t i = t.rfind(sep);
  if (i == std::string_view::npos) return triple("", "", t);
  return triple(t.substr(0, i), sep, t.substr(i + sep.size()));
}

}  // namespace
}  // namespace strsplit

const MethodTable& StrSplitMethods() {
  using namespace strsplit;
  static const MethodTable t = {
      {"split", strSplit},           {"rsplit", strRSplit},         {"splitlines", strSplitLines},
      {"partition", strPartition},   {"rpartition", strRPartition},
  };
  return t;
}

}  // namespace methods
