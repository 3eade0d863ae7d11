// The sqlite3 module: connect, connections and their transactions, over
// Debian's SQLite library. Cursors and statement execution are in
// sqlite_cursor.cpp, value conversion and error texts in sqlite_values.cpp.
#include <algorithm>
#include <cctype>

#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "builtins/ospathtext.h"
#include "modules/sqlite3/sqlite_state.h"
#include "confine/door.h"
#include "object/confined_path.h"
#include "object/exceptions/oserror.h"
#include "object/classes/nativetype.h"
#include "object/text/str.h"

namespace builtins {

namespace sqlite {

using object::Args;
using object::Err;
using object::Ref;
using object::Result;
using object::Value;

ConnState::~ConnState() {
  closeActive();
  dropCache();
  if (db) sqlite3_close_v2(db);
}

sqlite3_stmt* ConnState::takeCached(const std::string& sql) {
  auto it = cache.find(sql);
  if (it == cache.end()) return nullptr;
  sqlite3_stmt* st = it->second;
  cache.erase(it);
  return st;
}

void ConnState::keepCached(const std::string& sql, sqlite3_stmt* stmt) {
  constexpr size_t kCacheSize = 128;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (cache.size() >= kCacheSize) dropCache();
  auto [it, fresh] = cache.emplace(sql, stmt);
  if (!fresh) sqlite3_finalize(stmt);
}

void ConnState::dropCache() {
  for (auto& e : cache) sqlite3_finalize(e.second);
  cache.clear();
}

void ConnState::closeActive() {
  if (active) active->close();
  active.reset();
}

object::Status ConnState::commit() {
  closeActive();
  if (!tx) return object::Ok();
  tx = false;
  int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return OperationalError(EngineText(db, rc));
  return object::Ok();
}

object::Status ConnState::rollback() {
  closeActive();
  if (!tx) return object::Ok();
  tx = false;
  int rc = sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return OperationalError(EngineText(db, rc));
  return object::Ok();
}

namespace {

object::Class* connectionClass();

Ref<ConnState> connRef(const Value& self) { return Ref<ConnState>(ConnOf(self)); }

// The connection methods get the Connection instance as `self`; onConn
// checks it and passes the rest of the arguments.
template <object::NativeMethod F>
Result<Value> onConn(const Value&, Args args) {
  if (args.empty() || !ConnOf(args[0]))
    return Err("TypeError", "descriptor requires a 'sqlite3.Connection' object");
  return F(args[0], args.subspan(1));
}

Result<Value> connCursor(const Value& recv, Args) { return MakeCursor(connRef(recv)); }

Result<Value> connExecute(const Value& recv, Args args) {
  Value cur = MakeCursor(connRef(recv));
  return CursorExecute(cur, args);
}

Result<Value> connExecuteMany(const Value& recv, Args args) {
  Value cur = MakeCursor(connRef(recv));
  return CursorExecuteMany(cur, args);
}

Result<Value> connExecuteScript(const Value& recv, Args args) {
  ConnState* c = ConnOf(recv);
  auto sql = ArgStr(args, 0);
  if (!sql) return Err("TypeError", "executescript() argument must be str");
  TRY(c->commit());
  if (!c->db) return OperationalError("database is closed");
  int rc = sqlite3_exec(c->db, sql->c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return OperationalError(EngineText(c->db, rc));
  return MakeCursor(connRef(recv));
}

Result<Value> connCommit(const Value& recv, Args) {
  TRY(ConnOf(recv)->commit());
  return Value();
}

Result<Value> connRollback(const Value& recv, Args) {
  TRY(ConnOf(recv)->rollback());
  return Value();
}

Result<Value> connClose(const Value& recv, Args) {
  ConnState* c = ConnOf(recv);
  (void)c->rollback();
  c->dropCache();
  if (c->db) sqlite3_close_v2(c->db);
  c->db = nullptr;
  c->closed = true;
  return Value();
}

Result<Value> connEnter(const Value& recv, Args) { return recv; }

Result<Value> connExit(const Value& recv, Args args) {
  ConnState* c = ConnOf(recv);
  if (!args.empty() && !args[0].IsNone()) {
    (void)c->rollback();
    return Value::Bool(false);
  }
  TRY(c->commit());
  return Value::Bool(false);
}

Result<Value> connTotalChanges(const Value&, Args args) {
  ConnState* c = args.empty() ? nullptr : ConnOf(args[0]);
  return c ? Value::Int(c->totalChanges) : Value();
}

constexpr object::TypeMethod kConnectionMethods[] = {
    {"cursor", onConn<connCursor>},
    {"execute", onConn<connExecute>},
    {"executemany", onConn<connExecuteMany>},
    {"executescript", onConn<connExecuteScript>},
    {"commit", onConn<connCommit>},
    {"rollback", onConn<connRollback>},
    {"close", onConn<connClose>},
    {"__enter__", onConn<connEnter>},
    {"__exit__", onConn<connExit>},
};
constexpr object::TypeProperty kConnectionProperties[] = {{"total_changes", connTotalChanges}};

object::Class* connectionClass() {
  static object::Class* c = object::NewNativeType("sqlite3.Connection", kConnectionMethods, kConnectionProperties);
  return c;
}

// The statements that name files of their own: ATTACH and VACUUM INTO
// (both reported as SQLITE_ATTACH, with the file name when it is a literal)
// and the pragmas that move temporary files. While the path policy is on,
// a name it refuses, a name that is not a literal, and a URI (which may
// carry another file or VFS in its options) are denied; an in-memory or
// temporary database names no file.
int fileAuthorizer(void*, int action, const char* arg1, const char*, const char*, const char*) {
  if (!confine::Active()) return SQLITE_OK;
  if (action == SQLITE_PRAGMA && arg1) {
    std::string_view pragma(arg1);
    return pragma == "temp_store_directory" || pragma == "data_store_directory" ? SQLITE_DENY : SQLITE_OK;
  }
  if (action != SQLITE_ATTACH) return SQLITE_OK;
  if (!arg1) return SQLITE_DENY;
  std::string_view file(arg1);
  if (file.empty() || file == ":memory:") return SQLITE_OK;
  if (file.size() >= 5 && std::equal(file.begin(), file.begin() + 5, "file:", [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
      }))
    return SQLITE_DENY;
  return confine::Check(file, confine::Use::kCreate).outside ? SQLITE_DENY : SQLITE_OK;
}

Result<Value> connect(const Value&, Args args) {
  auto name = ArgStr(args, 0);
  if (!name) return Err("TypeError", "connect() argument 1 must be str (a path or ':memory:')");
  // Under the path policy a URI is only a file name (its options could
  // name another file), and the file is opened by its granted name; the
  // library then resolves that name once, to the file the walk reached.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  confine::Granted granted;
  std::string file = *name;
  if (!confine::Active()) {
    flags |= SQLITE_OPEN_URI;
  } else if (file != ":memory:" && !file.empty()) {
    if (confine::Outcome o = confine::Grant(file, confine::Use::kCreate, &granted); !o.ok())
      return object::RaisePathError(o, Value(object::NewStr(file)));
    file = granted.path();
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);  // used by one thread only: no locking per call
  if (rc == SQLITE_OK) rc = sqlite3_set_authorizer(db, fileAuthorizer, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "select 1", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string text = db ? EngineText(db, rc) : EngineText(nullptr, rc);
    sqlite3_close_v2(db);
    return OperationalError(text);
  }
  auto state = object::New<ConnState>();
  state->db = db;
  auto inst = object::New<object::Instance>(Ref<object::Class>(connectionClass()));
  inst->payload = Value(std::move(state));
  return Value(std::move(inst));
}

std::string libVersion() {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select sqlite_version()", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      if (t) out = reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(db);
  return out;
}

constexpr const char* kErrorClasses[] = {"DatabaseError", "OperationalError", "IntegrityError",
                                         "ProgrammingError", "InterfaceError", "NotSupportedError"};

void registerErrorClasses() {
  static const bool done = [] {
    object::Class* base =
        object::RegisterExceptionClass("sqlite3.DatabaseError", {object::ExceptionClass()});
    for (size_t i = 1; i < std::size(kErrorClasses); i++)
      object::RegisterExceptionClass(std::string("sqlite3.") + kErrorClasses[i], {base});
    return true;
  }();
  (void)done;
}

}  // namespace

ConnState* ConnOf(const Value& v) {
  auto* inst = v.dyn<object::Instance>();
  if (!inst || inst->cls() != connectionClass()) return nullptr;
  return inst->payload.Is(object::Kind::Native) ? dynamic_cast<ConnState*>(inst->payload.obj()) : nullptr;
}

}  // namespace sqlite

Ref<Module> Sqlite3Module() {
  using namespace sqlite;
  registerErrorClasses();
  ModuleBuilder b("sqlite3");
  b.fn("connect", connect)
      .value("version", Value(object::NewStr("2.6.0")))
      .value("sqlite_version", Value(object::NewStr(libVersion())))
      .value("paramstyle", Value(object::NewStr("qmark")))
      .value("PARSE_DECLTYPES", Value::Int(1))
      .value("PARSE_COLNAMES", Value::Int(2));
  for (const char* n : kErrorClasses) b.exc(n, std::string("sqlite3.") + n);
  b.exc("Error", "sqlite3.DatabaseError").exc("Warning", "Warning");
  return b.build();
}

}  // namespace builtins
