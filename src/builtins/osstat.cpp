// Stat results, directory entries, the scandir iterator and the folder walk.
//
// Folders are read whole and sorted by the bytes of the names, so listings
// never depend on the file system's order and no folder stays open. A
// directory entry holds its name and path only; its methods (class
// attributes, the entry comes as the first argument) ask the platform at
// every call. The walk keeps its own stack, so a deep tree cannot exhaust
// the native one, and it never follows a symbolic link: a link to a folder
// is listed among the files.
#include "builtins/osstat.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "object/confined_path.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytes.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/exceptions/oserror.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins {

using namespace object;

namespace {

// A class made once and kept for the process: the caller's static pointer
// holds the one reference, never released.
Class* osClass(const char* name) { return New<Class>(name, std::vector<Ref<Class>>{}).release(); }

void osMethod(Class* c, const char* name, NativeMethod fn) {
  c->attrs.Set(Intern(name), Value(New<BuiltinMethod>(Value(), fn, name)));
}
void osKwMethod(Class* c, const char* name, NativeKwMethod fn) {
  c->attrs.Set(Intern(name), Value(New<BuiltinMethod>(Value(), fn, name)));
}

// The path field of the entry a method was called on, as a path.
std::optional<FsPath> entryPath(Args args) {
  if (args.empty()) return std::nullopt;
  const Instance* e = args[0].dyn<Instance>();
  if (!e) return std::nullopt;
  const Value* p = e->FindField("path");
  if (!p) return std::nullopt;
  if (const Str* s = p->dyn<Str>()) return FsPath{std::string(s->view()), false};
  if (const Bytes* b = p->dyn<Bytes>()) return FsPath{b->data(), true};
  return std::nullopt;
}

bool entryMode(Args args, bool follow, mode_t& mode) {
  std::optional<FsPath> p = entryPath(args);
  struct stat st;
  if (!p) return false;
  if (!confine::Stat(p->text, follow, &st).ok()) return false;
  mode = st.st_mode;
  return true;
}

// The keyword-only follow_symlinks of is_dir, is_file and stat (default
// true); any other keyword is refused.
Result<bool> followOption(std::string_view method, Kwargs kw) {
  bool follow = true;
  for (const Kwarg& k : kw) {
    if (k.name->view() != "follow_symlinks")
      return Err("TypeError", "'" + std::string(k.name->view()) + "' is an invalid keyword argument for " +
                                  std::string(method) + "()");
    follow = Truthy(k.value);
  }
  return follow;
}

Result<Value> entryIsDir(const Value&, Args args, Kwargs kw) {
  const bool follow = TRY(followOption("is_dir", kw));
  mode_t m;
  return Value::Bool(entryMode(args, follow, m) && S_ISDIR(m));
}
Result<Value> entryIsFile(const Value&, Args args, Kwargs kw) {
  const bool follow = TRY(followOption("is_file", kw));
  mode_t m;
  return Value::Bool(entryMode(args, follow, m) && S_ISREG(m));
}
Result<Value> entryIsSymlink(const Value&, Args args) {
  mode_t m;
  return Value::Bool(entryMode(args, false, m) && S_ISLNK(m));
}
Result<Value> entryInode(const Value&, Args) { return Value::Int(0); }
Result<Value> entryStat(const Value&, Args args, Kwargs kw) {
  const bool follow = TRY(followOption("stat", kw));
  std::optional<FsPath> p = entryPath(args);
  if (!p) return Err("TypeError", "stat() needs a directory entry");
  return StatPath(*p, follow);
}
Result<Value> entryFsPath(const Value&, Args args) {
  std::optional<FsPath> p = entryPath(args);
  if (!p) return Err("TypeError", "__fspath__() needs a directory entry");
  return PathValue(p->text, p->bytes);
}

Class* scandirIteratorClass();

Result<Value> scanIter(const Value&, Args args) {
  if (!args.empty())
    if (const Instance* it = args[0].dyn<Instance>())
      if (const Value* e = it->FindField("_entries")) return *e;
  return Value(NewList());
}
Result<Value> scanEnter(const Value&, Args args) {
  if (!args.empty() && args[0].Is(Kind::Instance)) return args[0];
  return Value();
}
Result<Value> scanNothing(const Value&, Args) { return Value(); }

Class* scandirIteratorClass() {
  static Class* c = [] {
    Class* k = osClass("posix.ScandirIterator");
    osMethod(k, "__iter__", scanIter);
    osMethod(k, "__enter__", scanEnter);
    osMethod(k, "__exit__", scanNothing);
    osMethod(k, "close", scanNothing);
    return k;
  }();
  return c;
}

Value makeDirEntry(std::string name, std::string path, bool bytes) {
  Ref<Instance> e = NewInstance(DirEntryClass());
  static const Ref<Str> kName = Intern("name"), kPath = Intern("path");
  // The class layout has name in slot 0 and path in slot 1 (the first entry
  // ever made sets them in that order); setting path first sizes the slot
  // array once.
  if (DirEntryClass()->layout.size() < 2) e->SetField(kName, Value());
  e->SetField(kPath, PathValue(std::move(path), bytes));
  e->SetField(kName, PathValue(std::move(name), bytes));
  return Value(std::move(e));
}

// Whether an entry is itself a folder (a link to one is not), with the
// FolderPrefix of its folder.
bool entryIsFolder(const std::string& prefix, const FolderEntry& e) {
  if (e.type == DT_DIR) return true;
  if (e.type != DT_UNKNOWN) return false;
  struct stat st;
  return confine::Stat(prefix + e.name, false, &st).ok() && S_ISDIR(st.st_mode);
}

}  // namespace

Class* StatResultClass() {
  static Class* c = osClass("os.stat_result");
  return c;
}

Class* DirEntryClass() {
  static Class* c = [] {
    Class* k = osClass("posix.DirEntry");
    osKwMethod(k, "is_dir", entryIsDir);
    osKwMethod(k, "is_file", entryIsFile);
    osMethod(k, "is_symlink", entryIsSymlink);
    osMethod(k, "inode", entryInode);
    osKwMethod(k, "stat", entryStat);
    osMethod(k, "__fspath__", entryFsPath);
    return k;
  }();
  return c;
}

Class* TerminalSizeClass() {
  static Class* c = osClass("os.terminal_size");
  return c;
}

Value StatValue(const struct stat& st) {
  int64_t mode = st.st_mode & 0777;
  if (S_ISDIR(st.st_mode)) mode |= 040000;
  else if (S_ISREG(st.st_mode)) mode |= 0100000;
  else if (S_ISLNK(st.st_mode)) mode |= 0120000;
  Ref<Instance> r = NewInstance(StatResultClass());
  Value mtime = Value::Int(int64_t(st.st_mtim.tv_sec));
  r->SetField("st_mode", Value::Int(mode));
  r->SetField("st_size", Value::Int(int64_t(st.st_size)));
  r->SetField("st_mtime", mtime);
  r->SetField("st_atime", mtime);
  r->SetField("st_ctime", mtime);
  r->SetField("st_nlink", Value::Int(1));
  r->SetField("st_ino", Value::Int(0));
  r->SetField("st_dev", Value::Int(0));
  r->SetField("st_uid", Value::Int(0));
  r->SetField("st_gid", Value::Int(0));
  return Value(std::move(r));
}

Result<Value> StatPath(const FsPath& p, bool follow) {
  struct stat st;
  if (auto o = confine::Stat(p.text, follow, &st); !o.ok()) return RaisePathError(o, PathValue(p.text, p.bytes));
  return StatValue(st);
}

Value MakeTerminalSize(int64_t columns, int64_t lines) {
  Ref<Instance> t = NewInstance(TerminalSizeClass());
  t->SetField("columns", Value::Int(columns));
  t->SetField("lines", Value::Int(lines));
  return Value(std::move(t));
}

int ReadFolder(const std::string& path, std::vector<FolderEntry>& out) {
  // Outside the root while the path policy is on: EACCES, as a folder the
  // process may not read.
  if (auto o = confine::ListFolder(path, &out); !o.ok()) return o.error;
  // Sort on the first eight bytes as one number (zero-padded, which keeps
  // byte order: names hold no NUL) and compare whole names only on a tie.
  struct Key {
    uint64_t head;
    uint32_t index;
  };
  std::vector<Key> keys(out.size());
  for (size_t i = 0; i < out.size(); i++) {
    uint64_t h = 0;
    const std::string& n = out[i].name;
    for (size_t k = 0; k < 8; k++) h = (h << 8) | (k < n.size() ? static_cast<unsigned char>(n[k]) : 0);
    keys[i] = Key{h, uint32_t(i)};
  }
  std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    if (a.head != b.head) return a.head < b.head;
    return out[a.index].name < out[b.index].name;
  });
  std::vector<FolderEntry> sorted;
  sorted.reserve(out.size());
  for (const Key& k : keys) sorted.push_back(std::move(out[k.index]));
  out = std::move(sorted);
  return 0;
}

Result<Value> ListFolder(const FsPath& p) {
  std::vector<FolderEntry> entries;
  if (int err = ReadFolder(p.text, entries)) return RaiseOSError(err, PathValue(p.text, p.bytes));
  std::vector<Value> names;
  names.reserve(entries.size());
  for (auto& e : entries) names.push_back(PathValue(std::move(e.name), p.bytes));
  return Value(NewList(std::move(names)));
}

Result<Value> ScanFolder(const FsPath& p) {
  std::vector<FolderEntry> entries;
  if (int err = ReadFolder(p.text, entries)) return RaiseOSError(err, PathValue(p.text, p.bytes));
  std::vector<Value> list;
  list.reserve(entries.size());
  std::string prefix = FolderPrefix(p.text);
  for (auto& e : entries) {
    std::string path = prefix + e.name;
    list.push_back(makeDirEntry(std::move(e.name), std::move(path), p.bytes));
  }
  Ref<Instance> it = NewInstance(scandirIteratorClass());
  it->SetField("_entries", Value(NewList(std::move(list))));
  return Value(std::move(it));
}

Value WalkTree(const FsPath& top, bool topdown) {
  struct Frame {
    std::string prefix;  // FolderPrefix of the folder
    std::vector<std::string> subdirs;
    size_t next = 0;
    Value tuple;
  };
  std::vector<Value> result;
  std::vector<Frame> stack;
  std::vector<FolderEntry> entries;
  // Reads one folder onto the stack; an unreadable one adds nothing.
  auto enter = [&](std::string path) {
    if (ReadFolder(path, entries) != 0) return;
    Frame f;
    f.prefix = FolderPrefix(path);
    std::vector<Value> dirs, files;
    files.reserve(entries.size());
    for (auto& e : entries) {
      if (entryIsFolder(f.prefix, e)) {
        dirs.push_back(PathValue(e.name, top.bytes));
        f.subdirs.push_back(std::move(e.name));
      } else {
        files.push_back(PathValue(std::move(e.name), top.bytes));
      }
    }
    f.tuple = Value(NewTuple({PathValue(path, top.bytes), Value(NewList(std::move(dirs))),
                              Value(NewList(std::move(files)))}));
    if (topdown) result.push_back(f.tuple);
    stack.push_back(std::move(f));
  };
  enter(top.text);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next < f.subdirs.size()) {
      enter(f.prefix + f.subdirs[f.next++]);
      continue;
    }
    if (!topdown) result.push_back(std::move(f.tuple));
    stack.pop_back();
  }
  return Value(NewList(std::move(result)));
}

}  // namespace builtins
