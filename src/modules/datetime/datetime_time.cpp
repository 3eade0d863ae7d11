// The native _datetime module: time.
#include <cstdio>

#include "modules/datetime/datetime_native.h"
#include "object/text/bytes.h"
#include "object/operators/equality.h"
#include "object/exceptions/exc.h"
#include "object/operators/hash.h"
#include "object/namespaces/intern.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins::dtn {

using namespace object;

// None stands for a naive value and is accepted along with tzinfo instances.
Status CheckTzinfo(const Value& tz) {
  if (tz.IsNone() || IsTzinfo(tz)) return Ok();
  return Err("TypeError", "tzinfo argument must be None or of a tzinfo subclass");
}

namespace {

// Stores the fields without checking them and narrows them to 32 bits, so range checks belong
// before the call.
Value makeTime(Class* cls, int64_t h, int64_t mi, int64_t s, int64_t us, const Value& tz, int64_t fold) {
  auto st = NewState(Type::Time);
  st->hour = static_cast<int32_t>(h), st->minute = static_cast<int32_t>(mi), st->second = static_cast<int32_t>(s);
  st->micro = static_cast<int32_t>(us), st->fold = static_cast<int32_t>(fold);
  st->tz = tz;
  return WrapState(cls, std::move(st));
}

}  // namespace

Result<Value> NewTime(Class* cls, int64_t h, int64_t mi, int64_t s, int64_t us, const Value& tz, int64_t fold) {
  // Only the exact base class is built directly. A subclass is called like any Python class, so
  // its own constructor runs and does the checking; fold travels by keyword there.
  if (cls == TimeClass()) {
    TRY(CheckTimeFields(h, mi, s, us));
    TRY(CheckTzinfo(tz));
    return makeTime(cls, h, mi, s, us, tz, fold);
  }
  Value a[5] = {Value::Int(h), Value::Int(mi), Value::Int(s), Value::Int(us), tz};
  Kwarg k{Intern("fold"), Value::Int(fold)};
  return CallClass(cls, Args(a, 5), Kwargs(&k, 1));
}

namespace {

State* timeSelf(Args args) { return args.empty() ? nullptr : StateOf(args[0], Type::Time); }

// Declares s in the calling method and returns an error from it when the receiver is not a time.
// It relies on a parameter called args and must come before any use of s.
#define TIME_SELF(name)        \
  State* s = timeSelf(args);   \
  if (s == nullptr) return NeedsSelf(name, "datetime.time")

Result<Value> timeNew(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(NewClassArg(args, "datetime.time"));
  Value p[6];
  TRY(BindParams("time.__new__", {"hour", "minute", "second", "microsecond", "tzinfo", "fold"}, 0, 1, args.subspan(1),
                 kw, p));
  // The first argument may be a pickled state rather than an hour. StateBytes tells them apart,
  // and when it yields no state the ordinary field path below runs.
  if (!p[0].IsUnbound()) {
    auto st = TRY(StateBytes(p[0], 6, false, "time"));
    if (st) {
      // In the state form the zone is the second positional argument, so it arrives in the slot
      // bound as "minute".
      Value tz = p[1].IsUnbound() ? Value() : p[1];
      if (!tz.IsNone() && !Truthy(tz)) tz = Value();
      if (!tz.IsNone() && !IsTzinfo(tz)) return Err("TypeError", "bad tzinfo state arg");
      const auto* b = reinterpret_cast<const unsigned char*>(st->data());
      int h = b[0], fold = 0;
      // The top bit of the hour byte carries fold: 151 means fold = 1 and hour 23.
      if (h > 127) fold = 1, h -= 128;
      // Microseconds are three bytes, highest first: 1, 226, 64 gives 65536 + 57856 + 64 = 123456.
      return makeTime(cls, h, b[1], b[2], (b[3] << 16) | (b[4] << 8) | b[5], tz, fold);
    }
  }
  int64_t f[4] = {0, 0, 0, 0};
  static const char* const kMsgs[4] = {"hour must be in 0..23", "minute must be in 0..59", "second must be in 0..59",
                                       "microsecond must be in 0..999999"};
  static const int64_t kHi[4] = {23, 59, 59, 999999};
  // Fields that were not passed keep their zero default, so time() is midnight.
  for (int i = 0; i < 4; ++i)
    if (!p[i].IsUnbound()) f[i] = TRY(FieldArg(p[i], 0, kHi[i], kMsgs[i]));
  int64_t fold = 0;
  if (!p[5].IsUnbound()) {
    const Value& fv = p[5];
    // Values equal to 0 or 1 are accepted as int, bool or float. Checking before converting means
    // that the float cast below sees nothing but 0.0 or 1.0.
    bool ok = (fv.IsSmallInt() && (fv.AsSmallInt() == 0 || fv.AsSmallInt() == 1)) || fv.IsBool();
    if (!ok && fv.IsFloat() && (fv.AsFloat() == 0.0 || fv.AsFloat() == 1.0)) ok = true;
    if (!ok) return ValueError2("fold must be either 0 or 1", fv);
    fold = fv.IsSmallInt() ? fv.AsSmallInt() : fv.IsBool() ? fv.AsBool() : static_cast<int64_t>(fv.AsFloat());
  }
  Value tz = p[4].IsUnbound() ? Value() : p[4];
  TRY(CheckTzinfo(tz));
  return makeTime(cls, f[0], f[1], f[2], f[3], tz, fold);
}

// One getter serves six properties; kField is fixed at compile time and must agree with the
// numbers used in InstallTimeMethods.
template <int kField>
Result<Value> timeField(const Value&, Args args) {
  TIME_SELF("field");
  switch (kField) {
    case 0: return Value::Int(s->hour);
    case 1: return Value::Int(s->minute);
    case 2: return Value::Int(s->second);
    case 3: return Value::Int(s->micro);
    case 4: return s->tz;
    default: return Value::Int(s->fold);
  }
}

// A time has no date, so the zone is asked about None. A zone whose offset depends on the date may
// answer None, and the time then counts as naive.
Result<Value> offsetOf(const State& s) { return TzOffset(s.tz, Value(), "utcoffset"); }

// -1/0/1, or 2 for "not equal" between naive and aware times when mixing is
// allowed.
Result<int> compareTimes(const State& a, const State& b, bool allowMixed) {
  // Sharing one tz object means sharing an offset, so utcoffset() is not called and the clock
  // fields are compared directly.
  bool base = a.tz.Identical(b.tz);
  Value myoff, otoff;
  if (!base) {
    myoff = TRY(offsetOf(a));
    otoff = TRY(offsetOf(b));
    State* x = StateOf(myoff, Type::Delta);
    State* y = StateOf(otoff, Type::Delta);
    // Two missing offsets, or two equal ones, also allow a direct comparison.
    base = (x == nullptr && y == nullptr) || (x && y && CompareDelta(*x, *y) == 0);
  }
  auto cmp = [](int64_t p, int64_t q) { return p < q ? -1 : p > q ? 1 : 0; };
  if (base) {
    int64_t ka = ((int64_t{a.hour} * 60 + a.minute) * 60 + a.second) * 1000000 + a.micro;
    int64_t kb = ((int64_t{b.hour} * 60 + b.minute) * 60 + b.second) * 1000000 + b.micro;
    return cmp(ka, kb);
  }
  // Exactly one side can be without an offset here, since the case of both missing was settled
  // above.
  if (myoff.IsNone() || otoff.IsNone()) {
    if (allowMixed) return 2;
    return Err("TypeError", "cannot compare naive and aware times");
  }
  // Both sides are moved to UTC in whole minutes: 12:00 at +02:00 and 11:00 at +01:00 both give
  // 600. The result is not wrapped at midnight, so 00:30 at +01:00 gives -30 and sorts before
  // 00:00 UTC.
  int64_t ma = int64_t{a.hour} * 60 + a.minute - static_cast<int64_t>(FloorDiv(DeltaMicros(*StateOf(myoff)), 60000000));
  int64_t mb = int64_t{b.hour} * 60 + b.minute - static_cast<int64_t>(FloorDiv(DeltaMicros(*StateOf(otoff)), 60000000));
  if (ma != mb) return cmp(ma, mb);
  if (a.second != b.second) return cmp(a.second, b.second);
  return cmp(a.micro, b.micro);
}

template <int kOp>
Result<Value> timeCompare(const Value&, Args args) {
  TIME_SELF("__eq__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* o = StateOf(args[1], Type::Time);
  if (o == nullptr) return Value::NotImplemented();
  // kOp 0 and 1 are == and !=, which must answer even for a naive and an aware time; the ordering
  // operators raise TypeError instead.
  int c = TRY(compareTimes(*s, *o, kOp <= 1));
  return CompareResult(kOp, c);
}

// Reduces the time to UTC minutes with the same floor division as compareTimes, so that times
// which compare equal hash alike. Neither function looks at fold, and adding it to just one would
// break that.
Result<Value> timeHash(const Value&, Args args) {
  TIME_SELF("__hash__");
  Value off = TRY(offsetOf(*s));
  int64_t minutes = int64_t{s->hour} * 60 + s->minute;
  if (State* o = StateOf(off, Type::Delta)) minutes -= static_cast<int64_t>(FloorDiv(DeltaMicros(*o), 60000000));
  return Value::Int(HashInt64((minutes * 60 + s->second) * 1000000 + s->micro));
}

Result<Value> timeRepr(const Value&, Args args) {
  TIME_SELF("__repr__");
  char buf[96];
  // Trailing zero fields are left out, but seconds are kept when microseconds follow: 12:30:00.5
  // prints (12, 30, 0, 500000. The bracket stays open so that tzinfo and fold can be appended.
  if (s->micro)
    std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d", s->hour, s->minute, s->second, s->micro);
  else if (s->second)
    std::snprintf(buf, sizeof buf, "(%d, %d, %d", s->hour, s->minute, s->second);
  else
    std::snprintf(buf, sizeof buf, "(%d, %d", s->hour, s->minute);
  std::string out = ClassPath(args[0]) + buf;
  if (!s->tz.IsNone()) out += ", tzinfo=" + TRY(ReprErr(s->tz));
  if (s->fold) out += ", fold=1";
  return Value(NewStr(out + ")"));
}

Result<Value> timeIsoformat(const Value&, Args args, Kwargs kw) {
  TIME_SELF("isoformat");
  Value p[1];
  TRY(BindParams("isoformat", {"timespec"}, 0, 0, args.subspan(1), kw, p));
  std::string_view spec = p[0].IsUnbound() ? std::string_view("auto") : StrArg(p[0]);
  if (!p[0].IsUnbound() && !p[0].Is(Kind::Str)) return Err("ValueError", "Unknown timespec value");
  std::string out = TRY(FormatTime(s->hour, s->minute, s->second, s->micro, spec));
  // The offset is appended whatever the timespec, and a naive time adds nothing.
  out += FormatOffset(TRY(offsetOf(*s)));
  return Value(NewStr(std::move(out)));
}

Result<Value> timeStr(const Value&, Args args) {
  TIME_SELF("__str__");
  // Passes on self alone, so timespec falls back to "auto".
  return timeIsoformat(Value(), args.subspan(0, 1), {});
}

Result<Value> timeFromIsoformat(const Value&, Args args, Kwargs kw) {
  if (args.empty() || !args[0].Is(Kind::Class)) return Err("TypeError", "expected a class");
  Class* cls = args[0].as<Class>();
  Value p[1];
  TRY(BindParams("fromisoformat", {"time_string"}, 1, 0, args.subspan(1), kw, p));
  if (!p[0].Is(Kind::Str)) return Err("TypeError", "fromisoformat: argument must be str");
  std::string_view text = StrArg(p[0]);
  // ISO 8601 allows a T before a bare time, so one is dropped before parsing. The error message
  // quotes the text without it.
  if (!text.empty() && text[0] == 'T') text.remove_prefix(1);
  std::string bad = "Invalid isoformat string: " + Repr(Value(NewStr(text)));
  int64_t f[4];
  Value tz;
  std::string err;
  if (!ParseIsoTime(text, f, &tz, &err)) return Err("ValueError", bad);
  auto made = NewTime(cls, f[0], f[1], f[2], f[3], tz, 0);
  // The parser doesn't check ranges, so hour 25 is caught here. Any constructor error, even one
  // from a subclass, is replaced by the same "Invalid isoformat string" message.
  if (made.is_error()) return Err("ValueError", bad);
  return made;
}

Result<Value> timeStrftime(const Value&, Args args, Kwargs kw) {
  TIME_SELF("strftime");
  Value p[1];
  TRY(BindParams("strftime", {"fmt"}, 1, 0, args.subspan(1), kw, p));
  // strftime needs a full date, so 1900-01-01 is filled in: a Monday (weekday 0), day 1 of the
  // year, with -1 for unknown daylight saving.
  Value tt(NewTuple({Value::Int(1900), Value::Int(1), Value::Int(1), Value::Int(s->hour), Value::Int(s->minute),
                     Value::Int(s->second), Value::Int(0), Value::Int(1), Value::Int(-1)}));
  return WrapStrftime(args[0], p[0], tt);
}

Result<Value> timeUtcoffset(const Value&, Args args) {
  TIME_SELF("utcoffset");
  return offsetOf(*s);
}

Result<Value> timeDst(const Value&, Args args) {
  TIME_SELF("dst");
  return TzOffset(s->tz, Value(), "dst");
}

Result<Value> timeTzname(const Value&, Args args) {
  TIME_SELF("tzname");
  return TzName(s->tz, Value());
}

Result<Value> timeReplace(const Value&, Args args, Kwargs kw) {
  TIME_SELF("replace");
  Value p[6];
  TRY(BindParams("replace", {"hour", "minute", "second", "microsecond", "tzinfo", "fold"}, 0, 1, args.subspan(1), kw,
                 p));
  Value a[5] = {Value::Int(s->hour), Value::Int(s->minute), Value::Int(s->second), Value::Int(s->micro), s->tz};
  // For the numeric fields None means "keep the current value", the same as leaving the argument
  // out.
  for (int i = 0; i < 4; ++i)
    if (!p[i].IsUnbound() && !p[i].IsNone()) a[i] = p[i];
  // None is a real value for tzinfo and removes the zone, so True serves as the marker for "keep".
  if (!p[4].IsUnbound() && !(p[4].IsBool() && p[4].AsBool())) a[4] = p[4];
  Kwarg k{Intern("fold"), p[5].IsUnbound() || p[5].IsNone() ? Value::Int(s->fold) : p[5]};
  // Calling the object's own class keeps subclasses intact and puts the new values through the
  // constructor's range checks.
  return CallClass(ClassOf(args[0]), Args(a, 5), Kwargs(&k, 1));
}

Result<Value> timeReduceEx(const Value&, Args args) {
  TIME_SELF("__reduce_ex__");
  int64_t protocol = 2;
  if (args.size() > 1) protocol = static_cast<int64_t>(TRY(IntArg(args[1])));
  // fold is written into the hour byte just for protocol 4 and up; lower protocols drop it. The
  // added 128 is what timeNew strips off again.
  return ReduceWithState(args[0], ClockBytes(*s, s->fold && protocol > 3 ? 128 : 0), s->tz);
}

Result<Value> timeReduce(const Value&, Args args) {
  TIME_SELF("__reduce__");
  // Plain __reduce__ acts as protocol 2, so its state never carries fold.
  Value a[2] = {args[0], Value::Int(2)};
  return timeReduceEx(Value(), Args(a, 2));
}

}  // namespace

void InstallTimeMethods(Class* c) {
  AddKwMethod(c, "__new__", timeNew);
  AddProperty(c, "hour", timeField<0>);
  AddProperty(c, "minute", timeField<1>);
  AddProperty(c, "second", timeField<2>);
  AddProperty(c, "microsecond", timeField<3>);
  AddProperty(c, "tzinfo", timeField<4>);
  AddProperty(c, "fold", timeField<5>);
  // The numbers are the operator codes read by timeCompare and CompareResult. Equality and
  // inequality must stay 0 and 1, since kOp <= 1 is what permits mixing naive and aware times.
  AddMethod(c, "__eq__", timeCompare<0>);
  AddMethod(c, "__ne__", timeCompare<1>);
  AddMethod(c, "__lt__", timeCompare<2>);
  AddMethod(c, "__le__", timeCompare<3>);
  AddMethod(c, "__gt__", timeCompare<4>);
  AddMethod(c, "__ge__", timeCompare<5>);
  AddMethod(c, "__hash__", timeHash);
  AddMethod(c, "__repr__", timeRepr);
  AddKwMethod(c, "isoformat", timeIsoformat);
  AddMethod(c, "__str__", timeStr);
  AddClassMethod(c, "fromisoformat", timeFromIsoformat);
  AddKwMethod(c, "strftime", timeStrftime);
  AddMethod(c, "__format__", Format);
  AddMethod(c, "utcoffset", timeUtcoffset);
  AddMethod(c, "tzname", timeTzname);
  AddMethod(c, "dst", timeDst);
  AddKwMethod(c, "replace", timeReplace);
  AddMethod(c, "__reduce_ex__", timeReduceEx);
  AddMethod(c, "__reduce__", timeReduce);
}

}  // namespace builtins::dtn

#undef TIME_SELF
