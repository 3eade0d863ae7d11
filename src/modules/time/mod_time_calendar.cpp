// Calendar arithmetic of the time module: the proleptic Gregorian calendar
// in 64-bit days, the local zone from the platform, and struct_time values.
//
// The calendar is our own (days from civil and back, valid for any year)
// so that dates before 1970 or beyond the platform's tm range still get
// ordinary fields; the platform is asked only for the zone's offset,
// daylight-saving flag and abbreviation at an instant. Field values that a
// script hands in are normalised in 128-bit arithmetic and checked against
// kMaxSeconds before anything narrower sees them.
#include <time.h>

#include <cmath>
#include <memory>
#include <mutex>

#include "modules/time/mod_time.h"
#include "object/numbers/int.h"
#include "object/iteration/iter.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins::timemod {

using namespace object;

namespace {

int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

const std::shared_ptr<const NamedTupleType>& structTimeType() {
  static const auto* type = new std::shared_ptr<const NamedTupleType>(std::make_shared<NamedTupleType>(
      NamedTupleType{"time.struct_time",
                     {"tm_year", "tm_mon", "tm_mday", "tm_hour", "tm_min", "tm_sec", "tm_wday", "tm_yday",
                      "tm_isdst"}}));
  return *type;
}

}  // namespace

int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  int64_t era = floorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t days, int64_t& y, int64_t& m, int64_t& d) {
  days += 719468;
  int64_t era = floorDiv(days, 146097);
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = yoe + era * 400 + (m <= 2);
}

Zone zoneAt(const Instant& t) {
  Zone z;
  if (!t.local) {
    z.abbrev = "UTC";
    return z;
  }
  static std::once_flag once;
  std::call_once(once, [] { tzset(); });
  time_t tt = static_cast<time_t>(t.sec);
  struct tm tm;
  if (localtime_r(&tt, &tm) == nullptr) {
    // Beyond the platform's calendar: read the clock as UTC.
    z.abbrev = "UTC";
    return z;
  }
  z.offset = tm.tm_gmtoff;
  z.dst = tm.tm_isdst > 0;
  if (tm.tm_zone) z.abbrev = tm.tm_zone;
  return z;
}

Fields fieldsOf(const Instant& t, const Zone& z) {
  Fields f;
  int64_t clock = t.sec + z.offset;
  f.days = floorDiv(clock, 86400);
  int64_t secs = clock - f.days * 86400;
  civilFromDays(f.days, f.year, f.month, f.day);
  f.hour = secs / 3600;
  f.minute = secs % 3600 / 60;
  f.second = secs % 60;
  f.wday = ((f.days + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
  f.yday = f.days - daysFromCivil(f.year, 1, 1) + 1;
  return f;
}

Value structTime(const Instant& t) {
  Zone z = zoneAt(t);
  Fields f = fieldsOf(t, z);
  int64_t wday_mon = (f.wday + 6) % 7;
  std::vector<Value> items = {MakeInt(f.year),   MakeInt(f.month),  MakeInt(f.day),
                              MakeInt(f.hour),   MakeInt(f.minute), MakeInt(f.second),
                              MakeInt(wday_mon), MakeInt(f.yday),   MakeInt(z.dst ? 1 : 0)};
  return Value(New<Tuple>(std::move(items), structTimeType()));
}

Result<Value> structTimeOf(const Value& seq) {
  std::vector<Value> items = TRY(IterValues(seq));
  if (items.size() < 9)
    return Err("TypeError", "time.struct_time() takes an at least 9-sequence (" + std::to_string(items.size()) +
                                "-sequence given)");
  if (items.size() > 11)
    return Err("TypeError", "time.struct_time() takes an at most 11-sequence (" + std::to_string(items.size()) +
                                "-sequence given)");
  items.resize(9);  // the zone name and offset are not kept
  return Value(New<Tuple>(std::move(items), structTimeType()));
}

Result<Instant> fromStructTime(const Value& v) {
  const Tuple* tup = v.dyn<Tuple>();
  if (tup == nullptr || tup->size() < 6) return Err("TypeError", "argument must be a 9-item sequence");
  int64_t f[6];
  for (int i = 0; i < 6; ++i)
    if (!AsInt((*tup)[i], f[i])) f[i] = 0;
  // Carry every field into the next larger unit; 128 bits hold any carry
  // of 64-bit fields.
  using I128 = __int128;
  I128 months = static_cast<I128>(f[1]) - 1;
  I128 year = static_cast<I128>(f[0]) + (months >= 0 ? months / 12 : (months - 11) / 12);
  int64_t month = static_cast<int64_t>(months - (year - f[0]) * 12) + 1;
  if (year > 1000000000 || year < -1000000000) return Err("OverflowError", "mktime argument out of range");
  I128 days = static_cast<I128>(daysFromCivil(static_cast<int64_t>(year), month, 1)) + f[2] - 1;
  I128 clock = days * 86400 + static_cast<I128>(f[3]) * 3600 + static_cast<I128>(f[4]) * 60 + f[5];
  if (clock > static_cast<I128>(kMaxSeconds) || clock < -static_cast<I128>(kMaxSeconds))
    return Err("OverflowError", "mktime argument out of range");
  // The instant whose local clock reads `clock`: subtract the offset, and
  // once more when the first guess fell on the other side of a change.
  int64_t local = static_cast<int64_t>(clock);
  Instant t{local, true};
  int64_t off = zoneAt(t).offset;
  t.sec = local - off;
  int64_t off2 = zoneAt(t).offset;
  if (off2 != off) t.sec = local - off2;
  return t;
}

}  // namespace builtins::timemod
