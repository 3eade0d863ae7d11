// Standard streams. The stdin reader is one process-wide buffer over file
// descriptor 0: unread bytes stay in it between calls and across runs.
//
// `sys.stdout`, `sys.stderr` and `sys.stdin` are the process's descriptors 1,
// 2 and 0 (src/builtins/streams.cpp). The server keeps the protocol channels
// to itself: before any script runs it moves requests and answers to private
// duplicates and points descriptor 0 at /dev/null and 1 at standard error
// (src/mcp/server_main.cpp), so scripts read end of input and cannot write a
// protocol line.
#include "builtins/streams.h"

#include <unistd.h>

#include <cerrno>

#include "object/functions/builtinmethod.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/namespaces/module.h"
#include "object/namespaces/moduletable.h"
#include "object/text/repr.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

// A buffered reader over standard input, 4096 bytes at a time.
class StdinReader {
 public:
  // Up to and including the next "\n"; what remains at end of input.
  std::string ReadLine() {
    std::string line;
    for (;;) {
      if (pos_ == buf_.size() && !fill()) return line;
      size_t nl = buf_.find('\n', pos_);
      size_t end = nl == std::string::npos ? buf_.size() : nl + 1;
      line.append(buf_, pos_, end - pos_);
      pos_ = end;
      if (nl != std::string::npos) return line;
    }
  }
  std::string ReadAll() {
    std::string all;
    for (;;) {
      all.append(buf_, pos_, std::string::npos);
      pos_ = buf_.size();
      if (!fill()) return all;
    }
  }

 private:
  bool fill() {
    char tmp[4096];
    for (;;) {
      ssize_t n = ::read(0, tmp, sizeof tmp);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      buf_.assign(tmp, size_t(n));
      pos_ = 0;
      return true;
    }
  }
  std::string buf_;
  size_t pos_ = 0;
};

StdinReader& stdinReader() {
  static StdinReader* r = new StdinReader();
  return *r;
}

Result<Value> writeTo(std::FILE* stream, Args args) {
  std::string text;
  if (!args.empty()) {
    if (const Str* s = args[0].dyn<Str>()) {
      text = s->value();
    } else {
      auto shown = DisplayErr(args[0]);
      if (shown.ok()) text = shown.value();
    }
  }
  if (!text.empty()) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
  }
  return Value::Int(int64_t(text.size()));
}

Result<Value> writeStdout(const Value&, Args args) { return writeTo(stdout, args); }
Result<Value> writeStderr(const Value&, Args args) { return writeTo(stderr, args); }
Result<Value> flush(const Value&, Args) { return Value(); }

Result<Value> readline(const Value&, Args) { return Value(NewStr(stdinReader().ReadLine())); }
Result<Value> read(const Value&, Args) { return Value(NewStr(stdinReader().ReadAll())); }
Result<Value> readlines(const Value&, Args) {
  std::vector<Value> items;
  for (auto& piece : SplitKeepNL(stdinReader().ReadAll())) items.emplace_back(NewStr(std::move(piece)));
  return Value(NewList(std::move(items)));
}

// `for line in sys.stdin`: the object is its own iterator, one line per
// step until end of input. As class attributes they receive the object first.
Result<Value> iterSelf(const Value&, Args args) { return args.empty() ? Value() : args[0]; }
Result<Value> nextLine(const Value&, Args) {
  std::string line = stdinReader().ReadLine();
  if (line.empty()) return Error::Raised(Value(NewStopIteration()));
  return Value(NewStr(std::move(line)));
}

Value method(const char* name, NativeMethod fn) { return Value(New<BuiltinMethod>(Value(), fn, name)); }

// The "sys" module registered in sys.modules, or null.
Module* sysModule() {
  auto v = SysModules().Get(Value(NewStr("sys")));
  if (!v.ok() || !v.value()) return nullptr;
  return v.value()->dyn<Module>();
}

}  // namespace

Value TextIO(std::string_view name, std::FILE* stream) {
  Ref<Instance> obj = NewInstance(New<Class>(std::string(name), std::vector<Ref<Class>>{}).get());
  obj->SetField("write", method("write", stream == stderr ? writeStderr : writeStdout));
  obj->SetField("flush", method("flush", flush));
  return Value(std::move(obj));
}

Value ReadableStdin() {
  Ref<Class> cls = New<Class>("<stdin>", std::vector<Ref<Class>>{});
  cls->attrs.Set(Intern("__iter__"), method("__iter__", iterSelf));
  cls->attrs.Set(Intern("__next__"), method("__next__", nextLine));
  Ref<Instance> obj = NewInstance(cls.get());
  obj->SetField("readline", method("readline", readline));
  obj->SetField("read", method("read", read));
  obj->SetField("readlines", method("readlines", readlines));
  return Value(std::move(obj));
}

Value& InitialStdout() {
  static Value* v = new Value(Value::Unbound());
  return *v;
}

std::optional<Value> RedirectedStdout() {
  if (InitialStdout().IsUnbound()) return std::nullopt;
  Module* sys = sysModule();
  if (!sys) return std::nullopt;
  auto it = sys->Ns().find("stdout");
  if (it == sys->Ns().end() || it->second.IsUnbound()) return std::nullopt;
  if (it->second.Identical(InitialStdout())) return std::nullopt;
  return it->second;
}

std::optional<Value> CurrentStdin() {
  Module* sys = sysModule();
  if (!sys) return std::nullopt;
  auto it = sys->Ns().find("stdin");
  if (it == sys->Ns().end() || it->second.IsUnbound()) return std::nullopt;
  return it->second;
}

std::string StdinReadLine() { return stdinReader().ReadLine(); }

std::vector<std::string> SplitKeepNL(std::string_view text) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return pieces;
}

}  // namespace builtins
