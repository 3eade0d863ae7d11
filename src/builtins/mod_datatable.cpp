// The datatable module, as a placeholder until the columnar-table engine is
// built: importing works, so programs that only import it run (the workbook
// application does, for its linked-database features), and every table
// operation fails with an OSError that says the engine is not there. The
// load poll answers "idle", as with no load running.
#include "builtins/modulebuilder.h"
#include "builtins/nativemodules.h"
#include "object/str.h"
#include "object/tuple.h"

namespace builtins {

using namespace object;

namespace {

Result<Value> unavailable(const Value&, Args) { return Err("OSError", "datatable is not available yet"); }
Result<Value> closeTable(const Value&, Args) { return Value(); }
Result<Value> loadResult(const Value&, Args) { return Value(NewTuple({Value(NewStr("idle")), Value()})); }
Result<Value> loadProgress(const Value&, Args) { return Value(); }

}  // namespace

Ref<Module> DatatableModule() {
  ModuleBuilder b("datatable");
  for (const char* n : {"load_csv", "open", "save", "save_csv", "info", "rows", "rows_typed", "find", "set_filter",
                        "clear_filters", "stats", "unique", "sort", "set_cell", "set_cell_abs", "join", "group_by",
                        "add_column", "append_row", "delete_rows", "load_async"})
    b.fn(n, unavailable);
  b.fn("close", closeTable).fn("load_result", loadResult).fn("load_progress", loadProgress);
  return b.build();
}

}  // namespace builtins
