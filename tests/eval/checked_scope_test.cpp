// The program check keeps facts on each def (its bound names, whether it
// declares anything) that the first call's scope analysis then uses instead
// of walking the body again: the analysis of a checked tree must come out
// exactly as that of a tree nobody checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/lexer.h"
#include "parser/parser.h"
#include "scope/scope.h"

namespace checked_scope_test {

ast::ProgramRef parse(const std::string& src) {
  auto toks = lexer::Tokenize(src);
  EXPECT_TRUE(toks.ok());
  auto prog = parser::Parse(toks.value());
  EXPECT_TRUE(prog.ok());
  return prog.ok() ? prog.value() : nullptr;
}

// Every def of the program, outer before inner, in source order.
void defsIn(const ast::Stmts& body, std::vector<const ast::FuncDef*>& out) {
  for (const ast::Stmt* s : body) {
    switch (s->kind) {
      case ast::StmtKind::FuncDef:
        out.push_back(static_cast<const ast::FuncDef*>(s));
        defsIn(static_cast<const ast::FuncDef*>(s)->Body, out);
        break;
      case ast::StmtKind::ClassDef: defsIn(static_cast<const ast::ClassDef*>(s)->Body, out); break;
      case ast::StmtKind::If:
        defsIn(static_cast<const ast::If*>(s)->Body, out);
        defsIn(static_cast<const ast::If*>(s)->Else, out);
        break;
      case ast::StmtKind::Block: defsIn(static_cast<const ast::Block*>(s)->Body, out); break;
      case ast::StmtKind::Try: {
        auto* t = static_cast<const ast::Try*>(s);
        defsIn(t->Body, out);
        for (auto& h : t->Handlers) defsIn(h.Body, out);
        defsIn(t->Orelse, out);
        defsIn(t->Final, out);
        break;
      }
      default: break;
    }
  }
}

// What a scope decides, as text: its slots in order, then its cells,
// globals and nonlocals.
std::string describe(const scope::FuncScope& fs) {
  std::string out = "locals";
  for (auto n : fs.locals) out += " " + std::string(n);
  out += " | comp slots " + std::to_string(fs.compSlots) + " | cells";
  for (auto n : fs.cells) out += " " + std::string(n);
  out += " | globals";
  for (auto n : fs.globals) out += " " + std::string(n);
  out += " | nonlocals";
  for (auto n : fs.nonlocals) out += " " + std::string(n);
  return out;
}

std::vector<std::string> analyse(const std::string& src, bool checked) {
  auto prog = parse(src);
  std::vector<std::string> out;
  if (prog == nullptr) return out;
  if (checked) {
    auto err = scope::CheckProgram(*prog);
    EXPECT_FALSE(err.has_value()) << *err;
  }
  std::vector<const ast::FuncDef*> defs;
  defsIn(prog->Body, defs);
  for (const ast::FuncDef* d : defs) {
    std::vector<std::string_view> params(d->Params.begin(), d->Params.end());
    if (!d->VarArg.empty()) params.push_back(d->VarArg);
    if (!d->KwArg.empty()) params.push_back(d->KwArg);
    out.push_back(std::string(d->Name) + ": " +
                  describe(scope::AnalyzeFunction(params, &d->Body, nullptr, false, checked ? d : nullptr)));
  }
  return out;
}

TEST(CheckedScope, AnalysisOfACheckedTreeEqualsTheWalkedOne) {
  const char* cases[] = {
      // Bindings of every kind, repeated, in an order the two walks see differently.
      "def f(a, *r, k=1, **kw):\n"
      "    x = y = a\n"
      "    x += 1\n"
      "    p, [q, *s] = r\n"
      "    for i, j in kw.items():\n"
      "        t: int = i\n"
      "    u: int\n"
      "    import os as o\n"
      "    with open(a) as fh:\n"
      "        z = fh\n"
      "    try:\n"
      "        pass\n"
      "    except E as e:\n"
      "        w = e\n"
      "    return x\n",
      // Declarations at any depth of the body's own scope.
      "def f():\n"
      "    if c:\n"
      "        while d:\n"
      "            global g1\n"
      "    try:\n"
      "        pass\n"
      "    except E:\n"
      "        global g2\n"
      "    finally:\n"
      "        global g3\n"
      "    match v:\n"
      "        case 1:\n"
      "            global g4\n"
      "    g1 = g2 = g3 = g4 = 0\n",
      // A nonlocal deep in the inner body, a global only in a nested def.
      "def f():\n"
      "    x = 1\n"
      "    y = 2\n"
      "    def g():\n"
      "        for _ in ():\n"
      "            try:\n"
      "                nonlocal x\n"
      "            finally:\n"
      "                pass\n"
      "        x = 3\n"
      "        def h():\n"
      "            global y\n"
      "            y = 4\n"
      "    return g\n",
      // del, walrus in displays and comprehensions, comprehension slots.
      "def f(v):\n"
      "    del a\n"
      "    d = {(b := 1): [c := 2]}\n"
      "    s = {k: (m := k) for k in v if (n := k)}\n"
      "    l = [i * j for i in v for j in v]\n"
      "    return lambda: (a, i)\n",
      // match captures, class and mapping patterns, guards that bind.
      "def f(v):\n"
      "    match v:\n"
      "        case [p, *rest] if (g := p):\n"
      "            pass\n"
      "        case {'k': q, **more}:\n"
      "            pass\n"
      "        case Point(x=px, y=py) as whole:\n"
      "            pass\n"
      "        case _:\n"
      "            pass\n",
      // Closures over locals, parameters and loop variables; a class body's
      // names are not the function's.
      "def f(a):\n"
      "    b = 1\n"
      "    class C:\n"
      "        b = 2\n"
      "        def m(self):\n"
      "            return a + b\n"
      "    fs = [lambda: i for i in range(3)]\n"
      "    def g():\n"
      "        return b + sum(x for x in fs)\n"
      "    return C, g\n",
      // Decorated and nested defs bind their names; generators.
      "def f():\n"
      "    @dec\n"
      "    def inner():\n"
      "        yield total\n"
      "    total = 0\n"
      "    async def co():\n"
      "        await inner()\n"
      "    return inner, co\n",
  };
  for (const char* src : cases) {
    std::vector<std::string> walked = analyse(src, false);
    std::vector<std::string> checked = analyse(src, true);
    EXPECT_FALSE(walked.empty()) << src;
    EXPECT_EQ(checked, walked) << src;
  }
}

}  // namespace checked_scope_test
