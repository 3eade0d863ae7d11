// The datatable module: the script face of the columnar table engine
// (dt_*.cpp). Its members take positional arguments only and name tables
// by the integer ids of the engine's registry, which outlives any one
// module object.
#include "modules/datatable/dt_table.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"

namespace builtins {

Ref<Module> DatatableModule() {
  using namespace dt;
  static constexpr struct {
    const char* name;
    object::NativeMethod fn;
  } kMembers[] = {
      {"load_csv", LoadCsvOp},       {"load_progress", LoadProgressOp}, {"save", SaveOp},
      {"open", OpenOp},              {"load_async", LoadAsyncOp},       {"load_result", LoadResultOp},
      {"join", JoinOp},              {"save_csv", SaveCsvOp},           {"rows_typed", RowsTypedOp},
      {"add_column", AddColumnOp},   {"append_row", AppendRowOp},       {"delete_rows", DeleteRowsOp},
      {"set_cell", SetCellOp},       {"set_cell_abs", SetCellAbsOp},    {"info", InfoOp},
      {"rows", RowsOp},              {"set_filter", SetFilterOp},       {"clear_filters", ClearFiltersOp},
      {"sort", SortOp},              {"stats", StatsOp},                {"group_by", GroupByOp},
      {"unique", UniqueOp},          {"find", FindOp},                  {"close", CloseOp},
  };
  ModuleBuilder b("datatable");
  for (const auto& m : kMembers) b.fn(m.name, m.fn);
  return b.build();
}

}  // namespace builtins
