// The calendar side of the time module, shared by mod_time.cpp (the
// module), mod_time_calendar.cpp (struct_time values and the local zone)
// and mod_time_strftime.cpp. Internal to this module.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins::timemod {

// Whole seconds since the Unix epoch, read in the local zone or in UTC.
struct Instant {
  int64_t sec = 0;
  bool local = true;
};

// The zone in effect at an instant.
struct Zone {
  int64_t offset = 0;  // seconds east of UTC
  bool dst = false;
  std::string abbrev;  // may be empty
};
Zone zoneAt(const Instant& t);

// The calendar fields of an instant's clock reading in its zone.
struct Fields {
  int64_t year, month, day, hour, minute, second;
  int64_t wday;  // 0 = Sunday
  int64_t yday;  // 1..366
  int64_t days;  // days since 1970-01-01 of the clock reading
};
Fields fieldsOf(const Instant& t, const Zone& z);

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d);
void civilFromDays(int64_t days, int64_t& y, int64_t& m, int64_t& d);

// Seconds whose instants the module reads and writes: beyond this the year
// no longer fits the platform's calendar fields.
constexpr double kMaxSeconds = 1e16;

// A time.struct_time of the instant.
object::Value structTime(const Instant& t);
// time.struct_time(seq): the first nine items of a 9- to 11-item iterable.
object::Result<object::Value> structTimeOf(const object::Value& seq);
// The local date-time a tuple of at least six items names.
object::Result<Instant> fromStructTime(const object::Value& v);

// time.strftime's text for an instant.
std::string strftime(const Instant& t, std::string_view format);

}  // namespace builtins::timemod
