// sqlite3 cursors: running statements and reading their rows.
//
// A statement that is not a query runs inside the transaction the module
// keeps open on the connection (begun by the first write, ended by commit,
// rollback, executescript, close or the with block), so writes are
// invisible to other connections until committed. Queries never begin a
// transaction. Rows are stepped one at a time as they are fetched.
#include "modules/datatable/dt_table.h"
#include "builtins/ospathtext.h"
#include "modules/sqlite3/sqlite_state.h"
#include "object/classes/nativetype.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace builtins::sqlite {

using object::Args;
using object::Err;
using object::Ref;
using object::Result;
using object::Value;

namespace {

// The record in a Cursor instance's payload, or null for any other value.
CursorState* cursorOf(const Value& v) {
  auto* inst = v.dyn<object::Instance>();
  if (!inst || inst->cls() != CursorClass()) return nullptr;
  return inst->payload.Is(object::Kind::Native) ? dynamic_cast<CursorState*>(inst->payload.obj()) : nullptr;
}

const Value& argAt(Args args, size_t i) {
  static const Value kNone;
  return i < args.size() ? args[i] : kNone;
}

// The cursor's fields from its record.
void syncCursor(const Value& cursor, const CursorState& c) {
  auto* inst = cursor.dyn<object::Instance>();
  if (!inst) return;
  inst->SetField("rowcount", Value::Int(c.rowcount));
  inst->SetField("lastrowid", c.lastrowid == 0 ? Value() : Value::Int(c.lastrowid));
  if (!c.hasCols) {
    inst->SetField("description", Value());
    return;
  }
  std::vector<Value> desc;
  desc.reserve(c.cols.size());
  for (const auto& name : c.cols) {
    std::vector<Value> t(7);
    t[0] = Value(object::NewStr(name));
    desc.push_back(Value(object::NewTuple(std::move(t))));
  }
  inst->SetField("description", Value(object::NewList(std::move(desc))));
}

void closeRows(CursorState& c) {
  if (!c.rows) return;
  c.rows->close();
  if (c.conn->active == c.rows) c.conn->active.reset();
  c.rows.reset();
}

bool isQuery(std::string_view sql) {
  std::string t(dt::TrimSpace(sql));
  for (auto& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (const char* k : {"SELECT", "WITH", "PRAGMA", "EXPLAIN", "VALUES"})
    if (t.rfind(k, 0) == 0) return true;
  return t.find(" RETURNING ") != std::string::npos;
}

// The next statement of the text from *tail on, prepared; null (and no
// error) when only blanks or comments are left.
Result<sqlite3_stmt*> prepareNext(sqlite3* db, const char*& tail, const char* end) {
  sqlite3_stmt* stmt = nullptr;
  while (tail < end) {
    const char* next = nullptr;
    int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &stmt, &next);
    if (rc != SQLITE_OK) return ClassifyError(EngineText(db, rc));
    tail = next;
    if (stmt) return stmt;
  }
  return static_cast<sqlite3_stmt*>(nullptr);
}

Result<bool> bindAll(sqlite3_stmt* stmt, const Params& p) {
  auto r = BindParams(stmt, p);
  if (r.is_error()) {
    sqlite3_finalize(stmt);
    return ClassifyError(r.error().text());
  }
  return true;
}

// Steps a statement to its end, discarding rows.
object::Status runToEnd(sqlite3_stmt* stmt) {
  for (;;) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) continue;
    if (rc == SQLITE_DONE) return object::Ok();
    return ClassifyError(EngineText(sqlite3_db_handle(stmt), rc));
  }
}

object::Status beginTx(ConnState& conn) {
  if (conn.tx) return object::Ok();
  if (!conn.db) return OperationalError("database is closed");
  int rc = sqlite3_exec(conn.db, "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return OperationalError(EngineText(conn.db, rc));
  conn.tx = true;
  return object::Ok();
}

// Steps the cursor's statement once: a row, or None at the end. A failing
// step raises instead of passing for the end of the rows.
Result<Value> stepRow(CursorState& c) {
  if (!c.rows || c.rows->closed || !c.rows->stmt) return Value();
  int rc = sqlite3_step(c.rows->stmt);
  if (rc == SQLITE_ROW) return ScanRow(c.rows->stmt, c.rows->dateCols);
  if (rc == SQLITE_DONE) {
    closeRows(c);
    return Value();
  }
  std::string text = EngineText(sqlite3_db_handle(c.rows->stmt), rc);
  closeRows(c);
  return OperationalError(text);
}

Result<Value> fetchOne(const Value& recv, Args) {
  CursorState* c = cursorOf(recv);
  if (!c) return Value();
  return stepRow(*c);
}

Result<Value> fetchAll(const Value& recv, Args) {
  CursorState* c = cursorOf(recv);
  std::vector<Value> out;
  while (c && c->rows) {
    Value row = TRY(stepRow(*c));
    if (row.IsNone()) break;
    out.push_back(std::move(row));
  }
  return Value(object::NewList(std::move(out)));
}

Result<Value> fetchMany(const Value& recv, Args args) {
  CursorState* c = cursorOf(recv);
  int64_t n = 1;
  if (!args.empty() && args[0].IsSmallInt()) n = args[0].AsSmallInt();
  else if (!args.empty() && args[0].IsBool()) n = args[0].AsBool() ? 1 : 0;
  std::vector<Value> out;
  for (int64_t i = 0; i < n && c && c->rows; i++) {
    Value row = TRY(stepRow(*c));
    if (row.IsNone()) break;
    out.push_back(std::move(row));
  }
  return Value(object::NewList(std::move(out)));
}

Result<Value> cursorClose(const Value& recv, Args) {
  if (CursorState* c = cursorOf(recv)) closeRows(*c);
  return Value();
}

Result<Value> cursorIter(const Value& recv, Args) { return recv; }

Result<Value> cursorNext(const Value& recv, Args args) {
  Value row = TRY(fetchOne(recv, args));
  if (row.IsNone()) return object::Error::Raised(Value(object::NewStopIteration()));
  return row;
}

Result<Value> executeMethod(const Value& recv, Args args) { return CursorExecute(recv, args); }

Result<Value> executeManyMethod(const Value& recv, Args args) { return CursorExecuteMany(recv, args); }

// The cursor methods get the Cursor instance as `self`; onCursor checks it
// and passes the rest of the arguments.
template <object::NativeMethod F>
Result<Value> onCursor(const Value&, Args args) {
  if (args.empty() || !cursorOf(args[0])) return Err("TypeError", "descriptor requires a 'sqlite3.Cursor' object");
  return F(args[0], args.subspan(1));
}

constexpr object::TypeMethod kCursorMethods[] = {
    {"execute", onCursor<executeMethod>},
    {"executemany", onCursor<executeManyMethod>},
    {"fetchone", onCursor<fetchOne>},
    {"fetchall", onCursor<fetchAll>},
    {"fetchmany", onCursor<fetchMany>},
    {"close", onCursor<cursorClose>},
    {"__iter__", onCursor<cursorIter>},
    {"__next__", onCursor<cursorNext>},
};

}  // namespace

object::Class* CursorClass() {
  static object::Class* c = object::NewNativeType("sqlite3.Cursor", kCursorMethods);
  return c;
}

Value MakeCursor(const Ref<ConnState>& conn) {
  auto state = object::New<CursorState>();
  state->conn = conn;
  auto inst = object::New<object::Instance>(Ref<object::Class>(CursorClass()));
  inst->SetField("arraysize", Value::Int(1));
  Value cursor(std::move(inst));
  syncCursor(cursor, *state);
  cursor.dyn<object::Instance>()->payload = Value(std::move(state));
  return cursor;
}

Result<Value> CursorExecute(const Value& cursor, Args args) {
  CursorState* c = cursorOf(cursor);
  if (!c) return cursor;
  ConnState& conn = *c->conn;
  if (conn.closed) return Err("sqlite3.ProgrammingError", "Cannot operate on a closed database.");
  auto sql = ArgStr(args, 0);
  if (!sql) return Err("sqlite3.ProgrammingError", "execute() argument 1 must be str");
  Params params;
  TRY(ConvertParams(argAt(args, 1), params));
  conn.closeActive();
  c->rows.reset();
  c->hasCols = false;
  c->cols.clear();
  c->rowcount = -1;
  c->lastrowid = 0;
  const char* tail = sql->data();
  const char* end = tail + sql->size();
  if (isQuery(*sql)) {
    // Statements before the last run to their end; the last one's rows are
    // the result.
    sqlite3_stmt* stmt = TRY(prepareNext(conn.db, tail, end));
    while (stmt) {
      TRY(bindAll(stmt, params));
      sqlite3_stmt* next = nullptr;
      auto more = prepareNext(conn.db, tail, end);
      if (more.is_error()) {
        sqlite3_finalize(stmt);
        return more.take_error();
      }
      next = more.value();
      if (!next) break;
      auto st = runToEnd(stmt);
      sqlite3_finalize(stmt);
      if (st.is_error()) {
        sqlite3_finalize(next);
        return st.take_error();
      }
      stmt = next;
    }
    auto rows = std::make_shared<Rows>();
    rows->stmt = stmt;
    rows->dateCols = DateColumns(stmt);
    c->hasCols = true;
    int n = stmt ? sqlite3_column_count(stmt) : 0;
    for (int i = 0; i < n; i++) c->cols.emplace_back(sqlite3_column_name(stmt, i));
    if (stmt) {
      c->rows = rows;
      conn.active = rows;
    }
  } else {
    TRY(beginTx(conn));
    // A text of one statement keeps its prepared form for the next run
    // (the common loop of inserts); other texts are prepared each time.
    sqlite3_stmt* cached = conn.takeCached(*sql);
    if (cached) tail = end;
    for (bool first = true;; first = false) {
      sqlite3_stmt* stmt = first ? cached : nullptr;
      if (!stmt) stmt = TRY(prepareNext(conn.db, tail, end));
      if (!stmt) break;
      bool single = first && dt::TrimSpace(std::string_view(tail, end - tail)).empty();
      TRY(bindAll(stmt, params));
      auto st = runToEnd(stmt);
      if (st.ok() && single) conn.keepCached(*sql, stmt);
      else sqlite3_finalize(stmt);
      if (st.is_error()) return st.take_error();
      if (single) break;
    }
    c->rowcount = sqlite3_changes64(conn.db);
    conn.totalChanges += c->rowcount;
    c->lastrowid = sqlite3_last_insert_rowid(conn.db);
  }
  syncCursor(cursor, *c);
  return cursor;
}

Result<Value> CursorExecuteMany(const Value& cursor, Args args) {
  CursorState* c = cursorOf(cursor);
  if (!c) return cursor;
  ConnState& conn = *c->conn;
  auto sql = ArgStr(args, 0);
  if (!sql) return Err("sqlite3.ProgrammingError", "executemany() argument 1 must be str");
  std::optional<std::span<const Value>> items;
  const Value& seq = argAt(args, 1);
  if (auto* l = seq.dyn<object::List>()) items = l->items;
  else if (auto* t = seq.dyn<object::Tuple>()) items = t->items();
  if (!items) return Err("sqlite3.ProgrammingError", "executemany() argument 2 must be a sequence");
  conn.closeActive();
  c->rows.reset();
  c->hasCols = false;
  c->cols.clear();
  c->rowcount = -1;
  TRY(beginTx(conn));
  const char* tail = sql->data();
  sqlite3_stmt* stmt = TRY(prepareNext(conn.db, tail, sql->data() + sql->size()));
  struct Finalizer {
    sqlite3_stmt* s;
    ~Finalizer() { sqlite3_finalize(s); }
  } fin{stmt};
  int64_t total = 0;
  // Conversion runs no script code, so the sequence cannot change while it
  // is walked, and its values outlive their bindings (the statement is
  // finalized before this returns): texts are bound without a copy.
  Params p;
  for (const Value& item : *items) {
    TRY(ConvertParams(item, p));
    if (!stmt) continue;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto b = BindParams(stmt, p, false);
    if (b.is_error()) return ClassifyError(b.error().text());
    TRY(runToEnd(stmt));
    int64_t ch = sqlite3_changes64(conn.db);
    conn.totalChanges += ch;
    total += ch;
  }
  c->rowcount = total;
  syncCursor(cursor, *c);
  return cursor;
}

}  // namespace builtins::sqlite
