/*
 * Turns annotation texts into values on demand. AnnotMap gathers a function's texts by name;
 * classAnnotations resolves a class's dict through resolveAnnotDict, which picks the module's
 * globals and passes each text to EvalAnnotation. The resolved dict is cached on the class, so its
 * texts are evaluated once until the cache is reset.
 */
#include "object/namespaces/annotations.h"

#include "object/core/hooks.h"
#include "object/namespaces/moduletable.h"
#include "object/text/str.h"

namespace object {

AnnotTexts AnnotMap(std::span<const std::string_view> params, std::span<const std::string_view> texts,
                    std::string_view ret, std::string_view var_arg, std::string_view var_text,
                    std::string_view kw_arg, std::string_view kw_text) {
  AnnotTexts out;
  // Stops at the shorter of the two spans, so trailing parameters without a text are left out.
  for (size_t i = 0; i < texts.size() && i < params.size(); ++i)
    if (!texts[i].empty()) out.emplace(std::string(params[i]), std::string(texts[i]));
  if (!var_arg.empty() && !var_text.empty()) out.emplace(std::string(var_arg), std::string(var_text));
  if (!kw_arg.empty() && !kw_text.empty()) out.emplace(std::string(kw_arg), std::string(kw_text));
  // "return" is a keyword, so no parameter name can collide with this key.
  if (!ret.empty()) out.emplace("return", std::string(ret));
  return out;
}

Result<Value> classAnnotations(Class* cls) {
  // None marks an unresolved class; even an empty result is cached as a dict, so repeated reads
  // give the same object.
  if (!cls->annots.IsNone()) return cls->annots;
  if (const Value* own = cls->attrs.Find(Intern("__annotations__").get())) {
    auto* d = own->dyn<Dict>();
    if (d == nullptr) return *own;
    Ref<Dict> resolved = TRY(resolveAnnotDict(*d, cls));
    cls->annots = Value(resolved);
    return cls->annots;
  }
  cls->annots = Value(NewDict());
  return cls->annots;
}

Result<Ref<Dict>> resolveAnnotDict(Dict& d, Class* cls) {
  Ref<Dict> out = NewDict();
  Env* g = moduleGlobals(cls->module);
  // Evaluation runs script code that could change d: walk a snapshot.
  std::vector<std::pair<Value, Value>> entries;
  d.ForEach([&](const Value& k, const Value& v) { entries.emplace_back(k, v); });
  for (auto& [k, v] : entries) {
    Value val = v;
    // Values that are not text pass through unchanged. One failing text fails the whole call and
    // out is discarded.
    if (auto* s = v.dyn<Str>()) val = TRY(EvalAnnotation(s->view(), g));
    TRY(out->Set(k, std::move(val)));
  }
  return out;
}

Env* moduleGlobals(std::string_view name) {
  if (!name.empty()) {
    // A text key always hashes: the lookup cannot fail.
    if (auto m = MUST(SysModules().Get(Value(NewStr(name)))))
      if (auto* mod = m->dyn<Module>()) return mod->globals.get();
  }
  return hooks().current_globals.get();
}

Result<Value> EvalAnnotation(std::string_view text, Env* g) {
  Hooks& h = hooks();
  if (!h.eval_source) return Value(NewStr(text));
  // This fresh dict serves as both globals and locals, so names bound during evaluation do not
  // reach the module.
  Ref<Dict> ns = NewDict();
  if (g != nullptr)
    for (const auto& [name, v] : g->Vars())
      if (!v.IsUnbound()) TRY(ns->Set(Value(NewStr(name)), v));
  Value r = TRY(h.eval_source(text, false, Value(ns), Value(ns)));
  if (r.IsUnbound()) return Value(NewStr(text));
  return r;
}

}  // namespace object
