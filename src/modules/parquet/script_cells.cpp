/*
 * Converts in both directions between lists of script values and columns. On the way in, the kind
 * picks the storage: fixed-width values are laid end to end in `fixed`, while texts share `bytes`
 * with their ends in `offsets` and a flag per row in `defined`. On the way out, those flags decide
 * which rows take a stored value and which become None. The small converters at the top each
 * choose a fallback, so the error from ColumnFromCells concerns the list's length and not a cell's
 * content.
 */
#include "modules/parquet/script_cells.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "object/numbers/int.h"
#include "object/text/repr.h"
#include "object/text/str.h"

namespace parquet {

using object::Value;

CellKind CellKindOf(std::string_view t) {
  if (t == "bool") return CellKind::Bool;
  if (t == "int64") return CellKind::Int64;
  if (t == "float64") return CellKind::Float64;
  return CellKind::Text;
}

std::string TextOf(const Value& v) {
  // A string's own text is returned as it is; other values go through DisplayErr, whose failure
  // becomes an empty text.
  if (const auto* s = v.dyn<object::Str>()) return std::string(s->view());
  auto r = object::DisplayErr(v);
  return r.ok() ? std::move(r.value()) : std::string();
}

namespace {

// A float truncated toward zero into int64: NaN gives 0, values beyond the
// range give the nearest end (our choice where the format has no answer).
int64_t truncToInt64(double d) {
  if (std::isnan(d)) return 0;
  // The bound is 2^63, which a double holds exactly, while the largest int64 is not representable.
  // Hence `>=` here but `<` below, where -2^63 itself still fits. Casting a value outside the
  // range would be undefined.
  if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

int64_t int64Of(const Value& v) {
  if (v.IsSmallInt()) return v.AsSmallInt();
  if (v.IsBool()) return v.AsBool() ? 1 : 0;
  if (v.IsFloat()) return truncToInt64(v.AsFloat());
  return 0;  // an int beyond 64 bits, None, str and everything else
}

double float64Of(const Value& v) {
  if (v.IsFloat()) return v.AsFloat();
  if (v.IsSmallInt()) return static_cast<double>(v.AsSmallInt());
  if (v.IsBool()) return v.AsBool() ? 1.0 : 0.0;
  if (v.IsInt()) {
    auto d = object::IntToDouble(v);
    if (d.ok()) return d.value();
    // Beyond the largest float: the nearest float is the infinity.
    object::Mpz z;
    object::IntToMpz(v, z);
    return mpz_sgn(z.get()) < 0 ? -HUGE_VAL : HUGE_VAL;
  }
  return std::nan("");
}

template <class T>
void put(Column& c, T v) {
  // The value's bytes go in unchanged, so sizeof v must equal the column's width; both callers
  // pass 8-byte types.
  c.fixed.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The 12 bytes are a low 64-bit half followed by a signed high 32-bit part. With every bit set, hi
// is -1 and lo is 2^64-1, which combine to -1 and print as "-1".
std::string int96Text(const char* p) {
  uint64_t lo;
  int32_t hi;
  std::memcpy(&lo, p, 8);
  std::memcpy(&hi, p + 8, 4);
  __int128 v = (static_cast<__int128>(hi) << 64) | lo;
  bool neg = v < 0;
  // Negating after the cast to unsigned cannot overflow. Digits then come out lowest first and are
  // reversed at the end; the do-while makes zero print as "0".
  unsigned __int128 u = neg ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
  std::string s;
  do {
    s.push_back(static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  } while (u);
  if (neg) s.push_back('-');
  return std::string(s.rbegin(), s.rend());
}

}  // namespace

object::Result<Column> ColumnFromCells(CellKind kind, const object::Ref<object::List>& list, size_t rows,
                                       size_t position) {
  Column c;
  switch (kind) {
    case CellKind::Bool: c.type = PhysicalType::Boolean; c.width = 1; break;
    case CellKind::Int64: c.type = PhysicalType::Int64; c.width = 8; break;
    case CellKind::Float64: c.type = PhysicalType::Double; c.width = 8; break;
    case CellKind::Text:
      c.type = PhysicalType::ByteArray;
      c.width = 0;
      c.optional = true;
      c.defined.reserve(rows);
      c.offsets.reserve(rows + 1);
      break;
  }
  if (kind != CellKind::Text) c.fixed.reserve(rows * c.width);
  if (kind == CellKind::Text) {
    // The texts' total size, so the bytes grow once rather than by doubling.
    size_t total = 0;
    for (size_t i = 0; i < rows && i < list->items.size(); i++)
      if (const auto* s = list->items[i].dyn<object::Str>()) total += s->ByteLen();
    c.bytes.reserve(total);
  }
  // A reference to the live vector, not a copy, so the size test in the loop sees any shrinking
  // caused by an earlier cell.
  const std::vector<Value>& items = list->items;
  for (size_t i = 0; i < rows; i++) {
    if (i >= items.size())
      return object::Err("ValueError", "column " + std::to_string(position) + " has fewer cells than the first column");
    const Value& v = items[i];
    switch (kind) {
      // Just a true bool stores 1; an int such as 5 stores 0.
      case CellKind::Bool: c.fixed.push_back(v.IsBool() && v.AsBool() ? 1 : 0); break;
      case CellKind::Int64: put(c, int64Of(v)); break;
      case CellKind::Float64: put(c, float64Of(v)); break;
      case CellKind::Text:
        if (v.IsNone()) {
          // A null adds a flag but no offset, so `offsets` counts stored values rather than rows.
          // Cells "ab", None, "c" give flags 1, 0, 1, bytes "abc" and value ends 2 and 3.
          c.defined.push_back(0);
          break;
        }
        c.defined.push_back(1);
        if (const auto* s = v.dyn<object::Str>()) {
          c.bytes.append(s->value());
        } else {
          Value keep = v;  // str() may drop the list's own reference
          c.bytes.append(TextOf(keep));
        }
        c.offsets.push_back(c.bytes.size());
        break;
    }
  }
  return c;
}

object::Ref<object::List> CellsOfColumn(const Column& col) {
  size_t rows = col.rowCount();
  std::vector<Value> out;
  out.reserve(rows);
  // k counts stored values while i counts rows, and k stands still on a null. With flags 1, 0, 1
  // the third row reads stored value 1.
  size_t k = 0;
  for (size_t i = 0; i < rows; i++) {
    if (col.optional && !col.defined[i]) {
      out.emplace_back();
      continue;
    }
    switch (col.type) {
      case PhysicalType::Boolean: out.push_back(Value::Bool(col.fixed[k] != 0)); break;
      case PhysicalType::Int32: {
        int32_t x;
        // memcpy is used because the packed bytes carry no alignment guarantee for the type being
        // read.
        std::memcpy(&x, col.fixedAt(k), 4);
        out.push_back(Value::Int(x));
        break;
      }
      case PhysicalType::Int64: {
        int64_t x;
        std::memcpy(&x, col.fixedAt(k), 8);
        out.push_back(Value::Int(x));
        break;
      }
      case PhysicalType::Float: {
        float x;
        std::memcpy(&x, col.fixedAt(k), 4);
        out.push_back(Value::Float(x));
        break;
      }
      case PhysicalType::Double: {
        double x;
        std::memcpy(&x, col.fixedAt(k), 8);
        out.push_back(Value::Float(x));
        break;
      }
      case PhysicalType::Int96: out.emplace_back(object::NewStr(int96Text(col.fixedAt(k)))); break;
      case PhysicalType::ByteArray: out.emplace_back(object::NewStr(col.byteArray(k))); break;
      case PhysicalType::FixedLenByteArray:
        out.emplace_back(object::NewStr(std::string_view(col.fixedAt(k), col.width)));
        break;
    }
    k++;
  }
  return object::NewList(std::move(out));
}

}  // namespace parquet
