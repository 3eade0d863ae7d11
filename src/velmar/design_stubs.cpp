// See design_stubs.h.
#include "velmar/design_stubs.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "object/text/str.h"
#include "velmar/background.h"
#include "velmar/display_text.h"

namespace velmar {
namespace {

using object::Args;
using object::Result;
using object::Value;

// The display text of argument i; empty when missing or when str() fails.
std::string ArgText(Args a, size_t i) {
  return i < a.size() ? DisplayText(a[i]) : std::string();
}

Value Str(std::string s) { return Value(object::NewStr(std::move(s))); }

// A missing file, an unreadable one and an empty one all give "". The stat check comes before the
// open so that only regular files are opened: a directory gives "", and so does a named pipe,
// whose open could block.
std::string ReadWholeFile(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // After a read error the part already read is dropped, so a caller does not take a cut-off text
  // for the whole file.
  return in.bad() ? std::string() : out;
}

}  // namespace

void BindDesignStubs(script::Engine& eng) {
  // editCell takes (grid, row, column, text) and an optional fifth
  // argument, the caret's place as a character index into the text (a
  // function inserted as "=NAME()" opens with the caret between the
  // brackets); headless no cell opens, whatever the arguments.
  auto none = [](Args) -> Result<Value> { return Value(); };
  auto no = [](Args) -> Result<Value> { return Value::Bool(false); };
  auto empty = [](Args) -> Result<Value> { return Str(""); };
  // getClipboardText is in this list too, so it answers a default Value and not an empty str like
  // the file dialogs below.
  for (const char* n : {"msgbox", "alert", "fontDialog", "writeFile", "saveData", "_kr_state_load", "_kr_state_save",
                        "setFormTitle", "showForm", "hideForm", "userForm", "noteCard", "quitApp", "openExternal",
                        "setClipboardText", "getClipboardText", "spellCheck", "setMenuText", "_kr_popup", "setData",
                        "setFocus", "setTabIndex", "setControlClass", "setAutocomplete", "setCodeEditor", "setDataRows",
                        "setGridRows", "editCell", "setHiddenRows", "setHiddenColumns", "setColumnWidths",
                        "setRowHeights", "setFreeze", "setFilterMode", "setDrawings", "measureGrid", "setChartObject",
                        "setChartAxisFields", "setChartTitleField", "setChartLayout", "setDragReorder", "setDragMove",
                        "resetDragMove", "setDragResize"})
    eng.SetFuncRaw(n, none);
  for (const char* n : {"ideWindow", "printHTML"}) eng.SetFuncRaw(n, no);
  for (const char* n : {"openFileDialog", "saveFileDialog", "folderDialog"}) eng.SetFuncRaw(n, empty);
  // A script that asks for confirmation goes on as if the user had agreed.
  eng.SetFuncRaw("confirm", [](Args) -> Result<Value> { return Value::Bool(true); });
  eng.SetFuncRaw("choose", [](Args) -> Result<Value> { return Value::Int(-2); });
  // Answers the second argument as the entry: inputbox("Name?", "Ann") gives "Ann", and without a
  // second argument the result is "".
  eng.SetFuncRaw("inputbox", [](Args a) -> Result<Value> { return Str(ArgText(a, 1)); });
  // Hands back the colour it was given; black stands in when the argument is missing, empty or has
  // no display text.
  eng.SetFuncRaw("colorDialog", [](Args a) -> Result<Value> {
    std::string t = ArgText(a, 0);
    return Str(t.empty() ? "#000000" : t);
  });
  // Returns the first argument itself, not its display text, so its type is kept.
  eng.SetFuncRaw("loadData", [](Args a) -> Result<Value> { return a.empty() ? Value() : a[0]; });
  eng.SetFuncRaw("readFile", [](Args a) -> Result<Value> { return Str(a.empty() ? "" : ReadWholeFile(ArgText(a, 0))); });

  // progress and run_async must share this one string: run_async writes the callback's name into
  // it and progress reads it. Both closures hold the shared_ptr, which keeps the string alive
  // after this function returns.
  auto target = std::make_shared<std::string>();
  // The closures keep a plain pointer, so the engine must stay at its address while they can be
  // called.
  script::Engine* e = &eng;
  eng.SetFuncRaw("progress", [e, target](Args a) { return Progress(*e, target, a); });
  eng.SetFuncRaw("run_async", [e, target](Args a) { return RunAsync(*e, target, a); });
  eng.SetFuncRaw("http_stream", [e](Args a) { return HttpStream(*e, a); });
}

}  // namespace velmar
