/*
 * Reads native-method arguments as C++ values: AsStr fails on a wrong type, while OptionalInt and
 * StrBounds fall back to defaults.
 */
#include "methods/args.h"

#include "object/text/str.h"

namespace methods {

using namespace object;

Error ArityError(std::string_view name, size_t given, size_t lo, size_t hi) {
  return Err("TypeError", std::string(name) + "() takes " + std::to_string(lo) + " to " + std::to_string(hi) +
                              " arguments (" + std::to_string(given) + " given)");
}

Result<std::string_view> AsStr(const Value& v) {
  if (auto* s = v.dyn<Str>()) return s->view();
  return Err("TypeError", "must be str or None, not " + std::string(TypeName(v)));
}

std::optional<int64_t> OptionalInt(const Value& v) {
  if (v.IsSmallInt()) return v.AsSmallInt();
  if (v.IsBool()) return BoolToInt64(v.AsBool());
  return std::nullopt;
}

Window StrBounds(Args args, size_t i, int64_t len) {
  auto clamp = [len](int64_t x) {
    // Comparing with -len first keeps the sum from going negative: with len 5, -2 becomes 3 and -9
    // becomes 0.
    if (x < 0) x = x < -len ? 0 : x + len;
    return x > len ? len : x;
  };
  Window w{0, len};
  if (args.size() > i)
    if (auto s = OptionalInt(args[i])) w.start = clamp(*s);
  if (args.size() > i + 1)
    if (auto e = OptionalInt(args[i + 1])) w.stop = clamp(*e);
  // start can still exceed stop, as with arguments 4 and 2, so callers check before subtracting.
  return w;
}

}  // namespace methods
