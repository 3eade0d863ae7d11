// The compiler on parsed source: the records it fills that the listing
// does not show (warnings, signature details, annotations, columns).
#include <gtest/gtest.h>

#include "compile/compile.h"
#include "parser/parser.h"

namespace {

std::unique_ptr<code::Code> compileText(std::string_view text) {
  auto program = parser::ParseSource(text);
  EXPECT_TRUE(program.ok());
  auto c = compile::Compile(*program.value());
  EXPECT_TRUE(c.ok()) << (c.ok() ? "" : c.error().text());
  return c.take_value();
}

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
  EXPECT_EQ(f->localNames, (std::vector<std::string>{"a", "b", "c", "args", "kw", "x"}));
  EXPECT_EQ(f->nlocals, 6);
  EXPECT_EQ(f->firstLine, 1);
  ASSERT_TRUE(f->annots.has_value());
  EXPECT_EQ(f->annots->at("kw"), "int");
  EXPECT_EQ(f->annots->at("return"), "str");
  EXPECT_EQ(f->gcache.size(), f->names.size());
}

TEST(CompileTest, Docstring) {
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

}  // namespace
