// Frame kernels for the pandas module. parse_datetimes reads the date
// texts of to_datetime natively: the common forms "Y-M-D", "Y-M-D H:M",
// "Y-M-D H:M:S[.frac]" (a "T" for the space), every field plain ASCII
// digits, each value an in-range field of a datetime. The language's rule
// (strip, "T" to space, int() of each field, int(float()) of the seconds)
// accepts more than these forms and fails on others with its own errors;
// so the entry answers None for a list holding anything else (a text
// outside the forms, a field out of range, a value that is not an exact
// str), and the caller's loop gives the result or the error as before.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/npcore/npkernels.h"
#include "object/classes/class.h"
#include "object/classes/create.h"
#include "object/containers/list.h"
#include "object/core/bound.h"
#include "object/text/str.h"

namespace builtins::npkernels {

namespace {

using namespace object;

// Python's strip() of ASCII text removes these; the other controls it
// strips (\x1c-\x1f) make the text refused below.
bool StrippedSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Strip(std::string_view s) {
  while (!s.empty() && StrippedSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && StrippedSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A field of 1 to 9 ASCII digits (what int() reads the same way).
bool Digits(std::string_view s, int64_t* out) {
  if (s.empty() || s.size() > 9) return false;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *out = v;
  return true;
}

// Seconds: digits with an optional fraction, read as a float and truncated
// toward zero, as int(float(text)) does.
bool Seconds(std::string_view s, int64_t* out) {
  const size_t dot = s.find('.');
  int64_t whole = 0;
  if (!Digits(s.substr(0, dot), &whole)) return false;
  if (dot == std::string_view::npos) {
    *out = whole;
    return true;
  }
  for (char c : s.substr(dot + 1))
    if (c < '0' || c > '9') return false;
  if (s.size() > 40) return false;
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  *out = static_cast<int64_t>(std::trunc(v));
  return true;
}

bool Leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int64_t DaysIn(int64_t y, int64_t m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

// The six fields of one text, or false when the text is outside the forms
// or a field outside its range.
bool ParseText(std::string_view raw, int64_t f[6]) {
  std::string_view s = Strip(raw);
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
  // Every "T" stands for a space: the date ends at the first of either,
  // and the clock loses both at its ends (a "T" inside makes it refused).
  const size_t sp = s.find_first_of(" T");
  std::string_view day = s.substr(0, sp);
  std::string_view clock = "00:00:00";
  if (sp != std::string_view::npos) {
    clock = s.substr(sp + 1);
    while (!clock.empty() && (clock.front() == ' ' || clock.front() == 'T')) clock.remove_prefix(1);
    while (!clock.empty() && (clock.back() == ' ' || clock.back() == 'T')) clock.remove_suffix(1);
  }
  const size_t d1 = day.find('-');
  if (d1 == std::string_view::npos) return false;
  const size_t d2 = day.find('-', d1 + 1);
  if (d2 == std::string_view::npos || day.find('-', d2 + 1) != std::string_view::npos) return false;
  if (!Digits(day.substr(0, d1), &f[0]) || !Digits(day.substr(d1 + 1, d2 - d1 - 1), &f[1]) ||
      !Digits(day.substr(d2 + 1), &f[2]))
    return false;
  std::string_view parts[3] = {"0", "0", "0"};
  size_t count = 0;
  for (size_t at = 0;;) {
    if (count == 3) return false;  // more than three clock fields
    const size_t colon = clock.find(':', at);
    parts[count++] = clock.substr(at, colon == std::string_view::npos ? std::string_view::npos : colon - at);
    if (colon == std::string_view::npos) break;
    at = colon + 1;
  }
  if (!Digits(parts[0], &f[3]) || !Digits(parts[1], &f[4]) || !Seconds(parts[2], &f[5])) return false;
  return f[0] >= 1 && f[0] <= 9999 && f[1] >= 1 && f[1] <= 12 && f[2] >= 1 && f[2] <= DaysIn(f[0], f[1]) &&
         f[3] <= 23 && f[4] <= 59 && f[5] <= 59;
}

}  // namespace

// parse_datetimes(values, cls): [cls(y, m, d, H, M, S) for each text], or
// None when a value is outside the forms above.
Result<Value> ParseDatetimes(const Value&, Args args) {
  if (args.size() != 2) return Value();
  auto* list = args[0].dyn<List>();
  auto* cls = args[1].dyn<Class>();
  if (!list || !cls) return Value();
  const size_t n = list->items.size();
  std::vector<int64_t> fields(n * 6);
  for (size_t i = 0; i < n; i++) {
    auto* s = list->items[i].dyn<Str>();
    if (!s || !ParseText(s->view(), &fields[i * 6])) return Value();
  }
  std::vector<Value> out;
  out.reserve(n);
  for (size_t i = 0; i < n; i++) {
    TRY(BoundPoll());
    const int64_t* f = &fields[i * 6];
    const Value call[6] = {Value::Int(f[0]), Value::Int(f[1]), Value::Int(f[2]),
                           Value::Int(f[3]), Value::Int(f[4]), Value::Int(f[5])};
    out.push_back(TRY(NewInstance(cls, call, {})));
  }
  return Value(NewList(std::move(out)));
}

}  // namespace builtins::npkernels
