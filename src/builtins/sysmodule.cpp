// The sys module: fixed facts about the interpreter, the live import tables
// (path and modules are the very objects import uses), the standard streams
// and a few functions that exist so library code calling them keeps working.
// Each build makes new records, streams and lists; path and modules are
// shared by every build.
#include <unistd.h>

#include <climits>
#include <string>

#include "builtins/common.h"
#include "builtins/streams.h"
#include "builtins/sysmodule.h"
#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/core/bound.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/handled.h"
#include "object/functions/builtinmethod.h"
#include "object/namespaces/module.h"
#include "object/namespaces/moduletable.h"
#include "object/numbers/int.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

// A class without bases, new on each call: two calls with the same name give two distinct classes.
// Code that needs one class across calls goes through stubClass instead.
Ref<Class> plainClass(std::string name) { return New<Class>(std::move(name), std::vector<Ref<Class>>{}); }

// The classes of the stub frames, code objects and tracebacks, made once.
Class* stubClass(const char* name) {
  // The map is never deleted and holds a reference to each class, so the raw pointers handed out
  // stay valid for the life of the process.
  static std::unordered_map<std::string, Ref<Class>>* classes = new std::unordered_map<std::string, Ref<Class>>();
  // Indexing inserts an empty reference for an unknown name, which the next line fills; a known
  // name gets its existing class back.
  auto& c = (*classes)[name];
  if (!c) c = plainClass(name);
  return c.get();
}

// An instance of a class made just for it, carrying the given fields. Nothing ties two records
// together, even when they have the same class name.
Value record(const char* cls, std::initializer_list<std::pair<const char*, Value>> fields) {
  Ref<Instance> r = NewInstance(plainClass(cls).get());
  for (const auto& [k, v] : fields) r->SetField(k, v);
  return Value(std::move(r));
}

Value I(int64_t v) { return Value::Int(v); }

// The traceback element of exc_info: a stub, no real frames.
Value tracebackStub() {
  // The frame has its own empty dicts rather than the real globals, and None for f_back and
  // f_code, so code walking the frames stops after one step.
  Ref<Instance> frame = NewInstance(stubClass("frame"));
  frame->SetField("f_globals", Value(New<Dict>()));
  frame->SetField("f_locals", Value(New<Dict>()));
  frame->SetField("f_lineno", I(0));
  frame->SetField("f_back", Value());
  frame->SetField("f_code", Value());
  Ref<Instance> tb = NewInstance(stubClass("traceback"));
  tb->SetField("tb_lineno", I(0));
  tb->SetField("tb_lasti", I(0));
  tb->SetField("tb_next", Value());
  // The frame is moved into the traceback here, so its fields must be set before this line.
  tb->SetField("tb_frame", Value(std::move(frame)));
  return Value(std::move(tb));
}

// The triple of type, exception and traceback for the exception being handled. The type stays None
// if the handled value is not an instance, and each call builds a new traceback stub, so two calls
// never return the same one.
Result<Value> excInfo(const Value&, Args) {
  const Value& exc = HandledException();
  // None and unbound both mean that nothing is being handled; the answer is then three Nones.
  if (exc.IsNone() || exc.IsUnbound()) return Value(NewTuple({Value(), Value(), Value()}));
  Value type;
  if (const Instance* inst = exc.dyn<Instance>()) type = Value(Ref<Class>(inst->cls()));
  return Value(NewTuple({type, exc, tracebackStub()}));
}

// _bounded_call(fn, seconds, message): calls fn() with a wall-time bound of
// its own (object/bound.h); past it, fn's code stops with TimeoutError(message).
// A host application bounds a run of user code with it.
Result<Value> boundedCall(const Value&, Args args) {
  if (args.size() != 3) return Err("TypeError", "_bounded_call expected 3 arguments, got " + std::to_string(args.size()));
  double seconds;
  // Only floats and small integers are accepted; an integer too large for the small form ends in
  // the TypeError below.
  if (args[1].IsFloat()) seconds = args[1].AsFloat();
  else if (args[1].IsSmallInt()) seconds = double(args[1].AsSmallInt());
  else return Err("TypeError", "_bounded_call: the seconds must be a number");
  const Str* message = args[2].dyn<Str>();
  if (message == nullptr) return Err("TypeError", "_bounded_call: the message must be a str");
  // The scope object must live across the call, so it is a named local that is destroyed only
  // after callValue has returned. The arguments are checked before it, so a bad call fails without
  // opening a bound.
  BoundScope bound(seconds, 0, std::string(message->view()));
  return callValue(args[0], {});
}

// _user_run(fn): fn() as user code (a macro's run), see eval/import.h.
Result<Value> userRun(const Value&, Args args) {
  if (args.size() != 1) return Err("TypeError", "_user_run expected 1 argument, got " + std::to_string(args.size()));
  // Without the hook fn still runs, as an ordinary call.
  if (!hooks().user_run) return callValue(args[0], {});
  return hooks().user_run(args[0]);
}

// Leaves by raising SystemExit, so callers up the stack can still catch it. The number only makes
// the exception's text, while the code field keeps the argument itself: exit(True) has text "1"
// and code True, exit("x") has text "0" and code "x", and exit() has text "0" and code None.
Result<Value> exitFn(const Value&, Args args) {
  int64_t code = 0;
  if (!args.empty()) {
    if (args[0].IsBool()) code = args[0].AsBool() ? 1 : 0;
    else if (args[0].IsSmallInt()) code = args[0].AsSmallInt();
  }
  Ref<Instance> exc = NewExc("SystemExit", std::to_string(code));
  exc->SetField("code", args.empty() ? Value() : args[0]);
  return Error::Raised(Value(std::move(exc)), "");
}

// A fresh chain of 32 stub frames sharing one snapshot of the globals.
Result<Value> getFrame(const Value&, Args) {
  // One dict serves as both f_globals and f_locals of every frame in the chain, so a change made
  // through one frame shows in all of them.
  Value globals = GlobalsDict();
  Value prev;
  // Built from the outermost frame inwards: the first one gets None as f_back and the last one is
  // returned. From the result, 31 steps along f_back reach the outermost frame and the next step
  // gives None. A depth argument is ignored, so _getframe(0) and _getframe(5) look alike.
  for (int i = 0; i < 32; i++) {
    Ref<Instance> code = NewInstance(stubClass("code"));
    code->SetField("co_name", Value(NewStr("<module>")));
    code->SetField("co_filename", Value(NewStr("<korvo>")));
    code->SetField("co_firstlineno", I(1));
    Ref<Instance> f = NewInstance(stubClass("frame"));
    f->SetField("f_globals", globals);
    f->SetField("f_locals", globals);
    f->SetField("f_builtins", Value(New<Dict>()));
    f->SetField("f_back", prev);
    f->SetField("f_lineno", I(0));
    f->SetField("f_lasti", I(0));
    f->SetField("f_trace", Value());
    f->SetField("f_code", Value(std::move(code)));
    prev = Value(std::move(f));
  }
  return prev;
}

// A constant: after setrecursionlimit(5000) this still answers 1000, since the setter discards its
// argument.
Result<Value> recursionLimit(const Value&, Args) { return I(1000); }
Result<Value> none(const Value&, Args) { return Value(); }
Result<Value> sizeOf(const Value&, Args) { return I(64); }
// Hands back the very object it was given, without any table, so equal strings from different
// places remain separate objects. Any other argument count gives None.
Result<Value> intern(const Value&, Args args) { return args.size() == 1 ? args[0] : Value(); }

std::string executablePath() {
  char buf[PATH_MAX];
  // readlink writes no terminating zero and returns the length, which is why the string is built
  // from buf and n. A failure (-1) or an empty result falls back to a bare name.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "korvo";
  return std::string(buf, size_t(n));  // already absolute
}

}  // namespace

// Fills a new module and returns it without registering it in sys.modules. It does change
// process-wide state: InitialStdout is replaced on each build.
Ref<Module> SysModule() {
  Ref<Module> m = NewModule("sys");
  auto set = [&](const char* name, Value v) { m->globals->Set(name, std::move(v)); };
  set("path", Value(Ref<List>(&object::SysPath())));
  set("argv", Value(NewList({Value(NewStr(""))})));
  set("version", Value(NewStr("3.12.0 (korvo)")));
  // The same tuple object is used for version_info and for implementation.version, so the two
  // cannot differ.
  Value versionInfo = Value(NewTuple({I(3), I(12), I(0)}));
  set("version_info", versionInfo);
  // No compiled-file cache: cache_tag None tells importlib-style code so.
  set("implementation", record("sys.implementation", {{"name", Value(NewStr("korvo"))},
                                                      {"cache_tag", Value()},
                                                      {"version", versionInfo},
                                                      {"hexversion", I(51118320)}}));
  set("platform", Value(NewStr("linux")));
  set("maxsize", I(INT64_MAX));
  set("maxunicode", I(0x10FFFF));
  set("byteorder", Value(NewStr("little")));
  set("hexversion", I(51118320));
  set("hash_info", record("sys.hash_info", {{"width", I(64)}, {"modulus", I(2305843009213693951)},
                                            {"inf", I(314159)}, {"nan", I(0)}, {"imag", I(1000003)},
                                            {"hash_bits", I(64)}, {"seed_bits", I(128)}, {"cutoff", I(0)},
                                            {"algorithm", Value(NewStr("siphash13"))}}));
  set("float_info", record("sys.float_info",
                           {{"max", Value::Float(1.7976931348623157e308)}, {"min", Value::Float(2.2250738585072014e-308)},
                            {"epsilon", Value::Float(2.220446049250313e-16)}, {"dig", I(15)}, {"mant_dig", I(53)},
                            {"max_exp", I(1024)}, {"min_exp", I(-1021)}, {"max_10_exp", I(308)},
                            {"min_10_exp", I(-307)}, {"radix", I(2)}, {"rounds", I(1)}}));
  set("float_repr_style", Value(NewStr("short")));
  set("int_info", record("sys.int_info", {{"bits_per_digit", I(30)}, {"sizeof_digit", I(4)},
                                          {"default_max_str_digits", I(4300)},
                                          {"str_digits_check_threshold", I(640)}}));
  set("flags", record("sys.flags", {{"debug", I(0)}, {"inspect", I(0)}, {"interactive", I(0)},
                                    {"optimize", I(0)}, {"dont_write_bytecode", I(1)}, {"no_user_site", I(0)},
                                    {"no_site", I(0)}, {"ignore_environment", I(0)}, {"verbose", I(0)},
                                    {"bytes_warning", I(0)}, {"quiet", I(0)}, {"hash_randomization", I(1)},
                                    {"isolated", I(0)}, {"dev_mode", I(0)}, {"utf8_mode", I(0)},
                                    {"warn_default_encoding", I(0)}, {"safe_path", I(0)},
                                    {"int_max_str_digits", I(4300)}}));
  set("api_version", I(1013));
  set("dont_write_bytecode", Value::Bool(true));
  set("executable", Value(NewStr(executablePath())));
  for (const char* p : {"prefix", "base_prefix", "exec_prefix", "base_exec_prefix"}) set(p, Value(NewStr("/usr")));
  set("modules", Value(Ref<Dict>(&SysModules())));
  set("meta_path", Value(NewList()));
  set("path_hooks", Value(NewList()));
  set("path_importer_cache", Value(New<Dict>()));
  set("warnoptions", Value(NewList()));
  set("builtin_module_names", Value(NewTuple()));
  // Kept in a variable because the very same object is needed again for InitialStdout below.
  Value out = TextIO("<stdout>", stdout);
  set("stdout", out);
  set("stderr", TextIO("<stderr>", stderr));
  set("stdin", ReadableStdin());
  // RedirectedStdout compares by identity with this value, so it must be the object stored under
  // "stdout"; a second TextIO here would make print treat the untouched stream as a script's
  // replacement. Before the first build the value is unbound and no redirection is seen.
  InitialStdout() = out;
  // The functions have no receiver, hence the empty Value; each of the native functions registered
  // here ignores its first parameter.
  auto fn = [&](const char* name, NativeMethod f) { set(name, Value(New<BuiltinMethod>(Value(), f, name))); };
  fn("getrecursionlimit", recursionLimit);
  fn("setrecursionlimit", none);
  fn("getsizeof", sizeOf);
  fn("intern", intern);
  // Accepts any arguments and returns None; hooks given to addaudithook are dropped in the same
  // way, so an audit event reaches nobody.
  fn("audit", none);
  fn("exc_info", excInfo);
  fn("addaudithook", none);
  fn("exit", exitFn);
  fn("_getframe", getFrame);
  fn("_bounded_call", boundedCall);
  fn("_user_run", userRun);
  return m;
}

}  // namespace builtins
