// Methods of sets and frozensets.
//
// The set algebra itself is the core's (Set::Union and its sisters, the
// same code the | & - ^ operators run); the methods fold it over their
// operands, each turned into a set first (a set or frozenset is used as it
// is, anything else goes through SetFromIter). Every step builds a new set
// with the receiver's frozen flag, so union, intersection and difference of
// a frozenset give frozensets and the receiver is never handed back.
//
// Failure leaves the receiver as it was, with one exception the language
// keeps: update adds values one by one and keeps those added before an
// error. The in-place forms (intersection_update, ...) turn every operand
// into a set before the receiver changes; the algebra itself then never fails.
//
// The seven methods that frozensets share are registered for both types;
// they only read the receiver, whichever of the two it is.
#include "methods/args.h"
#include "methods/tables.h"
#include "object/iteration/iter.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "token/token.h"

namespace methods {

using namespace object;

namespace {

using SetOp = Result<Ref<Set>> (Set::*)(Set&);

Set& setOf(const Value& v) { return *v.as<Set>(); }

// An operand as a set.
Result<Ref<Set>> operandSet(const Value& v) {
  if (auto* s = v.dyn<Set>()) return Ref<Set>(s);
  return SetFromIter(v);
}

// op folded over the operands, starting from the receiver; with no operands
// the receiver itself.
Result<Ref<Set>> fold(Set& recv, Args operands, SetOp op) {
  Ref<Set> acc(&recv);
  for (const Value& operand : operands) {
    Ref<Set> other = TRY(operandSet(operand));
    acc = TRY(((*acc).*op)(*other));
  }
  return acc;
}

// union, intersection and difference: any number of operands; always a new
// set, a copy of the receiver when there are none.
template <SetOp op>
Result<Value> setVarMethod(const Value& self, Args args) {
  Set& recv = setOf(self);
  if (args.empty()) return Value(recv.Copy(recv.frozen()));
  return Value(TRY(fold(recv, args, op)));
}

// The in-place forms: every operand is made a set first, so a failing
// conversion leaves the receiver as it was; then each is applied in turn,
// in place where the core can follow the operand alone.
template <SetOp op, token::Type kind>
Result<Value> setUpdateMethod(const Value& self, Args args) {
  Ref<Set> recv(&setOf(self));
  std::vector<Ref<Set>> operands;
  operands.reserve(args.size());
  for (const Value& operand : args) operands.push_back(TRY(operandSet(operand)));
  for (Ref<Set>& other : operands) {
    if (InplaceSetAlgebra(static_cast<int64_t>(kind), *recv, *other)) continue;
    Ref<Set> result = TRY(((*recv).*op)(*other));
    recv->ReplaceWith(*result);
  }
  return Value();
}

Result<Value> setSymmetricDifference(const Value& self, Args args) {
  TRY(Arity("set-op", args, 1, 1));
  Ref<Set> other = TRY(operandSet(args[0]));
  return Value(TRY(setOf(self).SymmetricDifference(*other)));
}

Result<Value> setAdd(const Value& self, Args args) {
  TRY(Arity("add", args, 1, 1));
  TRY(setOf(self).Add(args[0]));
  return Value();
}

Result<Value> setDiscard(const Value& self, Args args) {
  TRY(Arity("discard", args, 1, 1));
  TRY(setOf(self).Discard(args[0]));
  return Value();
}

Result<Value> setRemove(const Value& self, Args args) {
  TRY(Arity("remove", args, 1, 1));
  if (!TRY(setOf(self).Discard(args[0]))) return KeyErrorFor(args[0]);
  return Value();
}

// The oldest element goes first.
Result<Value> setPop(const Value& self, Args args) {
  TRY(Arity("pop", args, 0, 0));
  Set& s = setOf(self);
  if (s.size() == 0) return KeyErrorFor(Value(NewStr("pop from an empty set")));
  return s.RemoveAt(0);
}

Result<Value> setClear(const Value& self, Args args) {
  TRY(Arity("clear", args, 0, 0));
  setOf(self).Clear();
  return Value();
}

Result<Value> setUpdate(const Value& self, Args args) {
  Ref<Set> recv(&setOf(self));
  for (const Value& operand : args) {
    for (Value& v : TRY(IterValues(operand))) TRY(recv->Add(std::move(v)));
  }
  return Value();
}

Result<Value> setIssubset(const Value& self, Args args) {
  TRY(Arity("issubset", args, 1, 1));
  Ref<Set> other = TRY(operandSet(args[0]));
  return Value::Bool(SetSubset(setOf(self), *other));
}

Result<Value> setIssuperset(const Value& self, Args args) {
  TRY(Arity("issuperset", args, 1, 1));
  Ref<Set> other = TRY(operandSet(args[0]));
  return Value::Bool(SetSubset(*other, setOf(self)));
}

Result<Value> setIsdisjoint(const Value& self, Args args) {
  TRY(Arity("isdisjoint", args, 1, 1));
  Ref<Set> other = TRY(operandSet(args[0]));
  Ref<Set> recv(&setOf(self));
  for (int64_t i = 0; i < recv->size(); ++i) {
    Value x = recv->At(i);
    if (other->HasHashed(x, recv->HashAt(i))) return Value::Bool(false);
  }
  return Value::Bool(true);
}

Result<Value> setCopy(const Value& self, Args) { return Value(setOf(self).Copy(false)); }

// A frozenset cannot change, so its copy is itself.
Result<Value> frozensetCopy(const Value& self, Args) { return self; }

}  // namespace

const MethodTable& SetMethods() {
  static const MethodTable t = {
      {"add", setAdd},
      {"discard", setDiscard},
      {"remove", setRemove},
      {"pop", setPop},
      {"clear", setClear},
      {"update", setUpdate},
      {"union", setVarMethod<&Set::Union>},
      {"intersection", setVarMethod<&Set::Intersection>},
      {"difference", setVarMethod<&Set::Difference>},
      {"symmetric_difference", setSymmetricDifference},
      {"intersection_update", setUpdateMethod<&Set::Intersection, token::Type::Amp>},
      {"difference_update", setUpdateMethod<&Set::Difference, token::Type::Minus>},
      {"symmetric_difference_update", setUpdateMethod<&Set::SymmetricDifference, token::Type::Caret>},
      {"issubset", setIssubset},
      {"issuperset", setIssuperset},
      {"isdisjoint", setIsdisjoint},
      {"copy", setCopy},
  };
  return t;
}

const MethodTable& FrozenSetMethods() {
  static const MethodTable t = [] {
    MethodTable shared;
    for (std::string_view name :
         {"union", "intersection", "difference", "symmetric_difference", "issubset", "issuperset", "isdisjoint"}) {
      shared.emplace(name, SetMethods().at(name));
    }
    shared.emplace("copy", frozensetCopy);
    return shared;
  }();
  return t;
}

}  // namespace methods
