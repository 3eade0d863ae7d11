// Read-only summaries of one column over the current view: stats,
// group_by and unique; and find, the first row holding a key over all rows
// through the column's look-up index.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "modules/datatable/dt_table.h"
#include "builtins/ospathtext.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins::dt {

using object::Err;

namespace {

// Running totals of one group or column. mn and mx mean something only after the first add; until
// then they are just 0.
struct Acc {
  int64_t n = 0;
  double sum = 0, mn = 0, mx = 0;
  void add(double v) {
    // The first value seeds both bounds. Starting from the initial 0 instead would give 5 and 7 a
    // minimum of 0.
    if (n == 0) {
      mn = mx = v;
    } else {
      if (mn > v) mn = v;
      if (v > mx) mx = v;
    }
    n++;
    sum += v;
  }
};

enum class Agg { Sum, Count, Avg, Min, Max };

// A group in which no cell was a number still gets a result: 0 for every aggregate except Count,
// which reports how many rows were counted.
double aggValue(const Acc& a, Agg agg) {
  switch (agg) {
    case Agg::Avg: return a.n > 0 ? a.sum / static_cast<double>(a.n) : 0.0;
    case Agg::Min: return a.mn;
    case Agg::Max: return a.mx;
    case Agg::Count: return static_cast<double>(a.n);
    case Agg::Sum: return a.sum;
  }
  return a.sum;
}


}  // namespace

Result<Value> StatsOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "stats"));
  int col = TRY(ColArg(*t, Arg(args, 1), "stats"));
  Col& c = t->cols[col];
  Acc a;
  int64_t total = t->visible();
  double v;
  // Walks view positions and maps each to its stored row, so hidden rows do not count. Cells for
  // which num returns false are left out entirely: the numbers 2 and 4 beside one such cell give
  // count 2, sum 6 and avg 3.
  for (int64_t i = 0; i < total; i++)
    if (c.num(t->absRow(i), v)) a.add(v);
  auto d = object::NewDict();
  TRY(d->Set(TextValue("count"), Value::Float(static_cast<double>(a.n))));
  TRY(d->Set(TextValue("sum"), Value::Float(a.sum)));
  // Without any number only count and sum are set, which avoids dividing by zero, so callers must
  // expect avg, min and max to be absent.
  if (a.n > 0) {
    TRY(d->Set(TextValue("avg"), Value::Float(a.sum / static_cast<double>(a.n))));
    TRY(d->Set(TextValue("min"), Value::Float(a.mn)));
    TRY(d->Set(TextValue("max"), Value::Float(a.mx)));
  }
  return Value(d);
}

// Takes one key column or a list or tuple of them, a value column and an aggregate name. Returns a
// list of rows, each holding the key texts followed by the aggregate as a float, ordered by key. A
// single dictionary-coded key is grouped by code; everything else is grouped by joined text.
Result<Value> GroupByOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "group_by"));
  std::vector<int> keys;
  const Value& k = Arg(args, 1);
  std::optional<std::span<const Value>> items;
  if (auto* l = k.dyn<object::List>()) items = l->items;
  else if (auto* tu = k.dyn<object::Tuple>()) items = tu->items();
  if (items) {
    for (const Value& item : *items) keys.push_back(TRY(ColArg(*t, item, "group_by")));
    // With no key columns every row would share one empty key, so an empty list is refused rather
    // than turned into a grand total.
    if (keys.empty()) return Err("ValueError", "group_by: key column list is empty");
  } else {
    keys.push_back(TRY(ColArg(*t, k, "group_by")));
  }
  int vcol = TRY(ColArg(*t, Arg(args, 2), "group_by"));
  std::string name = "sum";
  if (auto a = ArgStr(args, 3); a && !a->empty()) name = *a;
  Agg agg;
  if (name == "sum") agg = Agg::Sum;
  else if (name == "count") agg = Agg::Count;
  else if (name == "avg") agg = Agg::Avg;
  else if (name == "min") agg = Agg::Min;
  else if (name == "max") agg = Agg::Max;
  else agg = Agg::Sum;  // names match exactly; any other one sums ("SUM", "mean")

  Col& vc = t->cols[vcol];
  int64_t total = t->visible();
  std::vector<Value> out;
  auto visit = [&](Acc& a, int64_t r) {
    double v;
    if (vc.num(r, v)) a.add(v);
    else if (agg == Agg::Count) a.n++;
  };
  // Codes index the accumulators directly, which spares building and hashing a text for every row.
  if (keys.size() == 1 && t->cols[keys[0]].rep == Rep::Dict) {
    const Col& kc = t->cols[keys[0]];
    std::vector<Acc> accs(kc.dict.size());
    // Marks the codes that occur in the view. A zero n cannot tell this, because a group may be
    // present and hold no numbers.
    std::vector<uint8_t> seen(kc.dict.size(), 0);
    for (int64_t i = 0; i < total; i++) {
      int64_t r = t->absRow(i);
      int32_t code = kc.codes[r];
      seen[code] = 1;
      visit(accs[code], r);
    }
    std::vector<int32_t> codes;
    for (size_t c = 0; c < seen.size(); c++)
      if (seen[c]) codes.push_back(static_cast<int32_t>(c));
    // Codes carry no text order, so they are sorted by the texts they stand for, which matches the
    // order of the general path below: a dictionary of "b", "a" comes out as "a", "b".
    std::sort(codes.begin(), codes.end(), [&kc](int32_t a, int32_t b) { return kc.dict[a] < kc.dict[b]; });
    for (int32_t c : codes)
      out.push_back(Value(object::NewList({TextValue(kc.dict[c]), Value::Float(aggValue(accs[c], agg))})));
    return Value(object::NewList(std::move(out)));
  }
  std::unordered_map<std::string, Acc> groups;
  std::vector<std::string> order;
  std::string key, buf;
  for (int64_t i = 0; i < total; i++) {
    int64_t r = t->absRow(i);
    key.clear();
    for (size_t j = 0; j < keys.size(); j++) {
      // The separator keeps different key tuples apart: ("a", "bc") and ("ab", "c") would
      // otherwise both become "abc".
      if (j) key.push_back('\x1f');
      key.append(t->cols[keys[j]].strView(r, buf));
    }
    auto [it, fresh] = groups.try_emplace(key);
    // The hash map has no useful order, so each key is noted once, when first met, and the list is
    // sorted afterwards.
    if (fresh) order.push_back(key);
    visit(it->second, r);
  }
  std::sort(order.begin(), order.end());
  for (const auto& kt : order) {
    std::vector<Value> row;
    size_t pos = 0;
    for (;;) {
      // Takes the joined key apart again, one output cell per piece. A key without a separator
      // gives a single cell, also when it is empty.
      size_t e = kt.find('\x1f', pos);
      row.push_back(TextValue(std::string_view(kt).substr(pos, e == std::string::npos ? std::string::npos : e - pos)));
      if (e == std::string::npos) break;
      pos = e + 1;
    }
    row.push_back(Value::Float(aggValue(groups[kt], agg)));
    out.push_back(Value(object::NewList(std::move(row))));
  }
  return Value(object::NewList(std::move(out)));
}

Result<Value> UniqueOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "unique"));
  int col = TRY(ColArg(*t, Arg(args, 1), "unique"));
  int64_t limit = 1000;
  if (args.size() > 2) {
    double d;
    // A limit that is not a number, is NaN or is below 1 leaves the default of 1000, and 2.9
    // becomes 2. Huge values are capped first, because casting a double outside the int64_t range
    // is undefined.
    if (object::AsFloat(args[2], d) && std::trunc(d) >= 1) limit = d > 9e18 ? INT64_MAX : static_cast<int64_t>(d);
  }
  const Col& c = t->cols[col];
  std::unordered_set<std::string> seen;
  std::vector<std::string> texts;
  std::string buf;
  int64_t total = t->visible();
  // Scanning stops once enough distinct texts are found, and sorting comes later. The result is
  // therefore the first texts in view order, not the smallest: a view of c, a, b with limit 2
  // gives a, c.
  for (int64_t i = 0; i < total && static_cast<int64_t>(texts.size()) < limit; i++) {
    std::string_view s = c.strView(t->absRow(i), buf);
    if (seen.emplace(s).second) texts.emplace_back(s);
  }
  std::sort(texts.begin(), texts.end());
  std::vector<Value> out;
  out.reserve(texts.size());
  for (auto& s : texts) out.push_back(Value(object::NewStr(std::move(s))));
  return Value(object::NewList(std::move(out)));
}

Result<Value> FindOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "find"));
  int col = TRY(ColArg(*t, Arg(args, 1), "find"));
  // The key is reduced to its display text, so a key that is not a str is looked up by the text it
  // would be shown as.
  std::string key = DisplayText(Arg(args, 2));
  return Value::Int(t->cols[col].find(t->n, key));
}

}  // namespace builtins::dt
