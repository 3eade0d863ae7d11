// exec()/eval() source evaluation: the namespace layouts, write-back rules,
// restricted builtins and the single-expression check.
#include <gtest/gtest.h>

#include <string>

#include "eval/interp.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "parser/parser.h"

namespace evalsource_test {

using namespace object;

class Sink final : public OutputSink {
 public:
  void Write(std::string_view t) override { text += t; }
  std::string text;
};

class EvalSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto prog = parser::ParseSource("x = 'global x'\n");
    ASSERT_TRUE(prog.ok());
    ASSERT_TRUE(interp.Run(prog.value(), "main.py").ok());
  }
  // Runs text; "" on success, else the error text.
  std::string exec(std::string_view text, const Value& g = Value(), const Value& l = Value()) {
    auto r = interp.evalSource(text, true, g, l);
    return r.ok() ? "" : ErrorText(r.error());
  }
  std::string evalRepr(std::string_view text, const Value& g = Value(), const Value& l = Value()) {
    auto r = interp.evalSource(text, false, g, l);
    if (r.is_error()) return ErrorText(r.error());
    return ReprErr(r.value()).value();
  }
  static std::string show(const Value& d) { return ReprErr(d).value(); }
  Sink out;
  eval::Interp interp{out};
};

Value dict(std::initializer_list<std::pair<const char*, Value>> items) {
  Ref<Dict> d = New<Dict>();
  for (auto& [k, v] : items) (void)d->Set(Value(NewStr(k)), v);
  return Value(std::move(d));
}

TEST_F(EvalSourceTest, EvaluateModeWantsOneExpression) {
  struct Case { const char* text; const char* want; } cases[] = {
      {"1 + 2", "3"},
      {"x", "'global x'"},
      {"", "SyntaxError: eval() argument must be a single expression"},
      {"y = 1", "SyntaxError: eval() argument must be a single expression"},
      {"1; 2", "SyntaxError: eval() argument must be a single expression"},
  };
  for (const auto& c : cases) EXPECT_EQ(evalRepr(c.text), c.want) << c.text;
  EXPECT_EQ(exec("return 1"), "SyntaxError: 'return' outside function");
}

TEST_F(EvalSourceTest, NamespaceLayoutsAndWriteBack) {
  Value g = dict({{"k", Value::Int(1)}});
  EXPECT_EQ(exec("x = 1", g), "");
  EXPECT_EQ(show(g), "{'k': 1, 'x': 1}");

  Value l = dict({});
  EXPECT_EQ(exec("y = 2", g, l), "");
  EXPECT_EQ(show(g), "{'k': 1, 'x': 1}");
  EXPECT_EQ(show(l), "{'y': 2}");

  EXPECT_EQ(exec("global z; z = 3", g, l), "");
  EXPECT_EQ(show(g), "{'k': 1, 'x': 1, 'z': 3}");

  // Deletions are not written back; nothing is written after an error.
  EXPECT_EQ(exec("del k", g), "");
  EXPECT_EQ(show(g), "{'k': 1, 'x': 1, 'z': 3}");
  EXPECT_EQ(exec("a = 1; raise ValueError('no')", g), "ValueError: no");
  EXPECT_EQ(show(g), "{'k': 1, 'x': 1, 'z': 3}");

  // Only locals given: they serve as the globals too.
  Value only = dict({{"n", Value::Int(5)}});
  EXPECT_EQ(exec("m = n * 2", Value(), only), "");
  EXPECT_EQ(show(only), "{'n': 5, 'm': 10}");
}

TEST_F(EvalSourceTest, WithoutDictsTheInterpretersGlobalsChangeInPlace) {
  EXPECT_EQ(exec("x = 5"), "");
  EXPECT_EQ(evalRepr("x"), "5");
}

TEST_F(EvalSourceTest, NonStringKeysAreInvisibleAndKept) {
  Ref<Dict> d = New<Dict>();
  (void)d->Set(Value::Int(1), Value(NewStr("one")));
  Value g(std::move(d));
  EXPECT_EQ(exec("w = 1", g), "");
  EXPECT_EQ(show(g), "{1: 'one', 'w': 1}");
}

TEST_F(EvalSourceTest, ADictBuiltinsEntryRestrictsTheBuiltins) {
  Value g = dict({{"__builtins__", dict({})}});
  EXPECT_EQ(exec("n = len([1])", g), "NameError: name 'len' is not defined");
  // The names lowered code calls stay available.
  EXPECT_EQ(exec("s = str(1) + repr(2)", g), "");
  Value g2 = dict({{"__builtins__", Value::Int(0)}});
  EXPECT_EQ(exec("n = len([1])", g2), "");
  // No __builtins__ entry is added when none was there.
  Value g3 = dict({});
  EXPECT_EQ(exec("v = 1", g3), "");
  EXPECT_EQ(show(g3), "{'v': 1}");
}

TEST_F(EvalSourceTest, ATopLevelBreakIsRejectedBeforeAnythingRuns) {
  Value g = dict({});
  EXPECT_EQ(exec("for i in range(2): pass\nbreak\nq = 1\n", g), "SyntaxError: 'break' outside loop");
  EXPECT_EQ(show(g), "{}");
}

}  // namespace evalsource_test
