// Character, hash and representation functions: ord, chr, hash, repr,
// ascii and format.
#include <string>

#include "builtins/common.h"
#include "object/text/format.h"
#include "builtins/functions.h"
#include "object/operators/hash.h"
#include "object/text/repr.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

// Argument-count suffix shared by the ord and chr messages: two arguments give " (2 given)". The
// leading space belongs to the text, so callers append it directly.
std::string given(Args args) { return " (" + std::to_string(args.size()) + " given)"; }

}  // namespace

Result<Value> ordFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("ord() takes exactly one argument" + given(args));
  auto* s = args[0].dyn<Str>();
  if (s == nullptr) return typeError("ord() expected string, not '" + typeName(args[0]) + "'");
  // Length is counted in runes, not bytes, so a character that takes several UTF-8 bytes still
  // passes. An empty string fails here with length 0, which keeps RuneAt(0) in range.
  if (s->RuneLen() != 1)
    return typeError("ord() expected a character, but string of length " + std::to_string(s->RuneLen()) + " found");
  return MakeInt(s->RuneAt(0));
}

Result<Value> chrFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("chr() takes exactly one argument" + given(args));
  const Value& v = args[0];
  int64_t n;
  // Only the small-int and bool branches go on, so n is set whenever the range check is reached;
  // True gives 1. A BigInt gets the range error without its value being read.
  if (v.IsSmallInt()) n = v.AsSmallInt();
  else if (v.IsBool()) n = v.AsBool();
  else if (v.Is(Kind::BigInt)) return Err("ValueError", "chr() arg not in range(0x110000)");
  else return typeError("an integer is required (got type " + typeName(v) + ")");
  // Both ends are inclusive: 0x10FFFF passes and 0x110000 fails. The check must precede the
  // narrowing to int32_t, which then loses nothing.
  if (n < 0 || n > 0x10FFFF) return Err("ValueError", "chr() arg not in range(0x110000)");
  std::string out;
  AppendUtf8(out, int32_t(n));
  return Value(NewStr(std::move(out)));
}

Result<Value> hashFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("hash() takes exactly one argument");
  // Hashing can end in two ways besides a number: TRY passes on an error, while an empty result
  // means the value has no hash and becomes the unhashable-type error.
  auto h = TRY(HashOfErr(args[0]));
  if (!h) return ErrUnhashable(TypeName(args[0]));
  return MakeInt(*h);
}

Result<Value> reprFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("repr() takes exactly one argument");
  return Value(NewStr(TRY(ReprErr(args[0]))));
}

Result<Value> asciiFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("ascii() takes exactly one argument");
  return Value(NewStr(AsciiRepr(args[0])));
}

Result<Value> formatFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("format() takes 1 or 2 arguments");
  // With one argument the spec stays an empty view, so FormatValue has a single call path.
  // Otherwise the view borrows the text of args[1], which outlives the call.
  std::string_view spec;
  if (args.size() == 2) {
    auto* s = args[1].dyn<Str>();
    if (s == nullptr) return typeError("format() spec must be a string");
    spec = s->view();
  }
  return Value(NewStr(TRY(FormatValue(args[0], spec))));
}

}  // namespace builtins
