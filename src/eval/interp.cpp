// The interpreter's entry point, its hooks and the traceback record.
#include "eval/interp.h"

#include "eval/import.h"

#include "object/exc.h"
#include "object/str.h"

namespace eval {

using namespace object;

Interp::Interp(OutputSink& o) : global(NewEnv()), out(o) {
  global->isModuleRoot = true;
  global->Set("__name__", Value(NewStr("__main__")));
  global->Set("__package__", Value(NewStr("")));
}

void Interp::bindRuntime() {
  Hooks& h = hooks();
  h.call = [this](const Value& fn, Args args) { return Call(fn, args, {}); };
  h.call_kw = [this](const Value& fn, Args args, Kwargs kw) { return Call(fn, args, kw); };
  h.current_globals = global;
  h.eval_source = [this](std::string_view text, bool statement, const Value& g, const Value& l) {
    return evalSource(text, statement, g, l);
  };
  h.parse_source = CheckSource;
  InstallImportHook();
}

Env* Interp::globalsOf(const Frame& f) const {
  Env* e = f.code ? f.closure : f.env;
  return e ? e->GlobalScope() : global.get();
}

Status Interp::Run(const ast::ProgramRef& prog, std::string fileName, bool setFileGlobal) {
  bindRuntime();
  if (auto err = scope::CheckProgram(prog->Body)) return Error::Text(*err);
  program = prog;
  file = std::move(fileName);
  codes.clear();
  if (setFileGlobal) global->Set("__file__", Value(NewStr(file)));
  curLine = 0;
  callDepth = 0;
  frameSeq++;
  frameID = frameSeq;
  frameName = "<module>";
  auto dyn = scope::AnalyzeDynamic(prog->Body);
  Frame f;
  f.env = global.get();
  f.dyn = &dyn;
  for (const ast::Stmt* s : prog->Body) {
    auto r = exec(s, f);
    if (r.is_error()) return recordFrame(r.take_error());
    if (r.value() == Ctl::Return) break;
  }
  return Ok();
}

Error Interp::recordFrame(Error err) {
  Value exc = AsException(err);
  if (tbExc_.obj() != exc.obj() || !exc.IsHeap()) {
    tb_.clear();
    tbExc_ = exc;
  }
  if (tb_.empty() || tb_.back().frame != frameID)
    tb_.push_back(TracebackEntry{file, frameName.empty() ? "<module>" : frameName, frameLine, frameID});
  if (err.is_raised()) return err;
  return Error::Raised(exc, err.text());
}

std::vector<TracebackEntry> Interp::Traceback() const {
  return std::vector<TracebackEntry>(tb_.rbegin(), tb_.rend());
}

}  // namespace eval
