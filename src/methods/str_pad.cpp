// str.ljust, rjust, center, zfill and expandtabs.
//
// Widths and columns count code points. A width or tab size that is not an
// int (or a bool) is not an error: it counts as 0 (width) or 8 (tab size).
// A fill text of any length is repeated whole, so the result may be wider
// than asked. Results past the core's repetition limit fail with
// MemoryError rather than exhausting memory.
#include <string>
#include <string_view>

#include "methods/args.h"
#include "methods/tables.h"
#include "methods/text_units.h"
#include "object/containers/indexconv.h"
#include "object/exceptions/raise.h"
#include "object/text/str.h"

namespace methods {

using namespace object;

// Names of this file only (the library is built as a unity build).
namespace strpad {
namespace {

// fill repeated k times (k > 0) appended to out.
void appendFill(std::string& out, std::string_view fill, int64_t k) {
  if (fill.size() == 1) {
    out.append(static_cast<size_t>(k), fill[0]);
    return;
  }
  for (int64_t i = 0; i < k; ++i) out.append(fill);
}

bool fitsPadded(size_t base, std::string_view fill, int64_t pad) {
  uint64_t limit = static_cast<uint64_t>(kMaxRepeatBytes);
  if (base > limit) return false;
  return fill.empty() || static_cast<uint64_t>(pad) <= (limit - base) / fill.size();
}

template <char Align>
Result<Value> strPad(const Value& self, Args args) {
  TRY(Arity("just", args, 1, 2));
  int64_t width = OptionalInt(args[0]).value_or(0);
  std::string_view fill = " ";
  if (args.size() > 1) fill = TRY(AsStr(args[1]));
  std::string_view t = self.as<Str>()->view();
  int64_t n = CountUnits(t);
  if (width <= n) return StrOrSelf(self, t);  // also keeps width - n from overflowing
  int64_t pad = width - n;
  if (!fitsPadded(t.size(), fill, pad)) return RaiseBare("MemoryError");
  int64_t left = 0;
  if (Align == '>') left = pad;
  // Odd padding: the extra fill goes left when the width is odd too.
  if (Align == '^') left = pad / 2 + (pad & width & 1);
  std::string out;
  out.reserve(t.size() + static_cast<size_t>(pad) * fill.size());
  appendFill(out, fill, left);
  out.append(t);
  appendFill(out, fill, pad - left);
  return Value(NewStr(std::move(out)));
}

Result<Value> strZfill(const Value& self, Args args) {
  TRY(Arity("zfill", args, 1, 1));
  int64_t width = OptionalInt(args[0]).value_or(0);
  std::string_view t = self.as<Str>()->view();
  int64_t n = CountUnits(t);
  if (width <= n) return StrOrSelf(self, t);  // also keeps width - n from overflowing
  int64_t pad = width - n;
  if (!fitsPadded(t.size(), "0", pad)) return RaiseBare("MemoryError");
  size_t signLen = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  std::string out;
  out.reserve(t.size() + static_cast<size_t>(pad));
  out.append(t.substr(0, signLen)).append(static_cast<size_t>(pad), '0').append(t.substr(signLen));
  return Value(NewStr(std::move(out)));
}

// Arguments after the tab size are ignored.
Result<Value> strExpandTabs(const Value& self, Args args) {
  int64_t tabsize = 8;
  if (!args.empty())
    if (auto k = OptionalInt(args[0])) tabsize = *k;
  std::string_view t = self.as<Str>()->view();
  std::string out;
  out.reserve(t.size());
  int64_t column = 0;
  for (size_t i = 0; i < t.size();) {
    Unit u = UnitAt(t, i);
    i += u.len;
    if (u.cp == '\t') {
      if (tabsize <= 0) continue;
      int64_t spaces = tabsize - column % tabsize;
      if (!fitsPadded(out.size(), " ", spaces)) return RaiseBare("MemoryError");
      out.append(static_cast<size_t>(spaces), ' ');
      column += spaces;
    } else if (u.cp == '\n' || u.cp == '\r') {
      out.push_back(static_cast<char>(u.cp));
      column = 0;
    } else {
      AppendUtf8(out, u.cp);
      ++column;
    }
  }
  return Value(NewStr(std::move(out)));
}

}  // namespace
}  // namespace strpad

const MethodTable& StrPadMethods() {
  using namespace strpad;
  static const MethodTable t = {
      {"ljust", strPad<'<'>}, {"rjust", strPad<'>'>},  {"center", strPad<'^'>},
      {"zfill", strZfill},    {"expandtabs", strExpandTabs},
  };
  return t;
}

}  // namespace methods
