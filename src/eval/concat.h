// A chain of + (`a + b + c ...`, as f-strings and text building lower to),
// shared by the tree walker (expr.cpp) and compiled bodies
// (compile_expr.cpp): the operands are evaluated left to right and a run of
// str operands is joined in one buffer instead of one new text per +; any
// other operand goes through the + protocol.
#pragma once

#include <new>
#include <span>
#include <string>
#include <string_view>

#include "eval/interp.h"
#include "object/operators/binary.h"
#include "object/text/str.h"
#include "object/text/str_concat.h"

namespace eval {

// At most this many operands are joined as one chain; a longer chain's
// head is evaluated as an ordinary nested +.
constexpr size_t kMaxConcatLeaves = 32;

// The chain's text steps, out of line: std::string's copy and append,
// inlined with their growth paths and size-specialised copies at each step,
// made one chain several kilobytes of code.
[[gnu::noinline]] inline void AppendText(std::string& buf, std::string_view text) { buf.append(text); }

// The operands of a chain's leading run of strs, held (their texts must
// live until the join) with nothing made for the unused room.
class HeldTexts {
 public:
  HeldTexts() = default;
  HeldTexts(const HeldTexts&) = delete;
  HeldTexts& operator=(const HeldTexts&) = delete;
  ~HeldTexts() {
    for (size_t i = 0; i < n_; i++) at(i).~Value();
  }
  void Add(Value v, const object::Str& s) {
    std::string_view t = s.view();
    new (&texts()[n_]) std::string_view(t);
    bytes_ += t.size();
    ascii_ = ascii_ && s.klass() == object::kKnownAscii;
    new (&at(n_++)) Value(std::move(v));
  }
  size_t size() const { return n_; }
  // The run as one value: its only operand, or one new str of its texts.
  Value Take() {
    if (n_ == 1) return std::move(at(0));
    return Value(object::ConcatViews(std::span(texts(), n_), bytes_, ascii_));
  }

 private:
  Value& at(size_t i) { return reinterpret_cast<Value*>(raw_)[i]; }
  std::string_view* texts() { return reinterpret_cast<std::string_view*>(views_); }
  alignas(Value) unsigned char raw_[sizeof(Value) * kMaxConcatLeaves];
  alignas(std::string_view) unsigned char views_[sizeof(std::string_view) * kMaxConcatLeaves];
  size_t n_ = 0, bytes_ = 0;
  bool ascii_ = true;
};

// n >= 2 operands; leaf(i) evaluates the i-th from the left. While the
// text so far is a str, an operand for which direct(i) holds (an f-string
// field, a str() call) is not made into a value when it is text:
// append(i, buf) evaluates it and writes its text straight onto buf,
// giving the unbound marker, or gives the operand's value when it is not
// text, which then joins the chain by the + protocol as any operand does.
// The leading run of str operands (most often the whole chain, as in
// `sheet + "!" + key`) is joined in one record of the summed size.
template <class Leaf, class Direct, class Append>
Result<Value> ConcatChain(size_t n, Leaf&& leaf, Direct&& direct, Append&& append) {
  using object::Kind;
  HeldTexts run;
  Value next;  // the operand that ended the run, when it was evaluated
  bool pending = false;
  while (run.size() < n && (run.size() == 0 || !direct(run.size()))) {
    Value v = TRY(leaf(run.size()));
    if (!v.Is(Kind::Str)) {
      next = std::move(v);
      pending = true;
      break;
    }
    const object::Str& s = *v.as<object::Str>();
    run.Add(std::move(v), s);
  }
  if (run.size() == n) return run.Take();
  size_t i = run.size();
  Value acc;
  if (i == 0) {
    acc = std::move(next);
    pending = false;
    i = 1;
  } else {
    acc = run.Take();
  }
  std::string buf;
  bool deferred = false;
  auto collect = [&] {
    if (!deferred) {
      AppendText(buf, acc.as<object::Str>()->view());
      deferred = true;
    }
  };
  for (; i < n; i++) {
    Value v;
    if (pending) {
      v = std::move(next);
      pending = false;
    } else if ((deferred || acc.Is(Kind::Str)) && direct(i)) {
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
