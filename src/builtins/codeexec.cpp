// Code execution builtins. The evaluator does the work; these decide what
// text runs, in which mode and with which namespaces.
#include "builtins/codeexec.h"

#include <optional>
#include <string_view>

#include "object/namespaces/compiledcode.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/module.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

// A None member means that no namespace was given, which is also the state of a freshly made pair.
struct Namespaces {
  Value globals, locals;
};

// The globals and locals arguments; both messages name exec(), also for eval.
Result<Namespaces> execNamespaces(Args args) {
  Namespaces ns;
  if (args.size() > 1 && !args[1].IsNone()) {
    if (!args[1].Is(Kind::Dict))
      return Err("TypeError", "exec() globals must be a dict, not " + std::string(TypeName(args[1])));
    ns.globals = args[1];
  }
  if (args.size() > 2 && !args[2].IsNone()) {
    if (!args[2].Is(Kind::Dict))
      return Err("TypeError", "exec() locals must be a mapping, not " + std::string(TypeName(args[2])));
    ns.locals = args[2];
  }
  // Locals fall back to globals, never the reverse: (src, g) yields g for both, while (src, None,
  // d) leaves globals None and locals d.
  if (ns.locals.IsNone()) ns.locals = ns.globals;
  return ns;
}

// The source text of a str or code object argument; null for anything else.
std::optional<std::string_view> sourceOf(const Value& v, const CompiledCode** code) {
  // The returned view borrows from the argument, so that value must stay alive while the text is
  // used. For a str, *code is left untouched; callers therefore initialise it to null and can
  // later tell the two cases apart.
  if (const Str* s = v.dyn<Str>()) return s->view();
  if (const CompiledCode* c = v.dyn<CompiledCode>()) {
    *code = c;
    return std::string_view(c->source);
  }
  return std::nullopt;
}

// Trims both ends without copying: for "  1+2\n" b is 2 and the last kept index is 4, so three
// characters remain. The early return covers blank text, after which the second search is sure to
// find something.
std::string_view stripSpace(std::string_view s) {
  const char* ws = " \t\n\r\f\v";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

// The string is allocated once and never freed, so it stays usable during program exit. Callers
// get a reference to the shared value and may assign to it.
std::string& LexSourceName() {
  static std::string* name = new std::string("<string>");
  return *name;
}

Result<Value> compileFn(OutputSink&, Args args) {
  if (args.empty()) return Err("TypeError", "compile() missing argument");
  const Str* src = args[0].dyn<Str>();
  if (!src) return Err("TypeError", "compile() arg 1 must be a string");
  std::string file = "<string>", mode = "exec";
  if (args.size() > 1)
    if (const Str* f = args[1].dyn<Str>()) file = f->view();
  if (args.size() > 2)
    if (const Str* m = args[2].dyn<Str>()) mode = m->view();
  if (hooks().parse_source) {
    // The name is swapped only around the parse and put back before the result is examined, so
    // success and failure both restore it. Keep early returns out of this stretch. Saving a copy
    // also lets nested calls unwind properly.
    std::string saved = LexSourceName();
    LexSourceName() = file;
    Status checked = hooks().parse_source(src->view());
    LexSourceName() = saved;
    if (checked.is_error()) return SyntaxErrorWithFile(checked.error(), file);
  }
  // Holds the text and mode, not a parse result; evalFn and execFn pass this text to eval_source
  // when the object is run.
  return Value(New<CompiledCode>(std::string(src->view()), mode));
}

Result<Value> evalFn(OutputSink&, Args args) {
  if (args.empty()) return Err("TypeError", "eval() missing argument");
  const CompiledCode* code = nullptr;
  const std::optional<std::string_view> text = sourceOf(args[0], &code);
  if (!text) return Err("TypeError", "eval() arg 1 must be a string or code object");
  if (!hooks().eval_source) return Err("RuntimeError", "eval unavailable here");
  Namespaces ns = TRY(execNamespaces(args));
  // Holds only when the script supplied neither namespace, since a globals dict would already have
  // filled locals too.
  if (ns.globals.IsNone() && ns.locals.IsNone() && hooks().namespace_dict) {
    // Inside a function: copies of the module's globals and the caller's
    // locals; at module level both stay absent.
    Value locals = hooks().namespace_dict();
    if (locals.Is(Kind::Dict)) {
      ns.locals = locals;
      ns.globals = GlobalsDict();
    }
  }
  // The flag selects statements (true) or an expression (false). Statement text goes through
  // untouched, because leading whitespace is indentation there; expression text is trimmed, so
  // eval(" 1+2 ") is handed over as "1+2".
  Result<Value> r = code && code->mode == "exec"
                        ? hooks().eval_source(*text, true, ns.globals, ns.locals)
                        : hooks().eval_source(stripSpace(*text), false, ns.globals, ns.locals);
  if (r.is_error()) return SyntaxErrorWithFile(r.error(), "<string>");
  return r;
}

Result<Value> execFn(OutputSink&, Args args) {
  if (args.empty()) return Err("TypeError", "exec() missing argument");
  const CompiledCode* code = nullptr;
  const std::optional<std::string_view> text = sourceOf(args[0], &code);
  if (!text) return Err("TypeError", "exec() arg 1 must be a string or code object");
  if (!hooks().eval_source) return Err("RuntimeError", "exec unavailable here");
  Namespaces ns = TRY(execNamespaces(args));
  // Always runs as statements, whatever mode a code object carries. Absent namespaces go to the
  // hook as None, without the substitution evalFn makes.
  return hooks().eval_source(*text, true, ns.globals, ns.locals);
}

}  // namespace builtins
