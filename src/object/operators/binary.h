// Binary operators and comparisons: the single entry point `Binary`.
//
// The operator is its token kind (token::Type as int64). Binary settles
// int64 (+ - * // % and the comparisons) and float (+ - * / and the comparisons)
// pairs inline, with no allocation and no call; everything else goes to
// BinarySlow, which applies the full protocol in a fixed order: membership
// and identity, set operators, special methods with the reflected-operand
// rules, payloads of built-in subclasses, strings, bytes, lists, tuples,
// dicts, type unions, sequence ordering, complex numbers and numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"
#include "token/token.h"

namespace object {

// The special methods of a binary operator kind: the left operand's, the
// right operand's reflected one (a comparison's mirror) and the in-place
// one; null where the kind has none.
struct OperatorMethods {
  const char* name;
  const char* reflected;
  const char* inplace;
};
OperatorMethods OperatorMethodNames(int64_t op);

Result<Value> BinarySlow(int64_t op, const Value& a, const Value& b);

// Always inlined: a caller with a constant operator (the compiled
// operator handlers) keeps only that operator's case.
[[gnu::always_inline]] inline Result<Value> BinaryInline(int64_t op, const Value& a, const Value& b) {
  using token::Type;
  if (a.IsSmallInt() && b.IsSmallInt()) {
    int64_t x = a.AsSmallInt(), y = b.AsSmallInt(), r;
    switch (static_cast<Type>(op)) {
      case Type::Plus:
        if (!__builtin_add_overflow(x, y, &r)) return Value::Int(r);
        break;
      case Type::Minus:
        if (!__builtin_sub_overflow(x, y, &r)) return Value::Int(r);
        break;
      case Type::Star:
        if (!__builtin_mul_overflow(x, y, &r)) return Value::Int(r);
        break;
      case Type::Percent:
        // Floored: the result takes the divisor's sign. x % -1 is 0 for
        // every x (C++ leaves INT64_MIN % -1 undefined).
        if (y == 0) break;
        if (y == -1) return Value::Int(0);
        r = x % y;
        return Value::Int(r != 0 && (r ^ y) < 0 ? r + y : r);
      case Type::DoubleSlash:
        if (y == 0 || (y == -1 && x == INT64_MIN)) break;
        r = x / y;
        return Value::Int(x % y != 0 && (x ^ y) < 0 ? r - 1 : r);
      case Type::Less: return Value::Bool(x < y);
      case Type::LessEq: return Value::Bool(x <= y);
      case Type::Greater: return Value::Bool(x > y);
      case Type::GreaterEq: return Value::Bool(x >= y);
      case Type::Eq: return Value::Bool(x == y);
      case Type::NotEq: return Value::Bool(x != y);
      // Masks and flags (`i & 15`): the result of two int64s is one.
      case Type::Amp: return Value::Int(x & y);
      case Type::Pipe: return Value::Int(x | y);
      case Type::Caret: return Value::Int(x ^ y);
      default: break;
    }
  } else if (a.IsFloat() && b.IsFloat()) {
    double x = a.AsFloat(), y = b.AsFloat();
    switch (static_cast<Type>(op)) {
      case Type::Plus: return Value::Float(x + y);
      case Type::Minus: return Value::Float(x - y);
      case Type::Star: return Value::Float(x * y);
      case Type::Slash:
        if (y != 0) return Value::Float(x / y);
        break;
      case Type::Less: return Value::Bool(x < y);
      case Type::LessEq: return Value::Bool(x <= y);
      case Type::Greater: return Value::Bool(x > y);
      case Type::GreaterEq: return Value::Bool(x >= y);
      case Type::Eq: return Value::Bool(x == y);
      case Type::NotEq: return Value::Bool(x != y);
      default: break;
    }
  }
  return BinarySlow(op, a, b);
}

inline Result<Value> Binary(int64_t op, const Value& a, const Value& b) { return BinaryInline(op, a, b); }

// The error for operand types an operator does not support: the ordering
// text for < <= > >=, else the unsupported-operand text.
Error binOpError(int64_t op, const Value& a, const Value& b);

}  // namespace object
