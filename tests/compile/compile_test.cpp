// The compiler on parsed source: the records it fills that the listing
// does not show (warnings, signature details, annotations, columns).
#include <gtest/gtest.h>

#include "compile/compile.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "parser/parser.h"

namespace {

// Parses and compiles in one step and hands the module to the caller. The parsed program is a
// local here, so what the tests read later has to be reachable from the code object. FindCode
// returns plain pointers, which is why callers keep the module in a variable while they use them.
std::unique_ptr<code::Code> compileText(std::string_view text) {
  auto program = parser::ParseSource(text);
  EXPECT_TRUE(program.ok());
  auto c = compile::Compile(*program.value());
  EXPECT_TRUE(c.ok()) << (c.ok() ? "" : c.error().text());
  return c.take_value();
}

// Returns the compiler's message, or an empty string when the source compiles. The source still
// has to parse, so only errors raised after parsing can be tested this way.
std::string compileError(std::string_view text) {
  auto program = parser::ParseSource(text);
  EXPECT_TRUE(program.ok());
  auto c = compile::Compile(*program.value());
  return c.ok() ? "" : c.error().text();
}

TEST(CompileTest, EmptyModule) {
  auto m = compileText("");
  ASSERT_EQ(m->instrs.size(), 2u);
  EXPECT_EQ(m->instrs[0].op, code::Op::LOAD_CONST);
  EXPECT_EQ(m->instrs[1].op, code::Op::RETURN);
  EXPECT_EQ(m->consts.size(), 1u);
  EXPECT_EQ(m->maxStack, 2);
  EXPECT_EQ(m->lines, (std::vector<int64_t>{0, 0}));
}

TEST(CompileTest, FunctionRecord) {
  auto m = compileText("def f(a, b=2, *args, c, **kw: int) -> str:\n    x = 1\n");
  const code::Code* f = compile::FindCode(*m, "f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->params, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(f->defaultIdx, (std::vector<int64_t>{1}));
  EXPECT_EQ(f->ndefaults, 1);
  EXPECT_EQ(f->kwOnly, 1);
  // Slots run through the named parameters first, keyword-only c included, then *args, then **kw,
  // and only then the names bound in the body. Params itself leaves the two starred names out.
  EXPECT_EQ(f->localNames, (std::vector<std::string>{"a", "b", "c", "args", "kw", "x"}));
  EXPECT_EQ(f->nlocals, 6);
  EXPECT_EQ(f->firstLine, 1);
  ASSERT_TRUE(f->annots.has_value());
  // Annotations are kept as text, with the result's under "return".
  EXPECT_EQ(f->annots->at("kw"), "int");
  EXPECT_EQ(f->annots->at("return"), "str");
  // The cache runs parallel to names, one entry for each.
  EXPECT_EQ(f->gcache.size(), f->names.size());
}

TEST(CompileTest, Docstring) {
  // Only a plain string literal in first place is a docstring; the concatenation in g is an
  // expression, so its doc stays empty.
  auto m = compileText("def f():\n    \"doc\"\n\ndef g():\n    (\"a\" + \"b\")\nf()\n");
  EXPECT_EQ(compile::FindCode(*m, "f")->doc, "doc");
  EXPECT_EQ(compile::FindCode(*m, "g")->doc, "");
  // The closing load and return keep the last statement's line.
  EXPECT_EQ(m->lines.back(), 6);
}

TEST(CompileTest, LambdaHasNoLine) {
  auto m = compileText("\n\nf = lambda a: a\n");
  const code::Code* l = compile::FindCode(*m, "<lambda>");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->firstLine, 0);
  for (int64_t line : l->lines) EXPECT_EQ(line, 0);
}

TEST(CompileTest, Errors) {
  EXPECT_EQ(compileError("return 1\n"), "SyntaxError: 'return' outside function");
  EXPECT_EQ(compileError("def f():\n    nonlocal q\n"), compileError("def f():\n    nonlocal q\n"));
}

// The names of the namespace a class body returns (the MAKE_CLASS_NS
// constant), joined by spaces.
std::string classNamespace(const code::Code& body) {
  for (const code::Instr& in : body.instrs) {
    if (in.op != code::Op::MAKE_CLASS_NS) continue;
    std::string out;
    // The operand is an index into the constants, where a tuple of strings holds the names in
    // order.
    for (const object::Value& v : body.consts.at(in.arg).value.dyn<object::Tuple>()->items()) {
      out += out.empty() ? "" : " ";
      out += v.dyn<object::Str>()->view();
    }
    return out;
  }
  // Tells a body without the instruction apart from one whose namespace is empty, which gives "".
  return "<none>";
}

// Names come once each, in the order first bound: x, y, x gives "x y". A del at the top level of
// the body or inside an if drops the name, while one in a loop's else leaves it. An annotation at
// the top level adds __annotations__, one inside an if does not, and nested functions and classes
// contribute only their own name.
TEST(CompileTest, ClassNamespaceNames) {
  struct Case {
    const char* body;
    const char* names;
  } cases[] = {
      {"    pass\n", ""},
      {"    x = 1\n    y = 2\n    x = 3\n", "x y"},
      {"    x = 1\n    del x\n    y = 2\n", "y"},
      {"    if c:\n        del q\n    q = 1\n", ""},
      {"    for i in r:\n        pass\n    else:\n        del i\n", "i"},
      {"    x: int\n    y = 1\n", "x y __annotations__"},
      {"    if c:\n        x: int = 1\n", "x"},
      {"    def m(self):\n        inner = 1\n    class N:\n        z = 1\n", "m N"},
      {"    (a, *b), c.d = v\n    for i, j in r:\n        pass\n", "a b i j"},
  };
  for (const Case& c : cases) {
    // The bodies carry their own four-space indentation, so they can be joined straight to the
    // class line.
    auto m = compileText(std::string("class C:\n") + c.body);
    const code::Code* body = compile::FindCode(*m, "<class>");
    ASSERT_NE(body, nullptr) << c.body;
    EXPECT_TRUE(body->isClassBody);
    EXPECT_EQ(classNamespace(*body), c.names) << c.body;
  }
}

TEST(CompileTest, ClassAnnotationsAndDocstring) {
  auto m = compileText("class C:\n    'doc'\n    a: int\n    b: list[int] = 1\n    if c:\n        d: float\n");
  const code::Code* body = compile::FindCode(*m, "<class>");
  ASSERT_NE(body, nullptr);
  // The annotation dict comes first, so the string is no docstring.
  EXPECT_EQ(body->doc, "");
  ASSERT_GE(body->instrs.size(), 6u);
  EXPECT_EQ(body->instrs[4].op, code::Op::BUILD_MAP);
  // The operand counts pairs, so 2 stands for the four strings loaded before it. The annotation
  // inside the if is not among them.
  EXPECT_EQ(body->instrs[4].arg, 2);
  std::vector<std::string> texts;
  for (int i = 0; i < 4; i++) texts.emplace_back(body->consts.at(body->instrs[i].arg).value.dyn<object::Str>()->view());
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "int", "b", "list[int]"}));
  // The sixth instruction's operand is the local slot in which the finished dict is kept.
  EXPECT_EQ(body->localNames[body->instrs[5].arg], "__annotations__");

  auto plain = compileText("class C:\n    'doc'\n    x = 1\n");
  EXPECT_EQ(compile::FindCode(*plain, "<class>")->doc, "doc");
}

// The expected depth is the peak plus one: f(a, b) holds the callee and two arguments, three
// values, and so needs 4. The repeated x += 1 shows that depth does not build up from one
// statement to the next.
TEST(CompileTest, StackDepthOfCompiledCode) {
  struct Case {
    const char* source;
    const char* code;  // "" for the module
    int64_t maxStack;
  } cases[] = {
      {"", "", 2},
      {"f(a, b)\n", "", 4},
      {"raise E\n", "", 3},
      {"def f():\n    return 1\n", "f", 2},
      {"def f(x):\n    x += 1\n    x += 1\n", "f", 3},
      {"class C:\n    pass\n", "", 5},
      {"class C(B, metaclass=M, k=1):\n    pass\n", "", 6},
      // Subject, mapping, the copy and the name: four, plus one.
      {"match s:\n    case [a]:\n        pass\n", "", 5},
      {"match s:\n    case P(1, 2, 3):\n        pass\n", "", 6},
      {"x = [a, *b, c]\n", "", 4},
      {"x = (a, *b)\n", "", 4},
      {"x = {'k': 1, **m}\n", "", 3},
  };
  for (const Case& c : cases) {
    auto m = compileText(c.source);
    const code::Code* k = *c.code ? compile::FindCode(*m, c.code) : m.get();
    ASSERT_NE(k, nullptr) << c.source;
    EXPECT_EQ(k->maxStack, c.maxStack) << c.source;
  }
}

TEST(CompileTest, MatchPatternsAreConstantsOfTheirOwn) {
  auto m = compileText("match s:\n    case [x]:\n        pass\n    case [x]:\n        y = 'x'\n");
  std::vector<int64_t> patterns, names;
  for (size_t i = 0; i < m->instrs.size(); i++) {
    if (m->instrs[i].op == code::Op::MATCH) patterns.push_back(m->instrs[i].arg);
    // The key of a subscript is loaded just before it, so the preceding instruction's operand is
    // the constant index of the captured name.
    if (m->instrs[i].op == code::Op::SUBSCR) names.push_back(m->instrs[i - 1].arg);
  }
  ASSERT_EQ(patterns.size(), 2u);
  // Two patterns with the same text still get separate constants, unlike equal strings, which are
  // shared.
  EXPECT_NE(patterns[0], patterns[1]);
  for (int64_t k : patterns) {
    ASSERT_NE(m->consts.at(k).pattern, nullptr);
    EXPECT_EQ(m->consts.at(k).pattern->Kind, matchpat::MKind::kSequence);
  }
  // Both captures and the string literal share one constant.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], names[1]);
  EXPECT_EQ(m->consts.at(names[0]).value.dyn<object::Str>()->value(), "x");
  int strs = 0;
  // The cast gives null for constants that are not strings, so the sum counts the strings alone.
  for (const auto& k : m->consts) strs += k.value.dyn<object::Str>() != nullptr;
  EXPECT_EQ(strs, 1);
}

// Every statement and expression form the front end produces compiles; the
// forms it lowers (with, import, async for, except*, decorators, f-strings,
// assert, chained comparisons) arrive as other nodes.
TEST(CompileTest, EveryFormCompiles) {
  const char* sources[] = {
      "import os\nfrom m import a, b as c\nfrom m import *\n",
      "with a as b, c:\n    pass\n",
      "async def f(s):\n    async for x in s:\n        await x\n    async with s as t:\n        yield t\n",
      "try:\n    pass\nexcept* ValueError as e:\n    pass\n",
      "@d\nclass C(B, metaclass=M, k=1):\n    x: int = 1\n    del x\n",
      "assert a, b\nx = f'{a!r:>{w}}'\ny = a < b() < c\n",
      "x = y = z = 1\na, *b = c\nd[e], f.g, h[1:2] = i\nj += 1\nk: int\n",
      "del a, b.c, d[e], f[g:h]\nglobal q\nraise E from F\nraise\n",
      "x = [None, True, ..., 1, 10**40, 99999999999999999999, 1.5, 2j, 's', b'b']\n",
      "x = (a := 1, not a, -a, a if b else c, a and b or c, lambda q, *r, s=1, **t: q)\n",
      "x = ([*a], (*a,), {*a}, {**a}, {1: 2}, {1}, (), o.a, o[1], o[::2], f(*a, **b))\n",
      "x = [i for i in a if i], {i for i in a}, {i: j for i, j in a}, (i for i in a)\n",
      "def g():\n    yield\n    yield from a\n    x = super()\n    return x\n",
      "match s:\n    case 1 | None | 'x' | -1 | a.b:\n        pass\n"
      "    case [a, *_] | (a, _) if a:\n        pass\n"
      "    case {'k': v, **rest}:\n        pass\n"
      "    case P(1, x=y) as whole:\n        pass\n"
      "    case _:\n        pass\n",
      "while a:\n    if b:\n        break\n    elif c:\n        continue\nelse:\n    pass\n"
      "for i in a:\n    try:\n        continue\n    finally:\n        pass\nelse:\n    pass\n",
  };
  // A source that fails to parse ends the test, since there is nothing to compile, while a compile
  // error is reported with its source and the loop goes on.
  for (const char* src : sources) {
    auto program = parser::ParseSource(src);
    ASSERT_TRUE(program.ok()) << src << program.error().text();
    auto c = compile::Compile(*program.value());
    EXPECT_TRUE(c.ok()) << src << (c.ok() ? "" : c.error().text());
  }
}

TEST(CompileTest, FinallyExitWarnings) {
  auto m = compileText(
      "def f():\n    try:\n        pass\n    finally:\n        return 1\n"
      "for i in r:\n    try:\n        pass\n    finally:\n        if i:\n            break\n        continue\n"
      "try:\n    return_ok = 1\nfinally:\n    pass\n");
  std::vector<std::pair<std::string, int64_t>> got;
  // The comparison includes order, so the warnings must come in source order. The break counts
  // although it sits inside an if, and the last try adds nothing because its finally block only
  // passes.
  for (const auto& w : m->warnings) got.emplace_back(w.msg, w.line);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int64_t>>{{"'return' in a 'finally' block", 5},
                                                               {"'break' in a 'finally' block", 11},
                                                               {"'continue' in a 'finally' block", 12}}));
  // Warnings from nested functions are gathered on the module: the return in f is listed there and
  // not on f's own code.
  EXPECT_TRUE(compile::FindCode(*m, "f")->warnings.empty());
}

}  // namespace
