// File entries: memmap (a buffer over a shared mapping of a raw tensor
// file, unmapped when the last holder goes), prefetch (background read-
// ahead of mapped buffers) and tofile (the raw writer of the same layout).
#include <cerrno>
#include <cstring>
#include <string>

#include "array/mapfile.h"
#include "confine/door.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"
#include "object/operators/truth.h"
#include "object/text/str.h"

namespace builtins::npcore {

using namespace object;

namespace {

std::string GrantError(const char* entry, const std::string& path, int err) {
  return std::string(err == EACCES ? "PermissionError: " : "OSError: ") + entry + ": open " + path + ": " +
         std::strerror(err);
}

Result<Value> memmap(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "memmap: missing argument 1");
  auto* path = Unwrap(args[0]).dyn<Str>();
  if (!path) return Err("TypeError", "memmap: path must be str");
  int64_t offset = TRY(IntArg(args, 1, "memmap")), count = TRY(IntArg(args, 2, "memmap"));
  if (args.size() <= 3) return Err("TypeError", "memmap: missing argument 4");
  bool writable = Truthy(args[3]);
  std::string dtype = "float64";
  if (args.size() > 4)
    if (auto* s = Unwrap(args[4]).dyn<Str>())
      if (!s->value().empty()) dtype = s->value();
  // The path policy's grant (unchanged when it is off): a macro maps only
  // files beneath its root.
  confine::Granted granted;
  // A writable mapping changes the file: taken as a creating use, which a
  // folder let through for reading only refuses.
  const confine::Use use = writable ? confine::Use::kCreate : confine::Use::kObject;
  if (confine::Outcome o = confine::Grant(path->value(), use, &granted); !o.ok())
    return Fail(GrantError("memmap", std::string(path->view()), o.error));
  return WrapRes(array::MapBuffer(granted.path(), offset, count, writable, dtype));
}

Result<Value> prefetch(const Value&, Args args) {
  for (const Value& a : args)
    if (array::Buffer* b = BufOf(a))
      if (b->mapping) array::PrefetchMapping(b->mapping);
  return Value();
}

Result<Value> tofile(const Value&, Args args) {
  array::Buffer* b = TRY(WantBuf(args, 0, "tofile"));
  if (args.size() < 2) return Err("TypeError", "tofile: missing argument 2");
  auto* path = Unwrap(args[1]).dyn<Str>();
  if (!path) return Err("TypeError", "tofile: path must be str");
  confine::Granted granted;
  if (confine::Outcome o = confine::Grant(path->value(), confine::Use::kEntry, &granted); !o.ok())
    return Fail(GrantError("tofile", std::string(path->view()), o.error));
  array::ErrText e = array::WriteRaw(*b, granted.path());
  if (!e.empty()) return Fail(e);
  return Value();
}

}  // namespace

const EntryRow kMappedEntries[] = {
    {"memmap", memmap}, {"prefetch", prefetch}, {"tofile", tofile}, {nullptr, nullptr},
};

}  // namespace builtins::npcore
