// Annotations as the evaluator records them: source text, never evaluated
// here. Module and class bodies collect annotated names in their
// __annotations__ dict; a function keeps its texts in its annotation map.
// Reading evaluates them (object/namespaces/annotations.h).
#include "eval/interp.h"
#include "object/namespaces/annotations.h"
#include "object/containers/dict.h"
#include "object/text/str.h"

namespace eval {

using namespace object;

Status Interp::recordAnnotation(const ast::AnnAssign* a, Frame& f) {
  if (!a->Simple || f.code != nullptr || f.env == nullptr) return Ok();
  Env* env = f.env;
  if (!env->isClassBody && env->parent) return Ok();
  Dict* d = nullptr;
  if (const Value* p = env->Find("__annotations__")) d = p->dyn<Dict>();
  if (d == nullptr) {
    Ref<Dict> fresh = NewDict();
    d = fresh.get();
    env->Set("__annotations__", Value(fresh));
  }
  return d->Set(Value(NewStr(a->Name)), Value(NewStr(a->Annot)));
}

void setFunctionAnnotations(Function& fn, const ast::FuncDef& d) {
  // Most definitions annotate nothing: their map stays empty.
  bool any = !d.RetType.empty() || !d.VarArgType.empty() || !d.KwArgType.empty();
  for (std::string_view t : d.ParamTypes) any = any || !t.empty();
  if (!any) return;
  std::vector<std::string_view> params(d.Params.begin(), d.Params.end());
  std::vector<std::string_view> texts(d.ParamTypes.begin(), d.ParamTypes.end());
  fn.annots = std::make_unique<AnnotTexts>(AnnotMap(params, texts, d.RetType, d.VarArg, d.VarArgType, d.KwArg, d.KwArgType));
}

}  // namespace eval
