// Editing a table in memory: set_cell, set_cell_abs, append_row,
// delete_rows and add_column.
//
// Cell writes and appended rows leave the view alone (an edited row keeps
// its place until the next rebuild), so interactive edits of a huge table
// cost one cell each; deleting rows compacts every column and rebuilds.
#include <algorithm>
#include <cmath>

#include "modules/datatable/dt_table.h"
#include "builtins/ospathtext.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins::dt {

using object::Err;

namespace {

// Overwrites one cell by storage row and returns the text it held before. Both indices are checked
// first, so a refused write leaves the table as it was.
Result<std::string> writeCell(Table& t, int64_t row, int col, std::string_view text) {
  if (row < 0 || row >= t.n) return Err("IndexError", "row " + std::to_string(row) + " out of range");
  if (col < 0 || col >= static_cast<int>(t.cols.size()))
    return Err("IndexError", "column " + std::to_string(col) + " out of range");
  std::string old = t.cols[col].str(row);
  t.cols[col].set(row, text);
  return old;
}

// The items of a list or tuple; null for anything else.
std::optional<std::span<const Value>> seqItems(const Value& v) {
  if (auto* l = v.dyn<object::List>()) return l->items;
  if (auto* tu = v.dyn<object::Tuple>()) return tu->items();
  return std::nullopt;
}

}  // namespace

Result<Value> SetCellOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "set_cell"));
  int64_t pos = TRY(IntArg(args, 1, "set_cell"));
  // pos counts rows of the view, not of storage. The result carries the storage row, so the same
  // cell can be reached through set_cell_abs after the view changes, as long as no rows are
  // deleted.
  if (pos < 0 || pos >= t->visible())
    return Err("IndexError", "set_cell: view row " + std::to_string(pos) + " out of range");
  int col = TRY(ColArg(*t, Arg(args, 2), "set_cell"));
  std::string text = DisplayText(Arg(args, 3));
  int64_t row = t->absRow(pos);
  std::string old = TRY(writeCell(*t, row, col, text));
  return Value(object::NewList({Value::Int(row), Value(object::NewStr(std::move(old)))}));
}

Result<Value> SetCellAbsOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "set_cell_abs"));
  int64_t row = TRY(IntArg(args, 1, "set_cell_abs"));
  int col = TRY(ColArg(*t, Arg(args, 2), "set_cell_abs"));
  std::string text = DisplayText(Arg(args, 3));
  std::string old = TRY(writeCell(*t, row, col, text));
  return Value(object::NewStr(std::move(old)));
}

Result<Value> AppendRowOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "append_row"));
  // Each column needs its blank cell before the filters run, because Match is asked about the new
  // row. The old n becomes its number: with 5 rows, the new one is row 5.
  for (auto& c : t->cols) c.appendBlank();
  int64_t row = t->n++;
  if (t->hasView) {
    bool pass = true;
    for (const auto& f : t->filters)
      if (!Match(t->cols[f.col], row, f)) {
        pass = false;
        break;
      }
    // A row that passes all filters goes at the end of the view; nothing is reordered here.
    if (pass) t->view.push_back(static_cast<int32_t>(row));
  }
  return Value::Int(row);
}

Result<Value> DeleteRowsOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "delete_rows"));
  auto items = seqItems(Arg(args, 1));
  if (!items) return Err("TypeError", "delete_rows(table, view_indices) argument 2 must be a list");
  std::vector<uint8_t> gone;
  int64_t count = 0;
  int64_t total = t->visible();
  std::vector<int64_t> positions;
  positions.reserve(items->size());
  for (const Value& v : *items) {
    double d;
    if (!object::AsFloat(v, d)) return Err("TypeError", "delete_rows: view indices must be numbers");
    d = std::trunc(d);
    // Truncation goes toward zero, so 2.9 selects view row 2 and -0.5 selects row 0. NaN fails
    // both comparisons and is dropped like an out-of-range value, while a non-number ends the call
    // before the table changes.
    if (d >= 0 && d < static_cast<double>(total)) positions.push_back(static_cast<int64_t>(d));
  }
  if (positions.empty()) return Value::Int(0);
  gone.assign(static_cast<size_t>(t->n), 0);
  for (int64_t p : positions) {
    int64_t r = t->absRow(p);
    // In [1, 1, 3] the second 1 finds its row already marked and adds nothing to count, from which
    // the size of keep is worked out.
    if (!gone[r]) {
      gone[r] = 1;
      count++;
    }
  }
  std::vector<int32_t> keep;
  keep.reserve(static_cast<size_t>(t->n - count));
  for (int64_t r = 0; r < t->n; r++)
    if (!gone[r]) keep.push_back(static_cast<int32_t>(r));
  // keep rises, so the surviving rows stay in storage order, and every column gets the same list
  // so that the cells of one row stay together.
  for (auto& c : t->cols) c.compact(keep);
  t->n = static_cast<int64_t>(keep.size());
  t->hasView = false;
  // The old view holds row numbers from before the compaction, so it is dropped before Rebuild
  // runs.
  t->view = {};
  Rebuild(*t);
  return Value::Int(count);
}

Result<Value> AddColumnOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "add_column"));
  auto raw = ArgStr(args, 1);
  std::string name = raw ? std::string(TrimSpace(*raw)) : std::string();
  if (name.empty()) return Err("TypeError", "add_column(table, name, values): name must be a non-empty str");
  for (const auto& c : t->cols)
    if (c.name == name) return Err("ValueError", "add_column: column " + Quote(name) + " already exists");
  auto items = seqItems(Arg(args, 2));
  // Values are matched to storage rows, so the count must equal n, rows hidden by a filter
  // included.
  if (!items || static_cast<int64_t>(items->size()) != t->n)
    return Err("ValueError", "add_column: values must be a list of exactly " + std::to_string(t->n) + " items");
  ColBuilder b;
  b.name = name;
  for (const Value& v : *items) {
    double d;
    // Numbers reach the builder as text, like other values. An Instance never takes the numeric
    // way, even if AsFloat could convert it.
    if (!v.Is(object::Kind::Instance) && object::AsFloat(v, d)) b.push(FmtNum(d));
    else b.push(DisplayText(v));
  }
  // Adding at the end leaves the existing column indices, which the filters hold, unchanged.
  t->cols.push_back(b.finalize());
  return Value();
}

}  // namespace builtins::dt
