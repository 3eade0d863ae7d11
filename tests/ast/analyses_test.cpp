// The tree analyses that later stages share: generator-expression
// desugaring, generator detection, assignment-expression targets, and the
// statement position helpers.
#include <gtest/gtest.h>

#include "ast/ast.h"
#include "parser/parser.h"

namespace {

using namespace ast;

// Records a failed parse and returns an empty Program, so the pointer is never null but Body may
// have no statements.
ProgramRef Parse(std::string_view src) {
  auto p = parser::ParseSource(src);
  EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error().text());
  return p.ok() ? p.value() : std::make_shared<Program>();
}

// Needs a program that begins with an expression statement. The result is a bare pointer into the
// tree, so p must stay alive while it is used.
const Expr* FirstExpr(const ProgramRef& p) { return As<ExprStmt>(p->Body[0])->X; }

TEST(GenExpDesugar, BuildsNestedLoopsOnceAndKeepsTheOuterIterable) {
  auto p = Parse("(f(x) for x in a if p(x) for y in g(x))\n");
  auto* g = Dyn<GenExp>(const_cast<Expr*>(FirstExpr(p)));
  ASSERT_NE(g, nullptr);
  auto [def, outer] = g->Desugar();
  EXPECT_EQ(def->Name, "<genexpr>");
  ASSERT_EQ(def->Params.size, 1u);
  // A script cannot spell .0 as a name, so the parameter cannot clash with one of its variables.
  // The outermost iterable is handed back separately, and the first loop runs over this parameter
  // instead.
  EXPECT_EQ(def->Params[0], ".0");
  EXPECT_EQ(outer, g->Clauses[0].Iter);  // the clause's own node, not a copy
  EXPECT_EQ(DumpStmts(def->Body),
            "For @0 x in .0\n  body:\n    If @0 (call p x)\n      body:\n"
            "        For @0 y in (call g x)\n          body:\n            ExprStmt @0 (yield (call f x))\n");
  // A second call returns the same definition pointer, so desugaring again does not build another
  // function.
  auto again = g->Desugar();
  EXPECT_EQ(again.first, def);
  EXPECT_EQ(again.second, outer);
}

TEST(IsGenerator, FindsOnlyTheFunctionsOwnYields) {
  struct Case {
    const char* body;
    bool gen;
  };
  // A yield counts when it runs as part of f itself. That includes defaults, class bases and the
  // first iterable of a comprehension, which are evaluated in the enclosing scope. The body of a
  // nested def, class or lambda and the element of a comprehension do not count.
  const Case cases[] = {
      {"x += yield", true},
      {"x: int = yield", true},
      {"(y := (yield))", true},
      {"for a in b: pass\nelse: yield", true},
      {"while a: pass\nelse: yield", true},
      {"match x:\n    case 1: yield", true},
      {"return (yield)", true},
      {"try: pass\nexcept E: yield", true},
      {"raise (yield)", true},
      {"raise E from (yield)", true},
      {"del x[(yield)]", true},
      {"x[(yield)] = 1", true},
      {"match x:\n    case 1 if (yield): pass", true},
      {"match x:\n    case {(yield): 1}: pass", true},
      {"def g(a=(yield)): pass", true},
      {"class C((yield)): pass", true},
      {"lambda a=(yield): 0", true},
      {"[x for x in (yield)]", true},
      {"try: pass\nexcept (yield): pass", true},
      {"with (yield) as v: pass", true},
      {"assert (yield)", true},
      {"def g(): yield", false},
      {"class C: yield", false},
      {"lambda: (yield)", false},
      {"[(yield) for x in y]", false},
      {"((yield) for x in y)", false},
      {"pass", false},
  };
  for (auto& c : cases) {
    std::string src = "def f():\n";
    std::string body = c.body;
    size_t start = 0;
    // Indents each line of the case by four spaces to make it part of f's body. The last piece has
    // no newline after it, so find returns npos and the loop ends there.
    while (start <= body.size()) {
      size_t nl = body.find('\n', start);
      src += "    " + body.substr(start, nl == std::string::npos ? std::string::npos : nl - start) + "\n";
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    auto p = Parse(src);
    ASSERT_FALSE(p->Body.empty()) << src;
    EXPECT_EQ(IsGenerator(As<FuncDef>(p->Body[0])->Body), c.gen) << src;
  }
}

TEST(WalrusTargets, NamesInOrderOfFirstAppearance) {
  struct Case {
    const char* src;
    std::vector<std::string_view> want;
  };
  // A repeated target is listed once, at its first place. For a dict the keys come before the
  // values, which gives k, j, v. A lambda's default belongs to the enclosing scope, but its body
  // does not.
  const Case cases[] = {
      {"((a := 1), (b := (a := 2)))", {"a", "b"}},
      {"{(k := 1): (v := 2), (j := 3): 4}", {"k", "j", "v"}},
      {"[y for x in data if (y := f(x))]", {"y"}},
      {"lambda: (x := 1)", {}},
      {"lambda a=(d := 1): 0", {"d"}},
      {"a < f() < b", {}},  // comparison-chain temporaries are left out
  };
  for (auto& c : cases) {
    auto p = Parse(std::string(c.src) + "\n");
    auto got = WalrusTargets({FirstExpr(p)});
    EXPECT_EQ(got, c.want) << c.src;
  }
}

TEST(StmtPositions, LinesSpansAndBoundNames) {
  // The source lines are: 1 the assignment, 2 and 3 the subscript statement, 4 the with, 5 and 6
  // the decorated function, 7 the return. The with and the decorated def each become one Block, so
  // they are Body[2] and Body[3].
  auto p = Parse("x = 1\na[\n0] += 1\nwith m: pass\n@d\ndef f(): pass\nreturn\n");
  EXPECT_EQ(StmtLine(nullptr), 0);
  auto* assign = p->Body[0];
  EXPECT_EQ(StmtPos(assign).col, 0);
  EXPECT_EQ(StmtPos(assign).end_col, 0);
  SetStmtLine(assign, 7);
  EXPECT_EQ(StmtLine(assign), 7);

  // A `with` lowering's calls carry the item's span.
  auto* with = As<Block>(p->Body[2]);
  // Columns count from 0 and the end is exclusive: m in "with m" covers 5 to 6.
  StmtPosition pos = StmtPos(with->Body[0]);
  EXPECT_EQ(pos.line, 4);
  EXPECT_EQ(pos.col, 5);
  EXPECT_EQ(pos.end_col, 6);
  // A Block's line is its own; its statements keep theirs.
  SetStmtLine(with, 9);
  EXPECT_EQ(with->Body[0]->Line, 4);
  EXPECT_EQ(As<Block>(with)->Body[4]->Line, 0);

  // Return, AugAssign and AnnAssign keep the line the parser gave them.
  Stmt* ret = p->Body.data[p->Body.size - 1];
  SetStmtLine(ret, 99);
  EXPECT_EQ(StmtLine(ret), 7);

  auto* deco = As<Block>(p->Body[3]);
  auto* f = Dyn<FuncDef>(deco->Body[1]);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Name, "f");
  EXPECT_EQ(f->BindName(), f->BindAs);
  EXPECT_EQ(TempNumber(f->BindAs), 7);  // after the with (1-5) and the decorator (6)
  // Without a BindAs the function binds under its own name. The decorated one above binds to a
  // temporary first.
  FuncDef plain;
  plain.Name = "g";
  EXPECT_EQ(plain.BindName(), "g");
}

TEST(StmtPositions, AugAssignKeepsItsOperatorLine) {
  auto p = Parse("(a\n  +\n  b).c += \\\n  1\nx[\n0] += 1\n");
  ASSERT_EQ(p->Body.size, 2u);
  EXPECT_EQ(StmtLine(p->Body[0]), 3);
  EXPECT_EQ(StmtLine(p->Body[1]), 6);
}

TEST(DocOf, FirstStatementStringOnly) {
  EXPECT_EQ(DocOf(Parse("'doc'\nx = 1\n")->Body), "doc");
  EXPECT_EQ(DocOf(Parse("x = 1\n'doc'\n")->Body), "");
  // An f-string with no placeholders counts as a docstring, while a bytes literal does not.
  EXPECT_EQ(DocOf(Parse("f'doc'\n")->Body), "doc");
  EXPECT_EQ(DocOf(Parse("b'doc'\n")->Body), "");
}

TEST(TempNumber, OnlyParserTemporaries) {
  EXPECT_EQ(TempNumber("<tmp12>"), 12);
  // Zero means the name is not a temporary. Both the brackets with tmp and a number are needed.
  EXPECT_EQ(TempNumber("tmp12"), 0);
  EXPECT_EQ(TempNumber("<tmp>"), 0);
  EXPECT_EQ(TempNumber("<tmpx>"), 0);
  EXPECT_EQ(TempNumber("<genexpr>"), 0);
}

}  // namespace
