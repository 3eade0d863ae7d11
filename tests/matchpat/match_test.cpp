/*
 * Runs pattern texts through parsing, lowering and MatchCase, with a FakeHost that answers the
 * matcher's questions and records what it binds and reads. RunPattern folds the outcome and the
 * recorded bindings into one string, which the tables compare with the expected text. Captures
 * made before a failure stay recorded, so a "no" result can list bindings too. The later tests
 * build their own host to look at its records, or replace the global call hook to change a list in
 * the middle of a match.
 */
#include "matchpat/match.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "matchpat/pattern_source.h"
#include "object/functions/builtin.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace {

using object::Value;

Value I(int64_t i) { return Value::Int(i); }
Value S(const char* s) { return Value(object::NewStr(s)); }
Value L(std::vector<Value> items) { return Value(object::NewList(std::move(items))); }
Value T(std::vector<Value> items) { return Value(object::NewTuple(std::move(items))); }
Value D(std::vector<std::pair<Value, Value>> entries) {
  auto d = object::NewDict();
  // Entries go in one by one in the order listed, which the `**r` row relies on: keys 3, 2, 1
  // without 2 must come back as 3, then 1.
  for (auto& [k, v] : entries) MUST(d->Set(k, v));
  return Value(d);
}

// A class with optional __match_args__ and class attributes.
Value MakeClass(const char* name, std::vector<std::pair<const char*, Value>> attrs = {},
                Value base = Value()) {
  std::vector<object::Ref<object::Class>> bases;
  // A base that is no class adds nothing, so leaving the argument out gives a class without bases.
  if (auto* b = base.dyn<object::Class>()) bases.emplace_back(b);
  auto c = object::New<object::Class>(name, std::move(bases));
  for (auto& [k, v] : attrs) c->attrs.Set(object::Intern(k), v);
  return Value(c);
}
Value MakeInstance(const Value& cls, std::vector<std::pair<const char*, Value>> fields = {}) {
  auto inst = object::NewInstance(cls.as<object::Class>());
  // Fields are set straight on the instance, so a test decides exactly which attributes are there
  // and which are missing.
  for (auto& [k, v] : fields) inst->SetField(k, v);
  return Value(inst);
}

// The interpreter side as the tests need it: names of value expressions
// come from `globals`, attribute reads see instance fields then the class,
// and built-in type objects check a few kinds by name.
class FakeHost final : public matchpat::MatchHost {
 public:
  std::map<std::string, Value> globals;
  // A list and not a map, so that binding order shows and a name bound twice appears twice, as in
  // `x=7 x=7`.
  std::vector<std::pair<std::string, Value>> bound;
  std::vector<std::string> reads;  // attribute names read, in order

  void Bind(std::string_view name, const Value& v) override { bound.emplace_back(name, v); }

  object::Result<Value> GetAttr(const Value& obj, const object::Ref<object::Str>& name) override {
    // Recorded before the look-up, so failed reads are listed as well. Dotted names in value
    // expressions also come through here, by way of Eval.
    reads.emplace_back(name->view());
    if (auto* inst = obj.dyn<object::Instance>()) {
      if (const Value* f = inst->FindField(name.get())) return *f;
      if (const Value* c = object::ClassLookup(inst->cls(), name.get())) return *c;
    }
    if (auto* c = obj.dyn<object::Class>())
      if (const Value* v = object::ClassLookup(c, name.get())) return *v;
    // The same error has two outcomes: for a keyword sub-pattern such as `P(zz=x)` the matcher
    // turns it into no match, while in a value expression such as `B.y` it ends the match with the
    // error.
    return object::Err("AttributeError", "no attribute '" + std::string(name->view()) + "'");
  }

  bool MatchInstance(const Value& type_object, const Value& v) override {
    // Expects a built-in type object; user classes are not handled here.
    std::string_view n = type_object.as<object::Builtin>()->name;
    if (n == "object") return true;
    // A bool passes as an int, following Python, where bool is a subclass of int. The reverse does
    // not hold.
    if (n == "int") return v.IsInt() || v.IsBool();
    if (n == "bool") return v.IsBool();
    if (n == "str") return v.Is(object::Kind::Str);
    if (n == "list") return v.Is(object::Kind::List);
    if (n == "tuple") return v.Is(object::Kind::Tuple);
    if (n == "dict") return v.Is(object::Kind::Dict);
    return false;
  }

  object::Result<Value> Eval(const ast::Expr* e) override {
    switch (e->kind) {
      case ast::ExprKind::IntLit: return I(ast::As<const ast::IntLit>(e)->Value);
      case ast::ExprKind::FloatLit: return Value::Float(ast::As<const ast::FloatLit>(e)->Value);
      case ast::ExprKind::StrLit: return S(std::string(ast::As<const ast::StrLit>(e)->Value).c_str());
      case ast::ExprKind::BoolLit: return Value::Bool(ast::As<const ast::BoolLit>(e)->Value);
      case ast::ExprKind::NoneLit: return Value::None();
      case ast::ExprKind::UnaryOp: {
        Value x = TRY(Eval(ast::As<const ast::UnaryOp>(e)->X));
        // Negates whatever the operator is and reads the operand as a small integer, so rows can
        // use just a minus before an integer, as in `-3`.
        return I(-x.AsSmallInt());
      }
      case ast::ExprKind::Name: {
        std::string id(ast::As<const ast::Name>(e)->Id);
        // Test globals come first, so a test can shadow a built-in name.
        if (auto it = globals.find(id); it != globals.end()) return it->second;
        return object::BuiltinValue(id);  // int, str, ...: built-in type objects
      }
      case ast::ExprKind::Attribute: {
        auto* a = ast::As<const ast::Attribute>(e);
        Value base = TRY(Eval(a->Value));
        // Goes through GetAttr, so a missing attribute gives the same error text as any other
        // read, and the read is recorded.
        return GetAttr(base, object::Intern(a->Name));
      }
      default:
        return object::Err("NotImplementedError", "test evaluator: " + std::string(ast::KindName(e->kind)));
    }
  }

  // "x=1 rest=[2]", or "-" when nothing was bound.
  std::string Bindings() const {
    std::string s;
    for (auto& [n, v] : bound) s += (s.empty() ? "" : " ") + n + "=" + object::Repr(v);
    return s.empty() ? "-" : s;
  }
};

// "match <bindings>", "no <bindings>" or the error text.
std::string RunPattern(FakeHost& host, const char* pattern, const Value& subject) {
  // Must stay alive until MatchCase returns: the lowered values are expressions of this parsed
  // program, evaluated during the match.
  auto parsed = matchpat_test::ParsePattern(pattern);
  // ParsePattern has already reported the failure; this text equals no expected result.
  if (parsed.pat == nullptr) return "unparsed";
  auto lowered = matchpat::Lower(parsed.pat);
  auto r = matchpat::MatchCase(lowered, subject, host);
  // An error text leaves out the bindings; a test that cares about them has to look at
  // `host.bound`.
  if (!r.ok()) return r.error().text();
  return (r.value() ? "match " : "no ") + host.Bindings();
}

struct MatchRow {
  const char* pattern;
  // A function, so the subject is built when its row runs and rows share no list or dictionary
  // made inside it.
  std::function<Value()> subject;
  const char* want;
};

void RunTable(const std::vector<MatchRow>& rows, const std::function<void(FakeHost&)>& setup = {}) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pattern);
    // A new host for each row keeps bindings and reads from leaking into the next one.
    FakeHost host;
    // The default argument is an empty function, which must not be called.
    if (setup) setup(host);
    EXPECT_EQ(RunPattern(host, row.pattern, row.subject()), row.want);
  }
}

// `1.0` matches 1 because values compare by equality, unlike the singletons. An `as` name is bound
// after its sub-pattern has matched: `[x] as whole` lists x first, and `(1 | 2) as n` on 9 binds
// nothing.
TEST(Match, CapturesValuesAndAlternatives) {
  RunTable({
      {"_", [] { return I(5); }, "match -"},
      {"x", [] { return S("a"); }, "match x='a'"},
      {"1", [] { return I(1); }, "match -"},
      {"1.0", [] { return I(1); }, "match -"},
      {"1", [] { return S("1"); }, "no -"},
      {"-3", [] { return I(-3); }, "match -"},
      // Singletons compare by kind: 1 is no True, 0 is no False.
      {"True", [] { return I(1); }, "no -"},
      {"True", [] { return Value::Bool(true); }, "match -"},
      {"False", [] { return I(0); }, "no -"},
      {"None", [] { return Value::None(); }, "match -"},
      {"None", [] { return Value::Bool(false); }, "no -"},
      {"'ab'", [] { return S("ab"); }, "match -"},
      {"1 | 2 | 3", [] { return I(3); }, "match -"},
      {"1 | 2", [] { return I(4); }, "no -"},
      {"(1 | 2) as n", [] { return I(2); }, "match n=2"},
      {"(1 | 2) as n", [] { return I(9); }, "no -"},
      // A failed alternative's captures stay; the next one binds again.
      {"[x, 1] | [x, 2]", [] { return L({I(7), I(2)}); }, "match x=7 x=7"},
      {"[x] as whole", [] { return L({I(1)}); }, "match x=1 whole=[1]"},
  });
}

// The length is checked before anything is bound: `[a, *r, b, c]` needs at least three items, so
// two items give "no -" without a. The star is bound last, after the elements behind it, hence
// `first=1 last=3 middle=[2]`, and `[*r, 9]` on [1, 2, 8] leaves r unbound. It yields a list even
// from a tuple. Strings and dictionaries are no sequences.
TEST(Match, Sequences) {
  RunTable({
      {"[first, *middle, last]", [] { return L({I(1), I(2), I(3)}); },
       "match first=1 last=3 middle=[2]"},
      {"[a, b]", [] { return L({I(1), I(2), I(3)}); }, "no -"},
      {"[a, b]", [] { return S("ab"); }, "no -"},
      {"[*rest]", [] { return T({I(1)}); }, "match rest=[1]"},
      {"[*rest]", [] { return L({}); }, "match rest=[]"},
      {"(a, *_, b)", [] { return T({I(1), I(2), I(3), I(4)}); }, "match a=1 b=4"},
      {"[a, *r, b, c]", [] { return L({I(1), I(2)}); }, "no -"},
      {"[a, *r, b, c]", [] { return L({I(1), I(2), I(3)}); }, "match a=1 b=2 c=3 r=[]"},
      {"[*r, 9]", [] { return L({I(1), I(2), I(9)}); }, "match r=[1, 2]"},
      {"[*r, 9]", [] { return L({I(1), I(2), I(8)}); }, "no -"},
      {"[]", [] { return T({}); }, "match -"},
      {"[[a, b], c]", [] { return L({T({I(1), I(2)}), I(3)}); }, "match a=1 b=2 c=3"},
      // The first failing element stops the match; earlier captures stay.
      {"[a, 2, b]", [] { return L({I(1), I(3), I(4)}); }, "no a=1"},
      {"[x]", [] { return D({{I(0), I(1)}}); }, "no -"},
  });
}

// Keys the pattern does not name are allowed, so `{}` matches a filled dictionary, but not a list.
// Two equal keys both look up the same entry. The rest is a dictionary without the matched keys
// and is bound after the sub-patterns.
TEST(Match, Mappings) {
  RunTable({
      {"{'a': x, **rest}", [] { return D({{S("a"), I(1)}, {S("b"), I(2)}}); },
       "match x=1 rest={'b': 2}"},
      {"{'c': _}", [] { return D({{S("a"), I(1)}}); }, "no -"},
      {"{}", [] { return D({{S("a"), I(1)}}); }, "match -"},
      {"{}", [] { return L({}); }, "no -"},
      // The rest keeps the subject's insertion order.
      {"{2: _, **r}", [] { return D({{I(3), I(0)}, {I(2), I(0)}, {I(1), I(0)}}); },
       "match r={3: 0, 1: 0}"},
      {"{1: a, 1: b}", [] { return D({{I(1), S("v")}}); }, "match a='v' b='v'"},
      {"{1: [x], 2: y}", [] { return D({{I(1), L({I(5)})}, {I(2), I(6)}}); }, "match x=5 y=6"},
      {"{1: 0}", [] { return D({{I(1), I(1)}}); }, "no -"},
      // A key looked up by equality across numeric kinds.
      {"{1.0: v}", [] { return D({{I(1), S("one")}}); }, "match v='one'"},
  });
}

TEST(Match, MappingKeyLookupErrorEndsMatching) {
  FakeHost host;
  host.globals["K"] = L({});  // an unhashable key
  std::string got = RunPattern(host, "{K.x: 1}", D({}));
  // K.x fails to evaluate first: a list has no attribute here.
  EXPECT_EQ(got, "AttributeError: no attribute 'x'");
  // With a key that evaluates to a list, the dictionary look-up raises.
  auto cls = MakeClass("Keys", {{"bad", L({})}});
  // A second host, so nothing recorded by the first pattern carries over.
  FakeHost host2;
  host2.globals["Keys"] = cls;
  std::string got2 = RunPattern(host2, "{Keys.bad: 1}", D({{I(1), I(1)}}));
  // Looks for the error type alone, leaving the wording to the dictionary code.
  EXPECT_NE(got2.find("TypeError"), std::string::npos) << got2;
}

TEST(Match, ClassPatterns) {
  Value point = MakeClass("Point", {{"__match_args__", T({S("x"), S("y")})}});
  Value point3 = MakeClass("Point3", {}, point);  // inherits __match_args__
  Value plain = MakeClass("P");
  // Names given as a list and not a tuple do not count as `__match_args__`.
  Value listed = MakeClass("Listed", {{"__match_args__", L({S("x")})}});
  // `Mixed(a)` needs just the first name, which is a string, yet it is refused: one entry that is
  // no string rules out the whole tuple.
  Value mixed = MakeClass("Mixed", {{"__match_args__", T({S("x"), I(1)})}});
  auto setup = [=](FakeHost& h) {
    h.globals["Point"] = point;
    h.globals["Point3"] = point3;
    h.globals["P"] = plain;
    h.globals["Listed"] = listed;
    h.globals["Mixed"] = mixed;
    // A tuple of classes matches when one of its members does, here tried with an instance of P.
    h.globals["both"] = T({plain, point});
  };
  auto pt = [=] { return MakeInstance(point, {{"x", I(1)}, {"y", I(2)}}); };
  auto pt3 = [=] { return MakeInstance(point3, {{"x", I(5)}, {"y", I(6)}}); };
  auto p = [=] { return MakeInstance(plain, {{"a", I(9)}}); };
  // The instance check decides first: `P(a)` on a Point is no match, while on a P it is a
  // TypeError. Built-in types such as int take one positional sub-pattern, which gets the subject
  // itself, so `int(n)` on 5 binds n=5.
  RunTable(
      {
          {"Point(a, b)", pt, "match a=1 b=2"},
          {"Point(1, y=v)", pt, "match v=2"},
          {"Point(2)", pt, "no -"},
          {"Point()", [] { return I(1); }, "no -"},
          {"Point(a, b)", pt3, "match a=5 b=6"},
          {"Point3(x=q)", pt, "no -"},
          {"Point(a, b, c)", pt, "TypeError: Point() accepts 2 positional sub-pattern(s)"},
          {"P(a)", p, "TypeError: P() accepts no positional sub-patterns (no __match_args__)"},
          {"Listed(a)", [=] { return MakeInstance(listed, {{"x", I(1)}}); },
           "TypeError: Listed() accepts no positional sub-patterns (no __match_args__)"},
          {"Mixed(a)", [=] { return MakeInstance(mixed, {{"x", I(1)}}); },
           "TypeError: Mixed() accepts no positional sub-patterns (no __match_args__)"},
          // The positional check comes only after the instance check.
          {"P(a)", pt, "no -"},
          {"P(a=x)", p, "match x=9"},
          // A missing attribute is no match, not an error.
          {"P(zz=x)", p, "no -"},
          {"both(a=v)", p, "match v=9"},
          {"both()", [] { return I(3); }, "no -"},
          {"int(n)", [] { return I(5); }, "match n=5"},
          {"int(a, b)", [] { return I(5); }, "TypeError: int() accepts 1 positional sub-pattern"},
          {"str()", [] { return I(5); }, "no -"},
          {"str(s)", [] { return S("hi"); }, "match s='hi'"},
          {"bool(True)", [] { return Value::Bool(true); }, "match -"},
          {"[int(a), str(b)]", [] { return L({I(1), S("z")}); }, "match a=1 b='z'"},
          {"object()", pt, "match -"},
          // A value that is no class never matches.
          {"s.x()", [] { return I(0); }, "no -"},
      },
      [=](FakeHost& h) {
        setup(h);
        // Makes `s.x` evaluate to the integer 0, a value that is no class.
        h.globals["s"] = MakeInstance(plain, {{"x", I(0)}});
      });
}

TEST(Match, ClassPatternReadsAttributesInOrderAndStopsAtFirstFailure) {
  Value point = MakeClass("Point", {{"__match_args__", T({S("x"), S("y")})}});
  FakeHost host;
  host.globals["Point"] = point;
  Value subject = MakeInstance(point, {{"x", I(1)}, {"y", I(2)}, {"z", I(3)}});
  EXPECT_EQ(RunPattern(host, "Point(1, 3, z=c)", subject), "no -");
  // x is 1 and matches, y is 2 and not 3, so z is never read and c never bound. Reading
  // `__match_args__` does not go through the host's GetAttr, or it would be listed here.
  EXPECT_EQ(host.reads, (std::vector<std::string>{"x", "y"}));
}

TEST(Match, AllValuesAreEvaluatedBeforeMatching) {
  // A.x | B.y where B has no y: the error wins although A.x would match.
  FakeHost host;
  host.globals["A"] = MakeClass("A", {{"x", I(1)}});
  host.globals["B"] = MakeClass("B");
  // If alternatives were evaluated one at a time, `A.x` would equal the subject 1 and `B.y` would
  // never be reached.
  EXPECT_EQ(RunPattern(host, "A.x | B.y", I(1)), "AttributeError: no attribute 'y'");
  EXPECT_TRUE(host.bound.empty());
}

TEST(Match, NestedTupleOfClassesIsBounded) {
  FakeHost host;
  Value t = MakeClass("C");
  // Each round wraps the previous value in a one-element tuple. The subject 1 is no instance of
  // the innermost class, so no early match can cut the descent short.
  for (int i = 0; i < 5000; ++i) t = T({t});
  host.globals["deep"] = t;
  std::string got = RunPattern(host, "deep()", I(1));
  // `rfind` with position 0 tests for a prefix; the rest of the message is left open.
  EXPECT_EQ(got.rfind("RecursionError: ", 0), 0u) << got;
}

// An __eq__ that empties the list being matched: the remaining elements are
// gone, so the pattern fails instead of reading freed items.
TEST(Match, ListShrunkByEqualityDuringMatch) {
  Value victim = L({I(0), I(1), I(2), I(3)});
  // What `__eq__` holds does not matter, since the replacement hook below ignores what it is asked
  // to call.
  Value weird = MakeClass("Weird", {{"__eq__", object::BuiltinValue("weird_eq")}});
  // The hooks are global state shared with other tests, so the old one is put back at the end. The
  // checks in between use EXPECT, which lets the function run on to that line.
  auto saved = object::hooks().call;
  // Holds its own reference to the same list, so clearing it here empties the subject while it is
  // being matched. Returning true makes the element count as equal and the match go on.
  auto clearing_eq = [victim](const Value&, object::Args) -> object::Result<Value> {
    victim.as<object::List>()->items.clear();
    return Value::Bool(true);
  };
  object::hooks().call = decltype(saved)::Of(&clearing_eq);
  FakeHost host;
  // The value has to be reached by a dotted name, because a bare name in a pattern would be a
  // capture.
  host.globals["g"] = MakeClass("G", {{"w", MakeInstance(weird)}});
  // Four items pass the length check. Comparing item 0 with `g.w` empties the list, so item 1 is
  // gone when a wants it, and nothing is bound.
  EXPECT_EQ(RunPattern(host, "[g.w, a, *rest, b]", victim), "no -");
  EXPECT_TRUE(victim.as<object::List>()->items.empty());  // the __eq__ ran
  // Refilled because the first match emptied it. Now `g.w` stands behind the star and meets item
  // 2, so the list shrinks while the trailing elements are matched; b would have been item 3.
  victim.as<object::List>()->items = {I(0), I(1), I(2), I(3)};
  host.bound.clear();
  EXPECT_EQ(RunPattern(host, "[*rest, g.w, b]", victim), "no -");
  EXPECT_TRUE(victim.as<object::List>()->items.empty());
  object::hooks().call = saved;
}

}  // namespace
