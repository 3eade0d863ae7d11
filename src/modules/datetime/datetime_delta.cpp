// The native _datetime module: timedelta. Durations are kept normalised
// (days, 0 <= seconds < 86400, 0 <= microseconds < 10^6); arithmetic runs
// on 128-bit microsecond counts, and on GMP integers where a factor is an
// arbitrary int or a float's exact ratio (rounding half to even as
// datetime.py's _divide_and_round does).
#include <gmp.h>

#include <cmath>
#include <cstdio>

#include "modules/datetime/datetime_native.h"
#include "object/operators/binary.h"
#include "object/exceptions/exc.h"
#include "object/operators/hash.h"
#include "object/numbers/int.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "token/token.h"

namespace builtins::dtn {

using namespace object;

// Carries run from the smallest unit upward, so each field's overflow is already in the next one
// before that is split. Floor division also makes negative input normalise: (0, 0, -1) gives us =
// 999999 with a carry of -1, then seconds = 86399 with a carry of -1, so days = -1.
Result<Value> MakeDelta(i128 days, i128 seconds, i128 us) {
  seconds += FloorDiv(us, 1000000);
  us = FloorMod(us, 1000000);
  days += FloorDiv(seconds, 86400);
  seconds = FloorMod(seconds, 86400);
  // Only the day count can still be out of range after the carries, and it must be checked before
  // the narrowing cast below. The bound is on days alone, so 999999999 days plus 86399 seconds is
  // accepted, while one microsecond below -999999999 days is not.
  if (days > kMaxDeltaDays || days < -kMaxDeltaDays)
    return Err("OverflowError", "timedelta # of days is too large: " + I128Text(days));
  auto st = NewState(Type::Delta);
  st->days = static_cast<int64_t>(days);
  st->seconds = static_cast<int32_t>(seconds);
  st->us = static_cast<int32_t>(us);
  return WrapState(DeltaClass(), std::move(st));
}

Result<Value> DeltaFromMicros(i128 us) { return MakeDelta(0, 0, us); }

// Comparing field by field from the largest unit is correct only because both states are
// normalised. Minus one microsecond is stored as (-1, 86399, 999999) and sorts below zero on its
// days alone.
int CompareDelta(const State& a, const State& b) {
  if (a.days != b.days) return a.days < b.days ? -1 : 1;
  if (a.seconds != b.seconds) return a.seconds < b.seconds ? -1 : 1;
  if (a.us != b.us) return a.us < b.us ? -1 : 1;
  return 0;
}

namespace {

// ---- GMP helpers ----

struct Mpz {
  mpz_t z;
  Mpz() { mpz_init(z); }
  // Exact conversion: the magnitude goes in as two 64-bit words and the sign is applied
  // afterwards, because mpz_import reads unsigned data.
  explicit Mpz(i128 v) {
    mpz_init(z);
    bool neg = v < 0;
    // Adding 1 before negating and again afterwards in unsigned arithmetic keeps the most negative
    // 128-bit value from overflowing.
    unsigned __int128 mag = neg ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    uint64_t words[2] = {static_cast<uint64_t>(mag), static_cast<uint64_t>(mag >> 64)};
    // The order argument -1 means least significant word first, matching words[]; the endian
    // argument 0 means native byte order inside each word.
    mpz_import(z, 2, -1, sizeof(uint64_t), 0, 0, words);
    if (neg) mpz_neg(z, z);
  }
  ~Mpz() { mpz_clear(z); }
  // Each object owns its limbs, and a member-wise copy would make two destructors clear the same
  // memory.
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
};

// A microsecond count as a timedelta; OverflowError past the range.
Result<Value> deltaFromMpz(const Mpz& us) {
  // Under 100 bits the count fits an i128, and MakeDelta makes the exact range check. The largest
  // timedelta needs about 67 bits, so anything longer is certainly out of range and only needs its
  // day count for the error text.
  if (mpz_sizeinbase(us.z, 2) < 100) {
    Value v = MakeBig(us.z);
    return DeltaFromMicros(TRY(IntArg(v)));
  }
  Mpz days;
  mpz_fdiv_q_ui(days.z, us.z, 86400000000ULL);
  return Err("OverflowError", "timedelta # of days is too large: " + IntToString(MakeBig(days.z)));
}

// a / b rounded to the nearest integer, halves to even.
void divideAndRound(Mpz& q, const Mpz& a, const Mpz& b) {
  Mpz r;
  // Floor division gives the remainder the sign of b, so the true quotient is q or lies between q
  // and q + 1, and rounding only ever adds 1. Doubling r and comparing it with b tests for the
  // half: 7/2 gives q = 3, 2r = 2, a tie with q odd, so 4; -7/2 gives q = -4, also a tie, but
  // even, so it stays.
  mpz_fdiv_qr(q.z, r.z, a.z, b.z);
  mpz_mul_2exp(r.z, r.z, 1);
  int c = mpz_cmp(r.z, b.z);
  // With a negative b both sides are negative, so "more than half" means 2r is below b.
  bool greater = mpz_sgn(b.z) > 0 ? c > 0 : c < 0;
  if (greater || (c == 0 && mpz_odd_p(q.z))) mpz_add_ui(q.z, q.z, 1);
}

// The exact ratio of a finite float.
Status integerRatio(double x, Mpz& a, Mpz& b) {
  if (std::isinf(x)) return Err("OverflowError", "cannot convert Infinity to integer ratio");
  if (std::isnan(x)) return Err("ValueError", "cannot convert NaN to integer ratio");
  int e = 0;
  double m = std::frexp(x, &e);
  // Each doubling of m is paid for by lowering e, so m * 2^e stays equal to x. A double's 53-bit
  // significand becomes whole well before 300 rounds. For 0.75, m goes 0.75, 1.5, 3 while e goes
  // 0, -1, -2, which gives 3/4.
  for (int i = 0; i < 300 && m != std::floor(m); ++i) {
    m *= 2.0;
    --e;
  }
  mpz_set_d(a.z, m);
  mpz_set_ui(b.z, 1);
  if (e > 0)
    mpz_mul_2exp(a.z, a.z, static_cast<mp_bitcnt_t>(e));
  else
    mpz_mul_2exp(b.z, b.z, static_cast<mp_bitcnt_t>(-e));
  return Ok();
}

void valueToMpz(const Value& v, Mpz& out) {
  if (v.IsBool())
    mpz_set_si(out.z, v.AsBool() ? 1 : 0);
  else
    IntToMpz(v, out.z);
}

bool isIntValue(const Value& v) { return v.IsInt() || v.IsBool(); }

// ---- the constructor's number arithmetic (int exact, float as floats) ----

struct Num {
  bool isFloat = false;
  i128 i = 0;
  double f = 0;
  double asFloat() const { return isFloat ? f : static_cast<double>(i); }
};

// An argument that was not passed arrives unbound and counts as the integer 0, so it never pushes
// a sum into floating point. Bools count as ints.
Result<Num> numArg(const Value& v, const char* what) {
  Num n;
  if (v.IsUnbound()) return n;
  if (v.IsFloat()) {
    n.isFloat = true;
    n.f = v.AsFloat();
    return n;
  }
  if (isIntValue(v)) {
    auto r = IntArg(v);
    if (r.is_error()) return Err("OverflowError", "Python int too large to convert to C int");
    n.i = r.value();
    return n;
  }
  // An instance with a number as its payload is handled as that number; the recursion goes one
  // level deep, since the payload already passed the type test.
  if (auto* inst = v.dyn<Instance>(); inst && (inst->payload.IsFloat() || isIntValue(inst->payload)))
    return numArg(inst->payload, what);
  return Err("TypeError", std::string("unsupported type for timedelta ") + what + " component: " +
                              std::string(TypeName(v)));
}

Result<Num> mulK(Num a, int64_t k) {
  if (a.isFloat) {
    a.f *= static_cast<double>(k);
    return a;
  }
  if (__builtin_mul_overflow(a.i, static_cast<i128>(k), &a.i))
    return Err("OverflowError", "Python int too large to convert to C int");
  return a;
}

// One float operand makes the sum a float, and that flag later selects the slower path in
// construct. Two ints stay exact or report overflow.
Result<Num> add(Num a, Num b) {
  Num r;
  if (a.isFloat || b.isFloat) {
    r.isFloat = true;
    r.f = a.asFloat() + b.asFloat();
    return r;
  }
  if (__builtin_add_overflow(a.i, b.i, &r.i)) return Err("OverflowError", "Python int too large to convert to C int");
  return r;
}

// int(x) of a float, with the language's errors.
Result<i128> floatToInt(double x) {
  if (std::isnan(x)) return Err("ValueError", "cannot convert float NaN to integer");
  if (std::isinf(x)) return Err("OverflowError", "cannot convert float infinity to integer");
  // Casting a double outside the i128 range is undefined, so large values must stop here. The
  // limit is well below the 128-bit maximum of about 1.7e38, which leaves room for the carries
  // added later.
  if (std::fabs(x) >= 1e36) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::trunc(x / 86400e6));
    return Err("OverflowError", std::string("timedelta # of days is too large: ") + buf);
  }
  return static_cast<i128>(x);
}

// round(x) of a float: the nearest integer, halves to even.
Result<i128> roundFloat(double x) { return floatToInt(std::nearbyint(x)); }

// datetime.py's timedelta constructor arithmetic, step by step, so float
// arguments round exactly as the reference text rounds them.
Result<Value> construct(Args a) {
  Num days = TRY(numArg(a[0], "days")), seconds = TRY(numArg(a[1], "seconds")),
      micro = TRY(numArg(a[2], "microseconds")), millis = TRY(numArg(a[3], "milliseconds")),
      minutes = TRY(numArg(a[4], "minutes")), hours = TRY(numArg(a[5], "hours")),
      weeks = TRY(numArg(a[6], "weeks"));
  days = TRY(add(days, TRY(mulK(weeks, 7))));
  seconds = TRY(add(seconds, TRY(add(TRY(mulK(minutes, 60)), TRY(mulK(hours, 3600))))));
  micro = TRY(add(micro, TRY(mulK(millis, 1000))));
  // With integers alone nothing needs rounding, so the totals go straight to normalisation.
  if (!days.isFloat && !seconds.isFloat && !micro.isFloat) return MakeDelta(days.i, seconds.i, micro.i);

  i128 d = 0, s = 0;
  double daySecondsFrac = 0.0;
  if (days.isFloat) {
    double whole = 0;
    // A fractional day is split into whole seconds and a leftover fraction of a second. For 1.5
    // days, whole is 1 and 0.5 * 86400 puts 43200 in s. modf keeps the sign, so -0.5 days gives d
    // = 0 and s = -43200, which MakeDelta normalises.
    double dayFrac = std::modf(days.f, &whole);
    double dsWhole = 0;
    daySecondsFrac = std::modf(dayFrac * (24. * 3600.), &dsWhole);
    s = static_cast<i128>(dsWhole);
    d = TRY(floatToInt(whole));
  } else {
    d = days.i;
  }
  double secondsFrac = daySecondsFrac;
  i128 secs = 0;
  if (seconds.isFloat) {
    double whole = 0;
    secondsFrac = std::modf(seconds.f, &whole);
    secs = TRY(floatToInt(whole));
    // The leftovers of days and seconds are added before any rounding. The sum can reach beyond
    // one second in either direction, which the final normalisation absorbs.
    secondsFrac += daySecondsFrac;
  } else {
    secs = seconds.i;
  }
  d += FloorDiv(secs, 86400);
  s += FloorMod(secs, 86400);
  double usDouble = secondsFrac * 1e6;
  i128 us = 0;
  if (micro.isFloat) {
    // The microseconds and the fraction of a second are rounded once, as a sum; rounding each
    // separately could give a different result.
    us = TRY(roundFloat(micro.f + usDouble));
  } else {
    us = micro.i;
    // Whole seconds are taken out in integers first, so the part converted to double is below 10^6
    // and loses no precision. 90000000001 microseconds carry 90000 seconds, that is 1 day and 3600
    // seconds, and leave us = 1.
    i128 carry = FloorDiv(us, 1000000);
    us = FloorMod(us, 1000000);
    d += FloorDiv(carry, 86400);
    s += FloorMod(carry, 86400);
    us = TRY(roundFloat(static_cast<double>(us) + usDouble));
  }
  return MakeDelta(d, s, us);
}

State* self(const Value& v, const char* method) {
  (void)method;
  return StateOf(v, Type::Delta);
}

// Declares s in the calling method and returns from that method when args is empty or the first
// argument is not a delta. It needs a parameter called args and must stand before any use of s.
#define DELTA_SELF(name)                                         \
  State* s = args.empty() ? nullptr : self(args[0], name);       \
  if (s == nullptr) return NeedsSelf(name, "datetime.timedelta")

Result<Value> deltaNew(const Value&, Args args, Kwargs kw) {
  Class* cls = TRY(NewClassArg(args, "datetime.timedelta"));
  Value p[7];
  TRY(BindParams("timedelta.__new__", {"days", "seconds", "microseconds", "milliseconds", "minutes", "hours", "weeks"},
                 0, 0, args.subspan(1), kw, p));
  Value made = TRY(construct(Args(p, 7)));
  // construct builds the module's own class. For a subclass, the finished payload is put in an
  // instance of that class, where StateOf finds it just the same.
  if (cls == DeltaClass()) return made;
  Ref<Instance> inst = NewInstance(cls);
  inst->payload = made.as<Instance>()->payload;
  return Value(std::move(inst));
}

// Prints the normalised fields, leaving out zeros, so minus one microsecond shows as days=-1,
// seconds=86399, microseconds=999999. A zero duration would leave the parentheses empty and is
// shown as 0.
Result<Value> deltaRepr(const Value&, Args args) {
  DELTA_SELF("__repr__");
  std::string parts;
  auto put = [&](const char* key, int64_t v) {
    if (v == 0) return;
    if (!parts.empty()) parts += ", ";
    parts += std::string(key) + "=" + std::to_string(v);
  };
  put("days", s->days);
  put("seconds", s->seconds);
  put("microseconds", s->us);
  if (parts.empty()) parts = "0";
  return Value(NewStr(ClassPath(args[0]) + "(" + parts + ")"));
}

// Only the day count carries a sign; the clock part is never negative. Minus one microsecond reads
// "-1 day, 23:59:59.999999".
Result<Value> deltaStr(const Value&, Args args) {
  DELTA_SELF("__str__");
  char buf[96];
  int hh = s->seconds / 3600, mm = s->seconds / 60 % 60, ss = s->seconds % 60;
  std::string out;
  if (s->days) {
    std::snprintf(buf, sizeof buf, "%lld day%s, ", static_cast<long long>(s->days),
                  (s->days == 1 || s->days == -1) ? "" : "s");
    out += buf;
  }
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", hh, mm, ss);
  out += buf;
  if (s->us) {
    std::snprintf(buf, sizeof buf, ".%06d", s->us);
    out += buf;
  }
  return Value(NewStr(std::move(out)));
}

// Hands exact integers to the language's own / operator, so neither operand is rounded to a double
// here first. A zero divisor is left to that operator as well.
Result<Value> trueDivide(i128 a, i128 b) {
  return Binary(static_cast<int64_t>(token::Type::Slash), IntOf(a), IntOf(b));
}

Result<Value> totalSeconds(const Value&, Args args) {
  DELTA_SELF("total_seconds");
  return trueDivide(DeltaMicros(*s), 1000000);
}

template <int kField>
Result<Value> deltaField(const Value&, Args args) {
  DELTA_SELF(kField == 0 ? "days" : kField == 1 ? "seconds" : "microseconds");
  return Value::Int(kField == 0 ? s->days : kField == 1 ? s->seconds : s->us);
}

Result<Value> deltaAdd(const Value&, Args args) {
  DELTA_SELF("__add__");
  if (args.size() != 1 + 1) return Err("TypeError", "expected 1 argument");
  State* o = StateOf(args[1], Type::Delta);
  if (o == nullptr) return Value::NotImplemented();
  // The fields are added independently and MakeDelta does the carrying: 600000 + 600000
  // microseconds becomes 1 second and 200000.
  return MakeDelta(static_cast<i128>(s->days) + o->days, static_cast<i128>(s->seconds) + o->seconds,
                   static_cast<i128>(s->us) + o->us);
}

Result<Value> deltaSub(const Value&, Args args) {
  DELTA_SELF("__sub__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* o = StateOf(args[1], Type::Delta);
  if (o == nullptr) return Value::NotImplemented();
  return MakeDelta(static_cast<i128>(s->days) - o->days, static_cast<i128>(s->seconds) - o->seconds,
                   static_cast<i128>(s->us) - o->us);
}

Result<Value> deltaRsub(const Value&, Args args) {
  DELTA_SELF("__rsub__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* o = StateOf(args[1], Type::Delta);
  if (o == nullptr) return Value::NotImplemented();
  // The operands are swapped relative to deltaSub: self is the right-hand side here.
  return MakeDelta(static_cast<i128>(o->days) - s->days, static_cast<i128>(o->seconds) - s->seconds,
                   static_cast<i128>(o->us) - s->us);
}

Result<Value> deltaNeg(const Value&, Args args) {
  DELTA_SELF("__neg__");
  // Each field is negated and the result normalised again, so 1.5 seconds becomes (-1, 86398,
  // 500000). The largest durations have no negative: 999999999 days and 1 second would need
  // -1000000000 days and raises OverflowError.
  return MakeDelta(-static_cast<i128>(s->days), -static_cast<i128>(s->seconds), -static_cast<i128>(s->us));
}

Result<Value> deltaPos(const Value&, Args args) {
  DELTA_SELF("__pos__");
  return args[0];
}

Result<Value> deltaAbs(const Value&, Args args) {
  DELTA_SELF("__abs__");
  // Seconds and microseconds are never negative once normalised, so the sign of days is the sign
  // of the whole duration.
  if (s->days < 0) return deltaNeg(Value(), args);
  return args[0];
}

Result<Value> deltaMul(const Value&, Args args) {
  DELTA_SELF("__mul__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  const Value& o = args[1];
  Mpz usec(DeltaMicros(*s));
  if (isIntValue(o)) {
    if (o.IsSmallInt()) {
      i128 r;
      // The common case stays in 128 bits. On overflow r is dropped and the product is computed
      // again with GMP below, where deltaFromMpz decides whether it is in range.
      if (!__builtin_mul_overflow(DeltaMicros(*s), static_cast<i128>(o.AsSmallInt()), &r)) return DeltaFromMicros(r);
    }
    Mpz k, r;
    valueToMpz(o, k);
    mpz_mul(r.z, usec.z, k.z);
    return deltaFromMpz(r);
  }
  if (o.IsFloat()) {
    Mpz a, b, q;
    TRY(integerRatio(o.AsFloat(), a, b));
    // Only the numerator is scaled, so the product is exact until the single rounding: 3
    // microseconds * 0.5 is 3/2, a tie that goes to 2. Infinity and NaN have already failed in
    // integerRatio.
    mpz_mul(a.z, a.z, usec.z);
    divideAndRound(q, a, b);
    return deltaFromMpz(q);
  }
  return Value::NotImplemented();
}

Error zeroDivision() { return Err("ZeroDivisionError", "integer division or modulo by zero"); }

// A delta divided by a delta gives a plain int, and divided by an int gives a delta. Both round
// toward minus infinity, so minus one microsecond // 2 is still minus one microsecond. Floats are
// not accepted here.
Result<Value> deltaFloorDiv(const Value&, Args args) {
  DELTA_SELF("__floordiv__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  const Value& o = args[1];
  i128 usec = DeltaMicros(*s);
  if (State* d = StateOf(o, Type::Delta)) {
    i128 den = DeltaMicros(*d);
    if (den == 0) return zeroDivision();
    return IntOf(FloorDiv(usec, den));
  }
  if (isIntValue(o)) {
    Mpz a(usec), b, q;
    valueToMpz(o, b);
    if (mpz_sgn(b.z) == 0) return zeroDivision();
    mpz_fdiv_q(q.z, a.z, b.z);
    return deltaFromMpz(q);
  }
  return Value::NotImplemented();
}

Result<Value> deltaTrueDiv(const Value&, Args args) {
  DELTA_SELF("__truediv__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  const Value& o = args[1];
  i128 usec = DeltaMicros(*s);
  // Two durations give a plain number, not a delta.
  if (State* d = StateOf(o, Type::Delta)) return trueDivide(usec, DeltaMicros(*d));
  Mpz a(usec), b, q;
  if (isIntValue(o)) {
    valueToMpz(o, b);
  } else if (o.IsFloat()) {
    Mpz n, den;
    TRY(integerRatio(o.AsFloat(), n, den));
    // Dividing by n/den is multiplying by den/n, which keeps everything in integers. For 3
    // microseconds / 2.0 the ratio is 2/1, so 3/2 rounds to 2. A negative float leaves n, and so
    // the divisor b, negative.
    mpz_mul(a.z, a.z, den.z);
    mpz_set(b.z, n.z);
  } else {
    return Value::NotImplemented();
  }
  // One test covers both branches, as a float zero has the numerator 0. It must come before
  // divideAndRound, which divides by b.
  if (mpz_sgn(b.z) == 0) return zeroDivision();
  divideAndRound(q, a, b);
  return deltaFromMpz(q);
}

Result<Value> deltaMod(const Value&, Args args) {
  DELTA_SELF("__mod__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* d = StateOf(args[1], Type::Delta);
  if (d == nullptr) return Value::NotImplemented();
  i128 den = DeltaMicros(*d);
  if (den == 0) return zeroDivision();
  // The remainder takes the sign of the divisor and is smaller than it in size, so it stays within
  // the range. Minus one microsecond % 1 second is 999999 microseconds.
  return DeltaFromMicros(FloorMod(DeltaMicros(*s), den));
}

Result<Value> deltaDivmod(const Value&, Args args) {
  DELTA_SELF("__divmod__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* d = StateOf(args[1], Type::Delta);
  if (d == nullptr) return Value::NotImplemented();
  i128 den = DeltaMicros(*d);
  if (den == 0) return zeroDivision();
  i128 usec = DeltaMicros(*s);
  Value r = TRY(DeltaFromMicros(FloorMod(usec, den)));
  // Quotient and remainder come from the same floor division, so quotient * divisor + remainder
  // gives back the original count.
  return Value(NewTuple({IntOf(FloorDiv(usec, den)), r}));
}

template <int kOp>
Result<Value> deltaCompare(const Value&, Args args) {
  DELTA_SELF("__eq__");
  if (args.size() != 2) return Err("TypeError", "expected 1 argument");
  State* o = StateOf(args[1], Type::Delta);
  if (o == nullptr) return Value::NotImplemented();
  int c = CompareDelta(*s, *o);
  return CompareResult(kOp, c);
}

// Equal durations have identical normalised fields, so hashing those fields agrees with __eq__,
// for subclass instances too.
Result<Value> deltaHash(const Value&, Args args) {
  DELTA_SELF("__hash__");
  Value t(NewTuple({Value::Int(s->days), Value::Int(s->seconds), Value::Int(s->us)}));
  auto h = TRY(HashOfErr(t));
  return Value::Int(h ? *h : 0);
}

Result<Value> deltaBool(const Value&, Args args) {
  DELTA_SELF("__bool__");
  return Value::Bool(s->days != 0 || s->seconds != 0 || s->us != 0);
}

// The tuple follows the constructor's first three positional parameters, so calling the class with
// it rebuilds the value. Using the class of self keeps a subclass.
Result<Value> deltaReduce(const Value&, Args args) {
  DELTA_SELF("__reduce__");
  Value state(NewTuple({Value::Int(s->days), Value::Int(s->seconds), Value::Int(s->us)}));
  return Value(NewTuple({Value(static_cast<Obj*>(ClassOf(args[0]))), state}));
}

}  // namespace

void InstallDeltaMethods(Class* c) {
  AddKwMethod(c, "__new__", deltaNew);
  AddMethod(c, "__repr__", deltaRepr);
  AddMethod(c, "__str__", deltaStr);
  AddMethod(c, "total_seconds", totalSeconds);
  AddProperty(c, "days", deltaField<0>);
  AddProperty(c, "seconds", deltaField<1>);
  AddProperty(c, "microseconds", deltaField<2>);
  AddMethod(c, "__add__", deltaAdd);
  // Addition and multiplication give the same result in either order, so the reflected names share
  // the forward functions; subtraction needs its own.
  AddMethod(c, "__radd__", deltaAdd);
  AddMethod(c, "__sub__", deltaSub);
  AddMethod(c, "__rsub__", deltaRsub);
  AddMethod(c, "__neg__", deltaNeg);
  AddMethod(c, "__pos__", deltaPos);
  AddMethod(c, "__abs__", deltaAbs);
  AddMethod(c, "__mul__", deltaMul);
  AddMethod(c, "__rmul__", deltaMul);
  AddMethod(c, "__floordiv__", deltaFloorDiv);
  AddMethod(c, "__truediv__", deltaTrueDiv);
  AddMethod(c, "__mod__", deltaMod);
  AddMethod(c, "__divmod__", deltaDivmod);
  // The template arguments are the operator codes CompareResult expects and must stay in step with
  // its numbering.
  AddMethod(c, "__eq__", deltaCompare<0>);
  AddMethod(c, "__ne__", deltaCompare<1>);
  AddMethod(c, "__lt__", deltaCompare<2>);
  AddMethod(c, "__le__", deltaCompare<3>);
  AddMethod(c, "__gt__", deltaCompare<4>);
  AddMethod(c, "__ge__", deltaCompare<5>);
  AddMethod(c, "__hash__", deltaHash);
  AddMethod(c, "__bool__", deltaBool);
  AddMethod(c, "__reduce__", deltaReduce);
}

}  // namespace builtins::dtn

#undef DELTA_SELF
