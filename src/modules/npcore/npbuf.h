// The script value of a flat typed buffer ("_npbuf") and the argument
// readers every _npcore entry shares. Internal to this module.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "array/buffer.h"
#include "array/shape.h"
#include "object/core/result.h"
#include "object/core/value.h"
#include "object/functions/native.h"

namespace builtins::npcore {

class NpBuf final : public object::Obj {
 public:
  static constexpr object::Kind kKind = object::Kind::Native;
  explicit NpBuf(array::Buffer b) : Obj(kKind), buf(std::move(b)) {}
  std::string_view TypeName() const override { return "_npbuf"; }
  bool AppendNativeRepr(std::string& out) const override;

  array::Buffer buf;
};

// The buffer held by v, or null.
array::Buffer* BufOf(const object::Value& v);
object::Value Wrap(array::Buffer b);
// An array-core failure text as a script error.
object::Error Fail(const std::string& text);
// A Res of the core: its buffer wrapped, or its failure.
object::Result<object::Value> WrapRes(array::Res<array::Buffer> r);

// Readers: i counts from 0; messages name the entry and count from 1.
object::Result<array::Buffer*> WantBuf(object::Args args, size_t i, std::string_view name);
// A buffer, or a number as a new one-element "float64" buffer (kept in hold).
object::Result<const array::Buffer*> ValsBuf(object::Args args, size_t i, std::string_view name, array::Buffer& hold);
object::Result<array::Shape> IntListArg(object::Args args, size_t i, std::string_view name);
object::Result<std::vector<const array::Buffer*>> BufArgList(object::Args args, size_t i, std::string_view name);

// An instance of a class derived from a built-in type stands for its payload.
object::Value Unwrap(const object::Value& v);
// The number a value stands for (int, float, bool); false for anything else.
bool NpFloat(const object::Value& v, double& out);
// An int that fits in 64 bits or a bool; false otherwise.
bool ExactInt(const object::Value& v, int64_t& out);
// The lenient integer rule: ExactInt, else 0.
int64_t LenientInt(const object::Value& v);
// Argument i by the lenient rule; a missing one is the missing-argument error.
object::Result<int64_t> IntArg(object::Args args, size_t i, std::string_view name);
// A str argument's text.
object::Result<std::string> StrArg(object::Args args, size_t i, std::string_view name);

// A script number for an element: bool for "bool", int for "int64", else float.
object::Value ElemValue(const array::Buffer& b, size_t i);
object::Value NumberFor(double v, std::string_view dtype);

// Every size an entry allocates passes this first.
object::Status CheckCount(int64_t count);
// The same for a count computed in floats (it may exceed every integer).
object::Status CheckCountF(double count);

}  // namespace builtins::npcore
