// The time module: the wall clock, a monotonic clock counted from process
// start, sleep, struct_time values and strftime (the calendar work is in
// mod_time_calendar.cpp and mod_time_strftime.cpp).
//
// Seconds that a script hands in are checked before any conversion to an
// integer: NaN, the infinities and values beyond the calendar's range are
// errors, never undefined casts.
#include <chrono>
#include <cmath>
#include <thread>

#include "builtins/common.h"
#include "modules/time/mod_time.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/core/bound.h"
#include "object/numbers/int.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins {

using namespace object;

namespace timemod {
namespace {

// Taken while the program starts, before any script runs.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

int64_t wallNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t elapsedNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - kProcessStart)
      .count();
}

Result<Value> timeFn(const Value&, Args) { return Value::Float(static_cast<double>(wallNs()) / 1e9); }
Result<Value> timeNs(const Value&, Args) { return MakeInt(wallNs()); }

Result<Value> monotonic(const Value&, Args) {
  int64_t d = elapsedNs();
  return Value::Float(static_cast<double>(d / 1000000000) + static_cast<double>(d % 1000000000) / 1e9);
}
Result<Value> monotonicNs(const Value&, Args) { return MakeInt(elapsedNs()); }

Result<Value> sleep(const Value&, Args args) {
  if (args.size() != 1) return Err("TypeError", "sleep() takes exactly one argument");
  double secs;
  if (!AsFloat(args[0], secs)) return Err("TypeError", "sleep() argument must be a number");
  if (!(secs > 0)) return Value();
  double ns = std::trunc(secs * 1e9);
  if (ns >= 9.2e18) return Err("OverflowError", "sleep length is too large");
  // In slices, so a run bound's deadline ends a long sleep with the
  // bound's failure rather than holding the script thread past it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::nanoseconds(static_cast<int64_t>(ns));
  constexpr auto kSlice = std::chrono::milliseconds(50);
  for (;;) {
    TRY(BoundCheckNow());
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) break;
    const auto left = end - now;
    std::this_thread::sleep_for(left < kSlice ? left : std::chrono::steady_clock::duration(kSlice));
  }
  return Value();
}

// The seconds argument of localtime and gmtime: absent, or not a number,
// means now.
Result<timemod::Instant> timeArg(Args args, bool local) {
  double secs;
  if (args.empty() || !AsFloat(args[0], secs)) {
    int64_t ns = wallNs();
    return timemod::Instant{ns / 1000000000 - (ns % 1000000000 < 0), local};
  }
  if (std::isnan(secs)) return Err("ValueError", "Invalid value NaN (not a number)");
  if (!(std::fabs(secs) < timemod::kMaxSeconds)) return Err("OverflowError", "timestamp out of range for platform time_t");
  return timemod::Instant{static_cast<int64_t>(std::floor(secs)), local};
}

Result<Value> localtime(const Value&, Args args) { return timemod::structTime(TRY(timeArg(args, true))); }
Result<Value> gmtime(const Value&, Args args) { return timemod::structTime(TRY(timeArg(args, false))); }

Result<Value> strftime(const Value&, Args args) {
  Ref<Str> format = argStr(args, 0);
  if (!format) return Err("TypeError", "strftime() argument 1 must be str");
  timemod::Instant t;
  if (args.size() >= 2) {
    t = TRY(timemod::fromStructTime(args[1]));
  } else {
    int64_t ns = wallNs();
    t = timemod::Instant{ns / 1000000000 - (ns % 1000000000 < 0), true};
  }
  return Value(NewStr(timemod::strftime(t, format->view())));
}

Result<Value> structTimeFn(const Value&, Args args) {
  if (args.size() != 1)
    return Err("TypeError", "time.struct_time() takes exactly 1 argument (" + std::to_string(args.size()) + " given)");
  return timemod::structTimeOf(args[0]);
}

// timezone, altzone, daylight and tzname as the zone of 1 January and of
// 1 July of the current year give them (the standard zone the one further
// west), as CPython derives them.
void addZoneNames(ModuleBuilder& b) {
  int64_t now = wallNs() / 1000000000;
  Fields today = fieldsOf(Instant{now, false}, Zone{});
  int64_t jan = daysFromCivil(today.year, 1, 1) * 86400, jul = daysFromCivil(today.year, 7, 1) * 86400;
  Zone a = zoneAt(Instant{jan, true}), c = zoneAt(Instant{jul, true});
  int64_t janzone = -a.offset, julzone = -c.offset;
  std::string janname = a.abbrev, julname = c.abbrev;
  if (janzone < julzone) {
    std::swap(janzone, julzone);
    std::swap(janname, julname);
  }
  b.value("timezone", Value::Int(janzone))
      .value("altzone", Value::Int(julzone))
      .value("daylight", Value::Int(janzone != julzone))
      .value("tzname", Value(NewTuple({Value(NewStr(janname)), Value(NewStr(julname))})));
}

}  // namespace
}  // namespace timemod

Ref<Module> TimeModule() {
  using namespace timemod;
  ModuleBuilder b("time");
  b.fn("time", timeFn).fn("time_ns", timeNs).fn("monotonic", monotonic);
  b.value("perf_counter", b.get("monotonic"));
  b.fn("monotonic_ns", monotonicNs)
      .fn("sleep", sleep)
      .fn("localtime", localtime)
      .fn("gmtime", gmtime)
      .fn("strftime", strftime)
      .fn("struct_time", structTimeFn);
  addZoneNames(b);
  return b.build();
}

}  // namespace builtins
