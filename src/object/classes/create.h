// Instance creation (calling a class) and the calling convention of special
// methods found on an instance's class.
//
// NewInstance honours a metaclass __call__; otherwise NewInstanceRaw checks
// for abstract methods, looks __new__ and __init__ up once, and runs them
// through the call hooks. Without the hooks (no script running) neither
// runs and the result is a bare instance.
#pragma once

#include "object/classes/class.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class Function;

// Calls the class: normally a new instance, but a metaclass __call__ or a
// __new__ may return any value.
Result<Value> NewInstance(Class* cls, Args args, Kwargs kwargs);
// The same without the metaclass step (also super().__call__).
Result<Value> NewInstanceRaw(Class* cls, Args args, Kwargs kwargs);
// The script __init__ that is all a call of cls runs besides making a bare
// instance (NewInstance(cls)): no metaclass __call__, no
// __abstractmethods__, no __new__ along the MRO and a script function as
// __init__, whose result is ignored. Null for every other class. Good
// until the next call of anything: a call may change the class.
Function* PlainInit(Class* cls);
// The metaclass's __call__, or null.
const Value* MetaCall(Class* cls);
// The error for instantiating a class with abstract methods left, if any.
Status AbstractError(Class* cls);

// A special method of an instance's class (never the instance's fields), or
// null for every other value.
const Value* Dunder(const Value& v, const Str* name);
// Calls a special method found by Dunder on self: a classmethod gets the
// class, a staticmethod no receiver, anything else self first.
Result<Value> CallDunder(const Value& fn, const Value& self, Args args);

// The error of object.__new__(cls) when cls's instances must come from a
// native __new__ (Class::native_new) that no script __new__ stands before.
Status BareNewError(Class* cls);

// The root class's shared native methods, handed out by attribute reads.
const Value& ObjectNewMethod();
const Value& ObjectInitMethod();
const Value& ObjectInitSubclassMethod();

}  // namespace object
