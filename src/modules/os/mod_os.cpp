// The os module (also imported as posix): the real file system, the process
// environment and a few process facts, without any sandbox.
//
// Paths are str, bytes or path-like objects; anything else is a TypeError,
// never an empty path, and a path holding a NUL is "ValueError: embedded
// null byte" before it reaches the platform. Every failure of the platform
// is raised through the one errno table (object/exceptions/oserror.h) with the path as
// filename. The result objects and the folder reading live in builtins/osstat.cpp,
// the descriptor table and the open flags in osfd.cpp, the lexical path
// operations in ospathtext.cpp.
//
// os.environ is a dict whose changes reach the live environment, so
// os.getenv and child processes see them; it is filled from the
// environment when the module is built.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "builtins/modulebuilder.h"
#include "confine/door.h"
#include "confine/policy.h"
#include "object/confined_path.h"
#include "modules/nativemodules.h"
#include "builtins/osfd.h"
#include "builtins/osstat.h"
#include "builtins/ospathtext.h"
#include "object/classes/attr.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytes.h"
#include "object/text/byteslike.h"
#include "object/containers/dict.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/exceptions/oserror.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/classes/subclass.h"
#include "object/containers/subscript.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

extern char** environ;

namespace builtins {

using namespace object;

// The members live in a namespace of their own: the component is built in
// unity batches, and their helpers must not meet another file's names.
namespace {
namespace osfns {

Value pathValue(const FsPath& p) { return PathValue(p.text, p.bytes); }

Result<FsPath> pathOf(Args args, size_t i, std::string_view fn) {
  return NeedFsPath(args, i, "TypeError: " + std::string(fn) + "() needs a path");
}

// The integer reading: an int within 64 bits or a bool, else the default.
int64_t intOr(Args args, size_t i, int64_t dflt) {
  int64_t v;
  return i < args.size() && AsInt(args[i], v) ? v : dflt;
}

// The value of keyword `name`, or the positional argument at `pos`, or null.
const Value* argOrKw(Args args, size_t pos, Kwargs kw, std::string_view name) {
  const Value* found = pos < args.size() ? &args[pos] : nullptr;
  for (const Kwarg& k : kw)
    if (k.name->view() == name) found = &k.value;
  return found;
}

// A truth value where a failing test counts as false.
bool truthOr(const Value* v, bool dflt) {
  if (!v) return dflt;
  auto t = TruthyErr(*v);
  return t.ok() && t.value();
}

// ---- the environment --------------------------------------------------

// Sets a variable of the live environment; the platform's refusals (empty
// name, '=' in the name, NUL anywhere) are errno 22.
Status setEnv(const std::string& k, const std::string& v) {
  if (k.empty() || k.find('=') != std::string::npos || k.find('\0') != std::string::npos ||
      v.find('\0') != std::string::npos)
    return RaiseOSError(EINVAL);
  if (::setenv(k.c_str(), v.c_str(), 1) != 0) return RaiseOSError(errno);
  return Ok();
}

Result<std::string> envText(const Value& v) {
  if (const Str* s = v.dyn<Str>()) return s->value();
  return Err("TypeError", "str expected, not " + std::string(TypeName(v)));
}

Dict* envPayload(Args args) {
  if (args.empty()) return nullptr;
  const Instance* inst = args[0].dyn<Instance>();
  return inst ? inst->payload.dyn<Dict>() : nullptr;
}

// User code's environ under a host's policy (confine/policy.h) is a copy
// of the host's allow-list: its changes stay in it, so the live
// environment, which the host reads, never moves.
bool envDetached(const Value& self) {
  const Instance* inst = self.dyn<Instance>();
  const Value* v = inst ? inst->FindField("_kr_detached") : nullptr;
  return v != nullptr && v->IsBool() && v->AsBool();
}

Result<Value> envSetItem(const Value&, Args args) {
  Dict* d = envPayload(args);
  if (!d || args.size() != 3) return Err("TypeError", "__setitem__() takes a key and a value");
  std::string k = TRY(envText(args[1])), v = TRY(envText(args[2]));
  if (!envDetached(args[0])) TRY(setEnv(k, v));
  TRY(d->Set(args[1], args[2]));
  return Value();
}

// Removes a key from the dict and the environment; the removed value, or
// nullopt when the dict had no such key.
Result<std::optional<Value>> envRemove(Dict& d, const Value& key, bool detached) {
  std::optional<Value> old = TRY(d.Pop(key));
  if (old && !detached)
    if (const Str* s = key.dyn<Str>()) ::unsetenv(s->c_str());
  return old;
}

Result<Value> envDelItem(const Value&, Args args) {
  Dict* d = envPayload(args);
  if (!d || args.size() != 2) return Err("TypeError", "__delitem__() takes a key");
  if (!TRY(envRemove(*d, args[1], envDetached(args[0])))) return KeyErrorFor(args[1]);
  return Value();
}

Result<Value> envPop(const Value&, Args args) {
  Dict* d = envPayload(args);
  if (!d || args.size() < 2 || args.size() > 3) return Err("TypeError", "pop expected 1 or 2 arguments");
  if (std::optional<Value> old = TRY(envRemove(*d, args[1], envDetached(args[0])))) return *old;
  if (args.size() == 3) return args[2];
  return KeyErrorFor(args[1]);
}

Result<Value> envSetDefault(const Value&, Args args) {
  Dict* d = envPayload(args);
  if (!d || args.size() != 3) return Err("TypeError", "setdefault() takes a key and a value");
  if (std::optional<Value> have = TRY(d->Get(args[1]))) return *have;
  Value call[] = {args[0], args[1], args[2]};
  TRY(envSetItem(Value(), call));
  return args[2];
}

Result<Value> envUpdate(const Value&, Args args, Kwargs kw) {
  Dict* d = envPayload(args);
  if (!d || args.size() > 2) return Err("TypeError", "update expected at most 1 argument");
  Ref<Dict> add = NewDict();
  if (args.size() == 2) TRY(DictUpdateFrom(*add, args[1]));
  for (const Kwarg& k : kw) TRY(add->Set(Value(k.name), k.value));
  for (int64_t i = 0; i < add->size(); i++) {
    Value call[] = {args[0], add->KeyAt(i), add->ValueAt(i)};
    TRY(envSetItem(Value(), call));
  }
  return Value();
}

Result<Value> envClear(const Value&, Args args) {
  Dict* d = envPayload(args);
  if (!d) return Err("TypeError", "clear() needs the environment");
  while (d->size() > 0) TRY(envRemove(*d, Value(d->KeyAt(d->size() - 1)), envDetached(args[0])));
  return Value();
}

Result<Value> envPopItem(const Value&, Args args) {
  Dict* d = envPayload(args);
  if (!d) return Err("TypeError", "popitem() needs the environment");
  if (d->size() == 0) return Err("KeyError", "'popitem(): dictionary is empty'");
  Value key = d->KeyAt(d->size() - 1);
  std::optional<Value> v = TRY(envRemove(*d, key, envDetached(args[0])));
  return Value(NewTuple({key, *v}));
}

Class* environClass() {
  static Class* c = [] {
    // The static pointer holds the one reference, never released.
    Class* cls = New<Class>("_Environ", std::vector<Ref<Class>>{Ref<Class>(BuiltinBaseClass("dict"))}).release();
    cls->builtin_base = "dict";
    cls->module = "os";
    auto add = [&](const char* name, auto fn) { cls->attrs.Set(Intern(name), Value(New<BuiltinMethod>(Value(), fn, name))); };
    add("__setitem__", envSetItem);
    add("__delitem__", envDelItem);
    add("pop", envPop);
    add("setdefault", envSetDefault);
    add("update", envUpdate);
    add("clear", envClear);
    add("popitem", envPopItem);
    return cls;
  }();
  return c;
}

// A fresh environ: the live environment as it is now, each NAME=value entry
// cut at its first '='; for user code under a host's rules, their copy.
Value makeEnviron() {
  Ref<Dict> d = NewDict();
  auto user = confine::InUserRun() ? confine::UserEnvironment() : nullptr;
  if (user) {
    for (const auto& [k, v] : *user) (void)d->Set(Value(NewStr(k)), Value(NewStr(v)));
    Ref<Instance> inst = NewInstance(environClass());
    inst->payload = Value(std::move(d));
    inst->SetField("_kr_detached", Value::Bool(true));
    return Value(std::move(inst));
  }
  for (char** e = ::environ; e && *e; e++) {
    std::string_view entry = *e;
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    (void)d->Set(Value(NewStr(entry.substr(0, eq))), Value(NewStr(entry.substr(eq + 1))));
  }
  Ref<Instance> inst = NewInstance(environClass());
  inst->payload = Value(std::move(d));
  return Value(std::move(inst));
}

Result<Value> getenvFn(const Value&, Args args) {
  std::optional<std::string> k = ArgStr(args, 0);
  if (k && !k->empty() && k->find('\0') == std::string::npos)
    if (const char* v = std::getenv(k->c_str())) return Value(NewStr(v));
  return args.size() > 1 ? args[1] : Value();
}

Result<Value> putenvFn(const Value&, Args args) {
  std::string k = ArgStr(args, 0).value_or(""), v = ArgStr(args, 1).value_or("");
  TRY(setEnv(k, v));
  return Value();
}

// getenv and putenv of user code under a host's rules: its allow-list,
// read only.
Result<Value> userGetenvFn(const Value&, Args args) {
  std::optional<std::string> k = ArgStr(args, 0);
  if (auto user = confine::UserEnvironment(); user && k)
    for (const auto& [name, v] : *user)
      if (name == *k) return Value(NewStr(v));
  return args.size() > 1 ? args[1] : Value();
}

Result<Value> userPutenvFn(const Value&, Args) { return Value(); }

// ---- files and folders ------------------------------------------------

Result<Value> getcwdFn(const Value&, Args) { return Value(NewStr(TRY(WorkingFolder()))); }

// listdir and scandir: a missing path or None is the working folder.
Result<FsPath> folderArg(Args args, std::string_view fn) {
  if (args.empty() || args[0].IsNone()) return FsPath{".", false};
  std::optional<FsPath> p = TRY(ArgFsPath(args[0]));
  if (!p)
    return Err("TypeError", std::string(fn) + ": path should be string, bytes, os.PathLike or None, not " +
                                std::string(TypeName(args[0])));
  return std::move(*p);
}

Result<Value> listdirFn(const Value&, Args args) { return ListFolder(TRY(folderArg(args, "listdir"))); }
Result<Value> scandirFn(const Value&, Args args) { return ScanFolder(TRY(folderArg(args, "scandir"))); }

Result<Value> statCall(Args args, Kwargs kw, bool follow, std::string_view fn) {
  FsPath p = TRY(NeedFsPath(args, 0, "TypeError: " + std::string(fn) + ": path should be string"));
  // follow_symlinks=False is honoured: the caller asked not to follow.
  for (const Kwarg& k : kw)
    if (k.name->view() == "follow_symlinks" && !truthOr(&k.value, true)) follow = false;
  return StatPath(p, follow);
}
Result<Value> statFn(const Value&, Args args, Kwargs kw) { return statCall(args, kw, true, "stat"); }
Result<Value> lstatFn(const Value&, Args args, Kwargs kw) { return statCall(args, kw, false, "lstat"); }

Result<Value> mkdirFn(const Value&, Args args, Kwargs kw) {
  FsPath p = TRY(pathOf(args, 0, "mkdir"));
  int64_t mode = 0777;
  if (const Value* m = argOrKw(args, 1, kw, "mode")) AsInt(*m, mode);
  if (auto o = confine::MakeFolder(p.text, mode_t(mode & 07777)); !o.ok()) return RaisePathError(o, pathValue(p));
  return Value();
}

Result<bool> isFolderPath(const std::string& p, bool bytes) {
  struct stat st;
  return TRY(StatIfReachable(FsPath{p, bytes}, &st)) && S_ISDIR(st.st_mode);
}

Result<Value> makedirsFn(const Value&, Args args, Kwargs kw) {
  FsPath p = TRY(pathOf(args, 0, "makedirs"));
  int64_t mode = 0777;
  if (const Value* m = argOrKw(args, 1, kw, "mode")) AsInt(*m, mode);
  bool exist_ok = truthOr(argOrKw(args, 2, kw, "exist_ok"), false);
  if (!exist_ok && TRY(isFolderPath(p.text, p.bytes))) return RaiseOSError(EEXIST, pathValue(p));
  // The missing folders, innermost first: strip trailing slashes, then the
  // last component, until an existing entry is met.
  std::vector<std::string> chain;
  std::string cur = p.text;
  while (true) {
    while (cur.size() > 1 && cur.back() == '/') cur.pop_back();
    if (cur.empty()) break;
    struct stat st;
    if (TRY(StatIfReachable(FsPath{cur, p.bytes}, &st))) {
      if (!S_ISDIR(st.st_mode)) return RaiseOSError(ENOTDIR, PathValue(cur, p.bytes));
      break;
    }
    chain.push_back(cur);
    size_t slash = cur.rfind('/');
    if (slash == std::string::npos) break;
    cur.resize(slash);
    if (cur.empty()) break;
  }
  for (size_t i = chain.size(); i-- > 0;) {
    // The leaf gets the mode asked for; parents the default, as mkdir -p.
    confine::Outcome made = confine::MakeFolder(chain[i], mode_t((i == 0 ? mode : 0777) & 07777));
    if (made.ok()) continue;
    int err = made.error;
    if (err == EEXIST && TRY(isFolderPath(chain[i], p.bytes))) continue;
    if (err == EEXIST) err = ENOTDIR;
    return RaiseOSError(err, PathValue(chain[i], p.bytes));
  }
  return Value();
}

// The permission bits of the entry against the mode's bits, for owner,
// group and others together; False for anything that cannot be examined.
Result<Value> accessFn(const Value&, Args args) {
  FsPath p = TRY(pathOf(args, 0, "access"));
  int64_t mode = intOr(args, 1, 0);
  struct stat st;
  if (!TRY(StatIfReachable(p, &st))) return Value::Bool(false);
  mode_t bits = st.st_mode;
  bool ok = !((mode & 1) && !(bits & 0111)) && !((mode & 2) && !(bits & 0222)) && !((mode & 4) && !(bits & 0444));
  return Value::Bool(ok);
}

Result<Value> walkFn(const Value&, Args args, Kwargs kw) {
  FsPath p = TRY(pathOf(args, 0, "walk"));
  return WalkTree(p, truthOr(argOrKw(args, 1, kw, "topdown"), true));
}

Result<Value> removeFn(const Value&, Args args) {
  FsPath p = TRY(pathOf(args, 0, "remove"));
  if (auto o = confine::RemoveFile(p.text); !o.ok()) return RaisePathError(o, pathValue(p));
  return Value();
}

Result<Value> rmdirFn(const Value&, Args args) {
  FsPath p = TRY(pathOf(args, 0, "rmdir"));
  if (auto o = confine::RemoveFolder(p.text); !o.ok()) return RaisePathError(o, pathValue(p));
  return Value();
}

// rename and replace: an existing folder at the destination is refused
// (errno 17) unless it is the source itself under another name.
Result<Value> renameFn(const Value&, Args args) {
  FsPath src = TRY(pathOf(args, 0, "rename"));
  FsPath dst = TRY(pathOf(args, 1, "rename"));
  // A path the policy refuses is named alone, as the call it stops.
  for (const FsPath* one : {&src, &dst})
    if (auto o = confine::Check(one->text, confine::Use::kEntry); !o.ok()) return RaisePathError(o, pathValue(*one));
  struct stat ds, ss;
  if (confine::Stat(dst.text, false, &ds).ok() && S_ISDIR(ds.st_mode)) {
    if (auto o = confine::Stat(src.text, false, &ss); !o.ok())
      return RaisePathError(o, pathValue(src), pathValue(dst));
    if (src.text == dst.text || ss.st_dev != ds.st_dev || ss.st_ino != ds.st_ino)
      return RaiseOSError(EEXIST, pathValue(src), pathValue(dst));
  }
  if (auto o = confine::Rename(src.text, dst.text); !o.ok())
    return RaisePathError(o, pathValue(src), pathValue(dst));
  return Value();
}

Result<Value> chmodFn(const Value&, Args args) {
  FsPath p = TRY(pathOf(args, 0, "chmod"));
  int64_t mode;
  if (args.size() < 2) return Err("TypeError", "chmod() missing required argument 'mode' (pos 2)");
  if (!AsInt(args[1], mode)) mode = 0;
  if (auto o = confine::ChangeMode(p.text, mode_t(mode & 0777)); !o.ok()) return RaisePathError(o, pathValue(p));
  return Value();
}

Result<Value> utimeFn(const Value&, Args args) {
  FsPath p = TRY(pathOf(args, 0, "utime"));
  struct timespec ts[2];
  struct timespec* times = nullptr;
  const Tuple* t = args.size() > 1 ? args[1].dyn<Tuple>() : nullptr;
  if (t && t->size() == 2) {
    for (int i = 0; i < 2; i++) {
      double secs = 0;
      if (!AsFloat((*t)[i], secs)) secs = 0;
      // Whole nanoseconds, truncated toward zero, then split so that the
      // nanosecond part is never negative.
      int64_t ns = int64_t(secs * 1e9);
      int64_t s = ns / 1000000000, rem = ns % 1000000000;
      if (rem < 0) rem += 1000000000, s -= 1;
      ts[i].tv_sec = time_t(s);
      ts[i].tv_nsec = long(rem);
    }
    times = ts;
  }
  if (auto o = confine::SetTimes(p.text, times); !o.ok()) return RaisePathError(o, pathValue(p));
  return Value();
}

// ---- process facts and conversions ------------------------------------

Result<Value> getpidFn(const Value&, Args) { return Value::Int(::getpid()); }

Result<Value> cpuCountFn(const Value&, Args) {
  static const int64_t n = [] {
    long c = ::sysconf(_SC_NPROCESSORS_ONLN);
    return c > 0 ? int64_t(c) : int64_t(1);
  }();
  return Value::Int(n);
}

// The largest urandom count: the result is allocated whole.
constexpr int64_t kMaxRandom = int64_t(1) << 28;

Result<Value> urandomFn(const Value&, Args args) {
  int64_t n = intOr(args, 0, 0);
  if (n < 0) return Err("ValueError", "negative argument not allowed");
  if (n > kMaxRandom) return Err("ValueError", "urandom() count too large");
  std::string buf(size_t(n), '\0');
  size_t got = 0;
  while (got < buf.size()) {
    ssize_t r = ::getrandom(buf.data() + got, buf.size() - got, 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      return RaiseOSError(errno);
    }
    got += size_t(r);
  }
  return Value(NewBytes(std::move(buf)));
}

Result<Value> fspathFn(const Value&, Args args) {
  if (args.size() != 1)
    return Err("TypeError", "fspath() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  if (args[0].Is(Kind::Str) || args[0].Is(Kind::Bytes)) return args[0];
  auto fn = GetAttrOpt(args[0], Intern("__fspath__").get());
  if (fn.is_error() || !fn.value())
    return Err("TypeError", "expected str, bytes or os.PathLike object, not " + std::string(TypeName(args[0])));
  return hooks().call(*fn.value(), Args());
}

Result<Value> fsencodeFn(const Value&, Args args) {
  if (args.empty()) return Value::Int(0);
  if (auto s = ArgStr(args, 0)) return Value(NewBytes(std::move(*s)));
  return args[0];
}

Result<Value> fsdecodeFn(const Value&, Args args) {
  if (args.empty()) return Value::Int(0);
  if (auto b = BytesLike(args[0])) return Value(NewStr(*b));
  return args[0];
}

Result<Value> registerFn(const Value&, Args args) { return args.empty() ? Value() : args[0]; }

Value pathLikeClass() {
  Ref<Class> c = New<Class>("PathLike", std::vector<Ref<Class>>{});
  c->module = "os";
  c->attrs.Set(Intern("register"), Value(New<BuiltinMethod>(Value(), registerFn, "register")));
  return Value(std::move(c));
}

Result<Value> terminalSizeFn(const Value&, Args args) {
  Args pair;
  if (args.size() == 1) {
    if (const Tuple* t = args[0].dyn<Tuple>(); t && t->size() >= 2) pair = Args(t->items().data(), 2);
  } else if (args.size() >= 2) {
    pair = args.first(2);
  }
  if (pair.empty()) return MakeTerminalSize(0, 0);
  return MakeTerminalSize(intOr(pair, 0, 0), intOr(pair, 1, 0));
}

// The size of the terminal on a descriptor (standard output by default);
// "[Errno 25] Inappropriate ioctl for device" when it is no terminal.
Result<Value> getTerminalSizeFn(const Value&, Args args) {
  int64_t fd = intOr(args, 0, 1);
  struct winsize ws;
  if (fd < 0 || fd > INT32_MAX || ::ioctl(int(fd), TIOCGWINSZ, &ws) != 0) return RaiseOSError(fd < 0 ? EBADF : errno);
  return MakeTerminalSize(ws.ws_col, ws.ws_row);
}

Value text(const char* s) { return Value(NewStr(s)); }

}  // namespace osfns
}  // namespace

Ref<Module> OsModule() {
  ModuleBuilder b("os");
  const bool user = confine::InUserRun() && confine::UserEnvironment() != nullptr;
  Value remove(New<BuiltinMethod>(Value(), osfns::removeFn, "remove"));
  b.value("stat_result", Value(Ref<Class>(StatResultClass())))
      .value("DirEntry", Value(Ref<Class>(DirEntryClass())))
      .fn("terminal_size", osfns::terminalSizeFn)
      .fn("get_terminal_size", osfns::getTerminalSizeFn)
      .value("name", osfns::text("posix"))
      .value("_walk_symlinks_as_files", Value::Bool(true))
      .value("sep", osfns::text("/"))
      .value("linesep", osfns::text("\n"))
      .value("pathsep", osfns::text(":"))
      .value("curdir", osfns::text("."))
      .value("pardir", osfns::text(".."))
      .value("extsep", osfns::text("."))
      .value("environ", osfns::makeEnviron())
      .fn("getcwd", osfns::getcwdFn)
      .fn("getenv", user ? osfns::userGetenvFn : osfns::getenvFn)
      .fn("putenv", user ? osfns::userPutenvFn : osfns::putenvFn)
      .fn("listdir", osfns::listdirFn)
      .fn("scandir", osfns::scandirFn)
      .kwfn("stat", osfns::statFn)
      .kwfn("lstat", osfns::lstatFn)
      .kwfn("mkdir", osfns::mkdirFn)
      .kwfn("makedirs", osfns::makedirsFn)
      .fn("access", osfns::accessFn)
      .kwfn("walk", osfns::walkFn)
      .value("remove", remove)
      .value("unlink", remove)
      .fn("rmdir", osfns::rmdirFn)
      .fn("rename", osfns::renameFn)
      .fn("replace", osfns::renameFn)
      .fn("chmod", osfns::chmodFn)
      .fn("utime", osfns::utimeFn)
      .fn("getpid", osfns::getpidFn)
      .fn("cpu_count", osfns::cpuCountFn)
      .fn("urandom", osfns::urandomFn)
      .fn("fspath", osfns::fspathFn)
      .value("PathLike", osfns::pathLikeClass());
  AddOpenFlags(b);
  b.value("F_OK", Value::Int(0))
      .value("X_OK", Value::Int(1))
      .value("W_OK", Value::Int(2))
      .value("R_OK", Value::Int(4))
      .value("SEEK_SET", Value::Int(0))
      .value("SEEK_CUR", Value::Int(1))
      .value("SEEK_END", Value::Int(2));
  AddFdOps(b);
  b.value("supports_dir_fd", Value(NewSet()))
      .value("supports_fd", Value(NewSet()))
      .value("supports_follow_symlinks", Value(NewSet()))
      .fn("fsencode", osfns::fsencodeFn)
      .fn("fsdecode", osfns::fsdecodeFn)
      .value("path", Value(OsPathModule()));
  return b.build();
}

}  // namespace builtins
