// The records behind sqlite3 connection and cursor objects.
//
// A Connection or Cursor is an instance of a class whose method table holds
// its methods; the native record below rides in the instance's payload, and
// a cursor's rowcount, lastrowid and description are plain fields beside
// it. Neither refers to its own instance, so a dropped connection closes
// its handle at once. A connection
// owns one SQLite handle: every statement of the connection and of its
// cursors, and the transaction the module began, run on it. At most one
// statement is being stepped per connection (`active`); starting anything
// else on the connection first finalises it, so a cursor that was reading
// those rows simply finds no more.
//
// Parameters are always bound through SQLite's binding calls, never spliced
// into the text.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "object/classes/instance.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins::sqlite {

// A statement being stepped; shared by the cursor that started it and, while
// it is the open one, by its connection.
struct Rows {
  sqlite3_stmt* stmt = nullptr;
  bool closed = false;
  // Per result column: declared DATE, DATETIME or TIMESTAMP (found once,
  // not per row).
  std::vector<uint8_t> dateCols;
  void close() {
    if (stmt) sqlite3_finalize(stmt);
    stmt = nullptr;
    closed = true;
  }
  ~Rows() { close(); }
};

class ConnState final : public object::Obj {
 public:
  static constexpr object::Kind kKind = object::Kind::Native;
  ConnState() : Obj(kKind) {}
  ~ConnState() override;
  std::string_view TypeName() const override { return "sqlite3.Connection"; }
  void Traverse(object::Visitor&) override {}

  // Finalises the open statement, if any.
  void closeActive();
  // A prepared single statement kept for the next run of the same text
  // (writes only: a query's statement belongs to its rows); null if none.
  sqlite3_stmt* takeCached(const std::string& sql);
  void keepCached(const std::string& sql, sqlite3_stmt* stmt);
  void dropCache();
  object::Status commit();
  object::Status rollback();

  sqlite3* db = nullptr;
  bool tx = false;
  std::shared_ptr<Rows> active;
  bool closed = false;
  int64_t totalChanges = 0;
  std::unordered_map<std::string, sqlite3_stmt*> cache;
};

class CursorState final : public object::Obj {
 public:
  static constexpr object::Kind kKind = object::Kind::Native;
  CursorState() : Obj(kKind) {}
  std::string_view TypeName() const override { return "sqlite3.Cursor"; }
  void Traverse(object::Visitor& v) override { v.Visit(conn.get()); }

  object::Ref<ConnState> conn;
  std::shared_ptr<Rows> rows;
  bool hasCols = false;
  std::vector<std::string> cols;
  int64_t rowcount = -1;
  int64_t lastrowid = 0;
};

// One value to bind. Texts and blobs point into the script value they came
// from, which the caller keeps alive while the values are bound.
struct Param {
  enum Kind { Null, Int, Real, Text, Blob } kind = Null;
  int64_t i = 0;
  double d = 0;
  std::string_view s;
};

// Bound values: positional, or named with their positions.
struct Params {
  std::vector<Param> values;
  std::vector<std::string> names;  // empty for positional values
};

// sqlite_values.cpp
// Fills `out` (reusing its storage).
object::Status ConvertParams(const object::Value& v, Params& out);
// Binds the values to one prepared statement; an error text (plain, for
// ClassifyError) when a placeholder has no value. Texts are copied by the
// engine unless `copy` is false: then the script values must outlive the
// binding (until the statement is finalized or bound again).
object::Result<bool> BindParams(sqlite3_stmt* stmt, const Params& p, bool copy = true);
// Which result columns of a statement are declared as date-times.
std::vector<uint8_t> DateColumns(sqlite3_stmt* stmt);
// The current row of a statement as a tuple.
object::Value ScanRow(sqlite3_stmt* stmt, const std::vector<uint8_t>& dateCols);
// The engine's error text for a result code on a handle.
std::string EngineText(sqlite3* db, int rc);
// IntegrityError or OperationalError by the text.
object::Error ClassifyError(const std::string& text);
object::Error OperationalError(const std::string& text);

// The record in a Connection instance's payload, or null for any other value.
ConnState* ConnOf(const object::Value& v);

// sqlite_cursor.cpp
object::Class* CursorClass();
object::Value MakeCursor(const object::Ref<ConnState>& conn);
object::Result<object::Value> CursorExecute(const object::Value& cursor, object::Args args);
object::Result<object::Value> CursorExecuteMany(const object::Value& cursor, object::Args args);

}  // namespace builtins::sqlite
