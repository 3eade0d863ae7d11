/*
 * Tests how exception groups are built, shown, split and derived, and how except* divides a caught
 * exception and decides what to raise afterwards. Groups are made through the native __init__, and
 * their methods are looked up on the class of the instance. Results are turned into short texts,
 * so that one comparison covers classes, messages and nesting. Tests that need representations or
 * callable conditions keep a CallHook alive around those calls, and it restores the hooks when it
 * goes out of scope.
 */
#include <gtest/gtest.h>

#include "object/functions/builtinmethod.h"
#include "object/exceptions/excgroup.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace {

Value Exc(const char* cls, const char* msg) { return Value(NewExc(cls, msg)); }

// A group built the way a script call builds it: an instance of cls, then
// the class's __init__.
Result<Value> Group(Class* cls, Value message, Value members) {
  auto g = NewInstance(cls);
  const Value* init = ClassLookup(cls, "__init__");
  std::vector<Value> args{Value(g), std::move(message), std::move(members)};
  // A failed check in __init__ leaves through TRY, so the caller gets that error and no half-built
  // group.
  TRY(init->as<BuiltinMethod>()->Call(args));
  // The result is g itself because __init__ works on it in place and may even change its class, as
  // it does for a base group of ordinary exceptions.
  return Value(g);
}

// For groups that must be valid; ConstructionChecks uses Group instead, to look at the error.
Value MustGroup(const char* msg, std::vector<Value> members) {
  return MUST(Group(ExceptionGroupClass(), Value(NewStr(msg)), Value(NewList(std::move(members)))));
}

// Installs a call hook that runs native methods (as the evaluator would),
// so representations reach __repr__ and callable conditions run.
class CallHook {
 public:
  CallHook() {
    hooks().call = [](const Value& fn, Args args) -> Result<Value> {
      if (auto* m = fn.dyn<BuiltinMethod>()) return m->Call(args);
      return Err("TypeError", "'" + std::string(TypeName(fn)) + "' object is not callable");
    };
  }

 private:
  // Members are constructed before the constructor body runs, so the old hooks are saved before
  // call is replaced, and the destructor of this member puts them back.
  InterpreterHooksScope saved_;
};

// The lookup starts at the current class of the instance, which may not be the one it was created
// with. g goes in front, so rest holds only the arguments a script would write.
Result<Value> CallMethod(const Value& g, const char* name, std::vector<Value> rest) {
  const Value* m = ClassLookup(g.as<Instance>()->cls(), name);
  std::vector<Value> args{g};
  args.insert(args.end(), rest.begin(), rest.end());
  return m->as<BuiltinMethod>()->Call(args);
}

// The "error " prefix keeps a failure apart from a result that happens to have the same text.
std::string Text(const Result<Value>& r) {
  if (r.is_error()) return "error " + r.error().text();
  if (auto* s = r.value().dyn<Str>()) return std::string(s->view());
  return Repr(r.value());
}

// Shows a split result as the classes, messages and members of each level:
// None, NAME(msg: members...) for a group, NAME(msg) for an exception.
std::string Shape(const Value& v) {
  // Recurses into members without a guard, so it must not be given a group that contains itself.
  // SelfContainingGroupSplitEnds therefore shows only the matching half and compares the other by
  // identity.
  if (v.IsNone()) return "None";
  if (!IsExceptionGroup(v)) {
    const Value* m = v.as<Instance>()->FindField("message");
    // An instance made without arguments has no message field and shows empty parentheses.
    return v.as<Instance>()->cls()->name + "(" + (m ? std::string(m->as<Str>()->view()) : "") + ")";
  }
  GroupFields f = egFields(v.as<Instance>());
  std::string out = v.as<Instance>()->cls()->name + "(" + f.message + ":";
  // Each member brings its own leading blank, so a group without members reads
  // "ExceptionGroup(m:)".
  for (const Value& m : f.members) out += " " + Shape(m);
  return out + ")";
}

TEST(ExceptionGroups, ConstructionChecks) {
  // KeyboardInterrupt derives from BaseException but not from Exception, so an ExceptionGroup must
  // refuse it.
  Value ki(NewInstance(FindExceptionClass("KeyboardInterrupt")));
  struct Case {
    Class* cls;
    Value message, members;
    const char* want;
  } cases[] = {
      {ExceptionGroupClass(), Value(NewStr("m")), Value(NewList()),
       "ValueError: second argument (exceptions) must be a non-empty sequence"},
      {ExceptionGroupClass(), Value(NewStr("m")), Value::Int(5),
       "TypeError: second argument (exceptions) must be a sequence"},
      {ExceptionGroupClass(), Value(NewStr("m")), Value(NewList({Exc("ValueError", ""), Value::Int(1)})),
       "ValueError: Item 1 of second argument (exceptions) is not an exception"},
      {ExceptionGroupClass(), Value(NewStr("m")), Value(NewList({Value(FindExceptionClass("ValueError"))})),
       "ValueError: Item 0 of second argument (exceptions) is not an exception"},
      {ExceptionGroupClass(), Value::Int(1), Value(NewList({Exc("ValueError", "")})),
       "TypeError: argument 1 must be str, not int"},
      {ExceptionGroupClass(), Value(NewStr("m")), Value(NewList({ki})),
       "TypeError: Cannot nest BaseExceptions in an ExceptionGroup"},
  };
  // Items are numbered from zero: the integer in second place is reported as Item 1. An exception
  // class in the list is refused as well, since members must be instances.
  for (auto& c : cases) {
    auto r = Group(c.cls, c.message, c.members);
    ASSERT_TRUE(r.is_error()) << c.want;
    EXPECT_EQ(r.error().text(), c.want);
  }
  auto g = NewInstance(ExceptionGroupClass());
  // Group passes both arguments each time, so the short call is made by hand: the instance and a
  // message, but no exceptions.
  std::vector<Value> short_args{Value(g), Value(NewStr("m"))};
  EXPECT_EQ(Text(ClassLookup(ExceptionGroupClass(), "__init__")->as<BuiltinMethod>()->Call(short_args)),
            "error TypeError: __new__() missing required arguments (msg and exceptions)");
}

TEST(ExceptionGroups, BaseGroupOfOrdinaryExceptionsBecomesExceptionGroup) {
  Value members(NewList({Exc("ValueError", "v")}));
  Value g = MUST(Group(BaseExceptionGroupClass(), Value(NewStr("m")), members));
  // ValueError derives from Exception, so the instance created as a BaseExceptionGroup is narrowed
  // by its own __init__.
  EXPECT_EQ(g.as<Instance>()->cls(), ExceptionGroupClass());
  // The fields survive the change of class; args keeps the very list.
  EXPECT_EQ(Text(CallMethod(g, "__str__", {})), "m (1 sub-exception)");
  EXPECT_TRUE(g.as<Instance>()->FindField("args")->as<Tuple>()->items()[1].Identical(members));

  Value ki(NewInstance(FindExceptionClass("KeyboardInterrupt")));
  Value b = MUST(Group(BaseExceptionGroupClass(), Value(NewStr("m")), Value(NewList({ki}))));
  // One member outside Exception is enough to keep the base class.
  EXPECT_EQ(b.as<Instance>()->cls(), BaseExceptionGroupClass());
}

TEST(ExceptionGroups, StrAndRepr) {
  Value g = MustGroup("m", {Exc("ValueError", "1"), Exc("TypeError", "2")});
  EXPECT_EQ(Text(CallMethod(g, "__str__", {})), "m (2 sub-exceptions)");
  {
    // The members' own __repr__ is reached through the call hook, so the hook is needed only in
    // this block.
    CallHook hook;
    EXPECT_EQ(Text(CallMethod(g, "__repr__", {})), "ExceptionGroup('m', [ValueError('1'), TypeError('2')])");
  }
  const Value* str = ClassLookup(ExceptionGroupClass(), "__str__");
  EXPECT_EQ(Text(str->as<BuiltinMethod>()->Call({})),
            "error TypeError: descriptor '__str__' of 'BaseExceptionGroup' object needs an argument");
  std::vector<Value> five{Value::Int(5)};
  // A receiver of the wrong type is refused by name here, whereas the __repr__ of ordinary
  // exceptions answers "<exception>".
  EXPECT_EQ(Text(ClassLookup(ExceptionGroupClass(), "__repr__")->as<BuiltinMethod>()->Call(five)),
            "error TypeError: descriptor '__repr__' requires a 'BaseExceptionGroup' object but received a 'int'");
}

// Both halves keep the message and the nesting. The inner group n holds ValueError 3 and KeyError
// 4, so it appears once on each side with one member, next to the members of m that fell on that
// side.
TEST(ExceptionGroups, SplitByClass) {
  Value inner = MustGroup("n", {Exc("ValueError", "3"), Exc("KeyError", "4")});
  Value g = MustGroup("m", {Exc("ValueError", "1"), Exc("TypeError", "2"), inner});
  Value vcls(FindExceptionClass("ValueError"));
  auto r = CallMethod(g, "split", {vcls});
  ASSERT_TRUE(r.ok());
  const Tuple* pair = r.value().as<Tuple>();
  EXPECT_EQ(Shape((*pair)[0]), "ExceptionGroup(m: ValueError(1) ExceptionGroup(n: ValueError(3)))");
  EXPECT_EQ(Shape((*pair)[1]), "ExceptionGroup(m: TypeError(2) ExceptionGroup(n: KeyError(4)))");
  // The group itself is left as it was.
  EXPECT_EQ(egFields(g.as<Instance>()).members.size(), 3u);

  // A match as a whole gives the very group; a nested group that matches
  // as a whole is placed in the match unchanged.
  auto whole = CallMethod(g, "split", {Value(BaseExceptionClass())});
  // Every group is a BaseException, so the condition already holds for g and no new group is
  // built; the rest is None.
  EXPECT_TRUE(whole.value().as<Tuple>()->items()[0].Identical(g));
  EXPECT_TRUE(whole.value().as<Tuple>()->items()[1].IsNone());
  Value onlyKeys = MustGroup("k", {Exc("KeyError", "a")});
  Value ki(NewInstance(FindExceptionClass("KeyboardInterrupt")));
  Value outer = MUST(Group(BaseExceptionGroupClass(), Value(NewStr("o")), Value(NewList({onlyKeys, ki}))));
  // Exception does not match outer, which is a BaseExceptionGroup, so its members are tested one
  // by one. The nested ExceptionGroup k matches as a whole, and the KeyboardInterrupt is left out.
  auto sub = CallMethod(outer, "subgroup", {Value(ExceptionClass())});
  EXPECT_EQ(sub.value().as<Instance>()->cls(), BaseExceptionGroupClass());
  EXPECT_TRUE(egFields(sub.value().as<Instance>()).members[0].Identical(onlyKeys));

  // A tuple condition; a bad item fails before anything is tested.
  Value types(NewTuple({Value(FindExceptionClass("TypeError")), vcls}));
  // The match follows the order of the group, not of the tuple: ValueError comes first although
  // the tuple names TypeError first.
  EXPECT_EQ(Shape(CallMethod(g, "subgroup", {types}).value()),
            "ExceptionGroup(m: ValueError(1) TypeError(2) ExceptionGroup(n: ValueError(3)))");
  Value bad(NewTuple({vcls, Value::Int(5)}));
  EXPECT_EQ(Text(CallMethod(g, "split", {bad})),
            "error TypeError: catching classes that do not inherit from BaseException is not allowed");
  EXPECT_EQ(Text(CallMethod(g, "split", {})), "error TypeError: split() missing 1 required argument");
  EXPECT_EQ(Text(CallMethod(g, "subgroup", {})), "error TypeError: subgroup() missing 1 required argument");
}

// A callable condition runs through the call hook; its failures count as no
// match.
Result<Value> isValueError(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "no argument");
  auto* i = args[0].dyn<Instance>();
  // KeyError makes the condition itself fail, so the test can see what split does with such a
  // failure.
  if (i && i->cls()->name == "KeyError") return Err("RuntimeError", "condition failed");
  return Value::Bool(i && i->cls()->name == "ValueError");
}

TEST(ExceptionGroups, SplitByCallable) {
  CallHook hook;
  Value g = MustGroup("m", {Exc("ValueError", "1"), Exc("KeyError", "2"), Exc("TypeError", "3")});
  Value pred(New<BuiltinMethod>(Value(), isValueError, "pred"));
  auto r = CallMethod(g, "split", {pred});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(Shape(r.value().as<Tuple>()->items()[0]), "ExceptionGroup(m: ValueError(1))");
  // KeyError is here because its condition failed, TypeError because the answer was false. Neither
  // stops the split.
  EXPECT_EQ(Shape(r.value().as<Tuple>()->items()[1]), "ExceptionGroup(m: KeyError(2) TypeError(3))");
  // A value that is not callable at all never matches.
  auto none = CallMethod(g, "split", {Value::Int(5)});
  EXPECT_TRUE(none.value().as<Tuple>()->items()[0].IsNone());
}

TEST(ExceptionGroups, SelfContainingGroupSplitEnds) {
  Value g = MustGroup("m", {Exc("ValueError", "1"), Exc("TypeError", "2")});
  // A script can rewrite the members so that the group contains itself.
  g.as<Instance>()->SetField("exceptions", Value(NewTuple({Exc("ValueError", "1"), g})));
  auto r = CallMethod(g, "split", {Value(FindExceptionClass("ValueError"))});
  ASSERT_TRUE(r.ok());
  // The split meets g again while it is already splitting g. Instead of going down once more it
  // puts g into the rest unchanged, so the match holds only the ValueError.
  EXPECT_EQ(Shape(r.value().as<Tuple>()->items()[0]), "ExceptionGroup(m: ValueError(1))");
  EXPECT_TRUE(egFields(r.value().as<Tuple>()->items()[1].as<Instance>()).members[0].Identical(g));
  // The representation ends too: the instance guard cuts the third level.
  CallHook hook;
  EXPECT_EQ(Text(CallMethod(g, "__repr__", {})),
            "ExceptionGroup('m', [ValueError('1'), ExceptionGroup('m', [ValueError('1'), "
            "ExceptionGroup('m', [ValueError('1'), ...])])])");
  g.as<Instance>()->SetField("exceptions", Value(NewTuple()));  // frees the cycle
}

// Groups nested one inside another, `depth` levels around a TypeError.
Value Nested(int depth) {
  Value g = Exc("TypeError", "1");
  // Each pass wraps the previous group, so the last one made is the outermost. A depth of 0 gives
  // the bare TypeError.
  for (int i = 0; i < depth; ++i) g = MustGroup("eg", {g});
  return g;
}

// The depths lie well on either side of the bound, so the test does not depend on its exact value.
TEST(ExceptionGroups, DeepNestingSplitIsBounded) {
  struct Case {
    int depth;
    const char* method;
    bool fails;
  };
  // Shallow enough nesting splits; nesting far past the bound is a
  // RecursionError from both methods (and from except*), not a crash.
  const Case cases[] = {
      {1, "split", false},          {500, "split", false},       {500, "subgroup", false},
      {100000, "split", true},      {100000, "subgroup", true},
  };
  Value type_error(FindExceptionClass("TypeError")), key_error(FindExceptionClass("KeyError"));
  for (const Case& c : cases) {
    // The group is built anew for each row and freed at the end of it, so letting go of 100000
    // nested levels has to work too.
    Value g = Nested(c.depth);
    // KeyError matches nothing, so the walk goes down to the innermost level.
    auto r = CallMethod(g, c.method, {key_error});
    if (c.fails) {
      ASSERT_TRUE(r.is_error()) << c.depth << " " << c.method;
      // Searching backwards from position 0 can match only at the start, so this tests a prefix
      // and leaves the rest of the message open.
      EXPECT_EQ(r.error().text().rfind("RecursionError: maximum recursion depth exceeded", 0), 0u) << r.error().text();
      // TypeError matches only the innermost exception, so this walk has to go down just as far.
      auto star = EGSplitOne(g, type_error);
      ASSERT_TRUE(star.is_error());
      EXPECT_EQ(star.error().text().rfind("RecursionError", 0), 0u);
    } else {
      // The streamed text is evaluated only if the check fails, so error() is not asked of a good
      // result.
      ASSERT_TRUE(r.ok()) << c.depth << " " << c.method << " " << r.error().text();
      if (std::string(c.method) == "subgroup") {
        // subgroup returns the match alone, None here, while split returns a pair whose second
        // part holds everything that did not match.
        EXPECT_TRUE(r.value().IsNone());
      } else {
        EXPECT_TRUE(r.value().as<Tuple>()->items()[0].IsNone());
        EXPECT_TRUE(IsExceptionGroup(r.value().as<Tuple>()->items()[1]));
      }
    }
  }
}

// The new group takes class and message from g and only its members from the argument. An empty
// list is accepted here, although the constructor refuses one.
TEST(ExceptionGroups, Derive) {
  Value g = MustGroup("m", {Exc("ValueError", "1")});
  auto d = CallMethod(g, "derive", {Value(NewList({Exc("KeyError", "k")}))});
  EXPECT_EQ(Shape(d.value()), "ExceptionGroup(m: KeyError(k))");
  auto empty = CallMethod(g, "derive", {Value(NewList())});
  EXPECT_EQ(Shape(empty.value()), "ExceptionGroup(m:)");
  EXPECT_EQ(Text(CallMethod(g, "derive", {})), "error TypeError: derive() missing 1 required argument");
}

TEST(ExceptStar, SplitOneAndReraise) {
  Value vcls(FindExceptionClass("ValueError"));
  // A plain exception that matches comes back in a group with no message.
  Value v = Exc("ValueError", "x");
  // The pair is the matching part first and then what remains for later clauses. A plain exception
  // is wrapped only when it matches; otherwise it stays the same object.
  auto [match, rest] = MUST(EGSplitOne(v, vcls));
  EXPECT_EQ(Shape(match), "ExceptionGroup(: ValueError(x))");
  EXPECT_TRUE(rest.IsNone());
  auto [m2, r2] = MUST(EGSplitOne(v, Value(FindExceptionClass("KeyError"))));
  EXPECT_TRUE(m2.IsNone());
  EXPECT_TRUE(r2.Identical(v));
  // None stands for nothing left to handle, and it gives None on both sides.
  auto [m3, r3] = MUST(EGSplitOne(Value(), vcls));
  EXPECT_TRUE(m3.IsNone() && r3.IsNone());
  // A clause target that is not an exception class is refused, not tested.
  Value notAClass(New<BuiltinMethod>(Value(), isValueError, "pred"));
  // split takes this same method as a condition, but except* accepts only exception classes.
  for (const Value& bad : {Value::Int(5), notAClass})
    EXPECT_EQ(EGSplitOne(v, bad).error().text(),
              "TypeError: catching classes that do not inherit from BaseException is not allowed");

  Value caught = MustGroup("m", {Exc("ValueError", "1"), Exc("TypeError", "2")});
  // Nothing is left over and no clause raised, so the exception counts as handled and there is
  // nothing to raise.
  EXPECT_FALSE(EGReraise(caught, Value(), Value(NewList())).has_value());
  Value raised = Exc("KeyError", "h");
  auto one = EGReraise(caught, Value(), Value(NewList({raised})));
  ASSERT_TRUE(one.has_value());
  // A single exception raised by a clause, with nothing left over, is passed on as it is and not
  // wrapped in a group.
  EXPECT_TRUE(one->exc().Identical(raised));
  Value left = MustGroup("m", {Exc("TypeError", "2")});
  auto both = EGReraise(caught, left, Value(NewList({raised})));
  ASSERT_TRUE(both.has_value());
  // What the clauses raised comes first and the unhandled part after it, in a group that takes its
  // message m from the caught one.
  EXPECT_EQ(Shape(both->exc()), "ExceptionGroup(m: KeyError(h) ExceptionGroup(m: TypeError(2)))");
  Value ki(NewInstance(FindExceptionClass("KeyboardInterrupt")));
  auto base = EGReraise(v, Value(), Value(NewList({ki, raised})));
  // Two raised exceptions need a group even though the caught one was plain, and KeyboardInterrupt
  // among them forces the base class.
  EXPECT_EQ(base->exc().as<Instance>()->cls(), BaseExceptionGroupClass());
}

}  // namespace
}  // namespace object
