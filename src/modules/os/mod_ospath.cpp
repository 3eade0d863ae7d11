// The os.path module (also imported as posixpath and ntpath): POSIX path
// logic on text plus a few status questions to the real file system.
//
// Paths are str values or path-like objects (a class-level __fspath__
// giving str). Any other argument is a TypeError naming the member, never
// an empty path: an empty path would silently mean the working folder.
// Status questions that answer a truth value (exists, isfile, ...) answer
// False for every failure of the file system; the others raise it through
// the one errno table.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "confine/policy.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "builtins/ospathtext.h"
#include "confine/door.h"
#include "object/confined_path.h"
#include "object/containers/tuple.h"
#include "object/exceptions/oserror.h"
#include "object/iteration/iter.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

// The members live in a namespace of their own: the component is built in
// unity batches, and names like join or split must not meet another file's.
namespace {
namespace pathfns {

Value text(std::string_view s) { return Value(NewStr(s)); }
Value tuple2(std::string_view a, std::string_view b) { return Value(NewTuple({text(a), text(b)})); }

// The path argument i of member `name`.
Result<std::string> pathArg(Args args, size_t i, std::string_view name) {
  if (auto s = ArgStr(args, i)) return std::move(*s);
  return Err("TypeError", std::string(name) + "() argument must be str");
}

// The status of a path given to the file system; errno on failure (a path
// with a NUL never reaches the platform).
// A path outside the root while the path policy is on raises instead.
Result<int> statOf(const std::string& p, struct stat& st, bool follow) {
  if (p.find('\0') != std::string::npos) return EINVAL;
  confine::Outcome o = confine::Stat(p, follow, &st);
  if (o.outside) return RaisePathError(o, text(p));
  return o.error;
}

Result<struct stat> statOrRaise(const std::string& p) {
  if (p.find('\0') != std::string::npos) return Err("ValueError", "embedded null byte");
  struct stat st;
  if (int err = TRY(statOf(p, st, true)); err != 0) return RaiseOSError(err, p.empty() ? Value() : text(p));
  return st;
}

#define OSPATH_STR_FN(fname, body)                                 \
  Result<Value> fname(const Value&, Args args) {                  \
    std::string p = TRY(pathArg(args, 0, #fname));                 \
    return body;                                                   \
  }

OSPATH_STR_FN(basename, text(BaseName(p)))
OSPATH_STR_FN(dirname, text(DirName(p)))
OSPATH_STR_FN(normpath, text(NormPath(p)))
OSPATH_STR_FN(isabs, Value::Bool(!p.empty() && p[0] == '/'))
OSPATH_STR_FN(split, tuple2(DirName(p), BaseName(p)))
OSPATH_STR_FN(splitdrive, tuple2("", p))

Result<Value> splitext(const Value&, Args args) {
  std::string p = TRY(pathArg(args, 0, "splitext"));
  auto [root, ext] = SplitExt(p);
  return tuple2(root, ext);
}

Result<Value> expanduser(const Value&, Args args) {
  std::string p = TRY(pathArg(args, 0, "expanduser"));
  if (p == "~" || p.rfind("~/", 0) == 0) {
    if (auto user = confine::InUserRun() ? confine::UserEnvironment() : nullptr) {
      for (const auto& [k, v] : *user)
        if (k == "HOME") return text(v + p.substr(1));
      return text(p);
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return text(std::string(home) + p.substr(1));
  }
  return text(p);
}

Result<Value> join(const Value&, Args args) {
  std::string r;
  for (size_t i = 0; i < args.size(); i++) {
    const Str* s = args[i].dyn<Str>();
    if (!s) return Err("TypeError", "join() argument must be str");
    std::string_view a = s->view();
    if (i == 0 || (!a.empty() && a[0] == '/')) r.assign(a);
    else if (r.empty() || r.back() == '/') r.append(a);
    else r.append("/").append(a);
  }
  return text(r);
}

Result<Value> abspath(const Value&, Args args) {
  std::string p = TRY(pathArg(args, 0, "abspath"));
  return text(TRY(AbsPath(p)));
}

Result<Value> realpath(const Value&, Args args) {
  std::string p = TRY(pathArg(args, 0, "realpath"));
  if (p.find('\0') == std::string::npos)
    if (std::optional<std::string> r = ResolveLinks(p)) {
      // User code under the policy learns nothing of links outside the
      // folders it may reach: a result there gives the path as written.
      if (!confine::InUserRun() || !confine::Check(*r, confine::Use::kEntry).outside) return text(TRY(AbsPath(*r)));
    }
  return text(TRY(AbsPath(p)));
}

Result<Value> relpath(const Value&, Args args) {
  std::string p = TRY(pathArg(args, 0, "relpath"));
  std::string start = ".";
  if (args.size() > 1) start = TRY(pathArg(args, 1, "relpath"));
  if (std::optional<std::string> r = RelPath(p, start)) return text(*r);
  return Err("ValueError", "Rel: can't make " + p + " relative to " + start);
}

Result<Value> normcase(const Value&, Args args) {
  if (args.size() == 1 && (args[0].Is(Kind::Str) || args[0].Is(Kind::Bytes) || args[0].Is(Kind::ByteArray)))
    return args[0];
  if (auto s = ArgStr(args, 0)) return text(*s);
  std::string tn = args.size() == 1 ? std::string(TypeName(args[0])) : "None";
  return Err("TypeError", "expected str, bytes or os.PathLike object, not " + tn);
}

Result<Value> splitroot(const Value&, Args args) {
  std::string p = TRY(pathArg(args, 0, "splitroot"));
  std::string_view v = p;
  if (v.empty() || v[0] != '/') return Value(NewTuple({text(""), text(""), text(v)}));
  if (v.size() >= 2 && v[1] == '/' && (v.size() == 2 || v[2] != '/'))
    return Value(NewTuple({text(""), text("//"), text(v.substr(2))}));
  return Value(NewTuple({text(""), text("/"), text(v.substr(1))}));
}

// The items of the one iterable argument of commonprefix/commonpath.
Result<std::vector<Value>> oneIterable(Args args, std::string_view name) {
  if (args.size() != 1)
    return Err("TypeError", std::string(name) + "() takes exactly one argument (" + std::to_string(args.size()) +
                                " given)");
  return IterValues(args[0]);
}

Result<Value> commonprefix(const Value&, Args args) {
  std::vector<Value> items = TRY(oneIterable(args, "commonprefix"));
  if (items.empty()) return text("");
  std::string_view prefix;
  for (size_t i = 0; i < items.size(); i++) {
    const Str* s = items[i].dyn<Str>();
    if (!s) return Err("TypeError", "commonprefix() requires strings");
    if (i == 0) {
      prefix = s->view();
      continue;
    }
    std::string_view b = s->view();
    size_t n = 0;
    while (n < prefix.size() && n < b.size() && prefix[n] == b[n]) n++;
    // Never end inside a character: back off over continuation bytes.
    if (n < prefix.size() && n < b.size())
      while (n > 0 && (static_cast<unsigned char>(prefix[n]) & 0xC0) == 0x80) n--;
    prefix = prefix.substr(0, n);
  }
  return text(prefix);
}

Result<Value> commonpath(const Value&, Args args) {
  std::vector<Value> items = TRY(oneIterable(args, "commonpath"));
  if (items.empty()) return Err("ValueError", "commonpath() arg is an empty sequence");
  bool abs = false;
  for (size_t i = 0; i < items.size(); i++) {
    const Str* s = items[i].dyn<Str>();
    if (!s) return Err("TypeError", "commonpath() requires strings");
    bool a = !s->view().empty() && s->view()[0] == '/';
    if (i == 0) abs = a;
    else if (a != abs) return Err("ValueError", "Can't mix absolute and relative paths");
  }
  auto comps = [](std::string_view p) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i <= p.size()) {
      size_t j = p.find('/', i);
      if (j == std::string_view::npos) j = p.size();
      std::string_view c = p.substr(i, j - i);
      if (!c.empty() && c != ".") out.push_back(c);
      i = j + 1;
    }
    return out;
  };
  std::vector<std::string_view> common = comps(items[0].as<Str>()->view());
  for (size_t i = 1; i < items.size(); i++) {
    std::vector<std::string_view> c = comps(items[i].as<Str>()->view());
    size_t n = 0;
    while (n < common.size() && n < c.size() && common[n] == c[n]) n++;
    common.resize(n);
  }
  std::string r = abs ? "/" : "";
  for (size_t i = 0; i < common.size(); i++) {
    if (i) r += '/';
    r.append(common[i]);
  }
  return text(r);
}

// exists/isfile/isdir/islink/lexists: False for every failure, a value that
// is no path included; only a missing argument is an error.
bool anyMode(mode_t) { return true; }
bool regMode(mode_t m) { return S_ISREG(m); }
bool dirMode(mode_t m) { return S_ISDIR(m); }
bool lnkMode(mode_t m) { return S_ISLNK(m); }

Result<Value> statTest(Args args, std::string_view name, bool follow, bool (*test)(mode_t)) {
  auto path = pathArg(args, 0, name);
  if (path.is_error()) {
    if (args.empty()) return path.take_error();
    return Value::Bool(false);
  }
  struct stat st;
  if (TRY(statOf(path.value(), st, follow)) != 0) return Value::Bool(false);
  return Value::Bool(test(st.st_mode));
}
Result<Value> exists(const Value&, Args a) { return statTest(a, "exists", true, anyMode); }
Result<Value> isfile(const Value&, Args a) { return statTest(a, "isfile", true, regMode); }
Result<Value> isdir(const Value&, Args a) { return statTest(a, "isdir", true, dirMode); }
Result<Value> islink(const Value&, Args a) { return statTest(a, "islink", false, lnkMode); }
Result<Value> lexists(const Value&, Args a) { return statTest(a, "lexists", false, anyMode); }

Result<Value> getsize(const Value&, Args args) {
  std::string p = TRY(pathArg(args, 0, "getsize"));
  struct stat st = TRY(statOrRaise(p));
  return Value::Int(st.st_size);
}

// getmtime, getatime and getctime all report the modification time.
Result<Value> mtimeOf(Args args, std::string_view name) {
  std::string p = TRY(pathArg(args, 0, name));
  struct stat st = TRY(statOrRaise(p));
  int64_t ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return Value::Float(double(ns) / 1e9);
}
Result<Value> getmtime(const Value&, Args a) { return mtimeOf(a, "getmtime"); }
Result<Value> getatime(const Value&, Args a) { return mtimeOf(a, "getatime"); }
Result<Value> getctime(const Value&, Args a) { return mtimeOf(a, "getctime"); }

Result<Value> samefile(const Value&, Args args) {
  std::string a = TRY(pathArg(args, 0, "samefile"));
  std::string b = TRY(pathArg(args, 1, "samefile"));
  struct stat sa = TRY(statOrRaise(a));
  struct stat sb = TRY(statOrRaise(b));
  return Value::Bool(sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino);
}

}  // namespace pathfns
}  // namespace

Ref<Module> OsPathModule() {
  using pathfns::text;
  ModuleBuilder b("os.path");
  b.value("sep", text("/"))
      .value("altsep", Value())
      .value("extsep", text("."))
      .value("pathsep", text(":"))
      .value("curdir", text("."))
      .value("pardir", text(".."))
      .value("defpath", text("/bin:/usr/bin"))
      .fn("join", pathfns::join)
      .fn("basename", pathfns::basename)
      .fn("dirname", pathfns::dirname)
      .fn("abspath", pathfns::abspath)
      .fn("normpath", pathfns::normpath)
      .fn("normcase", pathfns::normcase)
      .fn("split", pathfns::split)
      .fn("splitext", pathfns::splitext)
      .fn("commonprefix", pathfns::commonprefix)
      .fn("commonpath", pathfns::commonpath)
      .fn("splitroot", pathfns::splitroot)
      .fn("splitdrive", pathfns::splitdrive)
      .fn("isabs", pathfns::isabs)
      .fn("exists", pathfns::exists)
      .fn("isfile", pathfns::isfile)
      .fn("isdir", pathfns::isdir)
      .fn("getsize", pathfns::getsize)
      .fn("getmtime", pathfns::getmtime)
      .fn("getatime", pathfns::getatime)
      .fn("getctime", pathfns::getctime)
      .fn("expanduser", pathfns::expanduser)
      .fn("realpath", pathfns::realpath)
      .fn("relpath", pathfns::relpath)
      .fn("islink", pathfns::islink)
      .fn("lexists", pathfns::lexists)
      .fn("samefile", pathfns::samefile);
  return b.build();
}

}  // namespace builtins
