// The interpreter's entry points (Run, CallGlobal), its hooks and the
// line-suffix record of errors that leave a frame (the traceback entries
// are kept on the exception, raise.cpp).
#include "eval/interp.h"

#include "confine/policy.h"

#include "modules/dis/mod_dis.h"
#include "builtins/syntaxwarn.h"
#include "eval/import.h"
#include "lexer/lexer.h"
#include "object/functions/builtinmethod.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/text/str.h"
#include "parser/parser.h"

namespace eval {

using namespace object;

const Error& BreakpointError() {
  static const Error e = Error::Text("__breakpoint__");
  return e;
}

bool IsBreakpoint(const Error& err) {
  // The sentinel is one box: its text field identifies it.
  return &err.text() == &BreakpointError().text();
}

Interp::Interp(OutputSink& o) : global(NewEnv()), out(o) {
  global->isModuleRoot = true;
  global->forUserCode = confine::InUserRun();
  global->Set("__name__", Value(NewStr("__main__")));
  global->Set("__package__", Value(NewStr("")));
}

Interp::Interp(OutputSink& o, Ref<Env> globals) : global(std::move(globals)), out(o) {}

Interp::~Interp() {
  Hooks& h = hooks();
  if (h.bound_to != this) return;
  h.call = nullptr;
  h.call_kw = nullptr;
  h.namespace_dict = nullptr;
  h.eval_source = nullptr;
  h.current_globals = nullptr;
  h.running_globals = nullptr;
  h.bound_to = nullptr;
}

void Interp::bindRuntime() {
  Hooks& h = hooks();
  h.bound_to = this;
  // The interpreter is each bound entry's context.
  h.call = {[](void* in, const Value& fn, Args args) { return static_cast<Interp*>(in)->CallPositional(fn, args); },
            this};
  h.call_kw = {[](void* in, const Value& fn, Args args, Kwargs kw) {
                 return static_cast<Interp*>(in)->Call(fn, args, kw);
               },
               this};
  h.set_owner = &recordOwner;
  h.namespace_dict = localsHook();
  h.running_globals = {[](void* ctx) -> Env* {
                         auto* in = static_cast<Interp*>(ctx);
                         return in->curFrame != nullptr ? in->globalsOf(*in->curFrame) : nullptr;
                       },
                       this};
  h.eval_source = {[](void* in, std::string_view text, bool statement, const Value& g, const Value& l) {
                     return static_cast<Interp*>(in)->evalSource(text, statement, g, l);
                   },
                   this};
  h.parse_source = CheckSource;
  h.finally_warn = builtins::FinallyWarning;
  InstallImportHook();
  builtins::FunctionSourceHook() = [](const object::Function& fn) {
    builtins::FunctionSource src;
    auto* code = static_cast<const Code*>(fn.body.get());
    if (code == nullptr) return src;
    if (code->def != nullptr) src.body = &code->def->Body;
    else if (code->lambda != nullptr) src.lambdaBody = code->lambda->Body;
    src.keep = fn.body;
    return src;
  };
}

// A copy of the running call's bound locals; None at module level.
Value Interp::localsDict() const {
  Frame* f = curFrame;
  if (f == nullptr || f->code == nullptr) return Value();
  Ref<Dict> d = NewDict();
  const scope::FuncScope& sc = f->code->Scope();
  // The function's own locals: not the comprehension variables' slots.
  for (size_t i = 0; i + sc.compSlots < sc.locals.size(); i++) {
    const Value* v = &f->slots[i];
    if (f->env != nullptr && sc.cells.count(sc.locals[i])) {
      v = f->env->Find(sc.locals[i]);
    }
    if (v != nullptr && !v->IsUnbound()) (void)d->Set(Value(NewStr(sc.locals[i])), *v);
  }
  return Value(d);
}

Env* Interp::globalsOf(const Frame& f) const {
  Env* e = f.code ? f.closure : f.env;
  return e ? e->GlobalScope() : global.get();
}

Status Interp::Run(const ast::ProgramRef& prog, std::string fileName, bool setFileGlobal) {
  bindRuntime();
  if (auto err = scope::CheckProgram(*prog)) return Error::Text(*err);
  hooks().current_globals = global;
  program = prog;
  file = std::move(fileName);
  if (setFileGlobal) global->Set("__file__", Value(NewStr(file)));
  std::optional<BoundScope> steps;
  openStepBound(steps);
  curLine = 0;
  callDepth = 0;
  frameSeq++;
  pos->id = frameSeq;
  pos->name = "<module>";
  lastValue_ = Value();
  scope::AnalyzeDynamic(prog->Body);
  Frame f;
  f.env = global.get();
  for (const ast::Stmt* s : prog->Body) {
    // The previous statement's record goes before this one runs, as the
    // language drops an expression statement's value (an inline value has
    // no lifetime and stays, for a run a breakpoint ends here).
    if (lastValue_.IsHeap()) lastValue_ = Value();
    topStatement_ = s;
    auto r = exec(s, f);
    if (r.is_error()) {
      Error err = r.take_error();
      if (IsBreakpoint(err)) return Ok();
      return withLine(recordFrame(std::move(err)));
    }
    if (r.value() == Ctl::Return) {
      lastValue_ = std::move(f.ret);
      break;
    }
    lastValue_ = std::move(f.value);
  }
  topStatement_ = nullptr;
  // Objects that died in the last statement call back before the run ends.
  RunWeakCallbacks();
  return Ok();
}

Result<Value> Interp::CallGlobal(std::string_view name, Args args) {
  const Value* v = global->Get(name);
  if (v == nullptr || v->IsUnbound()) return Err("NameError", "name '" + std::string(name) + "' is not defined");
  Value fn = *v;
  std::optional<BoundScope> steps;
  openStepBound(steps);
  bindRuntime();
  Result<Value> r = callGlobalValue(fn, args);
  // Objects that died in the call (its locals, as it returned) call back
  // before the host goes on, as after a statement.
  RunWeakCallbacks();
  return r;
}

Result<Value> Interp::callGlobalValue(const Value& fn, Args args) {
  if (auto* f = fn.dyn<Function>()) {
    stmtLine = 0;
    auto r = callFunction(f, args, {});
    if (r.is_error() && !IsBreakpoint(r.error()) && stmtLine > 0) {
      std::string text = ErrorText(r.error());
      if (text.find("(line ") == std::string::npos)
        return Error::Text(text + " (line " + std::to_string(stmtLine) + ")");
    }
    return r;
  }
  if (auto* m = fn.dyn<BuiltinMethod>()) return m->Call(args);
  return Err("TypeError", "'" + std::string(TypeName(fn)) + "' object is not callable");
}

Error Interp::withLine(Error err) const {
  const std::string& text = err.is_raised() && err.text().empty() ? ErrorText(err) : err.text();
  if (text.find("(line ") != std::string::npos) return err;
  int line = curLine != 0 ? curLine : stmtLine;
  if (line == 0) return err;
  std::string suffixed = text + " (line " + std::to_string(line) + ")";
  if (err.is_raised()) return Error::Raised(err.exc(), std::move(suffixed));
  return Error::Text(std::move(suffixed));
}

}  // namespace eval
