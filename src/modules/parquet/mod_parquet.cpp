// The _parquet module: write(path, names, types, columns) and read(path),
// the storage road of the pandas module's to_parquet and read_parquet.
//
// A written file's columns are sorted by name under a root group "df", and
// the caller's order rides in the key-value entry "korvo_columns", which
// read follows. The format itself (pages, encodings, codecs, footer) is in
// the files beside this one and knows nothing of script values.
//
// The `_parquet` module reads and writes Parquet files with our own format
// code in `src/modules/parquet/` (the library `korvo_parquet_format`, which
// knows no script values, so the table engine can use it): the Thrift compact
// protocol (thrift_compact), the footer and page headers as plain structures
// (metadata), Debian's codecs (codec: Snappy, gzip, zstd, Brotli, LZ4), the
// RLE/bit-packed levels (levels), the value encodings (values: PLAIN,
// dictionary, delta, byte-stream-split), one column chunk's pages v1 and v2
// (chunk_reader), whole files (file_reader, file_writer) and the in-memory
// `Column`. The script binding (mod_parquet, script_cells, column_order) is
// the module library `korvo_module_parquet`, registered like every module
// folder. Every size the reader meets is checked before it is used: the
// footer and chunks must lie in the file, a page may declare at most 1 GiB
// and no more than the codecs' best ratio over its compressed bytes,
// decompression must give exactly the declared size, and the rows times the
// columns and each column's materialised bytes are capped relative to the
// file's size. Writing goes through the datatable's replace-by-rename file.
// Both ends reach the file through the path doorway (confine/door.h).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include <sys/stat.h>

#include "builtins/modulebuilder.h"
#include "builtins/ospathtext.h"
#include "confine/door.h"
#include "modules/datatable/dt_table.h"
#include "modules/nativemodules.h"
#include "modules/parquet/column_order.h"
#include "modules/parquet/file_reader.h"
#include "modules/parquet/file_writer.h"
#include "modules/parquet/script_cells.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/text/str.h"

namespace parquet {

namespace {

using object::Args;
using object::Err;
using object::Ref;
using object::Result;
using object::Value;

Value arg(Args args, size_t i) { return i < args.size() ? args[i] : Value(); }

// Names and types: the items' texts; anything but a list counts as empty.
std::vector<std::string> listStrings(const Value& v) {
  std::vector<std::string> out;
  const auto* l = v.dyn<object::List>();
  if (!l) return out;
  for (size_t i = 0; i < l->items.size(); i++) {
    Value item = l->items[i];  // str() may change the list under us
    out.push_back(TextOf(item));
  }
  return out;
}

Result<Value> parquetWrite(const Value&, Args args) {
  std::optional<std::string> path = builtins::ArgStr(args, 0);
  if (!path) return Err("TypeError", "write() path must be str");
  std::vector<std::string> names = listStrings(arg(args, 1));
  std::vector<std::string> types = listStrings(arg(args, 2));
  Value cols_v = arg(args, 3);
  const auto* cols = cols_v.dyn<object::List>();
  if (!cols || cols->items.size() != names.size() || types.size() != names.size())
    return Err("ValueError", "write() expects parallel names/types/columns");
  std::vector<Ref<object::List>> cells;
  for (size_t i = 0; i < cols->items.size(); i++) {
    auto* l = cols->items[i].dyn<object::List>();
    if (!l) return Err("ValueError", "column " + std::to_string(i) + " is not a list");
    cells.emplace_back(l);
  }
  size_t rows = cells.empty() ? 0 : cells[0]->items.size();

  // One field per distinct name, in byte order: its cells come from the
  // name's first position, its type from the last (the schema's field
  // keeps the type given last, and the values follow the field's type).
  std::map<std::string, std::pair<size_t, size_t>> fields;  // name -> (first, last)
  for (size_t i = 0; i < names.size(); i++) {
    auto [it, fresh] = fields.try_emplace(names[i], i, i);
    if (!fresh) it->second.second = i;
  }
  std::vector<Column> columns;
  std::vector<WriteField> order;
  columns.reserve(fields.size());
  for (const auto& [name, pos] : fields) {
    CellKind kind = CellKindOf(types[pos.second]);
    auto c = ColumnFromCells(kind, cells[pos.first], rows, pos.first);
    if (!c.ok()) return c.take_error();
    columns.push_back(std::move(c.value()));
    order.push_back({name, &columns.back(), kind == CellKind::Text});
  }

  std::string meta = arg(args, 1).dyn<object::List>() ? NamesToJson(names) : std::string("null");
  // Written beside the target and renamed over it: a failed write keeps
  // the old file whole.
  struct stat st;
  if (confine::Stat(*path, true, &st).ok() && S_ISDIR(st.st_mode))
    return Err("OSError", builtins::dt::SysErrText("open", *path, EISDIR));
  builtins::dt::ReplaceFile out(*path);
  if (!out.open()) return Err("OSError", out.error());
  WriteParquet([&](std::string_view piece) { out.write(piece); }, "df", order, rows,
               {{std::string(kColumnOrderKey), meta}});
  if (!out.commit())
    return Err("OSError", (out.error().rfind("write ", 0) == 0 ? "parquet write: " : "parquet close: ") + out.error());
  return Value();
}

Result<Value> parquetRead(const Value&, Args args) {
  std::optional<std::string> path = builtins::ArgStr(args, 0);
  if (!path) return Err("TypeError", "read() path must be str");
  confine::Fd opened;
  confine::Outcome o = path->find('\0') == std::string::npos ? confine::Open(*path, O_RDONLY, 0, &opened)
                                                              : confine::Outcome{EINVAL, false};
  if (!o.ok())
    return Err(o.outside ? "PermissionError" : "FileNotFoundError", builtins::dt::SysErrText("open", *path, o.error));
  int fd = opened.get();
  FileContents file;
  ReadFailure failure;
  if (!ReadParquet(fd, file, failure))
    return Err("OSError", (failure.kind == ReadFailure::NotParquet ? "not a parquet file: " : "parquet read: ") +
                              failure.text);

  std::optional<std::vector<std::string>> order;
  for (const auto& [k, v] : file.key_value)
    if (k == kColumnOrderKey) order = NamesFromJson(v);
  if (!order) order = file.names;
  std::map<std::string_view, size_t> where;  // a later duplicate replaces the earlier
  for (size_t i = 0; i < file.names.size(); i++) where[file.names[i]] = i;

  std::vector<Value> names, columns;
  std::vector<Ref<object::List>> made(file.columns.size());
  for (const std::string& name : *order) {
    auto it = where.find(name);
    if (it == where.end()) continue;
    Ref<object::List>& cells = made[it->second];
    // A name listed twice comes back twice, as two lists of the same values.
    Ref<object::List> list = cells ? object::NewList(cells->items) : CellsOfColumn(file.columns[it->second]);
    if (!cells) {
      cells = list;
      file.columns[it->second] = Column();  // its values now live in the list
    }
    names.emplace_back(object::NewStr(name));
    columns.emplace_back(std::move(list));
  }
  return Value(object::NewTuple({Value(object::NewList(std::move(names))), Value(object::NewList(std::move(columns)))}));
}

}  // namespace

}  // namespace parquet

namespace builtins {

Ref<Module> ParquetModule() {
  ModuleBuilder b("_parquet");
  b.fn("write", parquet::parquetWrite).fn("read", parquet::parquetRead);
  return b.build();
}

}  // namespace builtins
