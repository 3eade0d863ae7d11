// Class attribute lookup and binding: what a program sees when it reads a
// stored class attribute, and the __slots__ rules.
//
// classLookup finds a name along a class's MRO through a process-wide
// direct-mapped cache keyed by (class, interned name): a hit costs one probe.
// An entry remembers where the value lives (a pointer into the owning class's
// namespace, so rebinding an existing class attribute needs no invalidation)
// or that nothing holds the name, together with the AttrMap epoch it was made
// in. Every namespace the cache has walked is watched; adding or removing a
// key of a watched namespace, or freeing one, moves the epoch on, which drops
// every entry at once. Classes are rarely changed once in use, so entries
// live long.
#pragma once

#include <vector>

#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/core/result.h"
#include "object/text/str.h"
#include "object/core/value.h"

namespace object {

// The raw value of the first class in cls's MRO that holds the interned
// name, or null (also for a null class). Invalid once class namespaces change.
const Value* classLookup(Class* cls, const Str* name);

// The value read for a stored class attribute: receiver is the instance
// when reading through an instance, Unbound when reading through the class;
// cls is the class being read. name is used only in error messages.
Result<Value> bindAttr(const Value& stored, const Value& receiver, Class* cls, const Str* name);

// The stored __call__-style attribute of an instance's class when it is
// callable, else null.
const Value* GetCallable(Instance* inst, const Str* name);

// Whether a value can be called (functions, classes, methods, builtins and
// the method wrappers).
bool IsCallableValue(const Value& v);

// __slots__: whether cls's own declaration names name; whether any class of
// its MRO does; whether its instances have no attribute dictionary.
bool classDeclaresSlot(Class* cls, const Str* name);
bool instanceHasSlot(Class* cls, const Str* name);
bool classFullySlotted(Class* cls);
// The attribute names of the slots declared along cls's MRO, in that order,
// without __dict__ and __weakref__; private names mangled with the
// declaring class's name (copyreg._slotnames).
std::vector<Ref<Str>> DeclaredSlotNames(Class* cls);

// Interned names the protocol uses often.
namespace names {
const Str* getattribute();
const Str* getattr();
const Str* setattr();
const Str* delattr();
const Str* get();
const Str* set();
const Str* delete_();
const Str* slots();
const Str* dict();
const Str* call();
const Str* init();
const Str* new_();
const Str* class_();
const Str* doc();
const Str* name();
const Str* qualname();
const Str* module();
const Str* annotations();
}  // namespace names

}  // namespace object
