// Raising, except-clause matching and implicit exception chaining.
#include "object/exceptions/raise.h"

#include "object/classes/class.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// Turns script values into raised errors, matches exceptions against except targets, and links a
// new exception to the one being handled. Raise and excFromThrow share one TypeError for values
// that cannot be raised, but only Raise may call the class through a hook. SetImplicitContext
// walks the handled exception's chain with OnContextChain before it writes the link, and both use
// the same interned field name.
Error mustDerive() { return RaiseNew("TypeError", "exceptions must derive from BaseException"); }

const Ref<Str>& nameContext() {
  static const Ref<Str> n = Intern("__context__");
  return n;
}

}  // namespace

Error Raise(const Value& v) {
  if (IsExceptionInstance(v)) return Error::Raised(v);
  auto* c = v.dyn<Class>();
  if (c == nullptr || !IsExceptionClass(c)) return mustDerive();
  // With no call hook installed, the instance is built directly below with empty args.
  if (hooks().call_kw) {
    auto made = hooks().call_kw(v, {}, {});
    if (made.is_error()) return made.take_error();
    // A class whose construction yields no exception (a __new__ returning
    // something else) cannot be raised either.
    if (!IsExceptionInstance(made.value())) return mustDerive();
    return Error::Raised(made.take_value());
  }
  auto exc = NewInstance(c);
  SetExcArgs(exc.get(), {});
  return Error::Raised(Value(std::move(exc)));
}

Result<Value> excFromThrow(Args args) {
  const Value& t = args[0];
  if (IsExceptionInstance(t)) return t;
  auto* c = t.dyn<Class>();
  if (c == nullptr || !IsExceptionClass(c)) return mustDerive();
  // throw(type(e), e, tb), as contextlib passes an exception on: e itself.
  if (args.size() >= 2)
    if (auto* v = args[1].dyn<Instance>(); v && IsSubclass(v->cls(), c)) return args[1];
  auto exc = NewInstance(c);
  // For a class E, throw(E, (1, 2)) gives args (1, 2), throw(E, 5) gives (5,) and throw(E, None)
  // gives (). The subspan takes the value alone, so a traceback argument stays out of args.
  if (args.size() >= 2 && !args[1].IsNone()) {
    if (auto* tup = args[1].dyn<Tuple>()) SetExcArgs(exc.get(), tup->items());
    else SetExcArgs(exc.get(), args.subspan(1, 1));
  } else {
    SetExcArgs(exc.get(), {});
  }
  return Value(std::move(exc));
}

Result<bool> ExcMatches(const Value& e, const Value& target) {
  if (auto* t = target.dyn<Tuple>()) {
    // With target (ValueError, 3), a ValueError returns true before 3 is looked at, while a
    // KeyError reaches 3 and gets the TypeError.
    for (const Value& item : t->items())
      if (TRY(ExcMatches(e, item))) return true;
    return false;
  }
  auto* c = target.dyn<Class>();
  if (c == nullptr || !IsExceptionClass(c))
    return RaiseNew("TypeError", "catching classes that do not inherit from BaseException is not allowed");
  auto* inst = e.dyn<Instance>();
  return inst != nullptr && IsSubclass(inst->cls(), c);
}

bool OnContextChain(const Value& start, const Obj* target) {
  auto next = [](const Value& c) -> const Value* {
    auto* ci = c.dyn<Instance>();
    return ci ? ci->FindField(nameContext().get()) : nullptr;
  };
  // A second cursor at half speed meets the first only after every link
  // of a circular chain was seen.
  Value c = start, slow = start;
  for (size_t steps = 1; c.IsHeap(); steps++) {
    if (c.obj() == target) return true;
    const Value* n = next(c);
    if (n == nullptr) return false;
    c = *n;
    // slow only follows links that c has already crossed, so next(slow) is not null here. On a
    // loop A -> B -> A started at A, both cursors stand on B after step 3.
    if (steps % 2 == 0) slow = *next(slow);
    if (c.IsHeap() && c.obj() == slow.obj()) return c.obj() == target;
  }
  return false;
}

bool SetImplicitContext(const Value& e, const Value& handled) {
  if (handled.IsNone() || e.IsNone() || !handled.IsHeap()) return false;
  if (e.IsHeap() && e.obj() == handled.obj()) return false;
  if (!IsExceptionInstance(e)) return false;
  auto* inst = e.as<Instance>();
  if (inst->FindField(nameContext().get()) != nullptr) return false;
  // If handled is B and B.__context__ is already e, the link would make e -> B -> e.
  if (OnContextChain(handled, e.obj())) return false;
  inst->SetField(nameContext(), handled);
  return true;
}

Error RaiseBare(std::string_view cls_name) {
  Class* c = FindExceptionClass(cls_name);
  // An unknown name falls back to the general exception class, yet the error still carries the
  // name that was asked for.
  if (c == nullptr) c = ExceptionClass();
  auto exc = NewInstance(c);
  SetExcArgs(exc.get(), {});
  return Error::Raised(Value(std::move(exc)), std::string(cls_name));
}

}  // namespace object
