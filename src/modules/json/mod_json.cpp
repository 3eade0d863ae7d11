// The native _json module: the fast core under the embedded json module.
// loads parses a str with the reader of mod_json_decode.cpp; dumps writes
// plain values with the writer of mod_json_encode.cpp and answers None for
// anything that writer does not cover, which tells json.dumps to use its
// own script-level encoder.
#include "builtins/common.h"
#include "modules/json/mod_json.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace jsonmod {
namespace {

Result<Value> loads(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "loads() missing required argument 's' (pos 1)");
  const Str* s = args[0].dyn<Str>();
  if (s == nullptr) return Err("TypeError", "the JSON object must be str, not '" + typeName(args[0]) + "'");
  return DecodeJSON(s->view());
}

Result<Value> dumps(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "dumps() missing required argument 'obj' (pos 1)");
  bool sort_keys = args.size() > 1 && args[1].IsBool() && args[1].AsBool();
  std::string_view item_sep = ", ", kv_sep = ": ";
  if (args.size() > 2)
    if (const Str* s = args[2].dyn<Str>()) item_sep = s->view();
  if (args.size() > 3)
    if (const Str* s = args[3].dyn<Str>()) kv_sep = s->view();
  std::string out;
  if (!TRY(EncodeJSON(out, args[0], sort_keys, item_sep, kv_sep))) return Value();
  return Value(NewStr(std::move(out)));
}

}  // namespace
}  // namespace jsonmod

Ref<Module> JsonModule() {
  using namespace jsonmod;
  return ModuleBuilder("_json").exc("JSONDecodeError", "json.JSONDecodeError").fn("loads", loads).fn("dumps", dumps).build();
}

}  // namespace builtins
