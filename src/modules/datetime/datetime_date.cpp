// The native _datetime module: date.
#include <cstdio>
#include <optional>
#include <vector>

#include "modules/datetime/datetime_native.h"
#include "object/text/bytes.h"
#include "object/text/repr.h"
#include "object/exceptions/exc.h"
#include "object/operators/hash.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace builtins::dtn {

using namespace object;

// Implements the date type: constructors, class methods, formatting, comparison and arithmetic
// over a State holding year, month and day. Methods fetch that State from args[0] through
// DATE_SELF, and most calendar work turns the fields into a day ordinal and back, with 0001-01-01
// as day 1. MakeDate stores fields unchecked, so its callers check them first, while NewDate
// checks them or hands them to a subclass constructor. CtimeText and StateBytes also serve
// datetime, and InstallDateMethods binds the functions to the Python names.
Value MakeDate(Class* cls, int32_t y, int32_t m, int32_t d) {
  auto st = NewState(Type::Date);
  st->year = y, st->month = m, st->day = d;
  return WrapState(cls, std::move(st));
}

// Builds a date of the requested class from wide integers. The range check comes before the casts
// to int32_t, so a huge year is rejected instead of being cut down to a plausible one.
Result<Value> NewDate(Class* cls, int64_t y, int64_t m, int64_t d) {
  if (cls == DateClass()) {
    TRY(CheckDateFields(y, m, d));
    return MakeDate(cls, static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d));
  }
  // A subclass is called like any Python class, so its own __new__ and __init__ run and may reject
  // or change the fields.
  Value a[3] = {Value::Int(y), Value::Int(m), Value::Int(d)};
  return CallClass(cls, Args(a, 3));
}

namespace {

// Indexed by ISO weekday 1..7 and month 1..12. Slot 0 is filler that keeps the index equal to the
// number.
constexpr const char* kDayNames[8] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kMonthNames[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

State* dateSelf(Args args) { return args.empty() ? nullptr : DateLike(args[0]); }

// Declares s in the calling method and returns from it when args[0] has no date state, so it must
// come first in the body and needs a parameter called args.
#define DATE_SELF(name)              \
  State* s = dateSelf(args);         \
  if (s == nullptr) return NeedsSelf(name, "datetime.date")

}  // namespace

// The pickled state form: len bytes (or a latin-1 str) whose key byte (the
// month at 2 for dates and datetimes, the hour at 0 for times) is in range;
// nullopt for any other value, which is then read as fields.
Result<std::optional<std::string>> StateBytes(const Value& v, size_t len, bool monthAt2, const char* what) {
  // One entry per stored byte. A str is decoded by code point, because a latin-1 byte above 127
  // takes two bytes in UTF-8: 0xE8 is held as C3 A8, and (0x03 << 6) | 0x28 gives 0xE8 again.
  std::vector<uint32_t> cps;
  if (auto* b = v.dyn<Bytes>()) {
    for (unsigned char c : b->data()) cps.push_back(c);
  } else if (auto* s = v.dyn<Str>()) {
    std::string_view t = s->view();
    for (size_t i = 0; i < t.size();) {
      unsigned char c = static_cast<unsigned char>(t[i]);
      int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
      for (int k = 1; k < n && i + k < t.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
      cps.push_back(cp);
      i += n;
    }
  } else {
    return std::optional<std::string>();
  }
  // The length test also makes the key lookup below valid, since cps[2] exists for lengths of 4
  // and 10.
  if (cps.size() != len) return std::optional<std::string>();
  // In the longer form the month's top bit carries the fold, so it is masked off: 130 & 0x7F is
  // month 2. The 4-byte date form has no fold, and there 130 is no month.
  uint32_t key = cps[monthAt2 ? 2 : 0];
  if (monthAt2 ? !((len == 4 ? key : (key & 0x7F)) >= 1 && (len == 4 ? key : (key & 0x7F)) <= 12)
               : (key & 0x7F) >= 24)
    return std::optional<std::string>();
  std::string data;
  for (uint32_t cp : cps) {
    // Reached only when length and key already look like a pickled state, so a str of another
    // shape is still read as fields instead of raising here.
    if (cp > 255)
      return Err("ValueError", std::string("Failed to encode latin1 string when unpickling a ") + what +
                                   " object. pickle.load(data, encoding='latin1') is assumed.");
    data += static_cast<char>(cp);
  }
  return std::optional<std::string>(std::move(data));
}

namespace {

// Serves both the normal constructor and unpickling. A lone first argument may be a 4-byte state;
// when StateBytes gives nullopt, control falls through to the ordinary fields.
Result<Value> dateNew(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(NewClassArg(args, "datetime.date"));
  Value p[3];
  TRY(BindParams("date.__new__", {"year", "month", "day"}, 1, 0, args.subspan(1), kw, p));
  if (p[1].IsUnbound() || p[1].IsNone()) {
    auto st = TRY(StateBytes(p[0], 4, true, "date"));
    if (st) {
      // The year is stored high byte first: bytes 7, 232, 2, 29 give 7 * 256 + 232 = 2024, so
      // 2024-02-29. The unsigned view matters, as 232 could read as negative through plain char.
      const auto* b = reinterpret_cast<const unsigned char*>(st->data());
      return MakeDate(cls, b[0] * 256 + b[1], b[2], b[3]);
    }
  }
  // A missing month or day becomes None, so FieldArg handles it the same way as an explicit None.
  for (Value& v : p)
    if (v.IsUnbound()) v = Value();
  int64_t y = TRY(FieldArg(p[0], 1, 9999, "year must be in 1..9999"));
  int64_t m = TRY(FieldArg(p[1], 1, 12, "month must be in 1..12"));
  // The month length depends on year and month, so both must have passed their checks before the
  // day's limit is worked out. For 2023 and 2 the limit is 28.
  int dim = DaysInMonth(y, m);
  int64_t d = TRY(FieldArg(p[2], 1, dim, "day must be in 1.." + std::to_string(dim)));
  return MakeDate(cls, static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d));
}

Result<Value> dateFromOrdinalIn(Class* cls, const Value& n) {
  // The argument is held in 128 bits and bounded before it is narrowed to int64_t, so a huge
  // integer cannot wrap into a valid ordinal. The year range itself is checked later, through
  // NewDate.
  i128 v = TRY(IntArg(n));
  if (v < INT64_MIN / 2 || v > INT64_MAX / 2) return ValueError2("year must be in 1..9999", n);
  int64_t y, m, d;
  OrdToYmd(static_cast<int64_t>(v), y, m, d);
  return NewDate(cls, y, m, d);
}

Result<Value> fromOrdinal(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(ClassArg(args));
  Value p[1];
  TRY(BindParams("fromordinal", {"n"}, 1, 0, args.subspan(1), kw, p));
  return dateFromOrdinalIn(cls, p[0]);
}

Result<Value> fromTimestamp(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(ClassArg(args));
  Value p[1];
  TRY(BindParams("fromtimestamp", {"t"}, 1, 0, args.subspan(1), kw, p));
  // The conversion is left to time.localtime, whose first three items are year, month and day in
  // local time.
  Value localtime = TRY(ImportAttr("time", "localtime"));
  Value tm = TRY(CallFunction(localtime, Args(p, 1)));
  Value a[3];
  for (int i = 0; i < 3; ++i) a[i] = TRY(GetItemInt(tm, i));
  return CallClass(cls, Args(a, 3));
}

Result<Value> today(const Value&, Args args, Kwargs kw) {
  TRY(ClassArg(args));
  if (args.size() > 1 || !kw.empty()) return Err("TypeError", "today() takes no arguments");
  Value t = Value::Float(TRY(NowSeconds()));
  // Looks fromtimestamp up on the class that was called, so a subclass override takes part.
  return Call(args[0], "fromtimestamp", Args(&t, 1));
}

Result<Value> fromIsoformat(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(ClassArg(args));
  Value p[1];
  TRY(BindParams("fromisoformat", {"date_string"}, 1, 0, args.subspan(1), kw, p));
  if (!p[0].Is(Kind::Str)) return Err("TypeError", "fromisoformat: argument must be str");
  std::string_view text = StrArg(p[0]);
  std::string bad = "Invalid isoformat string: " + Repr(p[0]);
  int64_t f[3];
  std::string err;
  size_t cps = 0;
  // Counts code points by skipping UTF-8 continuation bytes. Requiring the count to equal the byte
  // length admits ASCII text alone.
  for (unsigned char ch : text) cps += (ch & 0xC0) != 0x80;
  if ((cps != 7 && cps != 8 && cps != 10) || cps != text.size() || !ParseIsoDate(text, f, &err))
    return Err("ValueError", bad);
  auto made = NewDate(cls, f[0], f[1], f[2]);
  // Well-formed text can still name no real day, such as 2023-02-29. The constructor's error is
  // replaced, so the message quotes the input text.
  if (made.is_error()) return Err("ValueError", bad);
  return made;
}

Result<Value> fromIsocalendar(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(ClassArg(args));
  Value p[3];
  TRY(BindParams("fromisocalendar", {"year", "week", "day"}, 3, 0, args.subspan(1), kw, p));
  int64_t f[3], out[3];
  for (int i = 0; i < 3; ++i) {
    i128 v = TRY(IntArg(p[i]));
    // Clamps instead of casting, so a value beyond 32 bits stays extreme and does not wrap into a
    // valid week or day.
    f[i] = v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int64_t>(v);
  }
  std::string err;
  if (!IsoWeekToGregorian(f[0], f[1], f[2], out, &err)) return Err("ValueError", err);
  return NewDate(cls, out[0], out[1], out[2]);
}

Result<Value> dateRepr(const Value&, Args args) {
  DATE_SELF("__repr__");
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%d, %d, %d)", s->year, s->month, s->day);
  return Value(NewStr(ClassPath(args[0]) + buf));
}

Result<Value> dateCtime(const Value&, Args args) {
  DATE_SELF("ctime");
  return Value(NewStr(CtimeText(*s)));
}

Result<Value> dateIsoformat(const Value&, Args args) {
  DATE_SELF("isoformat");
  if (args.size() > 1) return Err("TypeError", "isoformat() takes no arguments");
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s->year, s->month, s->day);
  return Value(NewStr(buf));
}

Result<Value> dateTimetuple(const Value&, Args args) {
  DATE_SELF("timetuple");
  // A date has no clock or zone, so the time is midnight and the daylight flag is -1, meaning
  // unknown.
  return StructTime(s->year, s->month, s->day, 0, 0, 0, -1);
}

Result<Value> dateStrftime(const Value&, Args args, Kwargs kw) {
  DATE_SELF("strftime");
  Value p[1];
  TRY(BindParams("strftime", {"fmt"}, 1, 0, args.subspan(1), kw, p));
  Value tt = TRY(StructTime(s->year, s->month, s->day, 0, 0, 0, -1));
  return WrapStrftime(args[0], p[0], tt);
}

// One body for three properties; kField picks the field and must match the indexes used in
// InstallDateMethods.
template <int kField>
Result<Value> dateField(const Value&, Args args) {
  DATE_SELF(kField == 0 ? "year" : kField == 1 ? "month" : "day");
  return Value::Int(kField == 0 ? s->year : kField == 1 ? s->month : s->day);
}

Result<Value> toOrdinal(const Value&, Args args) {
  DATE_SELF("toordinal");
  return Value::Int(YmdToOrd(s->year, s->month, s->day));
}

Result<Value> weekday(const Value&, Args args) {
  DATE_SELF("weekday");
  // Day 1 is a Monday, so (1 + 6) % 7 = 0 for Monday and (7 + 6) % 7 = 6 for Sunday.
  return Value::Int((YmdToOrd(s->year, s->month, s->day) + 6) % 7);
}

Result<Value> isoWeekday(const Value&, Args args) {
  DATE_SELF("isoweekday");
  // Monday gives 1, and Sunday's remainder of 0 is turned into 7.
  int64_t w = YmdToOrd(s->year, s->month, s->day) % 7;
  return Value::Int(w ? w : 7);
}

// Counts whole weeks from the Monday of ISO week 1, then moves to the neighbouring ISO year when
// the day falls outside this one. Week and day are zero-based until the result is built.
Result<Value> isoCalendar(const Value&, Args args) {
  DATE_SELF("isocalendar");
  int64_t year = s->year;
  int64_t monday = IsoWeek1Monday(year);
  int64_t today = YmdToOrd(s->year, s->month, s->day);
  // Floor division is needed for days before week 1: 2021-01-03 lies one day before that Monday,
  // and -1 must give week -1, not 0.
  int64_t week = static_cast<int64_t>(FloorDiv(today - monday, 7));
  int64_t day = static_cast<int64_t>(FloorMod(today - monday, 7));
  // The day belongs to the previous ISO year's last week. 2021-01-03 is 370 days after 2019-12-30,
  // so week 52 and day 6, reported as 2020, week 53, day 7.
  if (week < 0) {
    year -= 1;
    monday = IsoWeek1Monday(year);
    week = static_cast<int64_t>(FloorDiv(today - monday, 7));
    // Late December can belong to the next year's week 1. 2024-12-30 is 364 days after 2024-01-01,
    // giving week 52, but it is itself the first Monday of ISO 2025.
    day = static_cast<int64_t>(FloorMod(today - monday, 7));
  } else if (week >= 52 && today >= IsoWeek1Monday(year + 1)) {
    year += 1;
    week = 0;
  }
  Value a[3] = {Value::Int(year), Value::Int(week + 1), Value::Int(day + 1)};
  return CallClass(IsoCalendarClass(), Args(a, 3));
}

// Starts from the current fields and overrides those given; None counts as not given. The object's
// own class is called, so the new combination is checked there and a subclass keeps its type.
Result<Value> dateReplace(const Value&, Args args, Kwargs kw) {
  DATE_SELF("replace");
  Value p[3];
  TRY(BindParams("replace", {"year", "month", "day"}, 0, 0, args.subspan(1), kw, p));
  Value a[3] = {Value::Int(s->year), Value::Int(s->month), Value::Int(s->day)};
  for (int i = 0; i < 3; ++i)
    if (!p[i].IsUnbound() && !p[i].IsNone()) a[i] = p[i];
  return CallClass(ClassOf(args[0]), Args(a, 3));
}

int compareYmd(const State& a, const State& b) {
  if (a.year != b.year) return a.year < b.year ? -1 : 1;
  if (a.month != b.month) return a.month < b.month ? -1 : 1;
  if (a.day != b.day) return a.day < b.day ? -1 : 1;
  return 0;
}

// kOp runs 0 to 5 for ==, !=, <, <=, > and >=, as bound in InstallDateMethods. An operand without
// date state yields NotImplemented, which lets Python try the other side.
template <int kOp>
Result<Value> dateCompare(const Value&, Args args) {
  DATE_SELF("__eq__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* o = DateLike(args[1]);
  if (o == nullptr) return Value::NotImplemented();
  int c = compareYmd(*s, *o);
  return CompareResult(kOp, c);
}

Result<Value> dateHash(const Value&, Args args) {
  DATE_SELF("__hash__");
  // Depends on the ordinal alone, so dates that compare equal also hash equal. Change this and
  // compareYmd together.
  return Value::Int(HashInt64(YmdToOrd(s->year, s->month, s->day) * 7919 + 13));
}

// date + days, typed as datetime.py types it (a subclass result comes
// from the class's fromordinal()).
Result<Value> addDays(const Value& self, const State* s, int64_t days) {
  Class* cls = ClassOf(self);
  // A step that stays inside the month needs no ordinal (loops of days).
  if (cls == DateClass() && days > -28 && days < 28) {
    // 30 January plus 1 gives day 31 and is settled here; plus 2 gives 32 and goes through the
    // ordinal below.
    int64_t day = s->day + days;
    if (day >= 1 && day <= DaysInMonth(s->year, s->month))
      return MakeDate(cls, s->year, s->month, static_cast<int32_t>(day));
  }
  int64_t n = YmdToOrd(s->year, s->month, s->day) + days;
  // Valid ordinals run from 1 to kMaxOrdinal, and this must be tested before OrdToYmd converts the
  // number.
  if (n <= 0 || n > kMaxOrdinal) return Err("OverflowError", "result out of range");
  if (cls == DateClass()) {
    int64_t y, m, d;
    OrdToYmd(n, y, m, d);
    return MakeDate(cls, static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d));
  }
  Value ord = Value::Int(n);
  return Call(Value(static_cast<Obj*>(cls)), "fromordinal", Args(&ord, 1));
}

Result<Value> dateAdd(const Value&, Args args) {
  DATE_SELF("__add__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* o = StateOf(args[1], Type::Delta);
  if (o == nullptr) return Value::NotImplemented();
  // Only the delta's days count; its seconds and microseconds are ignored, so adding 23 hours
  // leaves the date as it is.
  return addDays(args[0], s, o->days);
}

Result<Value> dateSub(const Value&, Args args) {
  DATE_SELF("__sub__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  // The days field is negated by itself, not the whole delta, so subtracting one hour also leaves
  // the date unchanged.
  if (State* o = StateOf(args[1], Type::Delta)) return addDays(args[0], s, -o->days);
  if (State* o = DateLike(args[1]))
    return MakeDelta(YmdToOrd(s->year, s->month, s->day) - YmdToOrd(o->year, o->month, o->day), 0, 0);
  return Value::NotImplemented();
}

// Writes the four bytes that dateNew reads back, so the two layouts must change together. For 2024
// the year bytes are 2024 / 256 = 7 and 2024 % 256 = 232.
Result<Value> dateReduce(const Value&, Args args) {
  DATE_SELF("__reduce__");
  std::string b;
  b += static_cast<char>(s->year / 256);
  b += static_cast<char>(s->year % 256);
  b += static_cast<char>(s->month);
  b += static_cast<char>(s->day);
  return ReduceWithState(args[0], std::move(b), Value());
}

}  // namespace

// Also used by datetime. MakeDate sets no clock fields, so a date prints the ones its new State
// started with. The day is padded with a space to two places.
std::string CtimeText(const State& s) {
  int64_t wd = YmdToOrd(s.year, s.month, s.day) % 7;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %s %2d %02d:%02d:%02d %04d", kDayNames[wd ? wd : 7], kMonthNames[s.month], s.day,
                s.hour, s.minute, s.second, s.year);
  return buf;
}

// The template numbers here choose the field or operator and must agree with dateField and
// CompareResult. __radd__ can share dateAdd because the date is args[0] in both calls.
void InstallDateMethods(Class* c) {
  AddKwMethod(c, "__new__", dateNew);
  AddClassMethod(c, "fromtimestamp", fromTimestamp);
  AddClassMethod(c, "today", today);
  AddClassMethod(c, "fromordinal", fromOrdinal);
  AddClassMethod(c, "fromisoformat", fromIsoformat);
  AddClassMethod(c, "fromisocalendar", fromIsocalendar);
  AddMethod(c, "__repr__", dateRepr);
  AddMethod(c, "ctime", dateCtime);
  AddKwMethod(c, "strftime", dateStrftime);
  AddMethod(c, "__format__", Format);
  AddMethod(c, "isoformat", dateIsoformat);
  AddMethod(c, "__str__", dateIsoformat);
  AddProperty(c, "year", dateField<0>);
  AddProperty(c, "month", dateField<1>);
  AddProperty(c, "day", dateField<2>);
  AddMethod(c, "timetuple", dateTimetuple);
  AddMethod(c, "toordinal", toOrdinal);
  AddKwMethod(c, "replace", dateReplace);
  AddMethod(c, "__eq__", dateCompare<0>);
  AddMethod(c, "__ne__", dateCompare<1>);
  AddMethod(c, "__lt__", dateCompare<2>);
  AddMethod(c, "__le__", dateCompare<3>);
  AddMethod(c, "__gt__", dateCompare<4>);
  AddMethod(c, "__ge__", dateCompare<5>);
  AddMethod(c, "__hash__", dateHash);
  AddMethod(c, "__add__", dateAdd);
  AddMethod(c, "__radd__", dateAdd);
  AddMethod(c, "__sub__", dateSub);
  AddMethod(c, "weekday", weekday);
  AddMethod(c, "isoweekday", isoWeekday);
  AddMethod(c, "isocalendar", isoCalendar);
  AddMethod(c, "__reduce__", dateReduce);
}

}  // namespace builtins::dtn

#undef DATE_SELF
