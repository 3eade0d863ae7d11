/*
 * Turns script values into path byte strings and computes with those strings. ArgFsPath and ArgStr
 * unwrap a str directly and run a class's __fspath__ through the call hook otherwise. NormPath is
 * the base of the lexical half: FolderPrefix, AbsPath, RelPath and the end of ResolveLinks all
 * pass through it, and they rely on its result being non-empty, with ".." only at the front of a
 * relative path. WorkingFolder, ResolveLinks and StatIfReachable ask the platform, so their
 * answers can change between calls.
 */
#include "builtins/ospathtext.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "object/confined_path.h"
#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "confine/door.h"
#include "object/core/hooks.h"
#include "object/exceptions/oserror.h"
#include "object/text/bytes.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

// What a class-level __fspath__ answers, or nullopt when the value is not
// an instance of such a class. Errors of the call are the caller's.
Result<std::optional<Value>> callFsPath(const Value& v) {
  const Instance* inst = v.dyn<Instance>();
  if (!inst) return std::optional<Value>();
  const Value* fn = ClassLookup(inst->cls(), "__fspath__");
  // Without an installed call hook the method cannot run, so the value counts as not path-like
  // instead of failing.
  if (!fn || !hooks().call) return std::optional<Value>();
  Value self = v;
  Value r = TRY(hooks().call(*fn, Args(&self, 1)));
  return std::optional<Value>(std::move(r));
}

// The components of p between '/' separators, empty ones and "." dropped.
void pathComponents(std::string_view p, std::vector<std::string_view>& out) {
  size_t i = 0;
  while (i < p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    std::string_view c = p.substr(i, j - i);
    if (!c.empty() && c != ".") out.push_back(c);
    // When no '/' was left, j is p.size() and this steps one past the end, which ends the loop.
    i = j + 1;
  }
}

// A path NormPath would give back unchanged: no empty, "." or ".."
// component, no trailing '/', a single leading '/' at most.
bool alreadyClean(std::string_view p) {
  if (p.empty()) return false;
  if (p == "/") return true;
  size_t start = p[0] == '/' ? 1 : 0;
  size_t i = start;
  while (true) {
    size_t j = p.find('/', i);
    size_t end = j == std::string_view::npos ? p.size() : j;
    size_t n = end - i;
    // An empty component means a doubled or trailing slash: for "a/" the second round starts at i
    // = 2 = p.size(), so n is 0.
    if (n == 0) return false;
    // Any ".." is refused, even the leading one in "../a" that NormPath would keep; such a path
    // merely takes the slower route there.
    if (p[i] == '.' && (n == 1 || (n == 2 && p[i + 1] == '.'))) return false;
    if (j == std::string_view::npos) return true;
    i = j + 1;
  }
}

}  // namespace

// A NUL in the text is let through here, unlike in ArgFsPath; osWrite also uses this for plain
// data.
std::optional<std::string> ArgStr(Args args, size_t i) {
  if (i >= args.size()) return std::nullopt;
  if (const Str* s = args[i].dyn<Str>()) return std::string(s->view());
  auto r = callFsPath(args[i]);
  if (r.is_error() || !r.value()) return std::nullopt;
  if (const Str* s = r.value()->dyn<Str>()) return std::string(s->view());
  return std::nullopt;
}

Result<std::optional<FsPath>> ArgFsPath(const Value& v) {
  FsPath p;
  if (const Str* s = v.dyn<Str>()) {
    p.text = s->value();
  } else if (const Bytes* b = v.dyn<Bytes>()) {
    p.text = b->data();
    p.bytes = true;
  } else {
    std::optional<Value> r = TRY(callFsPath(v));
    if (!r) return std::optional<FsPath>();
    if (const Str* s = r->dyn<Str>()) {
      p.text = s->value();
    } else if (const Bytes* b = r->dyn<Bytes>()) {
      p.text = b->data();
      p.bytes = true;
    } else {
      return Err("TypeError", "expected " + std::string(TypeName(v)) + ".__fspath__() to return str or bytes, not " +
                                  std::string(TypeName(*r)));
    }
  }
  // Checked after the branches meet, so a direct str, direct bytes and an __fspath__ result are
  // all covered.
  if (p.text.find('\0') != std::string::npos) return Err("ValueError", "embedded null byte");
  return std::optional<FsPath>(std::move(p));
}

Result<FsPath> NeedFsPath(Args args, size_t i, std::string_view type_error) {
  if (i < args.size()) {
    std::optional<FsPath> p = TRY(ArgFsPath(args[i]));
    if (p) return std::move(*p);
  }
  return Error::Text(std::string(type_error));
}

Value PathValue(std::string text, bool bytes) {
  if (bytes) return Value(NewBytes(std::move(text)));
  return Value(NewStr(std::move(text)));
}

std::string NormPath(std::string_view p) {
  if (alreadyClean(p)) return std::string(p);
  bool rooted = !p.empty() && p[0] == '/';
  std::vector<std::string_view> parts;
  pathComponents(p, parts);
  std::vector<std::string_view> out;
  out.reserve(parts.size());
  for (std::string_view c : parts) {
    if (c == "..") {
      // A ".." removes only a real name; kept ".." components pile up in a relative path and
      // vanish at the root. So "../../a/../b" gives "../../b", and "/../a" gives "/a".
      if (!out.empty() && out.back() != "..") out.pop_back();
      else if (!rooted) out.push_back(c);
    } else {
      out.push_back(c);
    }
  }
  std::string r = rooted ? "/" : "";
  for (size_t i = 0; i < out.size(); i++) {
    if (i) r += '/';
    r.append(out[i]);
  }
  if (r.empty()) r = ".";
  return r;
}

std::string FolderPrefix(std::string_view dir) {
  std::string p = NormPath(dir);
  if (p == ".") return "";
  // The root already ends in '/', and a second one would make its entries "//name".
  if (p != "/") p += '/';
  return p;
}

std::string_view BaseName(std::string_view p) {
  size_t i = p.rfind('/');
  return i == std::string_view::npos ? p : p.substr(i + 1);
}

std::string_view DirName(std::string_view p) {
  size_t i = p.rfind('/');
  if (i == std::string_view::npos) return {};
  std::string_view head = p.substr(0, i + 1);
  // A head made only of slashes is the root and is returned whole; stripping it like the others
  // would turn the folder of "/a" into "". "a//b" gives "a".
  if (head.find_first_not_of('/') == std::string_view::npos) return head;
  while (!head.empty() && head.back() == '/') head.remove_suffix(1);
  return head;
}

std::pair<std::string_view, std::string_view> SplitExt(std::string_view p) {
  size_t slash = p.rfind('/');
  size_t dot = p.rfind('.');
  size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  if (dot != std::string_view::npos && dot >= start) {
    // The dot counts only if some other character stands before it in the last component:
    // ".bashrc" has no extension, "a.tar.gz" splits into "a.tar" and ".gz".
    for (size_t i = start; i < dot; i++)
      if (p[i] != '.') return {p.substr(0, dot), p.substr(dot)};
  }
  return {p, {}};
}

Result<std::string> WorkingFolder() {
  // User code under a host's policy has the root as its working folder
  // (the process's own is the host's private one).
  if (std::string user = confine::UserWorkingFolder(); !user.empty()) return user;
  if (const char* pwd = std::getenv("PWD"); pwd && pwd[0] == '/') {
    struct stat a, b;
    // Equal device and inode numbers prove that $PWD is not stale. It is preferred because it
    // keeps symbolic links in the path as the user entered them, which getcwd resolves.
    if (::stat(pwd, &a) == 0 && ::stat(".", &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
      return std::string(pwd);
  }
  std::string buf(PATH_MAX, '\0');
  while (true) {
    if (::getcwd(buf.data(), buf.size())) return std::string(buf.c_str());
    // The buffer doubles until it reaches 1 MiB; a further ERANGE is then raised like other
    // errors, so the loop cannot grow without end.
    if (errno == ERANGE && buf.size() < (1u << 20)) buf.resize(buf.size() * 2);
    else if (errno != EINTR) return RaiseOSError(errno);
  }
}

Result<std::string> AbsPath(std::string_view p) {
  if (!p.empty() && p[0] == '/') return NormPath(p);
  std::string cwd = TRY(WorkingFolder());
  if (p.empty()) return NormPath(cwd);
  return NormPath(cwd + "/" + std::string(p));
}

std::optional<std::string> RelPath(std::string_view path, std::string_view start) {
  std::string p = NormPath(path), s = NormPath(start);
  if (p == s) return std::string(".");
  // From here an empty s means the working folder, which has no components to climb out of.
  if (s == ".") s.clear();
  bool pabs = !p.empty() && p[0] == '/', sabs = !s.empty() && s[0] == '/';
  if (!s.empty() && pabs != sabs) return std::nullopt;
  if (s.empty() && pabs) return std::nullopt;
  std::vector<std::string_view> pc, sc;
  if (p != ".") pathComponents(p, pc);
  pathComponents(s, sc);
  size_t k = 0;
  while (k < pc.size() && k < sc.size() && pc[k] == sc[k]) k++;
  // Climbing out of a ".." would need the name of the folder it left: "a" seen from "../b" has no
  // lexical answer. Testing sc[k] is enough, as cleaning leaves ".." only at the front.
  if (k < sc.size() && sc[k] == "..") return std::nullopt;
  std::string r;
  // One ".." for each start component past the shared ones, then the rest of the path: "a/b/c"
  // from "a/d" shares one and gives "../b/c".
  for (size_t i = k; i < sc.size(); i++) {
    if (!r.empty()) r += '/';
    r += "..";
  }
  for (size_t i = k; i < pc.size(); i++) {
    if (!r.empty()) r += '/';
    r.append(pc[i]);
  }
  return r.empty() ? std::string(".") : r;
}

std::optional<std::string> ResolveLinks(std::string_view path) {
  bool rooted = !path.empty() && path[0] == '/';
  std::string done = rooted ? "/" : "";
  // Components still to resolve, the next one last.
  std::vector<std::string> todo;
  {
    std::vector<std::string_view> cs;
    pathComponents(path, cs);
    // Pushed in reverse so that the next component is at the back, where it is cheap to take and
    // where a link's target can be put ahead of the rest.
    for (size_t i = cs.size(); i-- > 0;) todo.emplace_back(cs[i]);
  }
  // A trailing '/' asks the last component to be a folder.
  bool wants_dir = !path.empty() && path.back() == '/';
  int links = 0;
  auto append = [](std::string& base, std::string_view c) {
    if (!base.empty() && base.back() != '/') base += '/';
    base.append(c);
  };
  while (!todo.empty()) {
    std::string c = std::move(todo.back());
    todo.pop_back();
    if (c == "..") {
      std::string_view d = done;
      size_t i = d.rfind('/');
      std::string_view last = i == std::string_view::npos ? d : d.substr(i + 1);
      // done holds no unresolved links, so ".." leaves the folder a link led to, not the one
      // holding the link. "/a" becomes "/", "a" becomes "", and an empty or ".."-ending done grows
      // by another "..".
      if (d.empty() || last == "..") append(done, "..");
      else if (d != "/") done = std::string(i == 0 ? "/" : i == std::string_view::npos ? "" : d.substr(0, i));
      continue;
    }
    std::string next = done;
    append(next, c);
    struct stat st;
    if (::lstat(next.empty() ? "." : next.c_str(), &st) != 0) return std::nullopt;
    bool more = !todo.empty() || wants_dir;
    if (S_ISLNK(st.st_mode)) {
      // Counted over the whole resolution, not per component; this is what ends a cycle of links.
      if (++links > 255) return std::nullopt;
      std::string target(PATH_MAX, '\0');
      ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
      // readlink cuts a long target silently, so a completely filled buffer is treated as a
      // failure.
      if (n < 0 || size_t(n) >= target.size()) return std::nullopt;
      target.resize(size_t(n));
      std::vector<std::string_view> tc;
      pathComponents(target, tc);
      for (size_t i = tc.size(); i-- > 0;) todo.emplace_back(tc[i]);
      // A relative target continues from done, which still names the folder holding the link
      // because next was not stored; an absolute one starts over at the root.
      if (!target.empty() && target[0] == '/') done = "/";
      continue;
    }
    // Also applies when only ".." follows, so "file/.." fails here although NormPath would reduce
    // it to ".".
    if (more && !S_ISDIR(st.st_mode)) return std::nullopt;
    done = std::move(next);
  }
  return NormPath(done);
}

Result<bool> StatIfReachable(const FsPath& p, struct stat* out, bool follow) {
  confine::Outcome o = confine::Stat(p.text, follow, out);
  // Only a refusal by policy becomes an error; other failures end up as false below.
  if (o.outside) return RaisePathError(o, PathValue(p.text, p.bytes));
  return o.ok();
}

}  // namespace builtins
