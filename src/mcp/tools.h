// The tool table: the seven workbook tools the server offers, in the order
// tools/list shows them. Built once, before the first message, and never
// changed. `op` is the operation name the workbook application knows the
// tool by; `path_arg` marks the tools whose "path" must pass the
// root-folder rule before the application sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mcp/json_write.h"

namespace mcp {

struct Tool {
  std::string name;
  std::string description;
  Json input_schema;
  std::string op;
  bool path_arg = false;
};

const std::vector<Tool>& ToolTable();

// The first entry with exactly this name, or null.
const Tool* FindTool(std::string_view name);

// The result of tools/list as JSON text: {"tools":[{name, description,
// inputSchema}, ...]}, each entry's members in that order.
const std::string& ToolListJson();

}  // namespace mcp
