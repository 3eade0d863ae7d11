// Values between scripts and SQLite: parameters in, row values out, and the
// engine's errors as the module's exception texts.
//
// Parameters are always bound through the engine's binding calls, never
// written into the SQL text. Only the exact built-in types convert; a
// subclass of int or str is refused like any other object.
#include <unicode/uchar.h>

#include <cstring>

#include "modules/datatable/dt_table.h"
#include "modules/sqlite3/sqlite_state.h"
#include "object/text/bytes.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "token/utf8.h"

namespace builtins::sqlite {

using object::Err;
using object::Result;
using object::Value;

namespace {

// Turns one script value into a Param. None keeps the default kind Null, and a bool becomes the
// integer 1 or 0. Text and bytes are stored as views, not copies, so the script value must outlive
// the Param.
Result<Param> paramValue(const Value& v) {
  Param p;
  if (v.IsNone()) return p;
  if (v.IsBool()) {
    p.kind = Param::Int;
    p.i = v.AsBool() ? 1 : 0;
  } else if (v.IsSmallInt()) {
    p.kind = Param::Int;
    p.i = v.AsSmallInt();
  } else if (v.IsInt()) {
    // An int that is not a small int is refused rather than wrapped or rounded to a float.
    return Err("OverflowError", "Python int too large to convert to SQLite INTEGER");
  } else if (v.IsFloat()) {
    p.kind = Param::Real;
    p.d = v.AsFloat();
  } else if (auto* s = v.dyn<object::Str>()) {
    p.kind = Param::Text;
    p.s = s->value();
  } else if (auto* b = v.dyn<object::Bytes>()) {
    p.kind = Param::Blob;
    p.s = b->data();
  } else {
    return Err("sqlite3.ProgrammingError", "unsupported parameter type " + std::string(object::TypeName(v)));
  }
  return p;
}

// Judges the first code point, not the first byte, so a name starting with an accented letter
// passes while "_id" and "1a" fail.
bool startsWithLetter(std::string_view s) {
  auto d = token::DecodeUtf8(reinterpret_cast<const unsigned char*>(s.data()),
                             reinterpret_cast<const unsigned char*>(s.data()) + s.size());
  return d.ok && u_isalpha(static_cast<UChar32>(d.cp));
}

// True only for a non-empty run of ASCII digits. BindParams uses it to tell "$1", a position, from
// "$id", a name.
bool isDecimal(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "... (code)" with the statement's or handle's message.
std::string textFor(sqlite3* db, int rc) {
  // Joins the generic text of the code, the handle's own message and the number. A failed UNIQUE
  // check gives "constraint failed: UNIQUE constraint failed: t.a (2067)", where 2067 is the
  // extended code whose low byte, 19, is the primary one.
  std::string desc = sqlite3_errstr(rc);
  std::string out = desc;
  if (db) {
    const char* msg = sqlite3_errmsg(db);
    // The handle's message is often the generic text itself; comparing them avoids printing it
    // twice.
    if (msg && desc != msg) out.append(": ").append(msg);
  }
  int code = db ? sqlite3_extended_errcode(db) : rc;
  // The handle reports on its latest call, which may not be the one that gave rc. When the primary
  // codes in the low bytes differ, rc is printed instead.
  if ((code & 0xFF) != (rc & 0xFF)) code = rc;
  out.append(" (").append(std::to_string(code)).append(")");
  if ((rc & 0xFF) == SQLITE_BUSY) out.append(" (SQLITE_BUSY)");
  return out;
}

}  // namespace

std::string EngineText(sqlite3* db, int rc) { return textFor(db, rc); }

object::Error OperationalError(const std::string& text) { return Err("sqlite3.OperationalError", text); }

// Chooses the exception by searching the lowercased text, so the wording built by textFor matters
// here: dropping the engine's message from it would change which exception scripts see.
object::Error ClassifyError(const std::string& text) {
  std::string lower = text;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("unique") != std::string::npos || lower.find("constraint") != std::string::npos ||
      lower.find("not null") != std::string::npos)
    return Err("sqlite3.IntegrityError", text);
  return OperationalError(text);
}

// A list or tuple fills only `values`; a dict fills `names` and `values` in step, so names[k]
// belongs to values[k]. None means no parameters. After an error `out` may be partly filled, even
// with one name more than values, and must not be bound.
object::Status ConvertParams(const Value& v, Params& out) {
  out.values.clear();
  out.names.clear();
  if (v.IsNone()) return object::Ok();
  // The optional separates an empty sequence, which is valid and gives no values, from an object
  // that is not a sequence at all.
  std::optional<std::span<const Value>> items;
  if (auto* l = v.dyn<object::List>()) items = l->items;
  else if (auto* t = v.dyn<object::Tuple>()) items = t->items();
  if (items) {
    out.values.reserve(items->size());
    for (const Value& x : *items) out.values.push_back(TRY(paramValue(x)));
    return object::Ok();
  }
  if (auto* d = v.dyn<object::Dict>()) {
    for (int64_t i = 0; i < d->size(); i++) {
      auto* k = d->KeyAt(i).dyn<object::Str>();
      if (!k) return Err("sqlite3.ProgrammingError", "named parameter keys must be str");
      out.names.emplace_back(k->view());
      out.values.push_back(TRY(paramValue(d->ValueAt(i))));
    }
    return object::Ok();
  }
  return Err("sqlite3.ProgrammingError", "parameters must be a sequence or dict");
}

Result<bool> BindParams(sqlite3_stmt* stmt, const Params& p, bool copy) {
  auto keep = copy ? SQLITE_TRANSIENT : SQLITE_STATIC;
  // All names are checked before the first bind, so a bad name fails with the statement's bindings
  // untouched.
  for (const auto& name : p.names)
    if (!name.empty() && !startsWithLetter(name))
      return object::Error::Text("name " + dt::Quote(name) + " does not begin with a letter");
  // This is the highest parameter number, not the count of placeholders: a statement whose only
  // placeholder is "?3" gives 3. Numbers 1 and 2 then have no name and are handled below like a
  // plain "?", so they need values too.
  int n = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= n; i++) {
    const char* raw = sqlite3_bind_parameter_name(stmt, i);
    const Param* v = nullptr;
    if (!raw) {  // a plain ?: the value at its own number
      // Parameter numbers start at 1 and `values` at 0. Values from a dict can be reached this way
      // as well, in the dict's order.
      if (static_cast<size_t>(i) > p.values.size())
        return object::Error::Text("missing argument with index " + std::to_string(i));
      v = &p.values[i - 1];
    } else {
      // Skips the one-character prefix, so ":id", "@id" and "$id" all look up the key "id".
      std::string_view name(raw + 1);
      // The digits choose the value, not the parameter's own number. In "VALUES ($2, $1)" the
      // engine numbers "$2" as parameter 1, yet it takes values[1], the second value. A position
      // outside the list leaves v null and is reported below as a missing named argument.
      if (raw[0] == '?' || (raw[0] == '$' && isDecimal(name))) {
        size_t pos = std::strtoul(std::string(name).c_str(), nullptr, 10);
        if (pos >= 1 && pos <= p.values.size()) v = &p.values[pos - 1];
      } else {
        for (size_t k = 0; k < p.names.size(); k++)
          if (p.names[k] == name) {
            v = &p.values[k];
            break;
          }
      }
      if (!v) return object::Error::Text("missing named argument " + dt::Quote(name));
    }
    int rc;
    switch (v->kind) {
      case Param::Null: rc = sqlite3_bind_null(stmt, i); break;
      case Param::Int: rc = sqlite3_bind_int64(stmt, i, v->i); break;
      case Param::Real: rc = sqlite3_bind_double(stmt, i, v->d); break;
      case Param::Text:
        rc = sqlite3_bind_text64(stmt, i, v->s.data(), v->s.size(), keep, SQLITE_UTF8);
        break;
      case Param::Blob: rc = sqlite3_bind_blob64(stmt, i, v->s.data(), v->s.size(), keep); break;
    }
    if (rc != SQLITE_OK) return object::Error::Text(textFor(sqlite3_db_handle(stmt), rc));
  }
  return true;
}

// ---- date-time texts of DATE, DATETIME and TIMESTAMP columns -------------

namespace {

// Reads exactly n ASCII digits starting at `at`, and fails instead of reading past the end. On
// failure `out` may hold a partial number, so callers use it only after a true result.
bool digits(std::string_view s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + n; i++) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// m must be 1 to 12, since it indexes the table. February has 29 days in 2000 and 2024 but 28 in
// 1900.
int daysIn(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

// The normal form of a date-time text, or empty when it is not one.
std::string normalDateTime(std::string_view s) {
  // A trailing Z is removed first and remembered, so that a text carrying both Z and a numeric
  // offset is refused below.
  bool utc = false;
  if (!s.empty() && s.back() == 'Z') {
    s.remove_suffix(1);
    utc = true;
  }
  int y, mo, d, h = 0, mi = 0, sec = 0;
  // The length test must stand before s[4] and s[7] are read. The date is the only required part;
  // missing time fields stay 0.
  if (!digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
      !digits(s, 8, 2, d))
    return {};
  // The month is tested before daysIn is called, because `||` stops at the first true test.
  if (mo < 1 || mo > 12 || d < 1 || d > daysIn(y, mo)) return {};
  std::string frac;
  std::string offset = "+0000", zone = "UTC";
  size_t i = 10;
  if (i < s.size()) {
    if ((s[i] != ' ' && s[i] != 'T') || !digits(s, i + 1, 2, h) || i + 3 >= s.size() || s[i + 3] != ':' ||
        !digits(s, i + 4, 2, mi))
      return {};
    i += 6;
    if (i < s.size()) {
      if (s[i] != ':' || !digits(s, i + 1, 2, sec)) return {};
      i += 3;
      if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') j++;
        // A dot needs one to nine digits after it.
        if (j == i + 1 || j - i - 1 > 9) return {};
        frac = std::string(s.substr(i + 1, j - i - 1));
        i = j;
      }
      if (i < s.size()) {
        std::string_view rest = s.substr(i);
        int oh, om;
        // Offset written as "+hh:mm": "+02:00" becomes "+0200" and serves as the zone name too.
        if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && digits(rest, 1, 2, oh) && rest[3] == ':' &&
            digits(rest, 4, 2, om) && !utc) {
          offset = std::string(1, rest[0]) + std::string(rest.substr(1, 2)) + std::string(rest.substr(4, 2));
          zone = offset;
        } else if (rest.size() >= 7 && rest[0] == ' ' && (rest[1] == '+' || rest[1] == '-') &&
                   digits(rest, 2, 4, oh) && (rest.size() == 6 || rest[6] == ' ') && !utc) {
          // The normal form itself: " +hhmm NAME".
          offset = std::string(rest.substr(1, 5));
          zone = rest.size() > 7 ? std::string(rest.substr(7)) : offset;
          if (zone.empty()) return {};
        } else {
          return {};
        }
      }
    }
  }
  // Hour 24 and second 60 are refused. Trailing zeros of the fraction are then dropped, so
  // "2024-03-05T07:08:09.500Z" ends up as "2024-03-05 07:08:09.5 +0000 UTC", and a fraction of
  // zeros disappears with its dot.
  if (h > 23 || mi > 59 || sec > 59) return {};
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, sec);
  std::string out = buf;
  if (!frac.empty()) out += "." + frac;
  return out + " " + offset + " " + zone;
}

// Ignores case but wants the whole declared type, so "datetime" matches and "DATETIME(6)" does
// not. The engine gives no declared type for an expression, which counts as not a date.
bool isDateType(const char* decl) {
  if (!decl) return false;
  std::string t = decl;
  for (auto& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t == "DATE" || t == "DATETIME" || t == "TIMESTAMP";
}

}  // namespace

std::vector<uint8_t> DateColumns(sqlite3_stmt* stmt) {
  int n = stmt ? sqlite3_column_count(stmt) : 0;
  std::vector<uint8_t> out(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) out[i] = isDateType(sqlite3_column_decltype(stmt, i));
  return out;
}

// The row's width comes from dateCols, so it must be the DateColumns result of this same
// statement. Values follow the storage class of each cell, not the column's declaration: an
// integer in a DATE column stays an int.
Value ScanRow(sqlite3_stmt* stmt, const std::vector<uint8_t>& dateCols) {
  size_t ncols = dateCols.size();
  std::vector<Value> items;
  items.reserve(ncols);
  for (size_t c = 0; c < ncols; c++) {
    int i = static_cast<int>(c);
    switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_NULL: items.emplace_back(); break;
      case SQLITE_INTEGER: items.push_back(Value::Int(sqlite3_column_int64(stmt, i))); break;
      case SQLITE_FLOAT: items.push_back(Value::Float(sqlite3_column_double(stmt, i))); break;
      case SQLITE_BLOB: {
        // The engine returns a null pointer for an empty blob, which becomes empty bytes here. The
        // pointer is fetched before the length, the order SQLite recommends.
        const void* p = sqlite3_column_blob(stmt, i);
        int n = sqlite3_column_bytes(stmt, i);
        items.push_back(Value(object::NewBytes(std::string(static_cast<const char*>(p), p ? n : 0))));
        break;
      }
      default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        int n = sqlite3_column_bytes(stmt, i);
        // Built with an explicit length, so a NUL inside the text does not cut it short.
        std::string text(p ? p : "", p ? n : 0);
        if (dateCols[c]) {
          std::string norm = normalDateTime(text);
          // A text that is not a recognised date-time is passed on unchanged instead of failing
          // the row.
          if (!norm.empty()) text = std::move(norm);
        }
        items.push_back(Value(object::NewStr(std::move(text))));
      }
    }
  }
  return Value(object::NewTuple(std::move(items)));
}

}  // namespace builtins::sqlite
