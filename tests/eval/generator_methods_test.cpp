// The methods of generators, coroutines and async generators, called the
// way a method call calls them (through the built-in method registries),
// on objects made by script code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/generator.h"
#include "eval/interp.h"
#include "eval/stack.h"
#include "object/exceptions/exc.h"
#include "object/classes/instance.h"
#include "object/functions/methodregistry.h"
#include "object/text/repr.h"
#include "object/containers/tuple.h"
#include "parser/parser.h"

namespace generator_methods_test {

using namespace object;

class Sink final : public OutputSink {
 public:
  void Write(std::string_view t) override { text += t; }
  std::string text;
};

class GeneratorMethods : public ::testing::Test {
 protected:
  void SetUp() override {
    auto prog = parser::ParseSource(R"(
def echo():
    got = yield 1
    while True:
        got = yield got

def ret5():
    yield 1
    return 5

def catcher():
    while True:
        try:
            yield 1
        except ValueError as e:
            yield e

def cleanup():
    try:
        yield 1
    finally:
        print("cleanup")

def stubborn():
    try:
        yield 1
    finally:
        yield 2
        print("never")

def raises_on_close():
    try:
        yield 1
    except GeneratorExit:
        raise KeyError("closing")

def inner():
    try:
        x = yield "i1"
        yield x
    except KeyError:
        yield "caught"
    return "ret"

def outer():
    r = yield from inner()
    yield r

def inner2():
    try:
        yield 1
    finally:
        print("inner2 finally")

def outer2():
    yield from inner2()

def selfish():
    for x in me:
        yield x

me = selfish()

def drained():
    yield "first"
    yield "last"

def drained_returns():
    yield "ignored"
    return 42

async def awaitables():
    return [await 5, await drained(), await drained_returns()]

async def three():
    print("three ran")
    return 3

async def awaits(c):
    return await c

async def deep(n):
    return await deep(n + 1)

async def agen():
    try:
        got = yield 1
        yield got
    except ValueError:
        yield "caught"
    finally:
        print("agen finally")
)");
    ASSERT_TRUE(prog.ok()) << prog.error().text();
    auto r = interp.Run(prog.value(), "gen.py");
    ASSERT_TRUE(r.ok()) << ErrorText(r.error());
  }

  // A new object from calling a global function.
  Value make(const char* fn, std::vector<Value> args = {}) {
    const Value* f = interp.global->Get(fn);
    auto r = interp.Call(*f, args, {});
    EXPECT_TRUE(r.ok());
    return r.ok() ? r.take_value() : Value();
  }

  // One method call: "= repr" of the result, or "Class(args)" of the error
  // (StopIteration shows its value).
  static std::string call(const Value& recv, const char* method, std::vector<Value> args = {}) {
    NativeMethod m = FindBuiltinMethod(std::string(TypeName(recv)), method);
    if (m == nullptr) return "no method";
    auto r = m(recv, args);
    if (r.ok()) return "= " + (IsExceptionInstance(r.value()) ? excText(r.value()) : Repr(r.value()));
    Value exc = AsException(r.error());
    auto* inst = exc.dyn<Instance>();
    if (inst && inst->cls()->name == "StopIteration") return "StopIteration " + Repr(*inst->FindField("value"));
    return excText(exc);
  }

  // "Class(args)" of an exception instance.
  static std::string excText(const Value& exc) {
    auto* inst = exc.dyn<Instance>();
    std::string name = inst ? inst->cls()->name : "?";
    const Value* args_ = inst ? inst->FindField("args") : nullptr;
    return name + (args_ ? Repr(*args_) : "");
  }

  static Value str(const char* s) { return Value(NewStr(s)); }
  static Value cls(const char* name) { return Value(Ref<Class>(FindExceptionClass(name))); }

  Sink out;
  eval::Interp interp{out};
};

TEST_F(GeneratorMethods, SendAndNext) {
  Value g = make("echo");
  struct Step {
    const char* method;
    std::vector<Value> args;
    const char* want;
  } steps[] = {
      {"send", {Value::Int(5)}, "= 1"},  // a value sent to a new generator is dropped
      {"send", {str("a")}, "= 'a'"},
      {"__next__", {}, "= None"},
      {"__next__", {Value::Int(1), Value::Int(2)}, "= None"},  // arguments ignored
      {"send", {}, "TypeError('send() takes 1 to 1 arguments (0 given)',)"},
  };
  for (auto& s : steps) EXPECT_EQ(call(g, s.method, s.args), s.want) << s.method;
  EXPECT_EQ(call(g, "__iter__"), "= <generator object echo>");
}

TEST_F(GeneratorMethods, ReturnValueTravelsInStopIteration) {
  Value g = make("ret5");
  EXPECT_EQ(call(g, "send", {Value()}), "= 1");
  EXPECT_EQ(call(g, "send", {Value()}), "StopIteration 5");
  EXPECT_EQ(call(g, "__next__"), "StopIteration 5");  // kept after the end
}

TEST_F(GeneratorMethods, Throw) {
  Value g = make("catcher");
  EXPECT_EQ(call(g, "__next__"), "= 1");
  struct Case {
    std::vector<Value> args;
    const char* want;
  } cases[] = {
      {{cls("ValueError")}, "= ValueError()"},
      {{cls("ValueError"), Value(NewTuple({str("a"), str("b")}))}, "= ValueError('a', 'b')"},
      {{cls("ValueError"), Value()}, "= ValueError()"},
      {{cls("ValueError"), str("x")}, "= ValueError('x',)"},
      {{Value(NewExc("ValueError", "inst"))}, "= ValueError('inst',)"},
      {{Value::Int(5)}, "TypeError('exceptions must derive from BaseException',)"},
      {{}, "TypeError('throw() takes 1 to 3 arguments (0 given)',)"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(call(g, "throw", c.args), c.want);
    call(g, "__next__");  // back to the plain yield
  }
  // Not caught: raised out of the call, and again by every later step.
  EXPECT_EQ(call(g, "throw", {Value(NewExc("KeyError", "k"))}), "KeyError('k',)");
  EXPECT_EQ(call(g, "__next__"), "KeyError('k',)");
}

TEST_F(GeneratorMethods, ThrowIntoNewGeneratorNeverRunsIt) {
  Value g = make("cleanup");
  EXPECT_EQ(call(g, "throw", {cls("KeyError")}), "KeyError()");
  EXPECT_EQ(call(g, "__next__"), "KeyError()");
  EXPECT_EQ(out.text, "");
}

TEST_F(GeneratorMethods, Close) {
  Value g = make("cleanup");
  EXPECT_EQ(call(g, "close"), "= None");  // never started: nothing runs
  EXPECT_EQ(call(g, "__next__"), "StopIteration None");
  EXPECT_EQ(out.text, "");

  g = make("cleanup");
  call(g, "__next__");
  EXPECT_EQ(call(g, "close"), "= None");
  EXPECT_EQ(out.text, "cleanup\n");
  EXPECT_EQ(call(g, "__next__"), "StopIteration None");
  EXPECT_EQ(call(g, "close"), "= None");

  g = make("stubborn");
  call(g, "__next__");
  EXPECT_EQ(call(g, "close"), "RuntimeError('generator ignored GeneratorExit',)");
  EXPECT_EQ(call(g, "__next__"), "StopIteration None");
  EXPECT_EQ(out.text, "cleanup\n");  // nothing after the second yield ran

  g = make("raises_on_close");
  call(g, "__next__");
  EXPECT_EQ(call(g, "close"), "KeyError('closing',)");
}

TEST_F(GeneratorMethods, YieldFromDelegates) {
  Value g = make("outer");
  EXPECT_EQ(call(g, "__next__"), "= 'i1'");
  EXPECT_EQ(call(g, "send", {str("hi")}), "= 'hi'");
  EXPECT_EQ(call(g, "throw", {cls("KeyError")}), "= 'caught'");
  EXPECT_EQ(call(g, "__next__"), "= 'ret'");
  EXPECT_EQ(call(g, "__next__"), "StopIteration None");
}

TEST_F(GeneratorMethods, ClosingADelegatingGeneratorClosesTheInnerOne) {
  Value g = make("outer2");
  EXPECT_EQ(call(g, "__next__"), "= 1");
  EXPECT_EQ(call(g, "close"), "= None");
  EXPECT_EQ(out.text, "inner2 finally\n");
}

TEST_F(GeneratorMethods, ResumingItselfFails) {
  const Value* me = interp.global->Get("me");
  EXPECT_EQ(call(*me, "__next__"), "ValueError('generator already executing',)");
}

TEST_F(GeneratorMethods, Coroutines) {
  Value c = make("three");
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(call(c, "send", {Value()}), "StopIteration 3");
  EXPECT_EQ(call(c, "send", {Value()}), "StopIteration 3");  // kept, not run again
  EXPECT_EQ(out.text, "three ran\n");
  EXPECT_EQ(call(c, "send", {}), "TypeError('send() takes 1 to 1 arguments (0 given)',)");

  c = make("three");
  EXPECT_EQ(call(c, "close"), "= None");
  EXPECT_EQ(call(c, "send", {Value()}), "StopIteration None");

  c = make("three");
  EXPECT_EQ(call(c, "throw", {cls("ValueError")}), "ValueError()");
  EXPECT_EQ(call(c, "send", {Value()}), "StopIteration None");
  EXPECT_EQ(out.text, "three ran\n");

  // Awaiting the same coroutine twice gives the same result.
  Value inner = make("three");
  EXPECT_EQ(call(make("awaits", {inner}), "send", {Value()}), "StopIteration 3");
  EXPECT_EQ(call(make("awaits", {inner}), "send", {Value()}), "StopIteration 3");

  // Plain values await to themselves; generators are drained.
  EXPECT_EQ(call(make("awaitables"), "send", {Value()}), "StopIteration [5, 'last', 42]");

  // Recursion through coroutines: deep, so on the interpreter's own stack.
  std::string got;
  eval::RunOnScriptStack([&] { got = call(make("deep", {Value::Int(0)}), "send", {Value()}); });
  EXPECT_EQ(got, "RecursionError('maximum recursion depth exceeded',)");
}

TEST_F(GeneratorMethods, AsyncGenerators) {
  Value g = make("agen");
  auto drive = [&](const char* method, std::vector<Value> args = {}) {
    NativeMethod m = FindBuiltinMethod("async_generator", method);
    Value step = m(g, args).value();
    return call(step, "send", {Value()});
  };
  EXPECT_EQ(drive("__anext__"), "StopIteration 1");
  EXPECT_EQ(drive("asend", {Value::Int(7)}), "StopIteration 7");
  EXPECT_EQ(drive("athrow", {cls("ValueError")}), "StopIteration 'caught'");
  EXPECT_EQ(drive("athrow"), "TypeError('athrow() missing argument',)");
  EXPECT_EQ(drive("aclose"), "StopIteration None");
  EXPECT_EQ(out.text, "agen finally\n");
  EXPECT_EQ(drive("__anext__"), "StopAsyncIteration()");

  // A step that is never driven leaves the generator as it was.
  g = make("agen");
  FindBuiltinMethod("async_generator", "__anext__")(g, {}).value();
  EXPECT_EQ(drive("__anext__"), "StopIteration 1");

  auto* a = g.as<AsyncGenerator>();
  EXPECT_EQ(Repr(*a->Attr("__name__")), "'agen'");
  EXPECT_FALSE(a->Attr("gi_frame").has_value());
  EXPECT_EQ(Repr(g), "<async_generator object agen>");
}

}  // namespace generator_methods_test
