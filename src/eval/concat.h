// A chain of + (`a + b + c ...`, as f-strings and text building lower to),
// shared by the tree walker (expr.cpp) and compiled bodies
// (compile_expr.cpp): the operands are evaluated left to right and a run of
// str operands is joined once, into one record sized for their sum,
// instead of one new text per +; any other operand goes through the +
// protocol.
#pragma once

#include <cstring>
#include <new>
#include <string>

#include "eval/interp.h"
#include "object/operators/binary.h"
#include "object/text/str.h"
#include "object/text/str_concat.h"

namespace eval {

// At most this many operands are joined as one chain; a longer chain's
// head is evaluated as an ordinary nested +.
constexpr size_t kMaxConcatLeaves = 32;

// A direct piece's text onto the chain's scratch, out of line: std::string's
// append, inlined with its growth paths at each step, made one chain
// several kilobytes of code.
[[gnu::noinline]] inline void AppendText(std::string& buf, std::string_view text) { buf.append(text); }

// The strs of a chain waiting to be joined, at most kMaxConcatLeaves: the
// records themselves (kept alive here, not copied) and the texts direct
// pieces wrote onto `scratch`. Join makes one record sized for their sum
// and copies each text once.
class TextRun {
 public:
  TextRun() = default;
  TextRun(const TextRun&) = delete;
  TextRun& operator=(const TextRun&) = delete;
  ~TextRun() { Clear(); }

  bool empty() const { return n_ == 0; }
  // s is a str.
  void Add(Value s) {
    const object::Str* t = s.as<object::Str>();
    Piece& p = pieces_[n_++];
    p.data = t->c_str();
    p.len = t->ByteLen();
    bytes_ += p.len;
    ascii_ = ascii_ && t->klass() == object::kKnownAscii;
    ::new (&p.held) Value(std::move(s));
  }
  // Direct pieces append to this; AddWritten(mark) then takes what was
  // written since ScratchMark() gave `mark` as one piece.
  std::string& Scratch() { return scratch_; }
  size_t ScratchMark() const { return scratch_.size(); }
  void AddWritten(size_t mark) {
    Piece& p = pieces_[n_++];
    p.data = nullptr;  // the scratch may still move
    p.off = mark;
    p.len = scratch_.size() - mark;
    bytes_ += p.len;
    ascii_ = ascii_ && object::AllAscii(std::string_view(scratch_).substr(mark));
    ::new (&p.held) Value();
  }
  // The joined text; the run is empty again. A run of one str is that
  // record itself.
  Value Join() {
    if (n_ == 1 && pieces_[0].data != nullptr) {
      Value only = std::move(pieces_[0].held);
      Clear();
      return only;
    }
    object::Str::Builder out(bytes_);
    char* at = out.data();
    for (size_t i = 0; i < n_; i++) {
      const Piece& p = pieces_[i];
      std::memcpy(at, p.data != nullptr ? p.data : scratch_.data() + p.off, p.len);
      at += p.len;
    }
    Ref<object::Str> r = out.Finish();
    if (ascii_) r->mark_ascii();
    Clear();
    return Value(std::move(r));
  }

 private:
  struct Piece {
    Piece() {}
    ~Piece() {}
    // The str's text (`held` keeps it), or null for text at scratch_[off,
    // off + len) (`held` is None).
    const char* data;
    size_t off, len;
    union {
      Value held;
    };
  };
  void Clear() {
    for (size_t i = 0; i < n_; i++) pieces_[i].held.~Value();
    n_ = 0;
    bytes_ = 0;
    ascii_ = true;
    scratch_.clear();
  }

  Piece pieces_[kMaxConcatLeaves];
  size_t n_ = 0, bytes_ = 0;
  bool ascii_ = true;
  std::string scratch_;
};

// n >= 2 operands; leaf(i) evaluates the i-th from the left. While the
// text so far is a str, an operand for which direct(i) holds (an f-string
// field, a str() call) is not made into a value when it is text:
// append(i, buf) evaluates it and writes its text straight onto buf,
// giving the unbound marker, or gives the operand's value (a str among
// them), which then joins the chain as any operand does. A str plus a
// str cannot fail or run script code, so joining a run of them once at
// its end is invisible; any other operand goes through the + protocol.
template <class Leaf, class Direct, class Append>
Result<Value> ConcatChain(size_t n, Leaf&& leaf, Direct&& direct, Append&& append) {
  using object::Kind;
  // Invariant: while the value so far is a str, it is in `run`.
  TextRun run;
  Value acc = TRY(leaf(0));
  if (acc.Is(Kind::Str)) run.Add(std::move(acc));
  for (size_t i = 1; i < n; i++) {
    Value v;
    if (!run.empty() && direct(i)) {
      const size_t mark = run.ScratchMark();
      v = TRY(append(i, run.Scratch()));
      if (v.IsUnbound()) {
        run.AddWritten(mark);
        continue;
      }
    } else {
      v = TRY(leaf(i));
    }
    if (!run.empty()) {
      if (v.Is(Kind::Str)) {
        run.Add(std::move(v));
        continue;
      }
      acc = run.Join();
    }
    acc = TRY(object::Binary(int64_t(token::Type::Plus), acc, v));
    if (acc.Is(Kind::Str)) run.Add(std::move(acc));
  }
  return run.empty() ? acc : run.Join();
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
