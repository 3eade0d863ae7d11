// Source evaluation for exec(), eval() and string annotations.
//
// The text runs in Envs built for the call and seeded from the given dicts
// (only str keys); after a successful execute-mode run, every variable that
// is new or bound to another object than at seeding is written back. A
// failing run writes nothing back. With no dicts the text runs in the
// interpreter's own global Env and changes it in place.
//
// After the run the globals Env stays linked to its dict (Env::LinkDict):
// functions the text defined read and write the dict's current contents,
// and the next run over the same dict uses the same Env.
#include <string>
#include <vector>

#include "confine/policy.h"
#include "builtins/codeexec.h"
#include "eval/interp.h"
#include "eval/lexcontext.h"
#include "lexer/lexer.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/text/str.h"
#include "parser/parser.h"

namespace eval {

using namespace object;

namespace {

using Snapshot = std::vector<std::pair<std::string, Value>>;

void seed(Env& env, Dict* d) {
  d->ForEach([&](const Value& k, const Value& v) {
    if (const Str* s = k.dyn<Str>()) env.Set(s->view(), v);
  });
}

NameMap snapshot(const Env& env) { return env.Vars(); }

Status writeBack(const Env& env, const NameMap& before, Dict* to) {
  for (const auto& [name, v] : env.Vars()) {
    if (v.IsUnbound()) continue;
    auto it = before.find(name);
    if (it != before.end() && it->second.Identical(v)) continue;
    TRY(to->Set(Value(NewStr(name)), v));
  }
  return Ok();
}

// Makes the namespace hold exactly the dict's str keys and values, then
// links the two (Env::LinkDict). After a write-back the dict holds the
// run's results; what the run did beyond them (a failed run's bindings,
// names it deleted, an eval's assignment expressions) is undone here.
void relink(Env& env, Dict* d) {
  std::vector<std::string> extra;
  for (const auto& [name, v] : env.Vars()) {
    auto in = d->Get(Value(NewStr(name)));
    if (in.is_error() || !in.value()) extra.push_back(name);
  }
  for (const std::string& name : extra) env.Vars().erase(name);
  seed(env, d);
  env.LinkDict(d);
}

// The last text run and its checked program. A host or a loop that runs
// the same text again (exec() of one compile()) reuses the parse: a syntax
// tree is not changed by running it. One entry, so a dropped text's
// program is held until the next different text at most.
struct ParsedText {
  std::string text;
  ast::ProgramRef prog;
};

ParsedText& lastParsed() {
  static auto* p = new ParsedText();
  return *p;
}

Result<ast::ProgramRef> parseChecked(std::string_view text) {
  ParsedText& last = lastParsed();
  if (last.prog && last.text == text) return last.prog;
  lexer::Context ctx = WarningLexContext();
  auto toks = TRY(lexer::Tokenize(text, ctx));
  ast::ProgramRef prog = TRY(parser::Parse(toks));
  if (auto err = scope::CheckProgram(*prog)) return Error::Text(*err);
  last.text.assign(text);
  last.prog = prog;
  return prog;
}

}  // namespace

Status CheckSource(std::string_view text) {
  lexer::Context ctx = WarningLexContext();
  auto toks = TRY(lexer::Tokenize(text, ctx));
  ast::ProgramRef prog = TRY(parser::Parse(toks));
  if (auto err = scope::CheckProgram(*prog)) return Error::Text(*err);
  return Ok();
}

Result<Value> Interp::evalSource(std::string_view text, bool statement, const Value& globalsV,
                                 const Value& localsV) {
  ast::ProgramRef prog = TRY(parseChecked(text));
  if (!statement && (prog->Body.size != 1 || prog->Body[0]->kind != ast::StmtKind::ExprStmt))
    return Err("SyntaxError", "eval() argument must be a single expression");

  Dict* globals = globalsV.dyn<Dict>();
  Dict* locals = localsV.dyn<Dict>();
  if (locals == globals) locals = nullptr;

  Ref<Env> root, run;
  NameMap rootBefore, runBefore;
  if (globals) {
    // A dict already linked to a namespace runs in that namespace, so code
    // from several runs over one dict shares its globals. The link rests
    // while the text runs: the run changes the dict only by its write-back.
    if (Env* shared = globals->linkedEnv()) {
      root = Ref<Env>(shared);
      root->UnlinkDict();
    } else {
      root = NewEnv();
      root->isModuleRoot = true;
      root->forUserCode = confine::InUserRun();
      seed(*root, globals);
    }
    auto b = TRY(globals->Get(Value(NewStr("__builtins__"))));
    root->builtins = b && b->Is(Kind::Dict) ? *b : Value();
    rootBefore = snapshot(*root);
    run = root;
    if (locals) {
      run = NewEnv(root);
      seed(*run, locals);
      runBefore = snapshot(*run);
    }
  } else if (locals) {
    root = NewEnv();
    root->isModuleRoot = true;
    root->forUserCode = confine::InUserRun();
    seed(*root, locals);
    rootBefore = snapshot(*root);
    run = root;
  } else {
    run = global;
  }

  scope::AnalyzeDynamic(prog->Body);
  Frame f;
  f.env = run.get();
  // The text's top level is module-level code of its own namespace: no
  // function frame is running in it, and globals() there is the root's.
  Frame* callerFrame = curFrame;
  Ref<Env> callerGlobals = hooks().current_globals;
  if (root) {
    curFrame = nullptr;
    hooks().current_globals = root;
  }
  Result<Value> result = Value();
  if (statement) {
    for (const ast::Stmt* s : prog->Body) {
      auto r = exec(s, f);
      if (r.is_error()) {
        result = r.take_error();
        break;
      }
      if (r.value() != Ctl::Normal) break;  // a top-level break or continue ends the text
    }
  } else {
    result = eval(static_cast<const ast::ExprStmt*>(prog->Body[0])->X, f);
  }
  curFrame = callerFrame;
  hooks().current_globals = callerGlobals;
  if (!result.is_error() && statement && root) {
    Status wrote = writeBack(*root, rootBefore, globals ? globals : locals);
    if (wrote.ok() && globals && locals) wrote = writeBack(*run, runBefore, locals);
    result = wrote.is_error() ? Result<Value>(wrote.take_error()) : Result<Value>(Value());
  }
  if (globals) relink(*root, globals);
  return result;
}

}  // namespace eval
