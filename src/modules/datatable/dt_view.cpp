// Filters and the row view: set_filter, clear_filters, the rebuild of the
// view and the test of one cell against one filter.
//
// The view is absent exactly when there is no filter and no sort; then it
// shows every row in storage order without costing any memory. A rebuild
// walks all rows once, stopping each at its first failing filter, and then
// re-applies the recorded sort.
#include <unicode/uchar.h>

#include "modules/datatable/dt_table.h"
#include "builtins/ospathtext.h"
#include "token/utf8.h"

namespace builtins::dt {

using object::Err;

namespace {

constexpr char kUnitSep[] = "\x1f";

std::string lowerText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    if (*p < 0x80) {
      char c = static_cast<char>(*p);
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
      p++;
      continue;
    }
    auto d = token::DecodeUtf8(p, end);
    if (!d.ok) out.push_back(static_cast<char>(*p));
    else token::AppendUtf8(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(d.cp))));
    p += d.len;
  }
  return out;
}

bool compareText(std::string_view s, const std::string& op, std::string_view v) {
  int c = s.compare(v);
  if (op == "<") return c < 0;
  if (op == "<=") return c <= 0;
  if (op == ">") return c > 0;
  return c >= 0;
}

bool isOrdering(const std::string& op) { return op == "<" || op == "<=" || op == ">" || op == ">="; }

}  // namespace

bool Match(const Col& c, int64_t row, const Filter& f) {
  const std::string& op = f.op;
  bool numericCell = false;
  double x = 0;
  if (c.numeric) numericCell = c.numConst(row, x);
  if (c.numeric && f.isN) {
    if (numericCell) {
      if (op == "=") return x == f.num;
      if (op == "!=") return x != f.num;
      if (op == "<") return x < f.num;
      if (op == "<=") return x <= f.num;
      if (op == ">") return x > f.num;
      if (op == ">=") return x >= f.num;
    } else if (isOrdering(op)) {
      // A blank or text cell of a number column is no number: it never
      // passes an ordering against one (comparing "n/a" with "7" as text
      // would let it through).
      return false;
    }
  }
  std::string buf;
  std::string_view s = c.strView(row, buf);
  if (op == "=") return s == f.val;
  if (op == "!=") return s != f.val;
  if (isOrdering(op)) return compareText(s, op, f.val);
  if (op == "in") {
    std::string needle, hay;
    needle.append(kUnitSep).append(s).append(kUnitSep);
    hay.append(kUnitSep).append(f.val).append(kUnitSep);
    return hay.find(needle) != std::string::npos;
  }
  if (op == "range") {
    size_t sep = f.val.find(kUnitSep);
    if (sep == std::string::npos) return false;
    std::string_view lo = std::string_view(f.val).substr(0, sep);
    std::string_view hi = std::string_view(f.val).substr(sep + 1);
    if (c.numeric && numericCell) {
      auto l = ParseFloatText(lo);
      auto h = ParseFloatText(hi);
      if (l && h) return *l <= x && x <= *h;
    }
    return lo <= s && s <= hi;
  }
  if (op == "contains") return lowerText(s).find(lowerText(f.val)) != std::string::npos;
  if (op == "startswith") {
    std::string ls = lowerText(s), lv = lowerText(f.val);
    return ls.compare(0, lv.size(), lv) == 0 && ls.size() >= lv.size();
  }
  return false;
}

void Rebuild(Table& t) {
  if (t.filters.empty()) {
    t.hasView = false;
    t.view = {};
  } else {
    std::vector<int32_t> v;
    v.reserve(static_cast<size_t>(t.n / 4));
    for (int64_t r = 0; r < t.n; r++) {
      bool pass = true;
      for (const auto& f : t.filters)
        if (!Match(t.cols[f.col], r, f)) {
          pass = false;
          break;
        }
      if (pass) v.push_back(static_cast<int32_t>(r));
    }
    t.view = std::move(v);
    t.hasView = true;
  }
  if (t.sortCol >= 0) SortView(t, t.sortCol, t.sortAsc);
}

Result<Value> SetFilterOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "set_filter"));
  int col = TRY(ColArg(*t, Arg(args, 1), "set_filter"));
  auto op = ArgStr(args, 2);
  if (!op) return Err("TypeError", "set_filter op must be str (= != > >= < <= contains startswith)");
  Filter f;
  f.col = col;
  f.op = std::move(*op);
  f.val = DisplayText(Arg(args, 3));
  std::string noComma;
  for (char ch : f.val)
    if (ch != ',') noComma.push_back(ch);
  if (auto v = ParseFloatText(noComma)) {
    f.num = *v;
    f.isN = true;
  }
  auto& fs = t->filters;
  for (size_t i = 0; i < fs.size(); i++)
    if (fs[i].col == col) {
      fs.erase(fs.begin() + static_cast<ptrdiff_t>(i));
      break;
    }
  fs.push_back(std::move(f));
  Rebuild(*t);
  return Value::Int(t->visible());
}

Result<Value> ClearFiltersOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "clear_filters"));
  t->filters.clear();
  Rebuild(*t);
  return Value::Int(t->visible());
}

}  // namespace builtins::dt
