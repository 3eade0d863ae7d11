// Reading a table: info, rows (cell texts at view positions) and rows_typed
// (numbers as floats, optionally in storage order). Windows outside the
// view are clamped, never errors; a negative count reads nothing.
#include "modules/datatable/dt_table.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/operators/truth.h"

namespace builtins::dt {

namespace {

// Clamps [start, start + count) into [0, total).
void clampWindow(int64_t total, int64_t& start, int64_t& count) {
  // A negative start moves to 0 and count stays as given: start -3 with count 5 reads rows 0 to 4.
  if (start < 0) start = 0;
  if (start > total) start = total;
  if (count < 0) count = 0;
  // start already lies within 0 to total, so the subtraction cannot go negative, and start +
  // count, which could overflow for a huge count, is never formed. With total 10, start 8 and
  // count 5 leave a count of 2.
  if (count > total - start) count = total - start;
}


}  // namespace

Result<Value> InfoOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "info"));
  auto d = object::NewDict();
  std::vector<Value> headers, numeric;
  for (const auto& c : t->cols) {
    headers.push_back(TextValue(c.name));
    numeric.push_back(Value::Bool(c.numeric));
  }
  // "rows" counts storage and "view" counts the visible rows; these and "cols" are given as
  // floats.
  TRY(d->Set(TextValue("rows"), Value::Float(static_cast<double>(t->n))));
  TRY(d->Set(TextValue("view"), Value::Float(static_cast<double>(t->visible()))));
  TRY(d->Set(TextValue("cols"), Value::Float(static_cast<double>(t->cols.size()))));
  TRY(d->Set(TextValue("headers"), Value(object::NewList(std::move(headers)))));
  TRY(d->Set(TextValue("numeric"), Value(object::NewList(std::move(numeric)))));
  return Value(d);
}

Result<Value> RowsOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "rows"));
  int64_t start = TRY(IntArg(args, 1, "rows"));
  int64_t count = TRY(IntArg(args, 2, "rows"));
  clampWindow(t->visible(), start, count);
  std::vector<Value> out;
  // The reserve relies on the clamp: a huge requested count has shrunk to the rows present by now.
  out.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; i++) {
    int64_t r = t->absRow(start + i);
    std::vector<Value> row;
    row.reserve(t->cols.size());
    for (const auto& c : t->cols) row.push_back(TextValue(c.str(r)));
    out.push_back(Value(object::NewList(std::move(row))));
  }
  return Value(object::NewList(std::move(out)));
}

Result<Value> RowsTypedOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "rows_typed"));
  int64_t start = TRY(IntArg(args, 1, "rows_typed"));
  int64_t count = TRY(IntArg(args, 2, "rows_typed"));
  bool absolute = args.size() >= 4 && object::Truthy(args[3]);
  // The window must be clamped against the same row space that the loop walks: the n storage rows
  // when absolute, the visible rows otherwise.
  clampWindow(absolute ? t->n : t->visible(), start, count);
  std::vector<Value> out;
  out.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; i++) {
    int64_t r = absolute ? start + i : t->absRow(start + i);
    std::vector<Value> row;
    row.reserve(t->cols.size());
    for (auto& c : t->cols) {
      double v;
      // The choice is made per cell, so one column can give floats in some rows and texts in
      // others.
      if (c.num(r, v)) row.push_back(Value::Float(v));
      else row.push_back(TextValue(c.str(r)));
    }
    out.push_back(Value(object::NewList(std::move(row))));
  }
  return Value(object::NewList(std::move(out)));
}

}  // namespace builtins::dt
