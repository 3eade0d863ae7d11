// See tools.h. Descriptions and schemas are what clients show to the
// assistant, so their wording is part of the interface.
#include "mcp/tools.h"

namespace mcp {
namespace {

// Holds the tools the server offers and renders them for tools/list. BuildTable fills the table,
// with Text and Schema as helpers for the JSON schemas, and ToolTable keeps it for the life of the
// process. FindTool searches that table and ToolListJson renders it, so a tool added in BuildTable
// shows up in both.
Json Text(const char* description) {
  return Json{{"type", "string"}, {"description", description}};
}

// With no required names the key is left out rather than written as an empty array; {"path"} gives
// "required":["path"]. Arguments not named in `properties` do not fit the schema.
Json Schema(Json properties, std::vector<std::string> required) {
  Json s{{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
  if (!required.empty()) s["required"] = std::move(required);
  return s;
}

std::vector<Tool> BuildTable() {
  const Json path = Text("File path (.sarnet or .xlsx)");
  const Json sheet = Text("Sheet name (default: the current sheet)");
  // An explicit empty object, since a default Json is null and would give "properties":null.
  const Json none = Json::object();
  // Cell names are open-ended, so the schema fixes only the type of the values: the number 12 has
  // to be sent as the text "12".
  Json cells{{"type", "object"},
             {"description", R"x(Map of cell to content, e.g. {"A1": "Total", "B1": "=SUM(B2:B9)"})x"},
             {"additionalProperties", Json{{"type", "string"}}}};
  std::vector<Tool> t;
  // The text after the schema is a separate operation name, not the one clients call; "open" and
  // "save" are also the operations RootFolder::Check tells apart. The flag at the end is true just
  // for the two tools that take a path.
  t.push_back({"open_workbook",
               "Open a Sarnet (.sarnet) or Excel (.xlsx) workbook. It replaces the workbook open in this server.",
               Schema({{"path", path}}, {"path"}), "open", true});
  t.push_back({"list_sheets", "List the sheets: name, number of cells and used range.", Schema(none, {}),
               "sheets", false});
  t.push_back({"read_range",
               "Read the computed values of a range (e.g. A1:D20) as rows, plus the formula text of every "
               "formula cell in it.",
               Schema({{"range", Text("A1-style range, e.g. A1:D20")}, {"sheet", sheet}}, {"range"}), "read",
               false});
  t.push_back({"write_cells",
               R"x(Write cells, then recalculate. Values are numbers, text or Excel-style formulas ("=SUM(A1:A9)"); "" clears a cell. Returns the new values and any formula errors.)x",
               Schema({{"cells", cells}, {"sheet", sheet}}, {"cells"}), "write", false});
  t.push_back({"run_macro",
               "Run a Sarnet macro (Python with the Cell/Range API; call macro_guide for the API) and "
               "recalculate. Returns what the macro logged.",
               Schema({{"code", Json{{"type", "string"}}}, {"sheet", sheet}}, {"code"}), "run_macro", false});
  t.push_back({"save_workbook",
               "Save the workbook: .xlsx exports to Excel; .sarnet saves Sarnet's own format.",
               Schema({{"path", path}}, {"path"}), "save", true});
  t.push_back({"macro_guide",
               "The Sarnet macro API (Cell, Range, formulas, formatting, charts) for writing run_macro code.",
               Schema(none, {}), "macro_api", false});
  return t;
}

std::string BuildListJson() {
  std::string out = "{\"tools\":[";
  bool first = true;
  for (const Tool& t : ToolTable()) {
    if (!first) out += ',';
    first = false;
    out += "{\"name\":";
    WriteJsonString(out, t.name);
    out += ",\"description\":";
    WriteJsonString(out, t.description);
    out += ",\"inputSchema\":";
    WriteJson(out, t.input_schema);
    out += '}';
  }
  out += "]}";
  return out;
}

}  // namespace

const std::vector<Tool>& ToolTable() {
  static const std::vector<Tool> table = BuildTable();
  return table;
}

// Matches the exact name, case included, and gives null when there is none. The pointer stays
// valid because the table is not changed once it is built.
const Tool* FindTool(std::string_view name) {
  for (const Tool& t : ToolTable())
    if (t.name == name) return &t;
  return nullptr;
}

const std::string& ToolListJson() {
  static const std::string text = BuildListJson();
  return text;
}

}  // namespace mcp
