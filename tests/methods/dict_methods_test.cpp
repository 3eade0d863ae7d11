/*
 * Calls the built-in dict methods the way a script would and compares the text of each outcome,
 * then the receiver's repr where its state matters. A table holds the cases that need just one
 * call. The tests after it cover what a row can't show: which object a KeyError carries, whether
 * results are new or shared, update called through the type, a mapping that is not a dict, and
 * views that follow later changes. Entries are built in a fixed order because the expected reprs
 * depend on it.
 */
#include <gtest/gtest.h>

#include "methods/call_support.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/fake_methods.h"
#include "object/containers/list.h"
#include "object/functions/methodregistry.h"
#include "object/containers/tuple.h"

namespace methods::testing {
namespace {

Value L(std::vector<Value> items) { return Value(NewList(std::move(items))); }
Value T(std::vector<Value> items) { return Value(NewTuple(std::move(items))); }
// Entries go in one by one in the order given, which "popitem last" relies on. A key that can't be
// stored fails the running test, but the remaining entries are still added.
Value D(std::vector<std::pair<Value, Value>> entries) {
  auto d = NewDict();
  for (auto& [k, v] : entries) EXPECT_TRUE(d->Set(k, v).ok());
  return Value(d);
}

struct Case {
  const char* what;
  Value recv;
  const char* method;
  std::vector<Value> args;
  std::vector<Kwarg> kwargs;
  std::string outcome;
  // Repr of the receiver after the call. An empty string means it isn't checked; an emptied dict
  // is written "{}", so the two can't be confused.
  std::string after;
};

TEST(DictMethods, ResultsAndErrors) {
  // Update applies elements as it reads them: for [('a', 1), 5] the first pair is stored before 5
  // fails, leaving {'a': 1}. A two-character string counts as a pair, so "bc" stores 'b': 'c'.
  // Keywords come after the positional argument and win, giving {'a': 2}. The first fromkeys row
  // expects "{}" afterwards because the result is a separate dict and the receiver stays
  // untouched.
  Case cases[] = {
      {"get present", D({{S("a"), I(1)}}), "get", {S("a")}, {}, "ok: 1", ""},
      {"get default", D({}), "get", {S("a"), I(0)}, {}, "ok: 0", "{}"},
      {"get none", D({}), "get", {S("a")}, {}, "ok: None", "{}"},
      {"get arity", D({}), "get", {}, {}, "TypeError: get() takes 1 to 2 arguments (0 given)", ""},
      {"get unhashable", D({}), "get", {L({})}, {}, "TypeError: cannot use 'list' as a dict key (unhashable type: 'list')", ""},
      {"pop present", D({{S("a"), I(1)}, {S("b"), I(2)}}), "pop", {S("a")}, {}, "ok: 1", "{'b': 2}"},
      {"pop default", D({{S("a"), I(1)}}), "pop", {S("x"), I(0)}, {}, "ok: 0", "{'a': 1}"},
      {"popitem last", D({{S("a"), I(1)}, {S("b"), I(2)}}), "popitem", {}, {}, "ok: ('b', 2)", "{'a': 1}"},
      {"setdefault stores None", D({}), "setdefault", {S("k")}, {}, "ok: None", "{'k': None}"},
      {"setdefault keeps", D({{S("k"), I(1)}}), "setdefault", {S("k"), I(2)}, {}, "ok: 1", "{'k': 1}"},
      {"update dict then keyword", D({}), "update", {D({{S("a"), I(1)}})}, {Kw("a", I(2))}, "ok: None", "{'a': 2}"},
      {"update pairs and a two-char str", D({}), "update", {L({T({S("a"), I(1)}), S("bc")})}, {}, "ok: None", "{'a': 1, 'b': 'c'}"},
      {"update bad element keeps earlier", D({}), "update", {L({T({S("a"), I(1)}), I(5)})}, {},
       "ValueError: dictionary update sequence element is not a pair", "{'a': 1}"},
      {"update three items", D({}), "update", {L({T({I(1), I(2), I(3)})})}, {},
       "ValueError: dictionary update sequence element is not a pair", "{}"},
      {"update two positionals", D({}), "update", {I(1), I(2)}, {}, "TypeError: update expected at most 1 argument, got 2", ""},
      {"update not iterable", D({}), "update", {I(5)}, {}, "TypeError: 'int' object is not iterable", ""},
      {"update keywords only", D({}), "update", {}, {Kw("a", I(1))}, "ok: None", "{'a': 1}"},
      {"fromkeys shares the value", D({}), "fromkeys", {S("ab"), I(0)}, {}, "ok: {'a': 0, 'b': 0}", "{}"},
      {"fromkeys unhashable", D({}), "fromkeys", {L({L({})})}, {}, "TypeError: cannot use 'list' as a dict key (unhashable type: 'list')", ""},
      {"keys ignores args", D({{S("a"), I(1)}}), "keys", {I(1), I(2)}, {}, "ok: dict_keys(['a'])", ""},
      {"clear ignores args", D({{S("a"), I(1)}}), "clear", {I(5)}, {}, "ok: None", "{}"},
      {"copy", D({{S("a"), I(1)}}), "copy", {}, {}, "ok: {'a': 1}", ""},
      {"keyword to a positional method", D({}), "get", {S("a")}, {Kw("default", I(1))}, "TypeError: get() takes no keyword arguments", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Outcome(CallMethod(c.recv, c.method, c.args, c.kwargs)), c.outcome);
    // Runs after failed calls too, so error rows can show what the receiver kept.
    if (!c.after.empty()) {
      EXPECT_EQ(Repr(c.recv), c.after);
    }
  }
}

// The single argument of a KeyError raised by a dict method.
Value KeyErrorArg(Result<Value> r) {
  // A failed EXPECT doesn't end the function, so the early return is what keeps a plain value from
  // being read as an error.
  EXPECT_TRUE(r.is_error());
  if (!r.is_error()) return Value();
  Value exc = AsException(r.error());
  EXPECT_EQ(exc.as<Instance>()->cls(), FindExceptionClass("KeyError"));
  const Value* args = exc.as<Instance>()->FindField("args");
  EXPECT_TRUE(args != nullptr && args->as<Tuple>()->size() == 1);
  return (*args->as<Tuple>())[0];
}

// The key is itself a tuple to catch it being spread into the exception's arguments: args has to
// be ((1,),), whereas spreading would give (1,) and the helper would return 1. Comparing object
// pointers also rules out an equal copy.
TEST(DictMethods, KeyErrorCarriesTheKeyItself) {
  Value key = T({I(1)});
  Value d = D({{S("a"), I(1)}});
  EXPECT_EQ(KeyErrorArg(CallMethod(d, "pop", {key})).obj(), key.obj());
  EXPECT_EQ(Repr(d), "{'a': 1}");
  // The argument here is a message string, hence the inner quotes in its repr.
  EXPECT_EQ(Repr(KeyErrorArg(CallMethod(D({}), "popitem"))), "'popitem(): dictionary is empty'");
}

TEST(DictMethods, CopyAndFromkeysMakeNewDicts) {
  Value d = D({});
  Value c = CallMethod(d, "copy").take_value();
  EXPECT_NE(c.obj(), d.obj());
  // A list, so that sharing can be told by object identity. "ab" yields the keys 'a' and 'b',
  // which sit at positions 0 and 1 of the new dict.
  Value shared = L({});
  Value f = CallMethod(d, "fromkeys", {S("ab"), shared}).take_value();
  auto* fd = f.as<Dict>();
  EXPECT_EQ(fd->ValueAt(0).obj(), shared.obj());
  EXPECT_EQ(fd->ValueAt(1).obj(), shared.obj());
}

// d.update (keyword form) versus dict.update (positional form, through the
// type object).
TEST(DictMethods, TwoFormsOfUpdate) {
  // UnboundMethod is used before any CallMethod, which would otherwise do the installing.
  Install();
  Value d = D({});
  auto unbound = UnboundMethod("dict", "update");
  ASSERT_TRUE(unbound);
  auto* m = unbound->as<BuiltinMethod>();
  // With the unbound method the receiver travels as the first argument. The list of pairs after it
  // would be accepted by d.update, yet this form takes nothing but a dict.
  std::vector<Value> pairs = {d, L({T({S("a"), I(1)})})};
  EXPECT_EQ(Outcome(m->Call(pairs)), "TypeError: update() argument must be a dict");
  std::vector<Value> dict_arg = {d, D({{S("a"), I(1)}})};
  EXPECT_EQ(Outcome(m->Call(dict_arg)), "ok: None");
  std::vector<Value> alone = {d};
  // The receiver isn't counted, so a vector holding just d reports 0 given.
  EXPECT_EQ(Outcome(m->Call(alone)), "TypeError: update() takes 1 to 1 arguments (0 given)");
  std::vector<Kwarg> kw = {Kw("a", I(1))};
  EXPECT_EQ(Outcome(m->Call(alone, kw)), "TypeError: update() takes no keyword arguments");
  // Of the four calls only the one with a dict argument left anything behind.
  EXPECT_EQ(Repr(d), "{'a': 1}");
}

// An object with a keys() method is read as a mapping.
TEST(DictMethods, UpdateFromAMapping) {
  object::testing::FakeMethods fake;
  auto cls = object::testing::FakeMethods::MakeClass("M", {});
  // keys stored as an instance field holding a native method value.
  Value m = object::testing::FakeMethods::Make(cls);
  // Bound to an empty receiver and ignoring its arguments; it always lists the one key 'x'.
  Value keys = Value(New<BuiltinMethod>(Value(), +[](const Value&, Args) -> Result<Value> {
    return Value(NewList({S("x")}));
  }, "keys"));
  m.as<Instance>()->SetField("keys", keys);
  // a[1] is the key, so looking up 'x' gives ('x',). A value that differs from its key shows that
  // it came from __getitem__.
  Value getitem = fake.Method([](Args a) -> Result<Value> { return Value(NewTuple({a[1]})); });
  cls->attrs.Set(Intern("__getitem__"), getitem);
  Hooks& h = hooks();
  // Saved before the hook is replaced. Reading h.call inside the lambda instead would make the
  // fallback call itself without end.
  auto fake_call = h.call;
  auto callBoundOrFake = [fake_call](const Value& fn, Args args) -> Result<Value> {
    if (auto* bm = fn.dyn<BuiltinMethod>()) return bm->Call(args);
    return fake_call(fn, args);
  };
  // Of is given the lambda's address, so the lambda has to be a named local that outlives the
  // update call below.
  h.call = decltype(h.call)::Of(&callBoundOrFake);
  Value d = D({});
  EXPECT_EQ(Outcome(CallMethod(d, "update", {m})), "ok: None");
  EXPECT_EQ(Repr(d), "{'x': ('x',)}");
}

TEST(DictViews, IsdisjointAndLiveness) {
  Value d = D({{S("a"), L({I(1)})}});
  Value keys = CallMethod(d, "keys").take_value();
  Value items = CallMethod(d, "items").take_value();
  Value values = CallMethod(d, "values").take_value();
  // The argument holds an unhashable list, which simply counts as not being a key and raises
  // nothing.
  EXPECT_EQ(Outcome(CallMethod(keys, "isdisjoint", {L({L({})})})), "ok: True");
  EXPECT_EQ(Outcome(CallMethod(keys, "isdisjoint", {L({S("a")})})), "ok: False");
  // The item ('a', [1]) can't be hashed because of the list inside it. The error comes even with
  // an empty argument, so the view's own items are hashed regardless of what they are compared
  // with.
  EXPECT_EQ(Outcome(CallMethod(items, "isdisjoint", {L({})})),
            "TypeError: cannot use 'tuple' as a set element (unhashable type: 'tuple')");
  EXPECT_EQ(Outcome(CallMethod(values, "isdisjoint", {L({})})), "AttributeError: no attribute isdisjoint");
  EXPECT_EQ(Outcome(CallMethod(keys, "isdisjoint")), "TypeError: isdisjoint() takes 1 to 1 arguments (0 given)");
  // The keys view was taken before this change and is not fetched again, so the reprs below show
  // it reading the dict as it is now.
  ASSERT_TRUE(d.as<Dict>()->Set(S("z"), I(1)).ok());
  EXPECT_EQ(Repr(keys), "dict_keys(['a', 'z'])");
  ASSERT_EQ(Outcome(CallMethod(d, "clear")), "ok: None");
  EXPECT_EQ(Repr(keys), "dict_keys([])");
}

}  // namespace
}  // namespace methods::testing
