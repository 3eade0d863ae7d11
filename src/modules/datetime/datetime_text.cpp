// The native _datetime module: ISO text in both directions, strftime's
// %f/%z/%Z handling before time.strftime, and struct_time values.
#include <cstdio>
#include <optional>

#include "modules/datetime/datetime_native.h"
#include "modules/time/mod_time.h"
#include "object/exceptions/exc.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins::dtn {

using namespace object;

// Each timespec stops at the unit it names, and lower units are cut off, not rounded: us = 999999
// prints as .999 under "milliseconds". A name outside the list is a ValueError.
Result<std::string> FormatTime(int h, int m, int s, int us, std::string_view timespec) {
  char buf[48];
  // "auto" is rewritten to a concrete name first, so the chain below needs no case for it; the
  // fraction appears just when us is nonzero.
  if (timespec == "auto") timespec = us ? "microseconds" : "seconds";
  if (timespec == "hours")
    std::snprintf(buf, sizeof buf, "%02d", h);
  else if (timespec == "minutes")
    std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
  else if (timespec == "seconds")
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
  else if (timespec == "milliseconds")
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", h, m, s, us / 1000);
  else if (timespec == "microseconds")
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%06d", h, m, s, us);
  else
    return Err("ValueError", "Unknown timespec value");
  return std::string(buf);
}

namespace {

struct OffsetParts {
  char sign;
  int64_t h, m, s, us;
};

// Breaks a timedelta into a sign and non-negative parts, so that callers can print the sign once
// in front of the digits.
OffsetParts splitOffset(const State& off) {
  i128 us = DeltaMicros(off);
  OffsetParts p{'+', 0, 0, 0, 0};
  // A negative delta carries its sign in days, with the other fields counting upward. Minus 5:30
  // has days = -1 and a total of -19800000000 microseconds; negating the total before dividing
  // gives h = 5, m = 30, where splitting the raw fields would give 18:30.
  if (off.days < 0) p.sign = '-', us = -us;
  p.h = static_cast<int64_t>(us / 3600000000);
  int64_t rest = static_cast<int64_t>(us % 3600000000);
  p.m = rest / 60000000;
  rest %= 60000000;
  p.s = rest / 1000000;
  p.us = rest % 1000000;
  return p;
}

}  // namespace

// Anything that is not a timedelta, such as the None of a naive value, gives an empty string, so
// callers can append the result without testing it.
std::string FormatOffset(const Value& off) {
  State* o = StateOf(off, Type::Delta);
  if (o == nullptr) return "";
  OffsetParts p = splitOffset(*o);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", p.sign, static_cast<long long>(p.h), static_cast<long long>(p.m));
  std::string out = buf;
  // Seconds are printed when either lower part is nonzero, because a fraction needs a seconds
  // field before it: 1 hour and 5 microseconds becomes +01:00:00.000005.
  if (p.s || p.us) {
    std::snprintf(buf, sizeof buf, ":%02lld", static_cast<long long>(p.s));
    out += buf;
    if (p.us) {
      std::snprintf(buf, sizeof buf, ".%06lld", static_cast<long long>(p.us));
      out += buf;
    }
  }
  return out;
}

Result<Value> StructTime(int64_t y, int64_t m, int64_t d, int64_t hh, int64_t mm, int64_t ss, int64_t dst) {
  // Ordinal 1 is a Monday, and struct_time counts Monday as 0: (1 + 6) % 7 = 0.
  int64_t wday = (YmdToOrd(y, m, d) + 6) % 7;
  int64_t dnum = DaysBeforeMonth(y, m) + d;
  Value t(NewTuple({Value::Int(y), Value::Int(m), Value::Int(d), Value::Int(hh), Value::Int(mm), Value::Int(ss),
                    Value::Int(wday), Value::Int(dnum), Value::Int(dst)}));
  return timemod::structTimeOf(t);
}

// Expands the three directives that a time tuple can't supply and copies all other text into out,
// which then goes to time.strftime together with timetuple.
Result<Value> WrapStrftime(const Value& obj, const Value& fmtValue, const Value& timetuple) {
  if (!fmtValue.Is(Kind::Str))
    return Err("TypeError", "strftime() argument 1 must be str, not " + std::string(TypeName(fmtValue)));
  std::string_view format = StrArg(fmtValue);
  State* st = StateOf(obj);
  // A value without a clock, such as a date, still accepts these directives: %f gives 000000,
  // while %z and %Z give nothing.
  bool clock = st && (st->type == Type::Time || st->type == Type::DateTime);
  // Each replacement is built on first use and kept, so a format that repeats %z or %Z calls
  // utcoffset() or tzname() once, and one without them makes no such call.
  std::optional<std::string> freplace, zreplace, Zreplace;
  std::string out;
  size_t i = 0, n = format.size();
  while (i < n) {
    char ch = format[i++];
    if (ch != '%') {
      out += ch;
      continue;
    }
    // A lone % at the end has no directive letter to read, so it is passed on as it stands.
    if (i >= n) {
      out += '%';
      break;
    }
    ch = format[i++];
    if (ch == 'f') {
      if (!freplace) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06d", clock ? st->micro : 0);
        freplace = buf;
      }
      out += *freplace;
    } else if (ch == 'z') {
      if (!zreplace) {
        zreplace = "";
        if (clock) {
          Value off = TRY(Call(obj, "utcoffset", {}));
          if (State* o = StateOf(off, Type::Delta)) {
            // Unlike FormatOffset, %z has no colons: 5 hours 30 minutes gives +0530, with seconds
            // and microseconds added just when they are nonzero.
            OffsetParts p = splitOffset(*o);
            char buf[48];
            if (p.us)
              std::snprintf(buf, sizeof buf, "%c%02lld%02lld%02lld.%06lld", p.sign, static_cast<long long>(p.h),
                            static_cast<long long>(p.m), static_cast<long long>(p.s), static_cast<long long>(p.us));
            else if (p.s)
              std::snprintf(buf, sizeof buf, "%c%02lld%02lld%02lld", p.sign, static_cast<long long>(p.h),
                            static_cast<long long>(p.m), static_cast<long long>(p.s));
            else
              std::snprintf(buf, sizeof buf, "%c%02lld%02lld", p.sign, static_cast<long long>(p.h),
                            static_cast<long long>(p.m));
            zreplace = buf;
          }
        }
      }
      out += *zreplace;
    } else if (ch == 'Z') {
      if (!Zreplace) {
        Zreplace = "";
        if (clock) {
          Value name = TRY(Call(obj, "tzname", {}));
          if (!name.IsNone()) {
            std::string_view text = StrArg(name);
            for (char c : text) {
              // The zone name is arbitrary text that time.strftime will scan again, so each % in
              // it is doubled to come out as a literal one.
              if (c == '%') Zreplace->push_back('%');
              Zreplace->push_back(c);
            }
          }
        }
      }
      out += *Zreplace;
    } else {
      // Other pairs are copied whole. This covers %% too: consuming both characters here keeps the
      // f in %%f from being taken as a directive.
      out += '%';
      out += ch;
    }
  }
  Value strftime = TRY(ImportAttr("time", "strftime"));
  Value a[2] = {Value(NewStr(std::move(out))), timetuple};
  return CallFunction(strftime, Args(a, 2));
}

Result<Value> Format(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "__format__() takes exactly one argument");
  if (!args[1].Is(Kind::Str)) return Err("TypeError", "must be str, not " + std::string(TypeName(args[1])));
  // A non-empty spec goes through the object's own strftime attribute, so an override in a
  // subclass is honoured; an empty one gives the same text as str().
  if (!StrArg(args[1]).empty()) return Call(args[0], "strftime", args.subspan(1, 1));
  return Value(NewStr(TRY(DisplayErr(args[0]))));
}

// ---- ISO text ----

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// int(text) for the short ASCII pieces the ISO parsers cut: surrounding
// blanks, a sign, digits with single underscores between them.
std::optional<int64_t> pyInt(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || (t.front() >= '\t' && t.front() <= '\r'))) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || (t.back() >= '\t' && t.back() <= '\r'))) t.remove_suffix(1);
  bool neg = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  // Requiring a digit at both ends rejects a leading or trailing underscore, and also guarantees
  // that t[i + 1] exists when the loop meets an underscore.
  if (t.empty() || !isDigit(t.front()) || !isDigit(t.back())) return std::nullopt;
  int64_t v = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '_') {
      if (!isDigit(t[i + 1])) return std::nullopt;
      continue;
    }
    if (!isDigit(t[i])) return std::nullopt;
    v = v * 10 + (t[i] - '0');
  }
  return neg ? -v : v;
}

// substr throws when the start lies past the end; returning an empty view instead lets the parsers
// probe for an optional next character without a length test.
std::string_view cut(std::string_view s, size_t from, size_t len) {
  if (from >= s.size()) return {};
  return s.substr(from, len);
}

// HH[:?MM[:?SS[{.,}fff[fff]]]]
bool parseHhMmSsFf(std::string_view t, int64_t out[4], std::string* err) {
  // Scales a short fraction to microseconds, indexed by digit count less one: ".25" reads 25 with
  // two digits, and 25 * 10000 = 250000.
  static const int64_t kCorrection[5] = {100000, 10000, 1000, 100, 10};
  for (int i = 0; i < 4; ++i) out[i] = 0;
  size_t pos = 0;
  bool hasSep = false;
  for (int comp = 0; comp < 3; ++comp) {
    if (t.size() < pos + 2) return *err = "Incomplete time component", false;
    auto v = pyInt(cut(t, pos, 2));
    if (!v) return *err = "invalid literal for int()", false;
    out[comp] = *v;
    pos += 2;
    std::string_view next = cut(t, pos, 1);
    // The character after the hour settles the style for the whole text: with a colon there, later
    // fields need one too; without it, fields must follow each other directly.
    if (comp == 0) hasSep = next == ":";
    // After the seconds the loop leaves pos on the next character, so the fraction check below
    // sees the dot or comma itself.
    if (next.empty() || comp >= 2) break;
    if (hasSep && next != ":") return *err = "Invalid time separator", false;
    pos += hasSep;
  }
  if (pos < t.size()) {
    if (t[pos] != '.' && t[pos] != ',') return *err = "Invalid microsecond component", false;
    pos += 1;
    size_t remainder = t.size() - pos;
    // Digits past the sixth are dropped without rounding, though they must still be digits. A
    // separator with nothing after it leaves an empty piece, which pyInt rejects before
    // kCorrection is indexed.
    size_t toParse = remainder >= 6 ? 6 : remainder;
    auto v = pyInt(cut(t, pos, toParse));
    if (!v) return *err = "invalid literal for int()", false;
    out[3] = *v;
    if (toParse < 6) out[3] *= kCorrection[toParse - 1];
    for (size_t k = pos + toParse; k < t.size(); ++k)
      if (!isDigit(t[k])) return *err = "Non-digit values in unparsed fraction", false;
  }
  return true;
}

}  // namespace

// Turns an ISO year, week and weekday into a calendar date. The result may fall in a neighbouring
// year: week 1, day 1 of 2020 is 2019-12-30.
bool IsoWeekToGregorian(int64_t y, int64_t w, int64_t d, int64_t out[3], std::string* err) {
  if (y < 1 || y > 9999) return *err = "Year is out of range: " + std::to_string(y), false;
  if (!(w > 0 && w < 53)) {
    bool outOfRange = true;
    if (w == 53) {
      // A year has a week 53 just when January 1 is a Thursday (ordinal % 7 == 4), or a Wednesday
      // in a leap year. 2020 began on a Wednesday and was leap, so it qualifies; 2021 began on a
      // Friday and does not.
      int64_t first = YmdToOrd(y, 1, 1) % 7;
      if (first == 4 || (first == 3 && IsLeap(y))) outOfRange = false;
    }
    if (outOfRange) return *err = "Invalid week: " + std::to_string(w), false;
  }
  if (!(d > 0 && d < 8)) return *err = "Invalid weekday: " + std::to_string(d) + " (range is [1, 7])", false;
  int64_t ord = IsoWeek1Monday(y) + (w - 1) * 7 + (d - 1);
  OrdToYmd(ord, out[0], out[1], out[2]);
  return true;
}

// Accepts calendar and week dates, with or without dashes. On the calendar path month and day are
// parsed but not range-checked, so the caller must do that; the week path is checked by
// IsoWeekToGregorian.
bool ParseIsoDate(std::string_view s, int64_t out[3], std::string* err) {
  if (s.size() != 7 && s.size() != 8 && s.size() != 10) return *err = "bad length", false;
  auto year = pyInt(s.substr(0, 4));
  if (!year) return *err = "invalid literal for int()", false;
  bool hasSep = s[4] == '-';
  size_t pos = 4 + hasSep;
  if (cut(s, pos, 1) == "W") {
    pos += 1;
    auto week = pyInt(cut(s, pos, 2));
    if (!week) return *err = "invalid literal for int()", false;
    pos += 2;
    // A week date without a weekday means its Monday.
    int64_t day = 1;
    if (s.size() > pos) {
      // The first dash decides for the whole date: 2020-W011 and 2020W01-1 are both refused.
      if ((cut(s, pos, 1) == "-") != hasSep) return *err = "Inconsistent use of dash separator", false;
      pos += hasSep;
      auto d = pyInt(cut(s, pos, 1));
      if (!d) return *err = "invalid literal for int()", false;
      day = *d;
    }
    return IsoWeekToGregorian(*year, *week, day, out, err);
  }
  auto month = pyInt(cut(s, pos, 2));
  if (!month) return *err = "invalid literal for int()", false;
  pos += 2;
  if ((cut(s, pos, 1) == "-") != hasSep) return *err = "Inconsistent use of dash separator", false;
  pos += hasSep;
  auto day = pyInt(cut(s, pos, 2));
  if (!day) return *err = "invalid literal for int()", false;
  out[0] = *year, out[1] = *month, out[2] = *day;
  return true;
}

// Fills out with hour, minute, second and microsecond, and tz with None when the text has no
// offset. Field ranges are left to whoever builds the time.
bool ParseIsoTime(std::string_view t, int64_t out[4], Value* tz, std::string* err) {
  if (t.size() < 2) return *err = "Isoformat time too short", false;
  size_t tzPos = 0;
  for (char c : {'-', '+', 'Z'}) {
    size_t at = t.find(c);
    if (at != std::string_view::npos) {
      // Stored one past the marker, so that 0 can mean that no zone was found.
      tzPos = at + 1;
      break;
    }
  }
  std::string_view timestr = tzPos > 0 ? t.substr(0, tzPos - 1) : t;
  if (!parseHhMmSsFf(timestr, out, err)) return false;
  *tz = Value();
  if (tzPos == t.size() && t.back() == 'Z') {
    *tz = UtcZone();
  } else if (tzPos > 0) {
    std::string_view tzstr = t.substr(tzPos);
    // An offset needs two-digit fields, so these lengths can't be complete; a bare trailing sign
    // ends up here with length 0.
    if (tzstr.size() == 0 || tzstr.size() == 1 || tzstr.size() == 3)
      return *err = "Malformed time zone string", false;
    int64_t c[4];
    if (!parseHhMmSsFf(tzstr, c, err)) return false;
    // A zero offset of either sign becomes the shared UTC zone rather than a new timezone object.
    if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0) {
      *tz = UtcZone();
    } else {
      int64_t sign = t[tzPos - 1] == '-' ? -1 : 1;
      // For -05:30 this gives 19800000000 microseconds, and the sign is applied once to the whole,
      // so minutes and seconds follow the hour's direction.
      i128 us = ((static_cast<i128>(c[0]) * 60 + c[1]) * 60 + c[2]) * 1000000 + c[3];
      auto delta = DeltaFromMicros(sign * us);
      if (delta.is_error()) return *err = "offset out of range", false;
      Value d = delta.take_value();
      auto zone = CallClass(TimezoneClass(), Args(&d, 1));
      if (zone.is_error()) return *err = "offset out of range", false;
      *tz = zone.take_value();
    }
  }
  return true;
}

// Finds where the date part ends in a combined date and time, returning the separator's index, or
// 0 with err set. It indexes s[4] and s[5] directly, so the caller must have checked the length
// first.
size_t IsoSeparator(std::string_view s, std::string* err) {
  size_t len = s.size();
  if (len == 7) return 7;
  if (s[4] == '-') {
    if (s[5] == 'W') {
      if (len < 8) return *err = "Invalid ISO string", 0;
      if (len > 8 && s[8] == '-') {
        if (len == 9) return *err = "Invalid ISO string", 0;
        // The dash at index 8 may introduce a weekday or be the separator itself. A digit at index
        // 10 means two digits follow the dash, so they are read as an hour and the date ends at 8.
        if (len > 10 && isDigit(s[10])) return 8;
        return 10;
      }
      return 8;
    }
    return 10;
  }
  if (s[4] == 'W') {
    size_t idx = 7;
    while (idx < len && isDigit(s[idx])) ++idx;
    if (idx < 9) return idx;
    // Here the separator is itself a digit, so the length of the run decides. Time digits come in
    // pairs, and the choice leaves an even number after the separator: a run ending at 12 gives 7
    // and four digits, one ending at 13 gives 8 and four digits.
    return idx % 2 == 0 ? 7 : 8;
  }
  return 8;
}

}  // namespace builtins::dtn
