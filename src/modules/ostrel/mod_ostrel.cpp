// The _ostrel module: runtime() hands out the chart runtime, a JavaScript
// text built into the program from ostrel/runtime.js. The embedded ostrel
// module puts it into self-contained chart pages.
//
// The runtime is kept as a source file of its own and built into the program
// by `korvo_embed`. It is tested in headless chromium
// (tests/modules/ostrel/browser_test.py): one screenshot of every page,
// checked for script errors and for drawn pixels; the screenshot stays in the
// build folder.
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "modules/ostrel/ostrel_runtime.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

Result<Value> ostrelRuntime(const Value&, Args) {
  static const std::string_view text = ChartRuntimeFile("runtime").value_or(std::string_view());
  return Value(NewStr(text));
}

}  // namespace

Ref<Module> OstrelModule() { return ModuleBuilder("_ostrel").fn("runtime", ostrelRuntime).build(); }

}  // namespace builtins
