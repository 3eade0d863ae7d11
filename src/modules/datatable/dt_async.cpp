// Background loading: one load at a time on a worker thread, collected
// later with load_result. The worker touches no script value: it loads its
// own new table and registers it (lock order: the background-load mutex,
// then the registry's).
#include <cctype>
#include <mutex>
#include <thread>

#include "modules/datatable/dt_table.h"
#include "builtins/ospathtext.h"
#include "object/containers/list.h"
#include "object/text/str.h"

namespace builtins::dt {

using object::Err;

namespace {

enum State { kIdle, kRunning, kDone, kError };

// Never destroyed, like the registry: the worker may outlive main().
std::mutex& g_asyncMu = *new std::mutex;
State g_state = kIdle;
int64_t g_asyncId = 0;
std::string& g_asyncErr = *new std::string;

bool isSavedTablePath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".kdt";
}

void runLoad(std::string path, std::string sep) {
  Result<TablePtr> r = isSavedTablePath(path) ? OpenTableFile(path) : LoadCSVFile(path, sep.empty() ? ',' : sep[0]);
  std::lock_guard<std::mutex> lock(g_asyncMu);
  if (r.is_error()) {
    g_asyncErr = r.error().text();
    g_state = kError;
  } else {
    g_asyncId = Register(r.take_value());
    g_state = kDone;
  }
}

}  // namespace

Result<Value> LoadAsyncOp(const Value&, Args args) {
  auto path = ArgStr(args, 0);
  if (!path) return Err("TypeError", "load_async(path[, delim]) argument 1 must be str");
  std::string sep = ArgStr(args, 1).value_or("");
  {
    std::lock_guard<std::mutex> lock(g_asyncMu);
    if (g_state == kRunning) return Err("RuntimeError", "load_async: a background load is already running");
    g_state = kRunning;
  }
  std::thread(runLoad, std::move(*path), std::move(sep)).detach();
  return Value();
}

Result<Value> LoadResultOp(const Value&, Args) {
  std::lock_guard<std::mutex> lock(g_asyncMu);
  Value state, value = Value::Int(0);
  switch (g_state) {
    case kIdle: state = Value(object::NewStr("idle")); break;
    case kRunning: state = Value(object::NewStr("running")); break;
    case kDone:
      state = Value(object::NewStr("done"));
      value = Value::Int(g_asyncId);
      g_state = kIdle;
      break;
    case kError:
      state = Value(object::NewStr("error"));
      value = Value(object::NewStr(g_asyncErr));
      g_state = kIdle;
      break;
  }
  return Value(object::NewList({state, value}));
}

}  // namespace builtins::dt
