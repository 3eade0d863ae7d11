// The _ostrel module: runtime() hands out the chart runtime, a JavaScript
// text built into the program from ostrel/runtime.js. The embedded ostrel
// module puts it into self-contained chart pages.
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
