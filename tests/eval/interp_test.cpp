// The interpreter's host entry points: the step limit, line suffixes of
// Run and CallGlobal, the pause sentinel, placement errors, finally-exit
// warnings and the NameError suggestion in the error text.
#include <gtest/gtest.h>

#include <string>

#include "eval/interp.h"
#include "eval/stack.h"
#include "lexer/lexer.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/traceback.h"
#include "parser/parser.h"
#include "scope/scope.h"

namespace interp_test {

using namespace object;

// Drives the interpreter the way a host program does: source is tokenized and parsed, Script::go
// runs it and keeps the output, error text and exception, and CallGlobal then calls functions that
// the run defined. Globals and captured output stay in a Script from one run to the next, so table
// tests build a new Script for each case. Other tests hand the parsed body straight to the scope
// checks and execute nothing.
class Captured final : public OutputSink {
 public:
  void Write(std::string_view t) override { text += t; }
  std::string text;
};

// Takes only source that tokenizes and parses: a failed EXPECT records the failure but does not
// stop, and value() is still called. ASSERT macros cannot be used here because they return without
// a value.
ast::ProgramRef parse(const std::string& src) {
  auto toks = lexer::Tokenize(src);
  EXPECT_TRUE(toks.ok());
  auto prog = parser::Parse(toks.value());
  EXPECT_TRUE(prog.ok()) << ErrorText(prog.error());
  return prog.value();
}

struct Script {
  Captured out;
  // Must stay below `out`: members are built in order of declaration, and the interpreter is
  // constructed with a reference to the sink.
  eval::Interp in{out};
  std::string err;  // empty when the run succeeded
  Value exc;        // the exception that ended the run, or None
  std::string go(const std::string& src) {
    auto r = in.Run(parse(src), "t.py");
    err = r.ok() ? "" : ErrorText(r.error());
    // error() is read only after ok() has been ruled out. A failure that is not a raised exception
    // has no exception object and leaves None.
    exc = r.ok() || !r.error().is_raised() ? Value() : r.error().exc();
    return err;
  }
};

TEST(InterpTest, StepLimitRunsExactlyMaxStepsStatements) {
  Script r;
  r.in.MaxSteps = 3;
  EXPECT_EQ(r.go("print(1)\nprint(2)\nprint(3)\nprint(4)\n"),
            "RuntimeError: execution step limit (3) exceeded (line 3)");
  EXPECT_EQ(r.out.text, "1\n2\n3\n");
  // Every run starts counting again; loop bodies and calls count too.
  r.out.text.clear();
  // The def, the call and the return make exactly 3 steps, so this passes only if the count from
  // the run before was dropped.
  EXPECT_EQ(r.go("def f():\n    return 1\nf()\n"), "");
  // The refused statement is the body's `pass`; the loop's test ran last.
  EXPECT_NE(r.go("while True:\n    pass\n"), "");
  EXPECT_EQ(r.err, "RuntimeError: execution step limit (3) exceeded (line 1)");
}

// Statements of function bodies count one by one, whatever kind they are,
// and the failing statement does not run.
TEST(InterpTest, StepLimitCountsEveryStatementOfFunctionBodies) {
  // `out` is what was printed before the limit struck, and an empty `err` means the run finished.
  // The line in the error is the module-level one, such as the call to f, not the line inside the
  // function.
  struct Case {
    int64_t max;
    const char* src;
    const char* out;
    const char* err;
  } cases[] = {
      {5, "def f():\n    for i in range(10):\n        print(i)\nf()\n", "0\n1\n",
       "RuntimeError: execution step limit (5) exceeded (line 4)"},
      {6, "def f():\n    i = 0\n    while True:\n        i += 1\nf()\n", "",
       "RuntimeError: execution step limit (6) exceeded (line 5)"},
      {9, "def f():\n    for i in range(3):\n        if i == 0:\n            continue\n        pass\n        break\n"
          "    return i\nprint(f())\n",
       "1\n", ""},
      {8, "def f():\n    for i in range(3):\n        if i == 0:\n            continue\n        pass\n        break\n"
          "    return i\nprint(f())\n",
       "", "RuntimeError: execution step limit (8) exceeded (line 8)"},
      {5, "def f(o):\n    o.n = 1\n    o.n += 1\n    return o.n\nclass O: pass\nprint(f(O()))\n", "",
       "RuntimeError: execution step limit (5) exceeded (line 6)"},
      // A generator's body counts too: its endless loop stops.
      {7, "def g():\n    while True:\n        pass\n    yield 1\nprint(next(g()))\n", "",
       "RuntimeError: execution step limit (7) exceeded (line 5)"},
  };
  // In the first case the def, the call and the `for` take 3 of 5 steps, leaving two prints: "0"
  // and "1". The case run with 9 and with 8 needs def, print, for, if, continue, if, pass, break
  // and return, which is 9; with 8 the return is refused and nothing is printed.
  for (const Case& c : cases) {
    Script r;
    r.in.MaxSteps = c.max;
    EXPECT_EQ(r.go(c.src), c.err) << c.src;
    EXPECT_EQ(r.out.text, c.out) << c.src;
  }
}

TEST(InterpTest, NoStepLimitByDefault) {
  Script r;
  EXPECT_EQ(r.go("i = 0\nwhile i < 10000:\n    i = i + 1\n"), "");
}

TEST(InterpTest, RunErrorsCarryTheModuleLineOnceAndCallGlobalTheInnerLine) {
  Script r;
  std::string src = "def f():\n    x = 1\n    return 1 / 0\n\n\nf()\n";
  EXPECT_EQ(r.go(src), "ZeroDivisionError: division by zero (line 6)");
  auto tb = TracebackLines(r.exc);
  ASSERT_EQ(tb.size(), 2u);
  EXPECT_EQ(tb[0].name, "<module>");
  EXPECT_EQ(tb[0].line, 6);
  EXPECT_EQ(tb[1].name, "f");
  EXPECT_EQ(tb[1].line, 3);
  // This call has no module line above it, so the suffix shows the line inside f.
  auto c = r.in.CallGlobal("f", {});
  ASSERT_TRUE(c.is_error());
  EXPECT_EQ(ErrorText(c.error()), "ZeroDivisionError: division by zero (line 3)");
}

TEST(InterpTest, CallGlobalFailures) {
  Script r;
  // Leaves `five` and `add` in the interpreter's globals for the CallGlobal lookups below.
  EXPECT_EQ(r.go("five = 5\ndef add(a, b):\n    return a + b\n"), "");
  auto ok = r.in.CallGlobal("add", std::vector<Value>{Value::Int(2), Value::Int(3)});
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.value().AsSmallInt(), 5);
  auto missing = r.in.CallGlobal("nope", {});
  EXPECT_EQ(ErrorText(missing.error()), "NameError: name 'nope' is not defined");
  auto five = r.in.CallGlobal("five", {});
  EXPECT_EQ(ErrorText(five.error()), "TypeError: 'int' object is not callable");
}

TEST(InterpTest, BreakpointEndsTheRunQuietlyAndSkipsHandlers) {
  Script r;
  // The breakpoint ends the run without an error. Its argument is not evaluated, and neither the
  // except clause, the finally clause nor the last print runs, so the output stays empty.
  EXPECT_EQ(r.go("x = 1\n7\ntry:\n    breakpoint(print('arg'))\nexcept BaseException:\n    print('caught')\n"
                 "finally:\n    print('finally')\nprint('after')\n"),
            "");
  EXPECT_EQ(r.out.text, "");
  // The value of the last finished expression statement, the bare 7, can still be read after the
  // pause.
  ASSERT_TRUE(r.in.LastValue().IsSmallInt());
  EXPECT_EQ(r.in.LastValue().AsSmallInt(), 7);
  EXPECT_EQ(r.go("def f():\n    breakpoint()\n"), "");
  auto c = r.in.CallGlobal("f", {});
  ASSERT_TRUE(c.is_error());
  // Unlike Run, CallGlobal hands the pause back as an error, so a caller has to test for it before
  // treating the result as a failure.
  EXPECT_TRUE(eval::IsBreakpoint(c.error()));
  EXPECT_EQ(ErrorText(c.error()), "__breakpoint__");
}

TEST(InterpTest, NameErrorTextSuggestsTheNearestName) {
  Script r;
  EXPECT_EQ(r.go("prnt(1)\n"), "NameError: name 'prnt' is not defined. Did you mean: 'print'? (line 1)");
  // The function's own locals are candidates too, and the suggestion stands ahead of the line
  // suffix.
  EXPECT_EQ(r.go("def f():\n    counter = 1\n    return countr\nf()\n"),
            "NameError: name 'countr' is not defined. Did you mean: 'counter'? (line 4)");
  EXPECT_EQ(r.go("zzqqxx\n"), "NameError: name 'zzqqxx' is not defined (line 1)");
}

TEST(InterpTest, PlacementErrorsStopTheProgramBeforeItRuns) {
  // The leading print(1) in some cases would show up in the output if the check came after
  // execution had begun. A class body does not count as part of the function around it, a lambda
  // inside an async function is not itself async, and a nested def does not see the loop outside
  // it.
  struct Case {
    const char* src;
    const char* err;
  } cases[] = {
      {"print(1)\nbreak\n", "SyntaxError: 'break' outside loop"},
      {"print(1)\ncontinue\n", "SyntaxError: 'continue' not properly in loop"},
      {"print(1)\nreturn 1\n", "SyntaxError: 'return' outside function"},
      {"x = yield 1\n", "SyntaxError: 'yield' outside function"},
      {"class C:\n    x = yield\n", "SyntaxError: 'yield' outside function"},
      {"def f():\n    class C:\n        x = yield\n", "SyntaxError: 'yield' outside function"},
      {"async def f():\n    class C:\n        x = await g()\n", "SyntaxError: 'await' outside function"},
      {"await f()\n", "SyntaxError: 'await' outside function"},
      {"def f():\n    await g()\n", "SyntaxError: 'await' outside async function"},
      {"async def f():\n    return lambda: await g()\n", "SyntaxError: 'await' outside async function"},
      {"nonlocal x\n", "SyntaxError: nonlocal declaration not allowed at module level"},
      {"def f():\n    for i in x:\n        def g():\n            break\n",
       "SyntaxError: 'break' outside loop"},
  };
  for (const Case& c : cases) {
    Script r;
    EXPECT_EQ(r.go(c.src), c.err) << c.src;
    EXPECT_EQ(r.out.text, "") << c.src;
  }
  for (const char* ok : {"def f():\n    yield 1\n", "f = lambda: (yield)\n",
                         "def f():\n    return [(yield x) for x in y]\n",
                         "for i in []:\n    try:\n        pass\n    finally:\n        break\n"}) {
    // The temporary program lives until the end of this statement, so its body stays valid during
    // the check. Nothing runs, so x and y need not exist.
    EXPECT_FALSE(scope::CheckPlacement(parse(ok)->Body).has_value()) << ok;
  }
}

TEST(InterpTest, FinallyExitsGoToTheWarningHookInSourceOrder) {
  auto prog = parse(
      "def f():\n"
      "    for i in x:\n"
      "        try:\n"
      "            pass\n"
      "        finally:\n"
      "            if i:\n"
      "                return 1\n"
      "            for j in y:\n"
      "                break\n"
      "            continue\n");
  auto exits = scope::FinallyExits(prog->Body);
  ASSERT_EQ(exits.size(), 2u);
  EXPECT_EQ(exits[0].Kind, "return");
  EXPECT_EQ(exits[0].Line, 7);
  EXPECT_EQ(exits[1].Kind, "continue");
  EXPECT_EQ(exits[1].Line, 10);

  std::vector<std::string> seen;
  auto warn = [&](std::string_view msg, int line) -> std::optional<std::string> {
    seen.push_back(std::string(msg) + "@" + std::to_string(line));
    if (line == 10) return "SyntaxError: " + std::string(msg) + " (line " + std::to_string(line) + ")";
    return std::nullopt;
  };
  auto saved = object::hooks().finally_warn;
  // The hook is built from the address of the local `warn`, which must therefore outlive every
  // call made through it.
  object::hooks().finally_warn = decltype(saved)::Of(&warn);
  auto err = scope::CheckProgram(*prog);
  // Put back before the first ASSERT, which would leave the test early and keep a hook pointing at
  // a dead lambda.
  object::hooks().finally_warn = saved;
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(*err, "SyntaxError: 'continue' in a 'finally' block (line 10)");
  EXPECT_EQ(seen, (std::vector<std::string>{"'return' in a 'finally' block@7", "'continue' in a 'finally' block@10"}));
}

TEST(InterpTest, AssignedNamesFollowTheBindingWalk) {
  auto prog = parse(
      "a, *b = v\n"
      "x += 1\n"
      "y: int\n"
      "obj.attr: int = 1\n"
      "if (n := len(a)) > 3:\n"
      "    pass\n"
      "for [i, j] in pairs:\n"
      "    z = [w := k for k in q]\n"
      "try:\n"
      "    pass\n"
      "except E as e:\n"
      "    a = 2\n"
      "def g():\n"
      "    inner = 1\n");
  auto names = scope::AssignedNames(prog->Body);
  std::vector<std::string> got(names.begin(), names.end());
  // Names come in walk order with repeats kept: `a` appears again for the assignment in the except
  // clause. An annotation without a value counts, an attribute target does not. In the
  // comprehension the walrus name w is listed after its statement's target z, while the loop
  // variable k is left out; so is `inner`, which belongs to g.
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "x", "y", "n", "i", "j", "z", "w", "e", "a", "g"}));
}

TEST(InterpTest, RecursionLimitRestoresCountersAndAllowsTheThousandthCall) {
  eval::RunOnScriptStack([] {
  Script r;
  EXPECT_EQ(r.go("def d(n):\n    return 0 if n == 0 else d(n - 1)\n"), "");
  // CallGlobal's own call is the first of the thousand.
  EXPECT_TRUE(r.in.CallGlobal("d", std::vector<Value>{Value::Int(999)}).ok());
  // d(n) makes n + 1 nested calls, so 999 gives exactly 1000 and this one needs 1001.
  auto deep = r.in.CallGlobal("d", std::vector<Value>{Value::Int(1000)});
  ASSERT_TRUE(deep.is_error());
  EXPECT_EQ(ErrorText(deep.error()), "RecursionError: maximum recursion depth exceeded (line 2)");
  // The failed call has to unwind the counter fully; any remainder would make the next call, which
  // needs the whole limit, fail.
  EXPECT_EQ(r.in.callDepth, 0);
  EXPECT_TRUE(r.in.CallGlobal("d", std::vector<Value>{Value::Int(999)}).ok());
  });
}

}  // namespace interp_test
