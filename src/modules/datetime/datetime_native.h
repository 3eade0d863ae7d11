// The native _datetime module's shared parts (files datetime_*.cpp and
// mod_datetime_native.cpp). The classes are ordinary classes whose
// instances carry a State record as payload; scripts may subclass them,
// and results are typed the way datetime.py types them.
//
// Internal to this module.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins::dtn {

using i128 = __int128;

enum class Type : uint8_t { Delta, Date, Time, DateTime, Zone };

// The state behind one value. Deltas use days/seconds/us; dates the date
// fields; times and datetimes also the clock fields, fold and tz (a tzinfo
// or None); a timezone keeps its offset (a timedelta value) in tz and its
// name (a str or None) in name.
class State final : public object::Container {
 public:
  static constexpr object::Kind kKind = object::Kind::Native;
  explicit State(Type t) : Container(kKind), type(t) {}
  std::string_view TypeName() const override;
  void Traverse(object::Visitor& v) override {
    if (tz.IsHeap()) v.Visit(tz.obj());
    if (name.IsHeap()) v.Visit(name.obj());
  }

  Type type;
  int64_t days = 0;
  int32_t seconds = 0, us = 0;
  int32_t year = 1, month = 1, day = 1;
  int32_t hour = 0, minute = 0, second = 0, micro = 0;
  int32_t fold = 0;
  object::Value tz;
  object::Value name;
};

// A state of type t, not yet known to the collector: WrapState decides.
inline object::Ref<State> NewState(Type t) { return object::Ref<State>(new State(t)); }
// A value of class cls (not yet initialised by a subclass) holding st. The
// collector tracks the state only when it holds heap values: one of plain
// numbers is never part of a cycle (as with tuples of leaves); nor the
// instance then, when it is of the module's own classes.
object::Value WrapState(object::Class* cls, object::Ref<State> st);

// The state of a value of the module's classes (or of a subclass), or null.
inline State* StateOf(const object::Value& v) {
  auto* inst = v.dyn<object::Instance>();
  if (inst == nullptr || !inst->payload.Is(object::Kind::Native)) return nullptr;
  object::Obj* p = inst->payload.obj();
  return typeid(*p) == typeid(State) ? static_cast<State*>(p) : nullptr;
}
inline State* StateOf(const object::Value& v, Type t) {
  State* s = StateOf(v);
  return s && s->type == t ? s : nullptr;
}
// A date or a datetime.
inline State* DateLike(const object::Value& v) {
  State* s = StateOf(v);
  return s && (s->type == Type::Date || s->type == Type::DateTime) ? s : nullptr;
}

object::Class* DeltaClass();
object::Class* DateClass();
object::Class* TimeClass();
object::Class* DateTimeClass();
object::Class* TzinfoClass();
object::Class* TimezoneClass();
object::Class* IsoCalendarClass();
object::Value UtcZone();

// Class building.
void AddMethod(object::Class* c, const char* name, object::NativeMethod f);
void AddKwMethod(object::Class* c, const char* name, object::NativeKwMethod f);
void AddClassMethod(object::Class* c, const char* name, object::NativeKwMethod f);
void AddProperty(object::Class* c, const char* name, object::NativeMethod getter);
object::Class* NewNativeClass(const char* name, object::Class* base);
void InstallDeltaMethods(object::Class* c);
void InstallDateMethods(object::Class* c);
void InstallTimeMethods(object::Class* c);
void InstallDateTimeMethods(object::Class* c);
void InstallTzinfoMethods(object::Class* c);
void InstallTimezoneMethods(object::Class* c);
void InstallIsoCalendarMethods(object::Class* c);
void InstallClassConstants();

// Calendar arithmetic (proleptic Gregorian, 1 January of year 1 is day 1).
constexpr int64_t kMaxOrdinal = 3652059;
constexpr int64_t kMaxDeltaDays = 999999999;
bool IsLeap(int64_t y);
int DaysInMonth(int64_t y, int64_t m);
int64_t DaysBeforeMonth(int64_t y, int64_t m);
int64_t YmdToOrd(int64_t y, int64_t m, int64_t d);
void OrdToYmd(int64_t n, int64_t& y, int64_t& m, int64_t& d);
int64_t IsoWeek1Monday(int64_t y);

// Floor division and remainder.
inline i128 FloorDiv(i128 a, i128 b) {
  // Clock readings and day numbers fit 64 bits; a 128-bit division is a
  // library call several times slower.
  if (b > 0 && a == static_cast<int64_t>(a) && b == static_cast<int64_t>(b)) {
    int64_t x = static_cast<int64_t>(a), y = static_cast<int64_t>(b);
    int64_t q64 = x / y;
    return x % y < 0 ? q64 - 1 : q64;
  }
  i128 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
inline i128 FloorMod(i128 a, i128 b) { return a - FloorDiv(a, b) * b; }

// Values and errors.
object::Value IntOf(i128 v);
std::string I128Text(i128 v);
// ValueError(msg, value): the two-argument form of the field checks.
object::Error ValueError2(std::string msg, const object::Value& v);
// The range checks of the constructors, with their ValueError texts.
object::Status CheckDateFields(int64_t y, int64_t m, int64_t d);
object::Status CheckTimeFields(int64_t h, int64_t mi, int64_t s, int64_t us);
// A field argument through the index protocol, checked to lo..hi with
// `msg` ("month must be in 1..12") as the error text.
object::Result<int64_t> FieldArg(const object::Value& v, int64_t lo, int64_t hi, const std::string& msg);
// An int argument as a 128-bit value (OverflowError past it).
object::Result<i128> IntArg(const object::Value& v);
// The positional-or-keyword parameters of a native function bound to
// slots, with the language's argument errors.
object::Status BindParams(std::string_view fname, std::initializer_list<const char*> params, size_t required,
                          size_t kwOnly, object::Args args, object::Kwargs kw, object::Value* out);
// The result of comparison operator op (0 ==, 1 !=, 2 <, 3 <=, 4 >, 5 >=)
// for a three-way result c.
object::Value CompareResult(int op, int c);
// __reduce__ values: (class of self, (state bytes[, tzinfo])).
object::Value ReduceWithState(const object::Value& self, std::string bytes, const object::Value& tz);
// The clock part of a pickled time or datetime: hour (plus hourAdd),
// minute, second and three bytes of microseconds.
std::string ClockBytes(const State& s, int hourAdd);
// The name the reprs show for a value's class: a native class's dotted
// name ("datetime.date"), a script subclass's bare name.
std::string ClassPath(const object::Value& v);
// Calls a method of a value by name.
object::Result<object::Value> Call(const object::Value& recv, std::string_view name, object::Args args);
// Calls a class with positional arguments (and keywords).
object::Result<object::Value> CallClass(object::Class* cls, object::Args args, object::Kwargs kw = {});
object::Class* ClassOf(const object::Value& v);
// The class a class method receives first.
object::Result<object::Class*> ClassArg(object::Args args);
// The class the __new__ of the native class `type` ("datetime.date")
// receives first, with the language's error for anything else.
object::Result<object::Class*> NewClassArg(object::Args args, std::string_view type);
object::Result<object::Value> CallFunction(const object::Value& fn, object::Args args);
object::Result<object::Value> GetItemInt(const object::Value& v, int64_t i);
// The pickled state of a date (4), datetime (10) or time (6): bytes, or a
// latin-1 str, of that length whose key byte is in range; nullopt for any
// other value.
object::Result<std::optional<std::string>> StateBytes(const object::Value& v, size_t len, bool monthAt2,
                                                      const char* what);
object::Error NeedsSelf(std::string_view method, std::string_view type);

// Timedeltas.
// Normalised from day, second and microsecond counts; OverflowError out
// of range.
object::Result<object::Value> MakeDelta(i128 days, i128 seconds, i128 us);
inline i128 DeltaMicros(const State& s) {
  return (static_cast<i128>(s.days) * 86400 + s.seconds) * 1000000 + s.us;
}
object::Result<object::Value> DeltaFromMicros(i128 us);
int CompareDelta(const State& a, const State& b);

// Dates and datetimes: the fields checked; an exact native class is built
// directly, a subclass is called with the fields as datetime.py does.
object::Result<object::Value> NewDate(object::Class* cls, int64_t y, int64_t m, int64_t d);
object::Value MakeDate(object::Class* cls, int32_t y, int32_t m, int32_t d);
object::Result<object::Value> NewDateTime(object::Class* cls, int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi,
                                          int64_t s, int64_t us, const object::Value& tz, int64_t fold);
object::Value MakeDateTime(object::Class* cls, const State& f, const object::Value& tz, int32_t fold);
object::Result<object::Value> NewTime(object::Class* cls, int64_t h, int64_t mi, int64_t s, int64_t us,
                                      const object::Value& tz, int64_t fold);
object::Status CheckTzinfo(const object::Value& tz);
bool IsTzinfo(const object::Value& v);

// The offset a tzinfo gives for an argument (None or a datetime), checked
// as datetime.py checks it: None, or a timedelta within a day.
object::Result<object::Value> TzOffset(const object::Value& tz, const object::Value& arg, const char* which);
object::Result<object::Value> TzName(const object::Value& tz, const object::Value& arg);

// Text.
// "HH:MM:SS[.ffffff]" per timespec; ValueError for an unknown one.
object::Result<std::string> FormatTime(int h, int m, int s, int us, std::string_view timespec);
// "+HH:MM[:SS[.ffffff]]" of an offset value, "" for None.
std::string FormatOffset(const object::Value& off);
// strftime with datetime.py's %f, %z and %Z handling, then time.strftime.
object::Result<object::Value> WrapStrftime(const object::Value& obj, const object::Value& fmt,
                                           const object::Value& timetuple);
object::Result<object::Value> StructTime(int64_t y, int64_t m, int64_t d, int64_t hh, int64_t mm, int64_t ss,
                                         int64_t dst);
object::Result<object::Value> Format(const object::Value& self, object::Args args);
std::string CtimeText(const State& s);
// ISO text parsing: false when the text is not of the accepted forms.
bool ParseIsoDate(std::string_view s, int64_t out[3], std::string* err);
bool ParseIsoTime(std::string_view s, int64_t out[4], object::Value* tz, std::string* err);
size_t IsoSeparator(std::string_view s, std::string* err);
bool IsoWeekToGregorian(int64_t y, int64_t w, int64_t d, int64_t out[3], std::string* err);
std::string_view StrArg(const object::Value& v);
object::Result<object::Value> ImportAttr(std::string_view module, std::string_view name);

// Clock readings.
object::Result<object::Value> FromTimestamp(object::Class* cls, const object::Value& t, bool utc,
                                            const object::Value& tz);
object::Result<double> NowSeconds();
object::Result<object::Value> LocalTimezone(const object::Value& dt);
object::Result<int64_t> LocalMktime(const State& s);

}  // namespace builtins::dtn
