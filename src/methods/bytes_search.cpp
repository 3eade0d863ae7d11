// bytes and bytearray searches: find, rfind, index, rindex, count,
// startswith and endswith. One function serves both type names; nothing
// here changes the receiver or runs script code, so the receiver's bytes
// are read in place.
//
// The pattern of the five searches is a bytes-like value or one byte given
// as an int 0..255; start and end follow StrBounds. A start given as an
// int beyond the end finds nothing (an empty pattern included), while the
// affix tests have no such rule: an empty prefix matches every window.
#include <algorithm>
#include <functional>

#include "methods/args.h"
#include "methods/bytes_common.h"
#include "methods/tables.h"
#include "methods/text_units.h"
#include "object/text/byteslike.h"
#include "object/numbers/int.h"
#include "object/containers/tuple.h"

namespace methods {

using namespace object;

namespace {

Result<std::string_view> byteSubArg(Args args, std::string* scratch) {
  Value sub = Arg0OrNil(args);
  if (auto p = ByteSub(sub, scratch)) return *p;
  return Err("TypeError",
             "argument should be integer or bytes-like object, not '" + std::string(TypeName(sub)) + "'");
}

// The window of a search, or nullopt when it can hold no occurrence.
std::optional<Window> bytesSearchWindow(std::string_view data, Args args) {
  const auto n = static_cast<int64_t>(data.size());
  Window w = StrBounds(args, 1, n);
  if (w.stop < w.start) return std::nullopt;
  if (args.size() > 1) {
    if (auto s = OptionalInt(args[1])) {
      const int64_t start = *s < 0 ? *s + n : *s;
      if (start > n) return std::nullopt;
    }
  }
  return w;
}

int64_t bytesFind(std::string_view data, std::string_view pat, Args args, bool from_right) {
  auto w = bytesSearchWindow(data, args);
  if (!w) return -1;
  std::string_view win = data.substr(static_cast<size_t>(w->start), static_cast<size_t>(w->stop - w->start));
  const size_t at = from_right ? win.rfind(pat) : win.find(pat);
  return at == std::string_view::npos ? -1 : static_cast<int64_t>(at) + w->start;
}

int64_t bytesCount(std::string_view data, std::string_view pat, Args args) {
  auto w = bytesSearchWindow(data, args);
  if (!w) return 0;
  std::string_view win = data.substr(static_cast<size_t>(w->start), static_cast<size_t>(w->stop - w->start));
  if (pat.empty()) return CountUnits(win) + 1;
  int64_t count = 0;
  for (size_t at = win.find(pat); at != std::string_view::npos; at = win.find(pat, at + pat.size())) ++count;
  return count;
}

template <bool FromRight>
Result<Value> bytesFindMethod(const Value& self, Args args) {
  std::string scratch;
  std::string_view pat = TRY(byteSubArg(args, &scratch));
  return MakeInt(bytesFind(BytesOf(self), pat, args, FromRight));
}

template <bool FromRight>
Result<Value> bytesIndexMethod(const Value& self, Args args) {
  std::string scratch;
  std::string_view pat = TRY(byteSubArg(args, &scratch));
  const int64_t at = bytesFind(BytesOf(self), pat, args, FromRight);
  if (at < 0) return Err("ValueError", "subsection not found");
  return MakeInt(at);
}

Result<Value> bytesCountMethod(const Value& self, Args args) {
  std::string scratch;
  std::string_view pat = TRY(byteSubArg(args, &scratch));
  return MakeInt(bytesCount(BytesOf(self), pat, args));
}

template <bool Suffix>
Result<Value> bytesAffix(const Value& self, Args args) {
  constexpr std::string_view name = Suffix ? "endswith" : "startswith";
  TRY(Arity(name, args, 1, 3));
  std::string_view data = BytesOf(self);
  Window w = StrBounds(args, 1, static_cast<int64_t>(data.size()));
  if (w.stop < w.start) w.start = w.stop;
  std::string_view win = data.substr(static_cast<size_t>(w.start), static_cast<size_t>(w.stop - w.start));
  auto test = [&](std::string_view affix) {
    if (affix.size() > win.size()) return false;
    return Suffix ? win.substr(win.size() - affix.size()) == affix : win.substr(0, affix.size()) == affix;
  };
  if (auto* options = args[0].dyn<Tuple>()) {
    // Elements that are not bytes-like are passed over.
    for (const Value& option : options->items())
      if (auto affix = BytesLike(option); affix && test(*affix)) return BoolOf(true);
    return BoolOf(false);
  }
  if (auto affix = BytesLike(args[0])) return BoolOf(test(*affix));
  return Err("TypeError", std::string(name) + " first arg must be bytes or a tuple of bytes, not " +
                              std::string(TypeName(args[0])));
}

}  // namespace

const MethodTable& BytesSearchMethods() {
  static const MethodTable t = {
      {"find", bytesFindMethod<false>},   {"rfind", bytesFindMethod<true>}, {"index", bytesIndexMethod<false>},
      {"rindex", bytesIndexMethod<true>}, {"count", bytesCountMethod},      {"startswith", bytesAffix<false>},
      {"endswith", bytesAffix<true>},
  };
  return t;
}

}  // namespace methods
