// Tokens and their kinds.
//
// The kind numbers are fixed (kinds.def): the parser switches on them, syntax
// tree nodes keep operator kinds as their operator, and the object core takes
// operator kinds as the codes of its binary, comparison and unary operations,
// so `static_cast<int64_t>(Type::Plus)` is the "+" operation everywhere.
// Name() is where operator names in messages ("unsupported operand type(s)
// for +: ...") come from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace token {

enum class Type : int64_t {
#define KIND(ident, number, name) ident = number,
#define KEYWORD(ident, number, word) ident = number,
#define OP(ident, number, text) ident = number,
#include "token/kinds.def"
};

// Kinds are 0..kLastKind without gaps.
inline constexpr int64_t kLastKind = 92;

// The kind's name ("NAME", "if", "<<="); "?" for a value that is no kind.
std::string_view Name(Type t);
std::string_view Name(int64_t t);

// Keyword table: the kind of a reserved word (exact, case-sensitive match).
std::optional<Type> Keyword(std::string_view word);

bool IsKeyword(Type t);
bool IsOperator(Type t);

// The plain operator of an augmented-assignment kind (Plus for PlusAssign);
// any other kind unchanged.
Type PlainOperator(Type op);

// One lexical token. `literal` depends on the kind: a name or operator as
// written, a number's text without underscores, a string's decoded body (a
// byte string for BYTES), empty for layout tokens. Line and column are
// 1-based; columns count code points.
struct Token {
  Type type = Type::Eof;
  std::string literal;
  int64_t line = 1;
  int64_t col = 1;
};

}  // namespace token
