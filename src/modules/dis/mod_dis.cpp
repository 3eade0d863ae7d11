// The _dis module: compiles a function's definition or a source text to
// code objects and returns their listing. Every call compiles afresh.
#include <set>
#include <string>

#include "modules/dis/mod_dis.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "code/code.h"
#include "compile/compile.h"
#include "lexer/lexer.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "parser/parser.h"

namespace builtins {

using namespace object;

object::Hook<FunctionSource(const Function&)>& FunctionSourceHook() {
  static object::Hook<FunctionSource(const Function&)> hook;
  return hook;
}

namespace dismod {
namespace {

Result<ast::ProgramRef> parseSource(std::string_view text) {
  auto tokens = lexer::Tokenize(text);
  if (!tokens.ok()) return Error::Text("SyntaxError: " + tokens.error().text());
  auto program = parser::Parse(tokens.value());
  if (!program.ok()) return Error::Text("SyntaxError: " + program.error().text());
  return program.take_value();
}

// The function's definition, rebuilt as the only statement of a program:
// its name, signature and body; no defaults, annotations or line.
Result<std::string> functionListing(const Function& fn) {
  FunctionSource src;
  if (FunctionSourceHook()) src = FunctionSourceHook()(fn);
  ast::Program program;
  ast::Arena& a = program.arena;
  auto* def = a.New<ast::FuncDef>();
  def->arena = &a;
  def->Name = a.Copy(fn.name);
  std::vector<std::string_view> params;
  for (const auto& p : fn.params) params.push_back(a.Copy(p));
  def->Params = ast::Strings::Of(a, params);
  def->VarArg = a.Copy(fn.varArg);
  def->KwArg = a.Copy(fn.kwArg);
  def->PosOnly = int32_t(fn.posOnly);
  def->KwOnly = int32_t(fn.kwOnly);
  def->IsAsync = fn.isAsync;
  if (src.body != nullptr) {
    def->Body = *src.body;
  } else if (src.lambdaBody != nullptr) {
    auto* ret = a.New<ast::Return>();
    ret->Value = const_cast<ast::Expr*>(src.lambdaBody);
    ast::Stmt* only = ret;
    def->Body = ast::Stmts::Of(a, {only});
  }
  ast::Stmt* only = def;
  program.Body = ast::Stmts::Of(a, {only});
  auto module = TRY(compile::Compile(program));
  const code::Code* c = compile::FindCode(*module, fn.name);
  return code::Listing(c ? *c : *module);
}

Result<Value> text(const Value&, Args args) {
  Value x = args.empty() ? Value() : args[0];
  std::string out;
  if (auto* s = x.dyn<Str>()) {
    auto program = TRY(parseSource(s->value()));
    auto module = TRY(compile::Compile(*program));
    out = code::Listing(*module);
  } else if (auto* fn = x.dyn<Function>()) {
    out = TRY(functionListing(*fn));
  } else {
    return Err("TypeError", "dis() requires a function or a source string, not " + std::string(TypeName(x)));
  }
  return Value(NewStr(std::move(out)));
}

Result<Value> opnames(const Value&, Args) {
  std::vector<Value> names;
  for (auto& n : code::SortedOpNames()) names.push_back(Value(NewStr(n)));
  return Value(NewList(std::move(names)));
}

}  // namespace
}  // namespace dismod

Ref<Module> DisModule() {
  return ModuleBuilder("_dis").fn("text", dismod::text).fn("opnames", dismod::opnames).build();
}

}  // namespace builtins
