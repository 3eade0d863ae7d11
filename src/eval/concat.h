// A chain of + (`a + b + c ...`, as f-strings and text building lower to),
// shared by the tree walker (expr.cpp) and compiled bodies
// (compile_expr.cpp): the operands are evaluated left to right and a run of
// str operands is joined in one buffer instead of one new text per +; any
// other operand goes through the + protocol.
#pragma once

#include <string>

#include "eval/interp.h"
#include "object/operators/binary.h"
#include "object/text/str.h"

namespace eval {

// At most this many operands are joined as one chain; a longer chain's
// head is evaluated as an ordinary nested +.
constexpr size_t kMaxConcatLeaves = 32;

// The chain's text steps, out of line: std::string's copy and append,
// inlined with their growth paths and size-specialised copies at each step,
// made one chain several kilobytes of code.
[[gnu::noinline]] inline void AppendText(std::string& buf, std::string_view text) { buf.append(text); }

// n >= 2 operands; leaf(i) evaluates the i-th from the left. While the
// text so far is a str, an operand for which direct(i) holds (an f-string
// field, a str() call) is not made into a value when it is text:
// append(i, buf) evaluates it and writes its text straight onto buf,
// giving the unbound marker, or gives the operand's value when it is not
// text, which then joins the chain by the + protocol as any operand does.
template <class Leaf, class Direct, class Append>
Result<Value> ConcatChain(size_t n, Leaf&& leaf, Direct&& direct, Append&& append) {
  using object::Kind;
  Value acc = TRY(leaf(0));
  std::string buf;
  bool deferred = false;
  auto collect = [&] {
    if (!deferred) {
      AppendText(buf, acc.as<object::Str>()->view());
      deferred = true;
    }
  };
  for (size_t i = 1; i < n; i++) {
    Value v;
    if ((deferred || acc.Is(Kind::Str)) && direct(i)) {
      collect();
      v = TRY(append(i, buf));
      if (v.IsUnbound()) continue;
    } else {
      v = TRY(leaf(i));
    }
    if (v.Is(Kind::Str) && (deferred || acc.Is(Kind::Str))) {
      collect();
      AppendText(buf, v.as<object::Str>()->view());
      continue;
    }
    if (deferred) {
      acc = Value(object::NewStr(std::move(buf)));
      buf.clear();
      deferred = false;
    }
    acc = TRY(object::Binary(int64_t(token::Type::Plus), acc, v));
  }
  if (deferred) acc = Value(object::NewStr(std::move(buf)));
  return acc;
}

template <class Leaf>
Result<Value> ConcatChain(size_t n, Leaf&& leaf) {
  return ConcatChain(
      n, leaf, [](size_t) { return false; }, [](size_t, std::string&) -> Result<Value> { return Value::Unbound(); });
}

// The operands of the chain whose top + is `top`, right to left: out[0] is
// the rightmost; returns their number.
inline size_t ConcatLeavesRightToLeft(const ast::BinOp* top, const ast::Expr** out) {
  size_t n = 0;
  const ast::Expr* node = top;
  while (ast::Is<ast::BinOp>(node) && static_cast<const ast::BinOp*>(node)->Op == token::Type::Plus) {
    if (n + 1 == kMaxConcatLeaves) break;
    out[n++] = static_cast<const ast::BinOp*>(node)->R;
    node = static_cast<const ast::BinOp*>(node)->L;
  }
  out[n++] = node;
  return n;
}

}  // namespace eval
