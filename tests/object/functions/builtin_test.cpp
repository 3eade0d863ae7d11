#include <gtest/gtest.h>

#include "object/functions/builtin.h"
#include "object/functions/methodregistry.h"
#include "object/text/str.h"

namespace object {
namespace {

TEST(Builtin, OneRecordPerName) {
  Value a = BuiltinValue("len"), b = BuiltinValue(std::string("le") + "n");
  EXPECT_TRUE(a.Identical(b));
  EXPECT_FALSE(a.Identical(BuiltinValue("int")));
  EXPECT_EQ(a.as<Builtin>()->IdentityKey(), "builtin:len");
  EXPECT_EQ(TypeName(a), "builtin_function_or_method");
}

TEST(Builtin, BaseNames) {
  struct Case {
    const char* name;
    const char* base;
  } cases[] = {{"list", "list"},   {"bytearray", "bytearray"}, {"module", "module"},
               {"object", ""},     {"len", ""},                {"dict.fromkeys", ""},
               {"frozenset", "frozenset"}};
  for (auto& c : cases) EXPECT_EQ(BuiltinValue(c.name).as<Builtin>()->BuiltinBaseName(), c.base) << c.name;
}

TEST(Builtin, Constants) {
  EXPECT_TRUE(BuiltinConstant("NotImplemented")->IsNotImplemented());
  EXPECT_TRUE(BuiltinConstant("Ellipsis")->IsEllipsis());
  EXPECT_TRUE(BuiltinConstant("__debug__")->AsBool());
  EXPECT_FALSE(BuiltinConstant("None"));
}

Result<Value> Answer(const Value&, Args) { return Value::Int(42); }

TEST(MethodRegistry, FindsRegisteredMethodsByTypeAndName) {
  EXPECT_NE(FindBuiltinMethod("memoryview", "hex"), nullptr);
  EXPECT_EQ(FindBuiltinMethod("memoryview", "nope"), nullptr);
  EXPECT_EQ(FindBuiltinMethod("no-such-type", "hex"), nullptr);
  RegisterBuiltinMethods("registry-test", {{"answer", Answer}});
  NativeMethod m = FindBuiltinMethod("registry-test", "answer");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m(Value(), {}).value().AsSmallInt(), 42);
  EXPECT_EQ(FindBuiltinKwMethod("registry-test", "answer"), nullptr);
}

}  // namespace
}  // namespace object
