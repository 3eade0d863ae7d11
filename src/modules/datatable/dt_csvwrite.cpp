// save_csv: the current view as a CSV file (header line, then one line per
// view row, LF line ends). Fields are quoted only when they must be: a
// separator, quote or line break inside, leading white space, or the text
// "\." that some readers take as an end marker.
#include "modules/datatable/dt_table.h"
#include "builtins/ospathtext.h"
#include "methods/text_units.h"
#include "token/utf8.h"

namespace builtins::dt {

using object::Err;

namespace {

bool needsQuotes(std::string_view f) {
  if (f.empty()) return false;
  if (f == "\\.") return true;
  if (f.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  auto d = token::DecodeUtf8(reinterpret_cast<const unsigned char*>(f.data()),
                             reinterpret_cast<const unsigned char*>(f.data()) + f.size());
  return d.ok && methods::IsUnicodeSpace(static_cast<int32_t>(d.cp));
}

void appendField(std::string& out, std::string_view f) {
  if (!needsQuotes(f)) {
    out.append(f);
    return;
  }
  out.push_back('"');
  for (char c : f) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

Result<Value> SaveCsvOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "save_csv"));
  auto path = ArgStr(args, 1);
  if (!path) return Err("TypeError", "save_csv(table, path) argument 2 must be str");
  ReplaceFile file(*path);
  if (!file.open()) return Err("OSError", "save_csv: " + file.error());
  std::string& out = file.buffer();
  for (size_t j = 0; j < t->cols.size(); j++) {
    if (j) out.push_back(',');
    appendField(out, t->cols[j].name);
  }
  out.push_back('\n');
  std::string cell;
  int64_t rows = t->visible();
  for (int64_t i = 0; i < rows; i++) {
    int64_t r = t->absRow(i);
    for (size_t j = 0; j < t->cols.size(); j++) {
      if (j) out.push_back(',');
      appendField(out, t->cols[j].strView(r, cell));
    }
    out.push_back('\n');
    file.flushIfFull();
  }
  if (!file.commit()) return Err("OSError", "save_csv: " + file.error());
  return Value::Int(rows);
}

}  // namespace builtins::dt
