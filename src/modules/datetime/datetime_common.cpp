// The native _datetime module: calendar arithmetic, argument reading,
// class building and the calls into script objects shared by the classes.
#include <gmp.h>

#include <cstdio>
#include <vector>

#include "modules/datetime/datetime_native.h"
#include "object/functions/args.h"
#include "object/classes/attr.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytes.h"
#include "object/classes/create.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/containers/indexconv.h"
#include "object/numbers/int.h"
#include "object/namespaces/intern.h"
#include "object/functions/methodobj.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"

namespace builtins::dtn {

using namespace object;

std::string_view State::TypeName() const {
  switch (type) {
    case Type::Delta: return "datetime.timedelta";
    case Type::Date: return "datetime.date";
    case Type::Time: return "datetime.time";
    case Type::DateTime: return "datetime.datetime";
    case Type::Zone: return "datetime.timezone";
  }
  return "datetime.datetime";
}

// Puts a state into the payload of a new instance of cls. The untracked path needs both
// conditions: tz and name hold no heap values, and cls is exactly one of the four classes listed
// below. A timezone instance or a subclass instance therefore goes through NewInstance even when
// its state holds only numbers.
Value WrapState(Class* cls, Ref<State> st) {
  bool leaves = !st->tz.IsHeap() && !st->name.IsHeap();
  if (!leaves) TrackNew(st.get());
  // An instance of the module's own value classes takes no fields (no
  // __dict__, empty __slots__, no class assignment): with a state of
  // numbers it is in no cycle either. Subclass instances may hold anything.
  bool own = cls == DateTimeClass() || cls == DeltaClass() || cls == DateClass() || cls == TimeClass();
  Ref<Instance> inst = leaves && own ? Instance::CreateUntracked(Ref<Class>(cls)) : NewInstance(cls);
  inst->payload = Value(std::move(st));
  return Value(std::move(inst));
}

// ---- calendar ----

namespace {
// Both tables have a filler at index 0, so a month 1..12 indexes them directly. February is the
// common-year value, and the functions below add the leap day.
constexpr int kDaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kDaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// Days in 400, 100 and 4 calendar years, leap days included: 400 * 365 + 97, 100 * 365 + 24 and 4
// * 365 + 1.
constexpr int64_t kDi400y = 146097, kDi100y = 36524, kDi4y = 1461;

// Days from 1 January of year 1 up to 1 January of y: 365 for each full year before it, plus that
// span's leap days. Needs y >= 1, since C++ division rounds toward zero and would miscount leap
// days for negative p.
int64_t daysBeforeYear(int64_t y) {
  int64_t p = y - 1;
  return p * 365 + p / 4 - p / 100 + p / 400;
}
}  // namespace

bool IsLeap(int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }
// The month is not checked here and indexes a table, so callers must pass 1..12.
int DaysInMonth(int64_t y, int64_t m) { return m == 2 && IsLeap(y) ? 29 : kDaysInMonth[m]; }
int64_t DaysBeforeMonth(int64_t y, int64_t m) { return kDaysBeforeMonth[m] + (m > 2 && IsLeap(y)); }
// Day numbers start at 1 for 1 January of year 1. For 2000-03-01: 730119 days before the year, 60
// before March (59 plus the leap day), plus 1 gives 730180.
int64_t YmdToOrd(int64_t y, int64_t m, int64_t d) { return daysBeforeYear(y) + DaysBeforeMonth(y, m) + d; }

// The inverse of YmdToOrd, peeling off 400-, 100-, 4- and 1-year blocks from a zero-based day
// count. For 730180, n is 730179, the blocks are 4, 3, 24 and 3, and 60 days remain; the year is
// 1601 + 300 + 96 + 3 = 2000, and day index 60 of a leap year is 1 March.
void OrdToYmd(int64_t n, int64_t& y, int64_t& m, int64_t& d) {
  n -= 1;
  int64_t n400 = static_cast<int64_t>(FloorDiv(n, kDi400y));
  n = static_cast<int64_t>(FloorMod(n, kDi400y));
  int64_t year = n400 * 400 + 1;
  int64_t n100 = n / kDi100y;
  n %= kDi100y;
  int64_t n4 = n / kDi4y;
  n %= kDi4y;
  int64_t n1 = n / 365;
  n %= 365;
  year += n100 * 100 + n4 * 4 + n1;
  // The last day of a 4-year or 400-year block is one more than its equal parts hold, so the
  // quotient reaches 4 and the year is one too high. Day 1461 gives n1 = 4 and year 5, which
  // becomes 31 December of year 4.
  if (n1 == 4 || n100 == 4) {
    y = year - 1, m = 12, d = 31;
    return;
  }
  // The fourth year of a 4-year block is leap, unless that block ends a century (n4 is 24); then
  // only the fourth century's last year is.
  bool leap = n1 == 3 && (n4 != 24 || n100 == 3);
  // This estimate is either right or one month too high, which the test below corrects. Index 30
  // (31 January) gives 80 >> 5 = 2; the 31 days before February exceed 30, so the month drops to 1
  // and the day is 31.
  int64_t month = (n + 50) >> 5;
  int64_t preceding = kDaysBeforeMonth[month] + (month > 2 && leap);
  if (preceding > n) {
    month -= 1;
    preceding -= kDaysInMonth[month] + (month == 2 && leap);
  }
  y = year, m = month, d = n - preceding + 1;
}

// Day number of the Monday that starts ISO week 1, the week holding the year's first Thursday. wd
// counts from Monday as 0. 1 January 2021 is a Friday (wd 4), so its week belongs to the old year
// and the result moves on to 4 January.
int64_t IsoWeek1Monday(int64_t y) {
  int64_t first = YmdToOrd(y, 1, 1);
  int64_t wd = (first + 6) % 7;
  int64_t monday = first - wd;
  if (wd > 3) monday += 7;
  return monday;
}

// ---- values and errors ----

Value IntOf(i128 v) {
  if (v >= INT64_MIN && v <= INT64_MAX) return Value::Int(static_cast<int64_t>(v));
  bool neg = v < 0;
  // Adding 1 before negating keeps the smallest i128 from overflowing, as its magnitude has no
  // signed form.
  unsigned __int128 mag = neg ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
  uint64_t words[2] = {static_cast<uint64_t>(mag), static_cast<uint64_t>(mag >> 64)};
  mpz_t z;
  mpz_init(z);
  // The order argument -1 means least significant word first, matching words. The import reads
  // only a magnitude, so the sign is put back afterwards.
  mpz_import(z, 2, -1, sizeof(uint64_t), 0, 0, words);
  if (neg) mpz_neg(z, z);
  Value out = MakeBig(z);
  mpz_clear(z);
  return out;
}

std::string I128Text(i128 v) {
  if (v >= INT64_MIN && v <= INT64_MAX) return std::to_string(static_cast<int64_t>(v));
  return IntToString(IntOf(v));
}

// A ValueError whose args are the message and the offending value. The message is moved only after
// NewExc has used it.
Error ValueError2(std::string msg, const Value& v) {
  Ref<Instance> exc = NewExc("ValueError", msg);
  Value items[2] = {Value(NewStr(std::move(msg))), v};
  SetExcArgs(exc.get(), Args(items, 2));
  return Error::Raised(Value(exc));
}

Result<i128> IntArg(const Value& v) {
  if (v.IsSmallInt()) return static_cast<i128>(v.AsSmallInt());
  if (v.IsBool()) return static_cast<i128>(v.AsBool() ? 1 : 0);
  if (auto* b = v.dyn<BigInt>()) {
    // 120 bits fit the two words below and leave spare bits in a signed i128. mpz_export drops the
    // sign, hence the test on return.
    if (mpz_sizeinbase(b->mpz(), 2) > 120) return Err("OverflowError", "Python int too large to convert to C int");
    uint64_t words[2] = {0, 0};
    size_t count = 0;
    mpz_export(words, &count, -1, sizeof(uint64_t), 0, 0, b->mpz());
    i128 mag = (static_cast<i128>(words[1]) << 64) | words[0];
    return mpz_sgn(b->mpz()) < 0 ? -mag : mag;
  }
  IndexValue iv = TRY(asIndexErr(v));
  if (iv.ok) return static_cast<i128>(iv.n);
  return Err("TypeError", "'" + std::string(TypeName(v)) + "' object cannot be interpreted as an integer");
}

// Reads an integer within lo..hi, both ends included; msg is the caller's text for a value outside
// them.
Result<int64_t> FieldArg(const Value& v, int64_t lo, int64_t hi, const std::string& msg) {
  if (v.IsSmallInt()) {
    int64_t n = v.AsSmallInt();
    if (n < lo || n > hi) return ValueError2(msg, v);
    return n;
  }
  // Reported as out of range without comparing, so lo and hi must themselves lie within the small
  // integers.
  if (v.Is(Kind::BigInt)) return ValueError2(msg, v);
  IndexValue iv = TRY(asIndexErr(v));
  if (!iv.ok) {
    // An integer held as an instance's payload that gave no index value counts as out of range,
    // not as a wrong type.
    if (auto* inst = v.dyn<Instance>(); inst && inst->payload.IsInt()) return ValueError2(msg, inst->payload);
    return Err("TypeError", "'" + std::string(TypeName(v)) + "' object cannot be interpreted as an integer");
  }
  if (iv.n < lo || iv.n > hi) return ValueError2(msg, Value::Int(iv.n));
  return iv.n;
}

// The month must be checked before DaysInMonth uses it as a table index. The day's message names
// the real limit: 29 February 2023 is refused with "1..28".
Status CheckDateFields(int64_t y, int64_t m, int64_t d) {
  if (y < 1 || y > 9999) return ValueError2("year must be in 1..9999", Value::Int(y));
  if (m < 1 || m > 12) return ValueError2("month must be in 1..12", Value::Int(m));
  int dim = DaysInMonth(y, m);
  if (d < 1 || d > dim) return ValueError2("day must be in 1.." + std::to_string(dim), Value::Int(d));
  return Ok();
}

Status CheckTimeFields(int64_t h, int64_t mi, int64_t s, int64_t us) {
  if (h < 0 || h > 23) return ValueError2("hour must be in 0..23", Value::Int(h));
  if (mi < 0 || mi > 59) return ValueError2("minute must be in 0..59", Value::Int(mi));
  if (s < 0 || s > 59) return ValueError2("second must be in 0..59", Value::Int(s));
  if (us < 0 || us > 999999) return ValueError2("microsecond must be in 0..999999", Value::Int(us));
  return Ok();
}

namespace {
// The marker of a parameter the call did not give; never seen by scripts.
const Value& absentMarker() {
  static const Value* v = new Value(NewStr("<absent>"));
  return *v;
}
}  // namespace

// Fills one slot of out per parameter, so out needs room for params.size() values; a parameter not
// given ends up Unbound. With three parameters, one required and one keyword-only, a call with one
// or two positional arguments and no keywords takes the direct path, and other calls go through
// BindArgsToSlots.
Status BindParams(std::string_view fname, std::initializer_list<const char*> params, size_t required, size_t kwOnly,
                  Args args, Kwargs kw, Value* out) {
  size_t n = params.size();
  if (kw.empty() && args.size() >= required && args.size() <= n - kwOnly) {
    for (size_t i = 0; i < n; ++i) out[i] = i < args.size() ? args[i] : Value::Unbound();
    return Ok();
  }
  std::vector<std::string> names(params.begin(), params.end());
  std::vector<Value> defaults(n, Value::Unbound());
  // The first `required` defaults stay Unbound; the optional ones get the marker, which the last
  // loop turns back into Unbound.
  for (size_t i = required; i < n; ++i) defaults[i] = absentMarker();
  Signature sig;
  sig.name = fname;
  sig.params = names;
  sig.defaults = defaults;
  sig.kwOnly = static_cast<int64_t>(kwOnly);
  for (size_t i = 0; i < n; ++i) out[i] = Value::Unbound();
  TRY(BindArgsToSlots(sig, args, kw, out));
  for (size_t i = 0; i < n; ++i)
    if (out[i].Identical(absentMarker())) out[i] = Value::Unbound();
  return Ok();
}

Class* ClassOf(const Value& v) {
  auto* inst = v.dyn<Instance>();
  return inst ? inst->cls() : nullptr;
}

std::string ClassPath(const Value& v) {
  Class* c = ClassOf(v);
  if (c == nullptr) return "datetime";
  // The native classes carry their module in their name ("datetime.date");
  // a script subclass is shown by its bare name, as CPython's C types show
  // theirs.
  return c->name;
}

// op 0 to 5 stand for ==, !=, <, <=, > and >=; c is a three-way result, of which only the sign
// counts.
Value CompareResult(int op, int c) {
  switch (op) {
    case 0: return Value::Bool(c == 0);
    case 1: return Value::Bool(c != 0);
    case 2: return Value::Bool(c < 0);
    case 3: return Value::Bool(c <= 0);
    case 4: return Value::Bool(c > 0);
    default: return Value::Bool(c >= 0);
  }
}

// Builds (class, (bytes,)), or (class, (bytes, tz)) when tz is not None. self must be an instance,
// since ClassOf gives null for other values.
Value ReduceWithState(const Value& self, std::string bytes, const Value& tz) {
  std::vector<Value> state{Value(NewBytes(std::move(bytes)))};
  if (!tz.IsNone()) state.push_back(tz);
  return Value(NewTuple({Value(static_cast<Obj*>(ClassOf(self))), Value(NewTuple(std::move(state)))}));
}

// Six bytes: hour, minute, second, then the microsecond in three bytes, highest first. 500000 is
// 0x07A120 and is written 07 A1 20. hourAdd changes only the first byte.
std::string ClockBytes(const State& s, int hourAdd) {
  std::string b;
  b += static_cast<char>(s.hour + hourAdd);
  b += static_cast<char>(s.minute);
  b += static_cast<char>(s.second);
  b += static_cast<char>(s.micro >> 16);
  b += static_cast<char>((s.micro >> 8) & 0xFF);
  b += static_cast<char>(s.micro & 0xFF);
  return b;
}

Result<Value> Call(const Value& recv, std::string_view name, Args args) {
  return CallMethod(recv, Intern(name).get(), args);
}

Result<Class*> ClassArg(Args args) {
  if (args.empty() || !args[0].Is(Kind::Class)) return Err("TypeError", "expected a class");
  return args[0].as<Class>();
}

Result<Class*> NewClassArg(Args args, std::string_view type) {
  if (args.empty() || !args[0].Is(Kind::Class))
    return Err("TypeError", std::string(type) + ".__new__(X): X is not a type object (" +
                                std::string(args.empty() ? "NoneType" : TypeName(args[0])) + ")");
  return args[0].as<Class>();
}

Result<Value> CallFunction(const Value& fn, Args args) {
  if (!hooks().call) return Err("RuntimeError", "no interpreter to call functions");
  return hooks().call(fn, args);
}

Result<Value> GetItemInt(const Value& v, int64_t i) { return Index(v, Value::Int(i)); }

Result<Value> CallClass(Class* cls, Args args, Kwargs kw) { return NewInstance(cls, args, kw); }

Error NeedsSelf(std::string_view method, std::string_view type) {
  return Err("TypeError", "descriptor '" + std::string(method) + "' requires a '" + std::string(type) +
                              "' object");
}

// The view points into the string object, so the value must outlive it. A value with no text gives
// an empty view, which callers cannot tell from an empty string.
std::string_view StrArg(const Value& v) {
  auto* s = v.dyn<Str>();
  if (s == nullptr)
    if (auto* inst = v.dyn<Instance>()) s = inst->payload.dyn<Str>();
  return s ? s->view() : std::string_view();
}

Result<Value> ImportAttr(std::string_view module, std::string_view name) {
  if (!hooks().import) return Err("ImportError", "imports are not enabled in this environment");
  Value m = TRY(hooks().import(module, nullptr));
  return GetAttr(m, Intern(name).get());
}

// ---- class building ----

void AddMethod(Class* c, const char* name, NativeMethod f) {
  c->attrs.Set(Intern(name), Value(New<BuiltinMethod>(Value(), f, name)));
}
void AddKwMethod(Class* c, const char* name, NativeKwMethod f) {
  c->attrs.Set(Intern(name), Value(New<BuiltinMethod>(Value(), f, name)));
}
void AddClassMethod(Class* c, const char* name, NativeKwMethod f) {
  c->attrs.Set(Intern(name), Value(New<ClassMethod>(Value(New<BuiltinMethod>(Value(), f, name)))));
}
void AddProperty(Class* c, const char* name, NativeMethod getter) {
  auto p = New<Property>();
  p->getter = Value(New<BuiltinMethod>(Value(), getter, name));
  c->attrs.Set(Intern(name), Value(std::move(p)));
}

// name is the bare class name, as the prefix is added here. A null base leaves the list of bases
// empty.
Class* NewNativeClass(const char* name, Class* base) {
  std::vector<Ref<Class>> bases;
  if (base) bases.emplace_back(base);
  // Process-wide and never freed, like the other classes made at start-up.
  // Named "datetime.date" as the language's messages name it (__name__ is
  // the part after the dot); instances get no attribute dictionary, and
  // only the class's own __new__ makes them.
  Class* c = New<Class>(std::string("datetime.") + name, std::move(bases)).release();
  c->module = "datetime";
  c->native_new = true;
  c->attrs.Set(Intern("__slots__"), Value(NewTuple({})));
  return c;
}

}  // namespace builtins::dtn
