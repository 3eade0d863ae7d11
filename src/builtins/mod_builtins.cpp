// The builtins module: every builtin name, the undotted exception classes
// and the six constants, as one namespace.
//
// The module is a view for scripts, not where bare names come from: the
// evaluator resolves builtin names from the builtin tables, so rebinding
// builtins.len leaves the name len alone. A name the tables do not have
// and that a script adds to the module (gettext.install's `_`, a helper
// shared by every module) is seen by bare-name lookup in every module,
// after the tables, the constants and the exception classes.
#include "builtins/builtins.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/functions/builtin.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/module.h"

namespace builtins {

using namespace object;

namespace {

// The module of the latest build (the one import caches).
Ref<Module>& latestModule() {
  static auto* m = new Ref<Module>();
  return *m;
}

}  // namespace

Ref<Module> BuiltinsModule() {
  ModuleBuilder b("builtins");
  for (std::string_view name : TableNames()) b.value(name, BuiltinValue(name));
  for (const auto& [name, cls] : ExceptionClassEntries())
    if (name.find('.') == std::string::npos) b.value(name, Value(Ref<Class>(cls)));
  b.value("None", Value())
      .value("True", Value::Bool(true))
      .value("False", Value::Bool(false))
      .value("NotImplemented", *BuiltinConstant("NotImplemented"))
      .value("Ellipsis", *BuiltinConstant("Ellipsis"))
      .value("__debug__", Value::Bool(true));
  Ref<Module> m = b.build();
  latestModule() = m;
  return m;
}

std::optional<Value> ScriptBuiltin(std::string_view name) {
  const Ref<Module>& m = latestModule();
  if (!m) return std::nullopt;
  const Value* v = m->globals->Get(name);
  if (v == nullptr || v->IsUnbound()) return std::nullopt;
  return *v;
}

}  // namespace builtins
