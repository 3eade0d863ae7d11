// The native _datetime module: datetime.
#include <cmath>
#include <cstdio>

#include "modules/datetime/datetime_native.h"
#include "modules/time/mod_time.h"
#include "object/operators/binary.h"
#include "object/text/bytes.h"
#include "object/exceptions/exc.h"
#include "object/operators/hash.h"
#include "object/namespaces/intern.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "token/token.h"

namespace builtins::dtn {

using namespace object;

// Implements the datetime type: construction, arithmetic, comparison, formatting, pickling and
// conversion to and from timestamps and time zones. Sums and differences are done in 128-bit
// microseconds of the clock reading, and UTC offsets come from the tzinfo object when two zones
// must be compared or an instant is needed. Results of the plain class are built directly by
// MakeDateTime, which checks nothing, while subclass results go through the class's own
// constructor or combine(). Local time rests on the timemod zone lookup, which LocalMktime inverts
// and FromTimestamp uses to set the fold.
Value MakeDateTime(Class* cls, const State& f, const Value& tz, int32_t fold) {
  auto st = NewState(Type::DateTime);
  st->year = f.year, st->month = f.month, st->day = f.day;
  st->hour = f.hour, st->minute = f.minute, st->second = f.second, st->micro = f.micro;
  st->fold = fold;
  st->tz = tz;
  return WrapState(cls, std::move(st));
}

// Checked construction for any datetime class. A negative fold means the caller has none to give,
// which the plain class stores as 0.
Result<Value> NewDateTime(Class* cls, int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi, int64_t s, int64_t us,
                          const Value& tz, int64_t fold) {
  if (cls == DateTimeClass()) {
    // All checks run on the wide integers, before the casts below could shorten a bad value into a
    // valid one.
    TRY(CheckDateFields(y, mo, d));
    TRY(CheckTimeFields(h, mi, s, us));
    TRY(CheckTzinfo(tz));
    State f(Type::DateTime);
    f.year = static_cast<int32_t>(y), f.month = static_cast<int32_t>(mo), f.day = static_cast<int32_t>(d);
    f.hour = static_cast<int32_t>(h), f.minute = static_cast<int32_t>(mi), f.second = static_cast<int32_t>(s);
    f.micro = static_cast<int32_t>(us);
    return MakeDateTime(cls, f, tz, static_cast<int32_t>(fold < 0 ? 0 : fold));
  }
  Value a[8] = {Value::Int(y), Value::Int(mo), Value::Int(d), Value::Int(h),
                Value::Int(mi), Value::Int(s), Value::Int(us), tz};
  // Without a fold the keyword is left out altogether, so a subclass constructor that takes no
  // fold argument still works.
  if (fold < 0) return CallClass(cls, Args(a, 8));
  Kwarg k{Intern("fold"), Value::Int(fold)};
  return CallClass(cls, Args(a, 8), Kwargs(&k, 1));
}

namespace {

State* dtSelf(Args args) { return args.empty() ? nullptr : StateOf(args[0], Type::DateTime); }

// Declares s and returns early when args[0] has no datetime state. It must open the method body,
// where args is in scope.
#define DT_SELF(name)        \
  State* s = dtSelf(args);   \
  if (s == nullptr) return NeedsSelf(name, "datetime.datetime")

int64_t daySeconds(const State& s) { return int64_t{s.hour} * 3600 + int64_t{s.minute} * 60 + s.second; }
// Microseconds since 0001-01-01 of the clock reading.
i128 clockMicros(const State& s) {
  // The ordinal of 0001-01-01 is 1, so its midnight counts as 86400000000. Floor division by one
  // day's microseconds therefore gives the ordinal back directly, as dtUtctimetuple relies on. The
  // 128-bit type leaves room for offsets and deltas to be added.
  return (static_cast<i128>(YmdToOrd(s.year, s.month, s.day)) * 86400 + daySeconds(s)) * 1000000 + s.micro;
}

// Takes 0 or 1 as a small integer, a bool, or an exactly equal float, and returns it as an
// integer. Anything else, None included, is a ValueError.
Result<int64_t> foldArg(const Value& fv) {
  bool ok = (fv.IsSmallInt() && (fv.AsSmallInt() == 0 || fv.AsSmallInt() == 1)) || fv.IsBool();
  if (!ok && fv.IsFloat() && (fv.AsFloat() == 0.0 || fv.AsFloat() == 1.0)) ok = true;
  if (!ok) return ValueError2("fold must be either 0 or 1", fv);
  return fv.IsSmallInt() ? fv.AsSmallInt() : fv.IsBool() ? int64_t{fv.AsBool()} : static_cast<int64_t>(fv.AsFloat());
}

// Serves the normal constructor and unpickling. The final 1, 1 given to BindParams make year the
// one required argument and fold keyword-only.
Result<Value> dtNew(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(NewClassArg(args, "datetime.datetime"));
  Value p[9];
  TRY(BindParams("datetime.__new__",
                 {"year", "month", "day", "hour", "minute", "second", "microsecond", "tzinfo", "fold"}, 1, 1,
                 args.subspan(1), kw, p));
  // The state form is tried first whatever else was passed, because in that form the second
  // argument is the tzinfo and not a month.
  auto st = TRY(StateBytes(p[0], 10, true, "datetime"));
  if (st) {
    Value tz = p[1].IsUnbound() ? Value() : p[1];
    if (!tz.IsNone() && !IsTzinfo(tz)) return Err("TypeError", "bad tzinfo state arg");
    const auto* b = reinterpret_cast<const unsigned char*>(st->data());
    State f(Type::DateTime);
    int fold = 0, m = b[2];
    // The month byte's top bit is the fold: 130 means fold 1 and month 130 - 128 = 2. StateBytes
    // has already checked the low seven bits as a month.
    if (m > 127) fold = 1, m -= 128;
    f.year = b[0] * 256 + b[1], f.month = m, f.day = b[3];
    // Microseconds take three bytes, high byte first: 15, 66, 63 give 983040 + 16896 + 63 =
    // 999999.
    f.hour = b[4], f.minute = b[5], f.second = b[6], f.micro = (b[7] << 16) | (b[8] << 8) | b[9];
    return MakeDateTime(cls, f, tz, fold);
  }
  // Missing date parts become None and go through FieldArg. Missing clock parts are treated
  // differently below: they stay 0.
  for (int i = 0; i < 3; ++i)
    if (p[i].IsUnbound()) p[i] = Value();
  State f(Type::DateTime);
  f.year = static_cast<int32_t>(TRY(FieldArg(p[0], 1, 9999, "year must be in 1..9999")));
  f.month = static_cast<int32_t>(TRY(FieldArg(p[1], 1, 12, "month must be in 1..12")));
  // Needs a year and month that already passed their checks, since the day's upper limit comes
  // from them.
  int dim = DaysInMonth(f.year, f.month);
  f.day = static_cast<int32_t>(TRY(FieldArg(p[2], 1, dim, "day must be in 1.." + std::to_string(dim))));
  static const char* const kMsgs[4] = {"hour must be in 0..23", "minute must be in 0..59", "second must be in 0..59",
                                       "microsecond must be in 0..999999"};
  static const int64_t kHi[4] = {23, 59, 59, 999999};
  int64_t t[4] = {0, 0, 0, 0};
  // The clock parameters sit at p[3] to p[6], in the same order as kHi and kMsgs. An explicit None
  // is not skipped, only an unset one.
  for (int i = 0; i < 4; ++i)
    if (!p[3 + i].IsUnbound()) t[i] = TRY(FieldArg(p[3 + i], 0, kHi[i], kMsgs[i]));
  f.hour = static_cast<int32_t>(t[0]), f.minute = static_cast<int32_t>(t[1]), f.second = static_cast<int32_t>(t[2]);
  f.micro = static_cast<int32_t>(t[3]);
  int64_t fold = p[8].IsUnbound() ? 0 : TRY(foldArg(p[8]));
  Value tz = p[7].IsUnbound() ? Value() : p[7];
  TRY(CheckTzinfo(tz));
  return MakeDateTime(cls, f, tz, static_cast<int32_t>(fold));
}

// The switch runs on a template constant, so each property gets its own instance. The numbers must
// match the dtField entries in InstallDateTimeMethods.
template <int kField>
Result<Value> dtField(const Value&, Args args) {
  DT_SELF("field");
  switch (kField) {
    case 0: return Value::Int(s->hour);
    case 1: return Value::Int(s->minute);
    case 2: return Value::Int(s->second);
    case 3: return Value::Int(s->micro);
    case 4: return s->tz;
    default: return Value::Int(s->fold);
  }
}

// A plain datetime with the same fields and another fold, for asking a
// tzinfo about the other side of a fold.
Value withFold(const State& s, int32_t fold) { return MakeDateTime(DateTimeClass(), s, s.tz, fold); }

// The zone comes from s but the tzinfo is asked about self. Callers use that to pass a copy with
// another fold while keeping the same zone.
Result<Value> offsetOf(const Value& self, const State& s) { return TzOffset(s.tz, self, "utcoffset"); }

// Two missing offsets count as the same, so two naive readings compare by clock. One missing
// offset against a present one counts as different.
bool sameOffset(const Value& a, const Value& b) {
  State* x = StateOf(a, Type::Delta);
  State* y = StateOf(b, Type::Delta);
  return (x == nullptr && y == nullptr) || (x && y && CompareDelta(*x, *y) == 0);
}

// A missing offset counts as zero, so a caller that must tell naive from zero has to test for None
// first.
i128 offsetMicros(const Value& off) {
  State* o = StateOf(off, Type::Delta);
  return o ? DeltaMicros(*o) : 0;
}

// self - other for two datetimes, in microseconds; TypeError when one is
// naive and the other aware.
Result<i128> differenceMicros(const Value& a, const State& sa, const Value& b, const State& sb) {
  i128 base = clockMicros(sa) - clockMicros(sb);
  // With the very same tzinfo object the clock readings are subtracted as they stand and
  // utcoffset() is not called, so a change of offset between them is not counted.
  if (sa.tz.Identical(sb.tz)) return base;
  Value myoff = TRY(offsetOf(a, sa));
  Value otoff = TRY(offsetOf(b, sb));
  if (sameOffset(myoff, otoff)) return base;
  if (myoff.IsNone() || otoff.IsNone()) return Err("TypeError", "cannot mix naive and timezone-aware time");
  // Each instant is clock minus offset, so the offsets enter crosswise. For 12:00 at +02:00 minus
  // 12:00 at +00:00, base is 0 and the result is 0 - 2 hours, as the first one came earlier.
  return base + offsetMicros(otoff) - offsetMicros(myoff);
}

// Returns -1, 0 or 1 for the order, or 2 for unequal without an order. The 2 can appear only with
// allowMixed, which dtCompare sets for == and !=.
Result<int> compareDateTimes(const Value& a, const State& sa, const Value& b, const State& sb, bool allowMixed) {
  bool base = sa.tz.Identical(sb.tz);
  Value myoff, otoff;
  if (!base) {
    myoff = TRY(offsetOf(a, sa));
    otoff = TRY(offsetOf(b, sb));
    // If changing the fold changes either side's offset, its instant is ambiguous, and across
    // different zones the two are reported as unequal even when their instants match.
    if (allowMixed) {
      Value flipped = withFold(sa, !sa.fold);
      if (!sameOffset(myoff, TRY(offsetOf(flipped, sa)))) return 2;
      flipped = withFold(sb, !sb.fold);
      if (!sameOffset(otoff, TRY(offsetOf(flipped, sb)))) return 2;
    }
    base = sameOffset(myoff, otoff);
  }
  if (base) {
    i128 x = clockMicros(sa), y = clockMicros(sb);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // Exactly one side has no offset here, as two missing ones were caught by sameOffset. Equality
  // answers unequal, ordering raises.
  if (myoff.IsNone() || otoff.IsNone()) {
    if (allowMixed) return 2;
    return Err("TypeError", "cannot compare naive and aware datetimes");
  }
  // Compares instants using the same crosswise offsets as differenceMicros: 12:00 at +02:00 and
  // 10:00 at +00:00 give 2 hours + 0 - 2 hours = 0, so they are equal.
  i128 diff = clockMicros(sa) - clockMicros(sb) + offsetMicros(otoff) - offsetMicros(myoff);
  return diff < 0 ? -1 : diff > 0 ? 1 : 0;
}

template <int kOp>
Result<Value> dtCompare(const Value&, Args args) {
  DT_SELF("__eq__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* o = StateOf(args[1], Type::DateTime);
  // Against a plain date, == is False and != is True, while ordering raises TypeError. Returning
  // NotImplemented for a date would let the date's own comparison answer instead.
  if (o == nullptr) {
    if (!DateLike(args[1])) return Value::NotImplemented();
    if (kOp <= 1) return Value::Bool(kOp == 1);
    return Err("TypeError", "can't compare '" + std::string(TypeName(args[0])) + "' to '" +
                                std::string(TypeName(args[1])) + "'");
  }
  int c = TRY(compareDateTimes(args[0], *s, args[1], *o, kOp <= 1));
  return CompareResult(kOp, c);
}

// Mixes both halves of the 128-bit value into 64 bits. The shift by one keeps the number
// non-negative when it becomes int64_t.
int64_t hashI128(i128 v) {
  uint64_t lo = static_cast<uint64_t>(v), hi = static_cast<uint64_t>(static_cast<unsigned __int128>(v) >> 64);
  return HashInt64(static_cast<int64_t>((lo ^ (hi * 0x9E3779B97F4A7C15ULL)) >> 1));
}

Result<Value> dtHash(const Value&, Args args) {
  DT_SELF("__hash__");
  // The offset is always taken with fold 0. Two readings that differ only in fold compare equal
  // under one tzinfo, so they must hash alike.
  Value probe = s->fold ? withFold(*s, 0) : args[0];
  Value off = TRY(offsetOf(probe, *s));
  if (off.IsNone()) return Value::Int(hashI128(clockMicros(*s)));
  // Aware values hash their UTC instant, so equal instants in different zones agree. The same 1 is
  // added for each of them, which leaves that agreement intact.
  return Value::Int(hashI128(clockMicros(*s) - offsetMicros(off) + 1));
}

// datetime + timedelta, typed as datetime.py types it (a subclass result
// comes from the class's combine()).
Result<Value> addMicros(const Value& self, const State& s, i128 deltaUs) {
  constexpr int64_t kDayUs = int64_t{86400} * 1000000;
  // The clock reading's day moves by dayShift; a step that stays inside
  // the month needs no ordinal (loops of hours and days).
  i128 clock = static_cast<i128>(daySeconds(s)) * 1000000 + s.micro + deltaUs;
  // Floor division keeps the time of day non-negative. Taking 20 minutes from 00:10 gives -600
  // seconds, so dayShift is -1 and rest is 85800 seconds, or 23:50.
  i128 dayShift = FloorDiv(clock, kDayUs);
  int64_t rest = static_cast<int64_t>(FloorMod(clock, kDayUs));
  int64_t y = s.year, m = s.month, d = s.day + static_cast<int64_t>(dayShift);
  // Adding 1 hour to 31 January 23:30 gives 88200 seconds, so dayShift is 1 and d is 32. That is
  // past the month's end, so the ordinal route turns it into 1 February, 00:30.
  if (dayShift < -31 || dayShift > 31 || d < 1 || d > DaysInMonth(y, m)) {
    i128 days = YmdToOrd(s.year, s.month, s.day) + dayShift;
    // Must precede the cast and OrdToYmd, which need an ordinal inside the calendar.
    if (days <= 0 || days > kMaxOrdinal) return Err("OverflowError", "result out of range");
    OrdToYmd(static_cast<int64_t>(days), y, m, d);
  }
  int64_t secs = rest / 1000000, us = rest % 1000000;
  Class* cls = ClassOf(self);
  // The zone is carried over and its offset is never consulted, so this moves the clock reading,
  // not the instant. The fold is reset to 0.
  if (cls == DateTimeClass()) {
    State f(Type::DateTime);
    f.year = static_cast<int32_t>(y), f.month = static_cast<int32_t>(m), f.day = static_cast<int32_t>(d);
    f.hour = static_cast<int32_t>(secs / 3600), f.minute = static_cast<int32_t>(secs / 60 % 60);
    f.second = static_cast<int32_t>(secs % 60), f.micro = static_cast<int32_t>(us);
    return MakeDateTime(cls, f, s.tz, 0);
  }
  // The time part carries the tzinfo, so combine() needs just two arguments and picks the zone up
  // from there.
  Value date = MakeDate(DateClass(), static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d));
  Value time = TRY(NewTime(TimeClass(), secs / 3600, secs / 60 % 60, secs % 60, us, s.tz, 0));
  Value a[2] = {date, time};
  return Call(Value(static_cast<Obj*>(cls)), "combine", Args(a, 2));
}

Result<Value> dtAdd(const Value&, Args args) {
  DT_SELF("__add__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* o = StateOf(args[1], Type::Delta);
  if (o == nullptr) return Value::NotImplemented();
  return addMicros(args[0], *s, DeltaMicros(*o));
}

Result<Value> dtSub(const Value&, Args args) {
  DT_SELF("__sub__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  // A datetime operand gives a timedelta and may raise for a naive and aware pair; a timedelta
  // operand gives a shifted datetime.
  if (State* o = StateOf(args[1], Type::DateTime)) return DeltaFromMicros(TRY(differenceMicros(args[0], *s, args[1], *o)));
  if (State* o = StateOf(args[1], Type::Delta)) return addMicros(args[0], *s, -DeltaMicros(*o));
  return Value::NotImplemented();
}

Result<Value> dtRepr(const Value&, Args args) {
  DT_SELF("__repr__");
  char buf[128];
  // Hour and minute are always printed, and seconds only when they or the microseconds are
  // nonzero. With 5 microseconds at 12:00:00 the text keeps the zero second, so the 5 stays in its
  // position. The bracket is closed at the end, after tzinfo and fold.
  if (s->micro)
    std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d, %d, %d, %d", s->year, s->month, s->day, s->hour, s->minute,
                  s->second, s->micro);
  else if (s->second)
    std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d, %d, %d", s->year, s->month, s->day, s->hour, s->minute, s->second);
  else
    std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d, %d", s->year, s->month, s->day, s->hour, s->minute);
  std::string out = ClassPath(args[0]) + buf;
  if (!s->tz.IsNone()) out += ", tzinfo=" + TRY(ReprErr(s->tz));
  if (s->fold) out += ", fold=1";
  return Value(NewStr(out + ")"));
}

// Returns the separator as UTF-8 text. A str must hold exactly one code point, counted by its
// non-continuation bytes, so a multi-byte character is accepted; an integer must be an ASCII code.
Result<std::string> sepText(const Value& v) {
  if (auto* str = v.dyn<Str>()) {
    std::string_view t = str->view();
    size_t cps = 0;
    for (unsigned char ch : t) cps += (ch & 0xC0) != 0x80;
    if (cps == 1) return std::string(t);
  } else if (v.IsSmallInt() && v.AsSmallInt() >= 0 && v.AsSmallInt() < 128) {
    return std::string(1, static_cast<char>(v.AsSmallInt()));
  }
  return Err("TypeError", "%c requires int or char");
}

Result<Value> dtIsoformat(const Value&, Args args, Kwargs kw) {
  DT_SELF("isoformat");
  Value p[2];
  TRY(BindParams("isoformat", {"sep", "timespec"}, 0, 0, args.subspan(1), kw, p));
  std::string sep = p[0].IsUnbound() ? std::string("T") : TRY(sepText(p[0]));
  std::string_view spec = p[1].IsUnbound() ? std::string_view("auto") : StrArg(p[1]);
  if (!p[1].IsUnbound() && !p[1].Is(Kind::Str)) return Err("ValueError", "Unknown timespec value");
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s->year, s->month, s->day);
  // The clock text is made before utcoffset() is asked, so a timespec that FormatTime rejects
  // raises before any tzinfo code runs.
  std::string out = buf + sep + TRY(FormatTime(s->hour, s->minute, s->second, s->micro, spec));
  out += FormatOffset(TRY(offsetOf(args[0], *s)));
  return Value(NewStr(std::move(out)));
}

Result<Value> dtStr(const Value&, Args args) {
  DT_SELF("__str__");
  Value sep(NewStr(" "));
  Value a[2] = {args[0], sep};
  // Calls the isoformat code directly with a space as separator, so an isoformat() overridden in a
  // subclass does not affect str().
  return dtIsoformat(Value(), Args(a, 2), {});
}

Result<Value> dtCtime(const Value&, Args args) {
  DT_SELF("ctime");
  return Value(NewStr(CtimeText(*s)));
}

Result<Value> dtUtcoffset(const Value&, Args args) {
  DT_SELF("utcoffset");
  return offsetOf(args[0], *s);
}

Result<Value> dtDst(const Value&, Args args) {
  DT_SELF("dst");
  return TzOffset(s->tz, args[0], "dst");
}

Result<Value> dtTzname(const Value&, Args args) {
  DT_SELF("tzname");
  return TzName(s->tz, args[0]);
}

Result<Value> timetupleOf(const Value& self, const State& s) {
  Value dst = TRY(TzOffset(s.tz, self, "dst"));
  // The daylight flag is -1 when the tzinfo gives no answer, 1 for a nonzero dst and 0 for a zero
  // one.
  int64_t flag = dst.IsNone() ? -1 : Truthy(dst) ? 1 : 0;
  return StructTime(s.year, s.month, s.day, s.hour, s.minute, s.second, flag);
}

Result<Value> dtTimetuple(const Value&, Args args) {
  DT_SELF("timetuple");
  return timetupleOf(args[0], *s);
}

Result<Value> dtStrftime(const Value&, Args args, Kwargs kw) {
  DT_SELF("strftime");
  Value p[1];
  TRY(BindParams("strftime", {"fmt"}, 1, 0, args.subspan(1), kw, p));
  // timetuple is called by name, so a subclass override feeds the formatting. WrapStrftime also
  // gets the object itself.
  Value tt = TRY(Call(args[0], "timetuple", {}));
  return WrapStrftime(args[0], p[0], tt);
}

// Shifts the clock reading to UTC and drops the microseconds. The daylight flag is always 0, as
// UTC has no daylight time.
Result<Value> dtUtctimetuple(const Value&, Args args) {
  DT_SELF("utctimetuple");
  Value off = TRY(offsetOf(args[0], *s));
  State f = State(Type::DateTime);
  f.year = s->year, f.month = s->month, f.day = s->day, f.hour = s->hour, f.minute = s->minute, f.second = s->second;
  // False for both a missing and a zero offset; in either case the fields are used as they are.
  if (Truthy(off)) {
    i128 total = clockMicros(*s) - offsetMicros(off);
    i128 days = FloorDiv(total, i128{86400} * 1000000);
    i128 rest = FloorMod(total, i128{86400} * 1000000);
    // The shift can leave the calendar: 0001-01-01 00:30 at +01:00 is 86400 + 1800 - 3600 = 84600
    // seconds, which is day 0 and raises.
    if (days <= 0 || days > kMaxOrdinal) return Err("OverflowError", "result out of range");
    int64_t y, m, d;
    OrdToYmd(static_cast<int64_t>(days), y, m, d);
    int64_t secs = static_cast<int64_t>(rest / 1000000);
    f.year = static_cast<int32_t>(y), f.month = static_cast<int32_t>(m), f.day = static_cast<int32_t>(d);
    f.hour = static_cast<int32_t>(secs / 3600), f.minute = static_cast<int32_t>(secs / 60 % 60);
    f.second = static_cast<int32_t>(secs % 60);
  }
  return StructTime(f.year, f.month, f.day, f.hour, f.minute, f.second, 0);
}

Result<Value> dtTimestamp(const Value&, Args args) {
  DT_SELF("timestamp");
  // A reading without tzinfo is taken as local time. LocalMktime works in whole seconds, so the
  // microseconds are added afterwards.
  if (s->tz.IsNone()) {
    int64_t secs = TRY(LocalMktime(*s));
    return Value::Float(static_cast<double>(secs) + s->micro / 1e6);
  }
  Value off = TRY(offsetOf(args[0], *s));
  if (off.IsNone()) return Err("TypeError", "cannot mix naive and timezone-aware time");
  i128 epoch = static_cast<i128>(YmdToOrd(1970, 1, 1)) * 86400 * 1000000;
  i128 us = clockMicros(*s) - offsetMicros(off) - epoch;
  // Divides integer by integer through the Python operator. Beyond about the year 2255 the count
  // passes 2^53, where turning it into a double before dividing would already lose digits.
  return Binary(static_cast<int64_t>(token::Type::Slash), IntOf(us), Value::Int(1000000));
}

Result<Value> dtDate(const Value&, Args args) {
  DT_SELF("date");
  return MakeDate(DateClass(), s->year, s->month, s->day);
}

Result<Value> dtTime(const Value&, Args args) {
  DT_SELF("time");
  // Drops the tzinfo but keeps the fold; dtTimetz is the same with the zone kept.
  return NewTime(TimeClass(), s->hour, s->minute, s->second, s->micro, Value(), s->fold);
}

Result<Value> dtTimetz(const Value&, Args args) {
  DT_SELF("timetz");
  return NewTime(TimeClass(), s->hour, s->minute, s->second, s->micro, s->tz, s->fold);
}

// Builds the argument list from the current fields, overrides the given ones and calls the
// object's own class, which checks the new combination.
Result<Value> dtReplace(const Value&, Args args, Kwargs kw) {
  DT_SELF("replace");
  Value p[9];
  TRY(BindParams("replace", {"year", "month", "day", "hour", "minute", "second", "microsecond", "tzinfo", "fold"}, 0,
                 1, args.subspan(1), kw, p));
  Value a[8] = {Value::Int(s->year), Value::Int(s->month),  Value::Int(s->day),   Value::Int(s->hour),
                Value::Int(s->minute), Value::Int(s->second), Value::Int(s->micro), s->tz};
  for (int i = 0; i < 7; ++i)
    if (!p[i].IsUnbound() && !p[i].IsNone()) a[i] = p[i];
  // None is a real value here, as it removes the zone. True is therefore the marker for keeping
  // the present tzinfo, the same as leaving it out.
  if (!p[7].IsUnbound() && !(p[7].IsBool() && p[7].AsBool())) a[7] = p[7];
  // The fold is always passed as a keyword, so a subclass constructor must accept one for
  // replace() to work.
  Kwarg k{Intern("fold"), p[8].IsUnbound() || p[8].IsNone() ? Value::Int(s->fold) : p[8]};
  return CallClass(ClassOf(args[0]), Args(a, 8), Kwargs(&k, 1));
}

// Converts in three steps: find the present offset, subtract it to get the UTC reading, then let
// the target zone's fromutc() produce the result.
Result<Value> dtAstimezone(const Value&, Args args, Kwargs kw) {
  DT_SELF("astimezone");
  Value p[1];
  TRY(BindParams("astimezone", {"tz"}, 0, 0, args.subspan(1), kw, p));
  const Value& self = args[0];
  Value tz = p[0].IsUnbound() ? Value() : p[0];
  if (tz.IsNone())
    tz = TRY(LocalTimezone(self));
  else if (!IsTzinfo(tz))
    return Err("TypeError", "tz argument must be an instance of tzinfo");
  Value mytz = s->tz;
  Value myoffset;
  // A naive value is taken as local time, with the system zone in force at that moment.
  if (mytz.IsNone()) {
    mytz = TRY(LocalTimezone(self));
    myoffset = TRY(Call(mytz, "utcoffset", Args(&self, 1)));
  } else {
    myoffset = TRY(Call(mytz, "utcoffset", Args(&self, 1)));
    // A tzinfo whose utcoffset() is None makes the value naive in effect. The zone is stripped
    // first because LocalTimezone raises for a value that has a tzinfo but no offset.
    if (myoffset.IsNone()) {
      Value naive = MakeDateTime(DateTimeClass(), *s, Value(), s->fold);
      mytz = TRY(LocalTimezone(naive));
      myoffset = TRY(Call(mytz, "utcoffset", Args(&self, 1)));
    }
  }
  // This tests for the same object, not for equal offsets. Nothing would change, so the original
  // is returned uncopied.
  if (tz.Identical(mytz)) return self;
  // For 12:00 at +02:00 this gives 10:00. The replace() below then attaches the target zone
  // without moving the clock, because fromutc() expects a UTC reading that already carries its own
  // tzinfo.
  Value shifted = TRY(Binary(static_cast<int64_t>(token::Type::Minus), self, myoffset));
  Kwarg k{Intern("tzinfo"), tz};
  Value utc = TRY(CallMethod(shifted, Intern("replace").get(), {}, Kwargs(&k, 1)));
  return Call(tz, "fromutc", Args(&utc, 1));
}

// Writes the date bytes, then ClockBytes, in the layout dtNew reads: year high and low, month,
// day, then the clock. Protocol 2 is assumed when none is given.
Result<Value> dtReduceEx(const Value&, Args args) {
  DT_SELF("__reduce_ex__");
  int64_t protocol = 2;
  if (args.size() > 1) protocol = static_cast<int64_t>(TRY(IntArg(args[1])));
  std::string b;
  b += static_cast<char>(s->year / 256);
  b += static_cast<char>(s->year % 256);
  // The fold is stored in the month's top bit only for protocols above 3, so February with fold 1
  // becomes 130. In lower protocols it is left out.
  b += static_cast<char>(s->month + (s->fold && protocol > 3 ? 128 : 0));
  b += static_cast<char>(s->day);
  return ReduceWithState(args[0], b + ClockBytes(*s, 0), s->tz);
}

Result<Value> dtReduce(const Value&, Args args) {
  DT_SELF("__reduce__");
  // Fixes the protocol at 2, so this route does not store the fold.
  Value a[2] = {args[0], Value::Int(2)};
  return dtReduceEx(Value(), Args(a, 2));
}

// ---- class methods ----

Result<Value> combine(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(ClassArg(args));
  Value p[3];
  TRY(BindParams("combine", {"date", "time", "tzinfo"}, 2, 0, args.subspan(1), kw, p));
  State* d = DateLike(p[0]);
  if (d == nullptr) return Err("TypeError", "date argument must be a date instance");
  State* t = StateOf(p[1], Type::Time);
  if (t == nullptr) return Err("TypeError", "time argument must be a time instance");
  // An omitted tzinfo, or True, takes the zone from the time part, while an explicit None removes
  // it.
  Value tz = p[2].IsUnbound() || (p[2].IsBool() && p[2].AsBool()) ? t->tz : p[2];
  // For the plain class only the tzinfo needs checking, as the other fields come from existing
  // date and time objects.
  if (cls == DateTimeClass()) {
    TRY(CheckTzinfo(tz));
    State f(Type::DateTime);
    f.year = d->year, f.month = d->month, f.day = d->day;
    f.hour = t->hour, f.minute = t->minute, f.second = t->second, f.micro = t->micro;
    return MakeDateTime(cls, f, tz, t->fold);
  }
  return NewDateTime(cls, d->year, d->month, d->day, t->hour, t->minute, t->second, t->micro, tz, t->fold);
}

// The local clock reading of whole seconds u, as seconds since the epoch.
int64_t localSeconds(int64_t u) {
  timemod::Instant at{u, true};
  timemod::Fields f = timemod::fieldsOf(at, timemod::zoneAt(at));
  return f.days * 86400 + f.hour * 3600 + f.minute * 60 + f.second;
}

Result<Value> fromTimestampCls(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(ClassArg(args));
  Value p[2];
  TRY(BindParams("fromtimestamp", {"t", "tz"}, 1, 0, args.subspan(1), kw, p));
  Value tz = p[1].IsUnbound() ? Value() : p[1];
  TRY(CheckTzinfo(tz));
  // With a tzinfo the fields are computed in UTC, for fromutc() to convert afterwards; without one
  // they are local.
  return FromTimestamp(cls, p[0], !tz.IsNone(), tz);
}

Result<Value> utcFromTimestamp(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(ClassArg(args));
  Value p[1];
  TRY(BindParams("utcfromtimestamp", {"t"}, 1, 0, args.subspan(1), kw, p));
  // UTC fields with no tzinfo: the result is naive, and no fold is worked out for it.
  return FromTimestamp(cls, p[0], true, Value());
}

Result<Value> now(const Value&, Args args, Kwargs kw) {
  TRY(ClassArg(args));
  Value p[1];
  TRY(BindParams("now", {"tz"}, 0, 0, args.subspan(1), kw, p));
  Value a[2] = {Value::Float(TRY(NowSeconds())), p[0].IsUnbound() ? Value() : p[0]};
  // Goes through the class's fromtimestamp by name, so a subclass that overrides it shapes now()
  // as well.
  return Call(args[0], "fromtimestamp", Args(a, 2));
}

Result<Value> utcNow(const Value&, Args args, Kwargs kw) {
  TRY(ClassArg(args));
  if (args.size() > 1 || !kw.empty()) return Err("TypeError", "utcnow() takes no arguments");
  Value t = Value::Float(TRY(NowSeconds()));
  return Call(args[0], "utcfromtimestamp", Args(&t, 1));
}

Result<Value> dtFromIsoformat(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(ClassArg(args));
  Value p[1];
  TRY(BindParams("fromisoformat", {"date_string"}, 1, 0, args.subspan(1), kw, p));
  if (!p[0].Is(Kind::Str)) return Err("TypeError", "fromisoformat: argument must be str");
  std::string_view text = StrArg(p[0]);
  // Built up front so that each way of failing to parse gives the same message with the original
  // text, whatever the helper put in err.
  Error bad = Err("ValueError", "Invalid isoformat string: " + Repr(p[0]));
  size_t cps = 0;
  for (unsigned char ch : text) cps += (ch & 0xC0) != 0x80;
  // Equal code point and byte counts mean pure ASCII, so cutting the text at byte positions below
  // cannot split a character.
  if (cps < 7 || cps != text.size()) return bad;
  std::string err;
  size_t sep = IsoSeparator(text, &err);
  if (!err.empty()) return bad;
  std::string_view dstr = text.substr(0, std::min(sep, text.size()));
  // Text without a time part leaves tstr empty, and the clock stays at midnight with no tzinfo.
  std::string_view tstr = sep + 1 < text.size() ? text.substr(sep + 1) : std::string_view();
  int64_t d[3], t[4] = {0, 0, 0, 0};
  Value tz;
  if (!ParseIsoDate(dstr, d, &err)) return bad;
  if (!tstr.empty() && !ParseIsoTime(tstr, t, &tz, &err)) return bad;
  return NewDateTime(cls, d[0], d[1], d[2], t[0], t[1], t[2], t[3], tz, -1);
}

Result<Value> strptime(const Value&, Args args, Kwargs kw) {
  TRY(ClassArg(args));
  Value p[2];
  TRY(BindParams("strptime", {"date_string", "format"}, 2, 0, args.subspan(1), kw, p));
  // Parsing is done by the Python module _strptime, which is handed the class so that it can build
  // the right type.
  Value fn = TRY(ImportAttr("_strptime", "_strptime_datetime"));
  Value a[3] = {args[0], p[0], p[1]};
  return CallFunction(fn, Args(a, 3));
}

}  // namespace

// Returns whole seconds since the epoch for a local clock reading. It tries offsets found near the
// target and tests each candidate by converting it back; the tzinfo is not looked at.
Result<int64_t> LocalMktime(const State& s) {
  // datetime.py's _mktime: the instant whose local reading is the clock
  // fields, the fold choosing between the two readings of a repeated hour.
  const int64_t maxFold = 24 * 3600;
  // The reading treated as if it were UTC. Floor division drops the microseconds downwards, before
  // 1970 too.
  int64_t t = static_cast<int64_t>(FloorDiv(clockMicros(s), 1000000)) - YmdToOrd(1970, 1, 1) * 86400;
  auto local = [](int64_t u) { return localSeconds(u); };
  int64_t a = local(t) - t;
  int64_t u1 = t - a;
  int64_t t1 = local(u1);
  int64_t b;
  if (t1 == t) {
    // The first candidate fits, but the reading may occur twice, so the offset a day earlier (fold
    // 0) or later (fold 1) is compared. If 02:30 repeats as +2 falls back to +1, u1 is 01:30 UTC;
    // fold 1 keeps it, while fold 0 finds +2 and goes on to 00:30 UTC.
    int64_t u2 = u1 + (s.fold ? maxFold : -maxFold);
    b = local(u2) - u2;
    if (a == b) return u1;
  } else {
    // The first guess missed because the offset at u1 differs from the one at t, so the second
    // candidate uses the offset found at u1.
    b = t1 - u1;
  }
  int64_t u2 = t - b;
  int64_t t2 = local(u2);
  if (t2 == t) return u2;
  if (t1 == t) return u1;
  // Neither candidate fits, so the reading was skipped. If 02:30 is lost as +1 jumps to +2, the
  // candidates are 00:30 and 01:30 UTC; fold 0 takes the later, which reads 03:30 locally, and
  // fold 1 the earlier, which reads 01:30.
  return s.fold ? std::min(u1, u2) : std::max(u1, u2);
}

// Turns a timestamp into a datetime of the given class. The utc flag selects UTC or local fields,
// and a tz, if present, then converts the result by fromutc().
Result<Value> FromTimestamp(Class* cls, const Value& tv, bool utc, const Value& tz) {
  double t = 0;
  if (tv.IsFloat())
    t = tv.AsFloat();
  else if (tv.IsInt() || tv.IsBool())
    t = static_cast<double>(TRY(IntArg(tv)));
  else
    return Err("TypeError", "'" + std::string(TypeName(tv)) + "' object cannot be interpreted as an integer");
  // NaN has to be caught by itself, since it would pass the range test below: every ordered
  // comparison with NaN is false.
  if (std::isnan(t)) return Err("ValueError", "Invalid value NaN (not a number)");
  double whole = 0;
  double frac = std::modf(t, &whole);
  double us = std::nearbyint(frac * 1e6);
  // Rounding can fill a whole second: 0.9999996 rounds to 1000000 microseconds and becomes 1
  // second and 0. For negative times modf gives a negative fraction, so -0.25 becomes -1 second
  // and 750000.
  if (us >= 1000000) {
    whole += 1;
    us -= 1000000;
  } else if (us < 0) {
    whole -= 1;
    us += 1000000;
  }
  // Infinity is stopped here too. The test must come before the cast, as converting a double
  // outside the int64_t range is undefined in C++.
  if (std::fabs(whole) > timemod::kMaxSeconds) return Err("OverflowError", "timestamp out of range for platform time_t");
  int64_t secs = static_cast<int64_t>(whole);
  auto fieldsAt = [&](int64_t u) {
    timemod::Instant at{u, !utc};
    timemod::Zone z = utc ? timemod::Zone{} : timemod::zoneAt(at);
    return timemod::fieldsOf(at, z);
  };
  timemod::Fields f = fieldsAt(secs);
  if (f.year < 1 || f.year > 9999) return ValueError2("year " + std::to_string(f.year) + " is out of range", Value());
  // A second of 60 is held down to 59, because the constructor accepts seconds only up to 59.
  Value result = TRY(NewDateTime(cls, f.year, f.month, f.day, f.hour, f.minute, std::min<int64_t>(f.second, 59),
                                 static_cast<int64_t>(us), tz, -1));
  if (tz.IsNone() && !utc) {
    const int64_t maxFold = 24 * 3600;
    auto clock = [](const timemod::Fields& g) {
      return (YmdToOrd(g.year, g.month, g.day) * 86400) + g.hour * 3600 + g.minute * 60 + std::min<int64_t>(g.second, 59);
    };
    // Looks for a repeated local reading by comparing with the clock 24 hours earlier. If it
    // advanced by less than a day, trans is the negative jump, such as -3600.
    timemod::Fields p1 = fieldsAt(secs - maxFold);
    int64_t trans = clock(f) - clock(p1) - maxFold;
    if (trans < 0) {
      timemod::Fields p2 = fieldsAt(secs + trans);
      // If the clock showed the same reading before the jump, this is the second pass, so the fold
      // is 1. It is written into the finished object's state, since the constructor was called
      // without a fold.
      if (clock(p2) == clock(f))
        if (State* st = StateOf(result, Type::DateTime)) st->fold = 1;
    }
  } else if (!tz.IsNone()) {
    // The result holds UTC fields with tz attached, which is the form fromutc() takes.
    result = TRY(Call(tz, "fromutc", Args(&result, 1)));
  }
  return result;
}

Result<double> NowSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // A double near present timestamps has steps of about 0.24 microseconds, so the microsecond
  // digits survive but the nanoseconds do not.
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// Returns a fixed-offset timezone, with its abbreviation as name, for the system zone at the
// instant dt stands for. It does not follow later changes of offset.
Result<Value> LocalTimezone(const Value& dt) {
  State* s = StateOf(dt, Type::DateTime);
  if (s == nullptr) return Err("TypeError", "expected a datetime");
  int64_t ts = 0;
  if (s->tz.IsNone()) {
    ts = TRY(LocalMktime(*s));
  } else {
    Value off = TRY(offsetOf(dt, *s));
    if (off.IsNone()) return Err("TypeError", "cannot mix naive and timezone-aware time");
    i128 epoch = static_cast<i128>(YmdToOrd(1970, 1, 1)) * 86400 * 1000000;
    // Clock minus offset minus epoch is the UTC instant; floor division picks the second that
    // contains it, before 1970 as well.
    ts = static_cast<int64_t>(FloorDiv(clockMicros(*s) - offsetMicros(off) - epoch, 1000000));
  }
  timemod::Zone z = timemod::zoneAt(timemod::Instant{ts, true});
  Value offset = TRY(MakeDelta(0, z.offset, 0));
  Value a[2] = {offset, Value(NewStr(z.abbrev))};
  return CallClass(TimezoneClass(), Args(a, 2));
}

// The dtField numbers must match its switch, and the dtCompare numbers run in the order ==, !=, <,
// <=, >, >=. dtCompare relies on 0 and 1 being the two equality tests.
void InstallDateTimeMethods(Class* c) {
  AddKwMethod(c, "__new__", dtNew);
  AddProperty(c, "hour", dtField<0>);
  AddProperty(c, "minute", dtField<1>);
  AddProperty(c, "second", dtField<2>);
  AddProperty(c, "microsecond", dtField<3>);
  AddProperty(c, "tzinfo", dtField<4>);
  AddProperty(c, "fold", dtField<5>);
  AddClassMethod(c, "fromtimestamp", fromTimestampCls);
  AddClassMethod(c, "utcfromtimestamp", utcFromTimestamp);
  AddClassMethod(c, "now", now);
  AddClassMethod(c, "utcnow", utcNow);
  AddClassMethod(c, "combine", combine);
  AddClassMethod(c, "fromisoformat", dtFromIsoformat);
  AddClassMethod(c, "strptime", strptime);
  AddMethod(c, "timetuple", dtTimetuple);
  AddMethod(c, "timestamp", dtTimestamp);
  AddMethod(c, "utctimetuple", dtUtctimetuple);
  AddMethod(c, "date", dtDate);
  AddMethod(c, "time", dtTime);
  AddMethod(c, "timetz", dtTimetz);
  AddKwMethod(c, "replace", dtReplace);
  AddKwMethod(c, "astimezone", dtAstimezone);
  AddMethod(c, "ctime", dtCtime);
  AddKwMethod(c, "isoformat", dtIsoformat);
  AddMethod(c, "__repr__", dtRepr);
  AddMethod(c, "__str__", dtStr);
  AddKwMethod(c, "strftime", dtStrftime);
  AddMethod(c, "utcoffset", dtUtcoffset);
  AddMethod(c, "tzname", dtTzname);
  AddMethod(c, "dst", dtDst);
  AddMethod(c, "__eq__", dtCompare<0>);
  AddMethod(c, "__ne__", dtCompare<1>);
  AddMethod(c, "__lt__", dtCompare<2>);
  AddMethod(c, "__le__", dtCompare<3>);
  AddMethod(c, "__gt__", dtCompare<4>);
  AddMethod(c, "__ge__", dtCompare<5>);
  AddMethod(c, "__add__", dtAdd);
  AddMethod(c, "__radd__", dtAdd);
  AddMethod(c, "__sub__", dtSub);
  AddMethod(c, "__hash__", dtHash);
  AddMethod(c, "__reduce_ex__", dtReduceEx);
  AddMethod(c, "__reduce__", dtReduce);
}

}  // namespace builtins::dtn

#undef DT_SELF
