#include "object/functions/args.h"

#include <gtest/gtest.h>

#include <deque>

#include "object/functions/function.h"
#include "object/namespaces/intern.h"
#include "object/text/repr.h"

namespace object {
namespace args_test {

// A function shape written compactly: params with "=" carry the default 0.
struct Shape {
  Shape(std::vector<std::string> p, int64_t po = 0, int64_t ko = 0, std::string va = "",
        std::string ka = "")
      : params(std::move(p)), posOnly(po), kwOnly(ko), varArg(std::move(va)), kwArg(std::move(ka)) {}
  std::vector<std::string> params;
  int64_t posOnly, kwOnly;
  std::string varArg, kwArg;
};

Ref<Function> makeFn(const std::string& name, const Shape& s) {
  auto f = NewFunction(name);
  // The names outlive the record, as a code record's do.
  static std::deque<std::vector<std::string>> kept;
  std::vector<std::string>& names = kept.emplace_back();
  for (const auto& p : s.params) {
    bool dflt = p.back() == '=';
    names.push_back(dflt ? p.substr(0, p.size() - 1) : p);
    f->defaults.push_back(dflt ? Value::Int(0) : Value::Unbound());
  }
  f->params = names;
  f->posOnly = s.posOnly;
  f->kwOnly = s.kwOnly;
  f->varArg = s.varArg;
  f->kwArg = s.kwArg;
  return f;
}

// Binds and reports either the error text or the bindings in binder order.
std::string run(const Function& f, int nArgs, const std::vector<std::string>& kwNames) {
  std::vector<Value> args;
  for (int i = 0; i < nArgs; i++) args.push_back(Value::Int(i + 1));
  std::vector<Kwarg> kws;
  for (size_t i = 0; i < kwNames.size(); i++)
    kws.push_back({Intern(kwNames[i]), Value::Int(static_cast<int64_t>(10 * (i + 1)))});
  std::string seen;
  Status st = BindArgs(SignatureOf(f), args, kws, [&](std::string_view n, Value v) {
    if (!seen.empty()) seen += " ";
    seen += std::string(n) + "=" + Repr(v);
  });
  if (st.is_error()) return st.error().text();
  return seen;
}

struct Case {
  const char* name;
  Shape shape;
  int nArgs;
  std::vector<std::string> kws;
  const char* want;
};

TEST(BindArgs, ErrorTextsAndBindings) {
  const Case cases[] = {
      {"f", {{"a", "b"}}, 3, {}, "TypeError: f() takes 2 positional arguments but 3 were given"},
      {"g", {{}}, 1, {}, "TypeError: g() takes 0 positional arguments but 1 was given"},
      {"h", {{"a"}}, 2, {}, "TypeError: h() takes 1 positional argument but 2 were given"},
      {"f", {{"a", "b="}}, 3, {}, "TypeError: f() takes from 1 to 2 positional arguments but 3 were given"},
      {"f", {{"a", "b="}}, 3, {"b"}, "TypeError: f() takes from 1 to 2 positional arguments but 3 were given"},
      {"m", {{"self", "x"}}, 3, {}, "TypeError: m() takes 2 positional arguments but 3 were given"},
      // the too-many check comes before a keyword that would fail too
      {"f", {{"a"}}, 2, {"zz"}, "TypeError: f() takes 1 positional argument but 2 were given"},
      {"f", {{"a", "b"}}, 1, {"a"}, "TypeError: f() got multiple values for argument 'a'"},
      {"f", {{"a"}}, 1, {"c"}, "TypeError: f() got an unexpected keyword argument 'c'"},
      {"f", {{"a"}, 0, 0, "", "kw"}, 1, {"c"}, "a=1 kw={'c': 10}"},
      {"f", {{"a", "b"}, 1}, 0, {"a", "b"}, "TypeError: f() got an unexpected keyword argument 'a'"},
      {"f", {{"a"}, 1, 0, "", "kw"}, 1, {"a"}, "a=1 kw={'a': 10}"},
      {"f", {{"a", "b", "c"}}, 0, {}, "TypeError: f() missing 3 required positional arguments: 'a', 'b', and 'c'"},
      {"f", {{"a", "b", "c"}}, 1, {}, "TypeError: f() missing 2 required positional arguments: 'b' and 'c'"},
      {"f", {{"a", "b", "c"}}, 2, {}, "TypeError: f() missing 1 required positional argument: 'c'"},
      {"f", {{"k"}, 0, 1}, 0, {}, "TypeError: f() missing 1 required keyword-only argument: 'k'"},
      {"f", {{"k", "j"}, 0, 2}, 0, {}, "TypeError: f() missing 2 required keyword-only arguments: 'k' and 'j'"},
      // a missing positional wins over a missing keyword-only
      {"f", {{"a", "k"}, 0, 1}, 0, {}, "TypeError: f() missing 1 required positional argument: 'a'"},
      // keyword-only parameters are not filled by position
      {"f", {{"a", "k"}, 0, 1}, 2, {}, "TypeError: f() takes 1 positional argument but 2 were given"},
      {"f", {{}, 0, 0, "args"}, 0, {}, "args=()"},
      {"f", {{}, 0, 0, "", "kw"}, 0, {}, "kw={}"},
      {"f", {{"a"}, 0, 0, "args"}, 3, {}, "a=1 args=(2, 3)"},
      {"f", {{}, 0, 0, "", "kw"}, 0, {"y", "x"}, "kw={'y': 10, 'x': 20}"},
      {"f", {{}, 0, 0, "", "kw"}, 0, {"x", "x"}, "kw={'x': 20}"},
      // binder order: positionals, *args, keywords, **kwargs, defaults
      {"f", {{"a", "b=", "c", "k="}, 0, 1, "rest", "kw"}, 1, {"c", "z"},
       "a=1 rest=() c=10 kw={'z': 20} b=0 k=0"},
  };
  for (const Case& c : cases) {
    auto f = makeFn(c.name, c.shape);
    EXPECT_EQ(run(*f, c.nArgs, c.kws), c.want) << c.want;
  }
}

TEST(BindArgs, SlotsFollowParamsThenStarArgsThenKwargs) {
  auto f = makeFn("f", {{"a", "b="}, 0, 0, "args", "kw"});
  Signature sig = SignatureOf(*f);
  std::vector<Value> slots(sig.SlotCount(), Value::Unbound());
  Value args[] = {Value::Int(1), Value::Int(2), Value::Int(3)};
  Kwarg kws[] = {{Intern("z"), Value::Int(9)}};
  ASSERT_TRUE(BindArgsToSlots(sig, args, kws, slots.data()).ok());
  std::string got;
  for (auto& v : slots) got += Repr(v) + ";";
  EXPECT_EQ(got, "1;2;(3,);{'z': 9};");
}

TEST(BindArgs, DefaultIsTheSameObject) {
  auto f = makeFn("f", {{"a"}});
  f->defaults[0] = Value(NewStr("dflt"));
  Value got;
  ASSERT_TRUE(BindArgs(SignatureOf(*f), {}, {}, [&](std::string_view, Value v) { got = v; }).ok());
  EXPECT_TRUE(got.Identical(f->defaults[0]));
}

TEST(BindArgs, ManyParametersBeyondTheInlineFlags) {
  Shape s({});
  for (int i = 0; i < 40; i++) s.params.push_back("p" + std::to_string(i));
  auto f = makeFn("wide", s);
  EXPECT_EQ(run(*f, 39, {}), "TypeError: wide() missing 1 required positional argument: 'p39'");
  EXPECT_EQ(run(*f, 39, {"p39", "p0"}).substr(0, 8), "TypeErro");
}

TEST(QuoteAnd, SerialComma) {
  const std::pair<std::vector<std::string_view>, const char*> cases[] = {
      {{"a"}, "'a'"}, {{"a", "b"}, "'a' and 'b'"}, {{"a", "b", "c"}, "'a', 'b', and 'c'"},
      {{"a", "b", "c", "d"}, "'a', 'b', 'c', and 'd'"}};
  for (auto& [names, want] : cases) EXPECT_EQ(quoteAnd(names), want);
}

}  // namespace args_test
}  // namespace object
