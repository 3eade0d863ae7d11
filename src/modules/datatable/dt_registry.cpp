// The table registry and the argument resolvers every operation uses.
//
// Ids start at 1 and are never reused. The registry's mutex guards only the
// map and the counter; a table is resolved to a shared pointer, so closing
// it while an operation works on it leaves that operation's copy alive.
// The background loader registers from its own thread, which is why the
// look-ups lock at all.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "modules/datatable/dt_table.h"
#include "builtins/ospathtext.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/operators/truth.h"

namespace builtins::dt {

using object::Err;

namespace {

// Never destroyed: a background load may still register while the
// process exits.
std::mutex& g_registryMu = *new std::mutex;
std::unordered_map<int64_t, TablePtr>& g_tables = *new std::unordered_map<int64_t, TablePtr>;
int64_t g_lastId = 0;

// The id a number names; false for a value that is no number, and an id
// that names nothing (0) for a non-finite or out-of-range number.
bool idOf(const Value& v, int64_t& id) {
  double d;
  if (!object::AsFloat(v, d)) return false;
  if (v.IsSmallInt()) {
    id = v.AsSmallInt();
    return true;
  }
  d = std::trunc(d);
  id = (std::isfinite(d) && std::fabs(d) < 9.2e18) ? static_cast<int64_t>(d) : 0;
  return true;
}

}  // namespace

std::atomic<int64_t> g_bytesRead{0};
std::atomic<int64_t> g_bytesTotal{0};

LoadScope::LoadScope(int64_t total) {
  g_bytesRead.store(0);
  g_bytesTotal.store(total);
}
LoadScope::~LoadScope() {
  g_bytesRead.store(0);
  g_bytesTotal.store(0);
}

int64_t Register(TablePtr t) {
  std::lock_guard<std::mutex> lock(g_registryMu);
  int64_t id = ++g_lastId;
  g_tables.emplace(id, std::move(t));
  return id;
}

void Unregister(int64_t id) {
  TablePtr gone;  // released outside the lock
  std::lock_guard<std::mutex> lock(g_registryMu);
  auto it = g_tables.find(id);
  if (it == g_tables.end()) return;
  gone = std::move(it->second);
  g_tables.erase(it);
}

const Value& Arg(Args args, size_t i) {
  static const Value kNone;
  return i < args.size() ? args[i] : kNone;
}

Value TextValue(std::string_view s) { return Value(object::NewStr(s)); }

std::string DisplayText(const Value& v) {
  if (auto* s = v.dyn<object::Str>()) return std::string(s->view());
  auto r = object::DisplayErr(v);
  return r.ok() ? r.take_value() : std::string();
}

Result<TablePtr> GetTable(Args args, std::string_view op) {
  int64_t id;
  if (!idOf(Arg(args, 0), id)) return Err("TypeError", std::string(op) + " argument 1 must be a table id");
  std::lock_guard<std::mutex> lock(g_registryMu);
  auto it = g_tables.find(id);
  if (it == g_tables.end())
    return Err("ValueError", std::string(op) + ": unknown table id " + std::to_string(id) + " (closed?)");
  return it->second;
}

Result<int64_t> IntArg(Args args, size_t i, std::string_view op) {
  const Value& v = Arg(args, i);
  if (v.IsSmallInt()) return v.AsSmallInt();
  double d;
  if (!object::AsFloat(v, d))
    return Err("TypeError", std::string(op) + " argument " + std::to_string(i + 1) + " must be a number");
  d = std::trunc(d);
  if (!(d > -9.2e18)) return INT64_MIN / 2;  // NaN and far below: clamped by callers
  if (d > 9.2e18) return INT64_MAX / 2;
  return static_cast<int64_t>(d);
}

Result<int> ColArg(const Table& t, const Value& v, std::string_view op) {
  if (auto* s = v.dyn<object::Str>()) {
    for (size_t i = 0; i < t.cols.size(); i++)
      if (t.cols[i].name == s->view()) return static_cast<int>(i);
    return Err("KeyError", std::string(op) + ": no column " + Quote(s->view()));
  }
  double d;
  if (!object::AsFloat(v, d)) return Err("TypeError", std::string(op) + ": column must be a header name or index");
  d = std::trunc(d);
  if (!(d >= 0 && d < static_cast<double>(t.cols.size()))) {
    std::string shown = std::isfinite(d) && std::fabs(d) < 9.2e18 ? std::to_string(static_cast<int64_t>(d)) : FmtNum(d);
    return Err("IndexError", std::string(op) + ": column " + shown + " out of range");
  }
  return static_cast<int>(d);
}

int ProcessorCount() {
  static const int n = [] {
    unsigned h = std::thread::hardware_concurrency();
    return h == 0 ? 1 : static_cast<int>(h);
  }();
  return n;
}

std::string SysErrText(std::string_view op, std::string_view path, int err) {
  std::string msg = std::strerror(err);
  if (!msg.empty()) msg[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(msg[0])));
  return std::string(op) + " " + std::string(path) + ": " + msg;
}

Result<Value> CloseOp(const Value&, Args args) {
  int64_t id;
  if (!idOf(Arg(args, 0), id)) return Err("TypeError", "close(table) argument 1 must be a table id");
  Unregister(id);
  return Value();
}

Result<Value> LoadProgressOp(const Value&, Args) {
  int64_t r = g_bytesRead.load();
  int64_t t = g_bytesTotal.load();
  return Value(object::NewList({Value::Int(r), Value::Int(t)}));
}

}  // namespace builtins::dt
