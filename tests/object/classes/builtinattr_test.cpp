/*
 * Checks which attributes and methods built-in values offer, and how native method values take
 * their arguments. BuiltinValueAttr answers a name with an error, an empty result or a value, and
 * AttrRepr turns these three outcomes into text that tables can compare. Methods come from
 * registries keyed by type name; a read from a value gives a bound method, while UnboundMethod
 * gives the form that takes its receiver as first argument. The tests register methods and do not
 * remove them again, so a new test should not count on such a name being free.
 */
#include "object/classes/attr.h"

#include <gtest/gtest.h>

#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/numbers/int.h"
#include "object/namespaces/intern.h"
#include "object/text/memoryview.h"
#include "object/functions/methodregistry.h"
#include "object/containers/range.h"
#include "object/text/repr.h"
#include "object/containers/slice.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace {

// The attribute's representation, or "-" when there is none.
std::string AttrRepr(const Value& v, std::string_view name) {
  // The error is tested before value(), and its text is returned, so an unexpected failure appears
  // in the comparison instead of passing for a missing attribute.
  auto r = BuiltinValueAttr(v, Intern(name).get());
  if (r.is_error()) return ErrorText(r.error());
  if (!r.value()) return "-";
  return Repr(*r.value());
}

TEST(BuiltinValueAttr, DataAttributes) {
  // Three field names over a tuple of two items: x and y read items 0 and 1, while z has a name
  // but no item and must count as absent.
  auto named = std::make_shared<NamedTupleType>(NamedTupleType{"P", {"x", "y", "z"}});
  Value point(New<Tuple>(std::vector<Value>{Value::Int(1), Value::Int(2)}, named));
  // A view over three bytes, hence shape (3,), and nbytes 3 from three items of size 1.
  Value view(NewMemoryView(Value(NewBytes("abc"))));
  struct Case {
    Value v;
    const char* name;
    const char* want;
  } cases[] = {
      {MakeComplex(3, 4), "real", "3.0"},
      {MakeComplex(3, 4), "imag", "4.0"},
      {Value::Int(7), "numerator", "7"},
      {Value::Int(7), "denominator", "1"},
      {Value::Int(7), "imag", "0"},
      {Value::Bool(true), "real", "1"},
      {Value::Bool(true), "denominator", "1"},
      {Value::Float(2.5), "imag", "0.0"},
      {Value::Float(2.5), "real", "2.5"},
      {Value::Float(2.5), "numerator", "-"},
      {point, "x", "1"},
      {point, "y", "2"},
      {point, "z", "-"},  // beyond the items
      {view, "shape", "(3,)"},
      {view, "nbytes", "3"},
      {view, "format", "'B'"},
      {view, "itemsize", "1"},
      {view, "ndim", "1"},
      {view, "strides", "(1,)"},
      {view, "readonly", "True"},
      {Value(NewRange(2, 10, 3)), "step", "3"},
      {Value(NewSlice(Value(), Value::Int(5), Value())), "start", "None"},
      {Value::Int(5), "foo", "-"},
  };
  for (const Case& c : cases) {
    // Many rows expect the same text, such as "1", so the trace adds the type and attribute that
    // failed.
    SCOPED_TRACE(std::string(TypeName(c.v)) + "." + c.name);
    EXPECT_EQ(AttrRepr(c.v, c.name), c.want);
  }
}

TEST(BuiltinValueAttr, SliceIndicesIsBound) {
  Value s(NewSlice(Value::Int(1), Value::Int(10), Value::Int(2)));
  auto m = BuiltinValueAttr(s, Intern("indices").get());
  ASSERT_TRUE(m.ok() && m.value());
  std::vector<Value> args = {Value::Int(5)};
  // Call is given just the length, since the slice is already bound. For length 5 the stop of 10
  // is cut to 5, while start 1 and step 2 stay, giving (1, 5, 2).
  EXPECT_EQ(Repr(m.value()->as<BuiltinMethod>()->Call(args).take_value()), "(1, 5, 2)");
}

TEST(BuiltinValueAttr, RegistryMethodsAndBoolFallback) {
  // A method registered for int but not bool runs on the int 1 for True.
  RegisterBuiltinMethods("int", {{"attr_test_self", +[](const Value& r, Args) -> Result<Value> { return r; }}});
  auto m = BuiltinValueAttr(Value::Bool(true), Intern("attr_test_self").get());
  ASSERT_TRUE(m.ok() && m.value());
  Value got = m.value()->as<BuiltinMethod>()->Call({}).take_value();
  // The registered function returns its receiver, so the result shows what it was given: the small
  // int 1 and not True.
  EXPECT_TRUE(got.IsSmallInt());
  EXPECT_EQ(got.AsSmallInt(), 1);
  // The method value keeps the bool as its receiver.
  EXPECT_TRUE(m.value()->as<BuiltinMethod>()->recv.IsBool());
  // A new method value on every read.
  auto again = BuiltinValueAttr(Value::Bool(true), Intern("attr_test_self").get());
  // The first method value is still held by m, so the second cannot reuse its address and
  // comparing pointers is meaningful.
  EXPECT_NE(again.value()->obj(), m.value()->obj());
}

TEST(BuiltinValueAttr, KeywordRegistryComesFirst) {
  // The same name is registered in both forms. The functions are not called; which of the fn and
  // kwfn pointers is set tells which form was picked.
  RegisterBuiltinMethods("attr-kw-test", {{"m", +[](const Value&, Args) -> Result<Value> { return Value::Int(1); }}});
  RegisterBuiltinKwMethods("attr-kw-test",
                           {{"m", +[](const Value&, Args, Kwargs) -> Result<Value> { return Value::Int(2); }}});
  struct Fake final : Obj {
    Fake() : Obj(Kind::Native) {}
    // This text is the registry key, so it must match the name used in the two registrations
    // above.
    std::string_view TypeName() const override { return "attr-kw-test"; }
  };
  Value v(New<Fake>());
  auto m = BuiltinValueAttr(v, Intern("m").get());
  ASSERT_TRUE(m.ok() && m.value());
  EXPECT_NE(m.value()->as<BuiltinMethod>()->kwfn, nullptr);
  EXPECT_EQ(m.value()->as<BuiltinMethod>()->fn, nullptr);
  // Through the type object the positional form comes first.
  auto u = UnboundMethod("attr-kw-test", "m");
  ASSERT_TRUE(u);
  EXPECT_NE(u->as<BuiltinMethod>()->fn, nullptr);
}

TEST(BuiltinValueAttr, ClassHookAndCallable) {
  // There is no fixture here, so the test has to save the hooks and put them back itself, or later
  // tests would run with this type_object.
  Hooks saved = hooks();
  hooks().type_object = [](const Value& v) { return BuiltinValue(TypeName(v)); };
  EXPECT_EQ(AttrRepr(Value::Int(5), "__class__"), Repr(BuiltinValue("int")));
  // The check above is an EXPECT, which does not leave the test on failure, so this restore is
  // still reached.
  hooks() = saved;
  Value m(New<BuiltinMethod>(Value(), +[](const Value&, Args) -> Result<Value> { return Value(); }, "f"));
  auto call = BuiltinValueAttr(m, Intern("__call__").get());
  ASSERT_TRUE(call.ok() && call.value());
  // A callable is its own __call__: the same object comes back, not a new wrapper. An int has no
  // such attribute.
  EXPECT_EQ(call.value()->obj(), m.obj());
  EXPECT_EQ(AttrRepr(Value::Int(5), "__call__"), "-");
}

// Keywords of the positional methods with parameter names land on their
// positions; for the unbound form after the receiver.
TEST(BuiltinMethodCall, KeywordMappingAndUnboundChecks) {
  // Returns the receiver followed by the arguments as one tuple, so the representations below show
  // exactly where each value landed.
  NativeMethod echo = +[](const Value& recv, Args args) -> Result<Value> {
    std::vector<Value> all = {recv};
    all.insert(all.end(), args.begin(), args.end());
    return Value(NewTuple(all));
  };
  RegisterBuiltinMethods("str", {{"split", echo}, {"upper", echo}});
  RegisterBuiltinMethods("int", {{"to_bytes", echo}});
  Value s(NewStr("a b"));
  BuiltinMethod split(s, echo, "split");
  std::vector<Kwarg> maxsplit = {{Intern("maxsplit"), Value::Int(1)}};
  // maxsplit is the second parameter of split, so the skipped first one is filled with None.
  EXPECT_EQ(Repr(split.Call({}, maxsplit).take_value()), "('a b', None, 1)");
  std::vector<Value> sep = {Value(NewStr(";"))};
  std::vector<Kwarg> sep_kw = {{Intern("sep"), Value(NewStr(","))}};
  // The keyword names a position that is already filled, and its "," takes the place of the
  // positional ";".
  EXPECT_EQ(Repr(split.Call(sep, sep_kw).take_value()), "('a b', ',')");
  BuiltinMethod upper(s, echo, "upper");
  std::vector<Kwarg> x = {{Intern("x"), Value::Int(1)}};
  EXPECT_EQ(ErrorText(upper.Call({}, x).error()), "TypeError: upper() takes no keyword arguments");
  // split does have parameter names, but x is not among them, and the text is the same as for a
  // method that has none.
  EXPECT_EQ(ErrorText(split.Call({}, x).error()), "TypeError: split() takes no keyword arguments");

  Value unbound = *UnboundMethod("str", "split");
  std::vector<Value> recv_only = {s};
  // In the unbound form the first argument becomes the receiver, so sep is placed after it and the
  // result equals that of the bound call.
  EXPECT_EQ(Repr(unbound.as<BuiltinMethod>()->Call(recv_only, sep_kw).take_value()), "('a b', ',')");
  Value upper_u = *UnboundMethod("str", "upper");
  EXPECT_EQ(ErrorText(upper_u.as<BuiltinMethod>()->Call({}).error()),
            "TypeError: unbound method str.upper() needs an argument");
  std::vector<Value> five = {Value::Int(5)};
  // The receiver's type is checked before the function runs; otherwise echo would simply have
  // returned the 5.
  EXPECT_EQ(ErrorText(upper_u.as<BuiltinMethod>()->Call(five).error()),
            "TypeError: descriptor 'upper' for 'str' objects doesn't apply to a 'int' object");
  // int methods accept a bool through the type object, and see 0 or 1.
  Value to_bytes = *UnboundMethod("int", "to_bytes");
  std::vector<Value> t = {Value::Bool(true)};
  EXPECT_EQ(Repr(to_bytes.as<BuiltinMethod>()->Call(t).take_value()), "(1,)");
  // Through "bool" the int method serves bools only, again as 0 or 1.
  Value bool_to_bytes = *UnboundMethod("bool", "to_bytes");
  EXPECT_EQ(Repr(bool_to_bytes.as<BuiltinMethod>()->Call(t).take_value()), "(1,)");
  // The conversion works one way: a bool passes as an int, but the int 5 is refused as a bool
  // although the method underneath belongs to int.
  EXPECT_EQ(ErrorText(bool_to_bytes.as<BuiltinMethod>()->Call(five).error()),
            "TypeError: descriptor 'to_bytes' for 'bool' objects doesn't apply to a 'int' object");
  EXPECT_EQ(Repr(unbound), "<built-in method split>");
}

}  // namespace
}  // namespace object
