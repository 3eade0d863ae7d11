/*
 * Turns a special-method name read from a built-in value into a BuiltinMethod made of the value,
 * one of the implementations below and the name. BuiltinDunder tests the name's text and the
 * value's group and picks the implementation; the operation itself runs only when the method is
 * called. Implementations that need operands check the argument count themselves, then hand the
 * work to the shared core functions. The one piece of mutable state is the formatter pointer,
 * which SetFormatValue sets and __format__ reads at call time.
 */
#include "object/classes/dunder.h"

#include <string>

#include "object/operators/binary.h"
#include "object/functions/builtinmethod.h"
#include "object/operators/equality.h"
#include "object/operators/hash.h"
#include "object/numbers/int.h"
#include "object/classes/instance.h"
#include "object/classes/introspect.h"
#include "object/iteration/iter.h"
#include "object/containers/membership.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "token/token.h"

namespace object {

namespace {

using token::Type;

// Null until SetFormatValue runs. dunderFormat tests it on each call, so a method bound earlier
// uses a formatter installed later.
FormatValueFn g_format_value = nullptr;

// --- receiver groups ---------------------------------------------------------

bool isContainer(const Value& v) {
  if (!v.IsHeap()) return false;
  switch (v.obj()->kind()) {
    case Kind::Range: case Kind::List: case Kind::Tuple: case Kind::Str: case Kind::Bytes:
    case Kind::ByteArray: case Kind::Dict: case Kind::Set:
      return true;
    default:
      return false;
  }
}
bool isSequence(const Value& v) {
  return v.Is(Kind::List) || v.Is(Kind::Tuple) || v.Is(Kind::Str) || v.Is(Kind::Bytes) ||
         v.Is(Kind::ByteArray);
}
bool isSetValue(const Value& v) { return v.Is(Kind::Set); }
bool isText(const Value& v) { return v.Is(Kind::Str) || v.Is(Kind::Bytes) || v.Is(Kind::ByteArray); }
bool isMutableContainer(const Value& v) { return v.Is(Kind::Dict) || v.Is(Kind::List) || v.Is(Kind::ByteArray); }

// Zero means "not a number", so EqComparableKinds can use the result directly as a condition. Bool
// shares rank 1 with int, so True and 1 compare either way round.
int numberRank(const Value& v) {
  if (v.IsBool() || v.IsInt()) return 1;
  if (v.IsFloat()) return 2;
  if (v.Is(Kind::Complex)) return 3;
  return 0;
}

// --- the bound implementations ---------------------------------------------------

Error oneArgTakesExactly(std::string_view name) {
  return Err("TypeError", std::string(name) + "() takes exactly one argument");
}

// A pair that EqComparableKinds rejects gives NotImplemented for both names: __ne__ of 1 with a
// str is NotImplemented, not True.
Result<Value> eqOrNe(const Value& recv, Args args, bool negate) {
  if (args.size() != 1) return oneArgTakesExactly(negate ? "__ne__" : "__eq__");
  if (!EqComparableKinds(recv, args[0])) return Value::NotImplemented();
  // A failing comparison counts as "not equal" here.
  auto eq = EqualErr(recv, args[0]);
  bool equal = eq.ok() && eq.value();
  return Value::Bool(negate ? !equal : equal);
}
Result<Value> dunderEq(const Value& recv, Args args) { return eqOrNe(recv, args, false); }
Result<Value> dunderNe(const Value& recv, Args args) { return eqOrNe(recv, args, true); }

Result<Value> dunderStr(const Value& recv, Args) {
  auto s = DisplayErr(recv);
  return Value(NewStr(s.ok() ? s.take_value() : std::string()));
}
Result<Value> dunderRepr(const Value& recv, Args) {
  auto s = ReprErr(recv);
  return Value(NewStr(s.ok() ? s.take_value() : std::string()));
}
Result<Value> dunderHash(const Value& recv, Args) {
  auto h = HashOfErr(recv);
  // HashOfErr may fail or may succeed without a hash; both end in the unhashable error, and the
  // value is dereferenced only after both tests.
  if (h.is_error() || !h.value()) return ErrUnhashable(TypeName(recv));
  return MakeInt(*h.value());
}
Result<Value> dunderFormat(const Value& recv, Args args) {
  // Stays empty unless the first argument is a str. It is a view of that argument's text, so it
  // must not outlive args.
  std::string_view spec;
  if (!args.empty())
    if (auto* s = args[0].dyn<Str>()) spec = s->view();
  if (g_format_value) return Value(NewStr(TRY(g_format_value(recv, spec))));
  if (spec.empty()) return Value(NewStr(TRY(DisplayErr(recv))));
  return Err("TypeError", "unsupported format string passed to " + std::string(TypeName(recv)) + ".__format__");
}

Result<Value> dunderLen(const Value& recv, Args) { return MakeInt(TRY(BuiltinLen(recv))); }
Result<Value> dunderIter(const Value& recv, Args) { return NewIter(recv); }
Result<Value> dunderGetItem(const Value& recv, Args args) {
  if (args.size() != 1) return oneArgTakesExactly("__getitem__");
  return Index(recv, args[0]);
}
Result<Value> dunderContains(const Value& recv, Args args) {
  if (args.size() != 1) return oneArgTakesExactly("__contains__");
  return Value::Bool(TRY(Contains(recv, args[0])));
}
Result<Value> dunderSetItem(const Value& recv, Args args) {
  if (args.size() != 2) return Err("TypeError", "__setitem__() takes exactly two arguments");
  TRY(SetItem(recv, args[0], args[1]));
  return Value();
}
Result<Value> dunderDelItem(const Value& recv, Args args) {
  if (args.size() != 1) return oneArgTakesExactly("__delitem__");
  TRY(DelItem(recv, args[0]));
  return Value();
}

// The operator methods: name, operator kind, operands swapped.
struct OperatorMethod {
  std::string_view name;
  Type op;
  // Set for __rmul__ alone, where the receiver is the right operand: __rmul__ of (3,) called with
  // 2 computes 2 * (3,).
  bool swapped;
};
constexpr OperatorMethod kOperators[] = {
    {"__lt__", Type::Less, false},   {"__le__", Type::LessEq, false},
    {"__gt__", Type::Greater, false}, {"__ge__", Type::GreaterEq, false},
    {"__add__", Type::Plus, false},  {"__mul__", Type::Star, false},
    {"__rmul__", Type::Star, true},  {"__mod__", Type::Percent, false},
    {"__and__", Type::Amp, false},   {"__sub__", Type::Minus, false},
    {"__xor__", Type::Caret, false}, {"__or__", Type::Pipe, false},
};
// Positions in kOperators, so both lists must keep the same order: kMod is 7, and entry 7 is
// __mod__. An entry added or moved in one has to change in the other.
enum OperatorIndex { kLt, kLe, kGt, kGe, kAdd, kMul, kRmul, kMod, kAnd, kSub, kXor, kOr };

template <int I>
Result<Value> dunderOperator(const Value& recv, Args args) {
  constexpr const OperatorMethod& m = kOperators[I];
  if (args.size() != 1) return Err("TypeError", std::string(m.name) + " expected 1 argument");
  int64_t op = static_cast<int64_t>(m.op);
  // The type's own method: an operand of a subclass of the receiver's type
  // counts as its built-in value, so the subclass's overrides (which may be
  // what called this) are not asked again.
  Value other = args[0];
  // For a list receiver, an instance whose payload is a list is replaced by that list, while one
  // with another kind of payload reaches Binary as the instance itself. args[0] still holds the
  // instance while other, which also held it, is overwritten.
  if (auto* inst = other.dyn<Instance>(); inst != nullptr && recv.IsHeap() && inst->payload.Is(recv.obj()->kind()))
    other = inst->payload;
  return m.swapped ? Binary(op, other, recv) : Binary(op, recv, other);
}

// The name is copied into a string, so the method does not depend on the storage behind the
// caller's view.
Value bind(const Value& v, NativeMethod fn, std::string_view name) {
  return Value(New<BuiltinMethod>(v, fn, std::string(name)));
}

}  // namespace

void SetFormatValue(FormatValueFn fn) { g_format_value = fn; }

bool EqComparableKinds(const Value& a, const Value& b) {
  // The test is one-sided. 1.5 against 2 has ranks 2 and 1 and compares; 2 against 1.5 has ranks 1
  // and 2, so __eq__ answers NotImplemented.
  if (int ra = numberRank(a)) {
    int rb = numberRank(b);
    return rb != 0 && rb <= ra;
  }
  if (a.IsHeap()) {
    switch (a.obj()->kind()) {
      case Kind::Range: case Kind::List: case Kind::Str: case Kind::Tuple: case Kind::Dict: case Kind::Set:
        return b.Is(a.obj()->kind());
      case Kind::Bytes: case Kind::ByteArray:
        return b.Is(Kind::Bytes) || b.Is(Kind::ByteArray);
      default:
        break;
    }
  }
  // Reached by heap kinds the switch does not list and by non-heap values without a number rank;
  // eqOrNe then gives them True or False.
  return true;
}

std::optional<Value> BuiltinDunder(const Value& v, std::string_view name) {
  // The size test must come first: for a one-character name, size() - 2 would wrap round and
  // substr would throw. It also keeps core from being empty, as "____" has size 4 and is rejected.
  if (name.size() <= 4 || name.substr(0, 2) != "__" || name.substr(name.size() - 2) != "__") return std::nullopt;
  std::string_view core = name.substr(2, name.size() - 4);
  // Names any value answers.
  if (core == "eq") return bind(v, dunderEq, name);
  if (core == "ne") return bind(v, dunderNe, name);
  if (core == "str") return bind(v, dunderStr, name);
  if (core == "repr") return bind(v, dunderRepr, name);
  if (core == "hash") return bind(v, dunderHash, name);
  if (core == "format") return bind(v, dunderFormat, name);
  // Numbers and other non-containers stop here, so the code below can rely on v being a heap value
  // of a container kind.
  if (!isContainer(v)) return std::nullopt;
  if (core == "len") return bind(v, dunderLen, name);
  if (core == "iter") return bind(v, dunderIter, name);
  if (core == "getitem") return bind(v, dunderGetItem, name);
  if (core == "contains") return bind(v, dunderContains, name);
  // Names of narrower groups.
  const bool seq = isSequence(v), set = isSetValue(v);
  if (seq || set) {
    if (core == "lt") return bind(v, dunderOperator<kLt>, name);
    if (core == "le") return bind(v, dunderOperator<kLe>, name);
    if (core == "gt") return bind(v, dunderOperator<kGt>, name);
    if (core == "ge") return bind(v, dunderOperator<kGe>, name);
  }
  if (seq) {
    if (core == "add") return bind(v, dunderOperator<kAdd>, name);
    if (core == "mul") return bind(v, dunderOperator<kMul>, name);
    if (core == "rmul") return bind(v, dunderOperator<kRmul>, name);
  }
  // Lists and tuples are sequences too but have no __mod__, hence the narrower group.
  if (isText(v) && core == "mod") return bind(v, dunderOperator<kMod>, name);
  if (set) {
    if (core == "and") return bind(v, dunderOperator<kAnd>, name);
    if (core == "sub") return bind(v, dunderOperator<kSub>, name);
    if (core == "xor") return bind(v, dunderOperator<kXor>, name);
  }
  // Dicts share this operator with sets but not __and__, __sub__ or __xor__, so it is tested
  // outside the set block.
  if ((set || v.Is(Kind::Dict)) && core == "or") return bind(v, dunderOperator<kOr>, name);
  // Tuples, str, bytes and ranges can be indexed but not assigned to; for them both names fall
  // through to nullopt.
  if (isMutableContainer(v)) {
    if (core == "setitem") return bind(v, dunderSetItem, name);
    if (core == "delitem") return bind(v, dunderDelItem, name);
  }
  return std::nullopt;
}

}  // namespace object
