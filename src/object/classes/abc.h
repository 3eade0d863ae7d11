// Abstract base classes: virtual subclasses and __subclasshook__. (The
// abstract-method check of instantiation is AbstractError, create.h.)
//
// isinstance and issubclass consult these after their ordinary class test
// has failed. Registrations (ABCMeta.register) live in one process-wide,
// append-only list; script code runs on one thread at a time, so it takes no
// lock. A registration counts for its abstract class and every class that
// class derives from, never for the abstract class's subclasses.
#pragma once

#include <optional>
#include <vector>

#include "object/classes/class.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

struct AbcRegistration {
  Ref<Class> abstract;  // the class registered with
  Value concrete;       // the registered type: a Class or a built-in type object
};

// Every registration in registration order.
const std::vector<AbcRegistration>& AbcRegistrations();
// Appends one registration; duplicates are kept.
void AbcRegister(Class* abstract, Value concrete);

// The caller's own instance or subclass test, applied to the value and a
// registered type.
using AbcTest = bool (*)(const Value& v, const Value& registered);

// Whether some registration whose abstract class is cls or derives from it
// passes test(v, its registered type).
bool ABCInstanceCheck(const Value& v, Class* cls, AbcTest test);
bool ABCSubclassCheck(const Value& v, Class* cls, AbcTest test);

// The answer of cls's __subclasshook__ for sub (a class or a built-in type
// object); nullopt when undecided (no hook, no interpreter, a failing call,
// or NotImplemented).
std::optional<bool> SubclassHookCheck(const Value& sub, Class* cls);

}  // namespace object
