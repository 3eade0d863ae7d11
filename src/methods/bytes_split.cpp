// bytes and bytearray split, rsplit, partition and rpartition.
//
// Separator occurrences are always found from the left without overlap,
// rsplit's included; a limit then only decides which cuts are kept. An
// empty separator cuts into character units (a well-formed UTF-8 character
// or a single byte). Every piece is a fresh value of the method's own type,
// so a bytearray receiver and its pieces never share storage.
#include <limits>

#include "methods/args.h"
#include "methods/bytes_common.h"
#include "methods/tables.h"
#include "methods/text_units.h"
#include "methods/whitespace.h"
#include "object/text/byteslike.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"

namespace methods {

using namespace object;

namespace {

// The cuts of data at sep: each piece as a [begin, end) range.
struct Piece {
  size_t begin, end;
};

std::vector<Piece> bytesCutAt(std::string_view data, std::string_view sep) {
  std::vector<Piece> pieces;
  if (sep.empty()) {
    for (size_t i = 0; i < data.size();) {
      const size_t unit = static_cast<size_t>(UnitAt(data, i).len);
      pieces.push_back({i, i + unit});
      i += unit;
    }
    return pieces;
  }
  size_t from = 0;
  for (size_t at = data.find(sep); at != std::string_view::npos; at = data.find(sep, from)) {
    pieces.push_back({from, at});
    from = at + sep.size();
  }
  pieces.push_back({from, data.size()});
  return pieces;
}

template <bool FromRight, bool Mut>
Result<Value> bytesSplit(const Value& self, Args args) {
  // A limit is a usable int that is not negative; anything else is none.
  int64_t limit = -1;
  if (args.size() > 1) limit = OptionalInt(args[1]).value_or(-1);
  Value sepArg = Arg0OrNil(args);
  std::string_view data = BytesOf(self);
  std::vector<Value> out;
  if (sepArg.IsNone()) {
    const int64_t k = limit < 0 ? std::numeric_limits<int64_t>::max() : limit;
    for (std::string_view piece : FromRight ? RSplitWhitespace(data, k) : SplitWhitespace(data, k))
      out.push_back(BytesWrap(std::string(piece), Mut));
    return Value(NewList(std::move(out)));
  }
  auto sep = BytesLike(sepArg);
  if (!sep)
    return Err("TypeError", "a bytes-like object is required, not '" + std::string(TypeName(sepArg)) + "'");
  std::vector<Piece> pieces = bytesCutAt(data, *sep);
  if (limit >= 0 && pieces.size() > static_cast<size_t>(limit) + 1) {
    // Joining neighbouring pieces back with the separator gives the bytes
    // that lay between them, so a merged piece is one range of the data.
    const size_t m = static_cast<size_t>(limit);
    if (FromRight) {
      const size_t first = pieces.size() - m;
      Piece merged{pieces[0].begin, pieces[first - 1].end};
      pieces.erase(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(first));
      pieces.insert(pieces.begin(), merged);
    } else {
      Piece merged{pieces[m].begin, pieces.back().end};
      pieces.resize(m);
      pieces.push_back(merged);
    }
  }
  out.reserve(pieces.size());
  for (const Piece& p : pieces) out.push_back(BytesWrap(std::string(data.substr(p.begin, p.end - p.begin)), Mut));
  return Value(NewList(std::move(out)));
}

template <bool FromRight, bool Mut>
Result<Value> bytesPartition(const Value& self, Args args) {
  auto sep = BytesLike(Arg0OrNil(args));
  if (!sep || sep->empty()) return Err("ValueError", "empty separator");
  std::string_view data = BytesOf(self);
  const size_t at = FromRight ? data.rfind(*sep) : data.find(*sep);
  std::vector<Value> parts;
  if (at == std::string_view::npos) {
    parts.push_back(BytesWrap(FromRight ? std::string() : std::string(data), Mut));
    parts.push_back(BytesWrap(std::string(), Mut));
    parts.push_back(BytesWrap(FromRight ? std::string(data) : std::string(), Mut));
  } else {
    // The middle part copies the receiver's bytes, so it has the receiver's
    // method type whatever type the separator had.
    parts.push_back(BytesWrap(std::string(data.substr(0, at)), Mut));
    parts.push_back(BytesWrap(std::string(data.substr(at, sep->size())), Mut));
    parts.push_back(BytesWrap(std::string(data.substr(at + sep->size())), Mut));
  }
  return Value(NewTuple(std::move(parts)));
}

template <bool Mut>
MethodTable splitTable() {
  return {
      {"split", bytesSplit<false, Mut>},
      {"rsplit", bytesSplit<true, Mut>},
      {"partition", bytesPartition<false, Mut>},
      {"rpartition", bytesPartition<true, Mut>},
  };
}

}  // namespace

const MethodTable& BytesSplitMethods() {
  static const MethodTable t = splitTable<false>();
  return t;
}

const MethodTable& ByteArraySplitMethods() {
  static const MethodTable t = splitTable<true>();
  return t;
}

}  // namespace methods
