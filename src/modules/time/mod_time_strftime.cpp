// time.strftime: the 32 directives of the table below with fixed English
// names, no locale. A "%" pair outside the table is copied as it stands, so
// no format text can fail; every number is written from 64-bit fields, so
// no year is out of range.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "modules/time/mod_time.h"

namespace builtins::timemod {

namespace {

constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// v zero-padded to `width` digits; a negative value gets "-" before the
// padded digits of its magnitude, or, with sign_in_width, inside the width.
void number(std::string& out, int64_t v, int width, bool sign_in_width = false) {
  char buf[32];
  if (v < 0 && sign_in_width) {
    // The sign uses up one place: -5 at width 4 gives "-005", where the branch below gives
    // "-0005".
    snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
  } else if (v < 0) {
    // Adding 1 before negating and again after, as unsigned, keeps the smallest int64 from
    // overflowing. For -5: -(-4) + 1 = 5.
    snprintf(buf, sizeof buf, "-%0*llu", width, static_cast<unsigned long long>(-(v + 1)) + 1);
  } else {
    snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
  }
  out += buf;
}

// Writes the offset as +hhmm or -hhmm. The sign goes out first and the rest works on the
// magnitude, so -12600 is 210 minutes and gives "-0330". Seconds below a whole minute are dropped.
void offsetText(std::string& out, int64_t offset) {
  out += offset < 0 ? '-' : '+';
  int64_t m = std::llabs(offset) / 60;
  number(out, m / 60, 2);
  number(out, m % 60, 2);
}

}  // namespace

std::string strftime(const Instant& t, std::string_view format) {
  Zone z = zoneAt(t);
  Fields f = fieldsOf(t, z);
  // Hours 0 and 12 both read 12, and 13 reads 1.
  int64_t hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
  const char* ampm = f.hour < 12 ? "AM" : "PM";
  // ISO 8601: the week belongs to the year of its Thursday.
  int64_t wday_mon = (f.wday + 6) % 7;
  // With Monday as 0, adding 3 to the week's Monday gives its Thursday. Friday 1 January 2021 has
  // Thursday 31 December 2020, so the ISO year is 2020 and the week is 365 / 7 + 1 = 53.
  int64_t thursday = f.days - wday_mon + 3;
  int64_t iso_year, m, d;
  civilFromDays(thursday, iso_year, m, d);
  int64_t iso_week = (thursday - daysFromCivil(iso_year, 1, 1)) / 7 + 1;

  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // A "%" that ends the format has no directive after it and is copied like ordinary text.
    if (c != '%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    size_t mark = out.size();
    bool known = true;
    switch (format[i + 1]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '%': out += '%'; break;
      case 'Y': number(out, f.year, 4); break;
      // The remainder takes the sign of the year, so the magnitude is used: year -5 gives "05".
      case 'y': number(out, std::llabs(f.year % 100), 2); break;
      case 'm': number(out, f.month, 2); break;
      case 'd': number(out, f.day, 2); break;
      case 'H': number(out, f.hour, 2); break;
      case 'I': number(out, hour12, 2); break;
      case 'M': number(out, f.minute, 2); break;
      case 'S': number(out, f.second, 2); break;
      case 'p': out += ampm; break;
      case 'A': out += kDays[f.wday]; break;
      case 'a': out.append(kDays[f.wday], 3); break;
      case 'B': out += kMonths[f.month - 1]; break;
      case 'b': out.append(kMonths[f.month - 1], 3); break;
      case 'j': number(out, f.yday, 3); break;
      case 'w': number(out, f.wday, 1); break;
      case 'Z':
        // A zone without an abbreviation is shown by its numeric offset, as for %z.
        if (z.abbrev.empty()) offsetText(out, z.offset);
        else out += z.abbrev;
        break;
      case 'z': offsetText(out, z.offset); break;
      // Weeks start on Sunday, and days before the first Sunday are in week 0. If 1 January is a
      // Saturday, (1 + 6 - 6) / 7 = 0, and the next day gives (2 + 6 - 0) / 7 = 1. %W does the
      // same with Monday as the first day.
      case 'U': number(out, (f.yday + 6 - f.wday) / 7, 2); break;
      case 'W': number(out, (f.yday + 6 - wday_mon) / 7, 2); break;
      case 'V': number(out, iso_week, 2); break;
      // Pairs with %V and can differ from %Y in the days around New Year.
      case 'G': number(out, iso_year, 4, true); break;
      case 'u': number(out, wday_mon + 1, 1); break;
      case 'C': number(out, f.year / 100, 2, true); break;
      case 'e': {
        char buf[24];
        // Padded with a space rather than a zero, so day 7 is " 7".
        snprintf(buf, sizeof buf, "%2lld", static_cast<long long>(f.day));
        out += buf;
        break;
      }
      case 'D':
        number(out, f.month, 2);
        out += '/';
        number(out, f.day, 2);
        out += '/';
        number(out, std::llabs(f.year % 100), 2);
        break;
      case 'F':
        number(out, f.year, 4);
        out += '-';
        number(out, f.month, 2);
        out += '-';
        number(out, f.day, 2);
        break;
      case 'T':
      case 'R':
        number(out, f.hour, 2);
        out += ':';
        number(out, f.minute, 2);
        // %T and %R share the hour and minute; only %T adds the seconds.
        if (format[i + 1] == 'T') {
          out += ':';
          number(out, f.second, 2);
        }
        break;
      case 'r':
        number(out, hour12, 2);
        out += ':';
        number(out, f.minute, 2);
        out += ':';
        number(out, f.second, 2);
        out += ' ';
        out += ampm;
        break;
      default: known = false;
    }
    // The extra step passes over the directive's letter. For an unknown pair only the "%" is
    // written here, and the next turn of the loop copies the letter.
    if (known) ++i;
    else out.resize(mark), out += c;
  }
  return out;
}

}  // namespace builtins::timemod
