/*
 * Checks memory views and the helpers that read bytes-like values. Methods are called through the
 * view's method table, with the receiver apart from the arguments. The remaining tests are about
 * storage: a view writes through to its byte array, ByteSub takes a scratch string along with the
 * value, and BytesLike must hand out the value's own bytes.
 */
#include <gtest/gtest.h>

#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/text/str.h"

namespace object {
namespace {

Result<Value> CallMethod(const Value& recv, std::string_view name, std::vector<Value> args = {}) {
  return MemoryViewMethods().at(name)(recv, args);
}

TEST(MemoryView, Hex) {
  Value view(NewMemoryView(Value(NewBytes(std::string("\x01\xab", 2)))));
  struct Case {
    std::vector<Value> args;
    const char* want;
  } cases[] = {
      {{}, "01ab"},
      {{Value(NewStr("-"))}, "01-ab"},
      {{Value(NewStr("::"))}, "01::ab"},
      {{Value::Int(5)}, "01ab"},  // not a str: ignored
  };
  for (auto& c : cases) {
    auto r = CallMethod(view, "hex", c.args);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().as<Str>()->value(), c.want);
  }
  // With no bytes there is nothing to separate, so the separator must not appear either.
  Value empty(NewMemoryView(Value(NewBytes(""))));
  EXPECT_EQ(CallMethod(empty, "hex", {Value(NewStr("-"))}).value().as<Str>()->value(), "");
}

TEST(MemoryView, ToListAndToBytes) {
  // The explicit length is needed because the text starts with a zero byte; without it the
  // std::string would be empty.
  Value view(NewMemoryView(Value(NewBytes(std::string("\x00\xff", 2)))));
  auto list = CallMethod(view, "tolist").value();
  ASSERT_EQ(list.as<List>()->items.size(), 2u);
  EXPECT_EQ(list.as<List>()->items[0].AsSmallInt(), 0);
  // Bytes are read as unsigned, so 0xff is 255 and not -1.
  EXPECT_EQ(list.as<List>()->items[1].AsSmallInt(), 255);
  auto bytes = CallMethod(view, "tobytes", {Value::Int(1)}).value();  // extras ignored
  EXPECT_EQ(bytes.as<Bytes>()->data(), std::string("\x00\xff", 2));
}

TEST(MemoryView, WritableViewSharesTheByteArray) {
  auto ba = New<ByteArray>(std::string("ab"));
  auto view = NewMemoryView(Value(ba));
  EXPECT_FALSE(view->read_only());
  (*view->mutable_data())[0] = 'z';
  EXPECT_EQ(ba->data, "zb");
  // The text grows from 2 to 36 bytes, which normally makes the std::string move its buffer. The
  // view therefore has to find the data through the byte array and not through an address kept
  // from before.
  ba->data += "cdefghijklmnopqrstuvwxyz0123456789";  // growth keeps the view valid
  EXPECT_EQ(view->data().substr(0, 3), "zbc");
  // A view of a view keeps the read-only flag; views of bytes are read-only.
  auto ro = NewMemoryView(Value(NewBytes("q")));
  EXPECT_TRUE(ro->read_only());
  EXPECT_EQ(ro->mutable_data(), nullptr);
  EXPECT_TRUE(NewMemoryView(Value(ro))->read_only());
  EXPECT_FALSE(NewMemoryView(Value(view))->read_only());
}

}  // namespace
}  // namespace object

#include "object/text/byteslike.h"
#include "object/numbers/int.h"

namespace object {
namespace {

// Integers from 0 to 255 stand for one byte, and True counts as 1. 256, -1 and 2 to the power of
// 70 give no value, and neither do floats or str.
TEST(ByteSub, AcceptsBytesLikeAndSingleByteInts) {
  Mpz big;
  mpz_ui_pow_ui(big, 2, 70);
  struct Case {
    Value v;
    std::optional<std::string> want;
  } cases[] = {
      {Value::Bool(true), std::string("\x01")},
      {Value::Bool(false), std::string(1, '\0')},
      {Value::Int(255), std::string("\xff")},
      {Value::Int(256), std::nullopt},
      {Value::Int(-1), std::nullopt},
      {MakeBig(big), std::nullopt},
      {Value::Float(1.0), std::nullopt},
      {Value(NewBytes("ab")), std::string("ab")},
      {Value(New<ByteArray>(std::string("cd"))), std::string("cd")},
      {Value(NewMemoryView(Value(NewBytes("ef")))), std::string("ef")},
      {Value(NewStr("ab")), std::nullopt},
  };
  for (auto& c : cases) {
    // Declared before the result and outliving it, since the bytes for an integer may be placed
    // here.
    std::string scratch;
    auto got = ByteSub(c.v, &scratch);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << TypeName(c.v);
    if (got) {
      EXPECT_EQ(std::string(*got), *c.want);
    }
  }
}

TEST(BytesLike, IsTheValuesOwnStorage) {
  auto ba = New<ByteArray>(std::string("xy"));
  auto got = BytesLike(Value(ba));
  ASSERT_TRUE(got);
  // Compares addresses, not contents: a copy with equal text would fail.
  EXPECT_EQ(got->data(), ba->data.data());
}

}  // namespace
}  // namespace object
