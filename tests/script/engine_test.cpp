// The script engine: host math, host functions, runs and calls by name,
// nested calls, and internal faults that leave the engine usable.
#include "script/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "object/core/collector.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"

namespace script {
namespace {

using object::Args;
using object::Result;
using object::Value;

class Capture final : public object::OutputSink {
 public:
  void Write(std::string_view t) override { text += t; }
  std::string text;
};

std::string ErrOf(const object::Status& s) { return s.is_error() ? object::ErrorText(s.error()) : ""; }
std::string ErrOf(const Result<Value>& r) { return r.is_error() ? object::ErrorText(r.error()) : ""; }

// Runs `program` and gives what it printed (or its error).
std::string Printed(const std::string& program) {
  Engine e;
  Capture out;
  e.SetOutput(&out);
  auto st = e.Run(program);
  return st.is_error() ? ErrOf(st) : out.text;
}

TEST(HostMath, ValuesAndMessages) {
  struct Case {
    const char* expr;
    const char* want;
  } cases[] = {
      {"sqrt(4)", "2.0"},
      {"sqrt(-1)", "nan"},
      {"log(0)", "-inf"},
      {"floor(2.7)", "2.0"},
      {"pow(2, 10)", "1024.0"},
      {"sqrt(True)", "1.0"},
      {"ln(e)", "1.0"},
      {"atan2(1, 1) * 4 == pi", "True"},
      {"hypot(3, 4)", "5.0"},
      {"sqrt(2**80) == 2.0**40", "True"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printed(std::string("print(") + c.expr + ")"), std::string(c.want) + "\n") << c.expr;

  struct Bad {
    const char* expr;
    const char* err;
  } bad[] = {
      {"sqrt('9')", "TypeError: sqrt() expects numbers, got str"},
      {"sqrt(1, 2)", "TypeError: sqrt() takes 1 argument(s), got 2"},
      {"hypot(3)", "TypeError: hypot() takes 2 argument(s), got 1"},
      {"sqrt('a', 1, 2)", "TypeError: sqrt() expects numbers, got str"},
      {"sqrt(None)", "TypeError: sqrt() expects numbers, got NoneType"},
      {"sqrt(x=1)", "TypeError: sqrt() takes no keyword arguments"},
  };
  for (const Bad& b : bad) {
    std::string got = Printed(std::string("print(") + b.expr + ")");
    EXPECT_EQ(got.rfind(b.err, 0), 0u) << b.expr << " gave " << got;
  }
}

TEST(Engine, NamespaceAndOutput) {
  EXPECT_EQ(Printed("print(__name__, repr(__package__))"), "__main__ ''\n");
  Engine e;  // no writer: print output is discarded
  EXPECT_TRUE(e.Run("print('lost')").ok());
}

TEST(Engine, CallByName) {
  Engine e;
  ASSERT_TRUE(e.Run("n = 5\n"
                    "def add(a, b):\n"
                    "    return a + b\n"
                    "def fail():\n"
                    "    x = 1\n"
                    "    raise ValueError('bad')\n").ok());
  Value args[] = {Value::Int(2), Value::Int(3)};
  auto r = e.Call("add", Args(args, 2));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().AsSmallInt(), 5);
  EXPECT_EQ(ErrOf(e.Call("missing", {})), "NameError: name 'missing' is not defined");
  EXPECT_EQ(ErrOf(e.Call("n", {})), "TypeError: 'int' object is not callable");
  EXPECT_EQ(ErrOf(e.Call("fail", {})), "ValueError: bad (line 6)");
  // A builtin is not a global.
  EXPECT_EQ(ErrOf(e.Call("len", {})), "NameError: name 'len' is not defined");
}

// An object that dies as the called function returns (its local) calls
// back before the host call returns, not at some later statement.
TEST(Engine, WeakCallbacksRunBeforeAHostCallReturns) {
  Engine e;
  ASSERT_TRUE(e.Run("import weakref\n"
                    "log = []\n"
                    "class T:\n"
                    "    pass\n"
                    "def drop():\n"
                    "    global r\n"
                    "    t = T()\n"
                    "    r = weakref.ref(t, lambda ref: log.append('gone'))\n"
                    "    return len(log)\n").ok());
  auto r = e.Call("drop", {});
  ASSERT_TRUE(r.ok()) << ErrOf(r);
  EXPECT_EQ(r.value().AsSmallInt(), 0);
  const Value* log = e.Globals().Get("log");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(object::Repr(*log), "['gone']");
}

TEST(Engine, SyntaxErrorRunsNothing) {
  Engine e;
  auto st = e.Run("x = 1\ndef (:\n");
  EXPECT_EQ(ErrOf(st).rfind("SyntaxError", 0), 0u);
  EXPECT_EQ(e.Globals().Get("x"), nullptr);
}

TEST(Engine, StepLimit) {
  Engine e;
  e.SetMaxSteps(1000);
  EXPECT_EQ(ErrOf(e.Run("while True:\n    pass\n")).rfind("RuntimeError: execution step limit (1000) exceeded", 0), 0u);
}

TEST(Engine, NestedCallFromHostFunction) {
  Engine e;
  Engine* ep = &e;
  e.SetFuncRaw("callback", [ep](Args a) -> Result<Value> { return ep->CallNested("double", a); });
  Capture out;
  e.SetOutput(&out);
  ASSERT_TRUE(e.Run("def double(x):\n    return 2 * x\n"
                    "def go():\n    print(callback(21))\n").ok());
  ASSERT_TRUE(e.Call("go", {}).ok());
  EXPECT_EQ(out.text, "42\n");
}

// A host function keeps script values in its record: the body gets them,
// and a cycle through the function (here a list holding the function that
// holds the list) is freed once the script lets go of both.
TEST(Engine, HostFunctionHoldingValuesIsCollected) {
  Engine e;
  auto bindKeep = [&e] {
    e.SetFuncHolding("keep", {Value(object::NewList())},
                     [](Args, std::span<const Value> held) -> Result<Value> { return held[0]; });
  };
  ASSERT_TRUE(e.Run("def cycle():\n"
                    "    box = keep()\n"
                    "    box.append(keep)\n"
                    "    assert keep() is box and box[0] is keep\n").ok());
  bool was = object::SetAutomaticCollection(false);
  for (int i = 0; i < 3; i++) {
    bindKeep();
    ASSERT_EQ(ErrOf(e.Call("cycle", {})), "");
  }
  bindKeep();
  object::CollectCycles();
  int64_t start = object::LiveRecords();
  for (int i = 0; i < 20; i++) {
    ASSERT_EQ(ErrOf(e.Call("cycle", {})), "");
    bindKeep();  // the previous function is left in its cycle only
  }
  EXPECT_GT(object::LiveRecords(), start);
  object::CollectCycles();
  EXPECT_EQ(object::LiveRecords(), start);
  object::SetAutomaticCollection(was);
}

// A fault inside a host function (here a C++ exception, as a failed MUST or
// a throwing library gives) ends the run with the internal error; the
// engine then serves the next call, deep recursion included.
TEST(Engine, FaultInHostFunctionLeavesEngineUsable) {
  Engine e;
  e.SetFuncRaw("explode", [](Args) -> Result<Value> { throw std::runtime_error("index out of range"); });
  ASSERT_TRUE(e.Run("def inner(n):\n"
                    "    if n == 0:\n"
                    "        return explode()\n"
                    "    return inner(n - 1)\n"
                    "def outer():\n"
                    "    try:\n"
                    "        return inner(50)\n"
                    "    except Exception:\n"
                    "        return 'caught'\n"
                    "def deep(n):\n"
                    "    return 0 if n == 0 else 1 + deep(n - 1)\n").ok());
  for (int i = 0; i < 30; i++)
    EXPECT_EQ(ErrOf(e.Call("outer", {})), "RuntimeError: internal interpreter error: index out of range");
  Value n = Value::Int(900);
  auto r = e.Call("deep", Args(&n, 1));
  ASSERT_TRUE(r.ok()) << ErrOf(r);
  EXPECT_EQ(r.value().AsSmallInt(), 900);
}

TEST(DecodeJSONArgs, Shapes) {
  EXPECT_TRUE(DecodeJSONArgs("").empty());
  EXPECT_TRUE(DecodeJSONArgs("{}").empty());
  EXPECT_TRUE(DecodeJSONArgs("3").empty());
  EXPECT_TRUE(DecodeJSONArgs("[1, 2").empty());
  auto v = DecodeJSONArgs("[1, \"a\", null, 2.5, 123456789012345678901234567890]");
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0].AsSmallInt(), 1);
  EXPECT_EQ(v[1].as<object::Str>()->view(), "a");
  EXPECT_TRUE(v[2].IsNone());
  EXPECT_EQ(v[3].AsFloat(), 2.5);
  EXPECT_EQ(object::Repr(v[4]), "123456789012345678901234567890");
  EXPECT_TRUE(DecodeJSONArgs(std::string(5000, '[') + std::string(5000, ']')).empty());
}

}  // namespace
}  // namespace script
