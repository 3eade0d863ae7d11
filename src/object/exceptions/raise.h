// Raising and matching exceptions.
//
// The evaluator drives the raise statement, a generator's throw() and the
// except clause; these are the checks and the chaining rule it relies on.
// Every failure they report is itself a raised TypeError, so a bad raise or
// a bad except target is caught like any other exception.
#pragma once

#include <string_view>

#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The error that raises v: an exception instance as it is, an exception
// class called with no arguments (the call's own failure is returned), and
// anything else "TypeError: exceptions must derive from BaseException".
Error Raise(const Value& v);

// The exception a throw(type[, value[, tb]]) delivers: an instance as it
// is; a class with an instance of it as the value: that instance; a class
// instantiated without calling it, its args from the value (a tuple's
// items, else the value alone, nothing for None or no value).
Result<Value> excFromThrow(Args args);

// Whether exception e is matched by an except clause's target: an exception
// class or a (nested) tuple of them, searched in order. A target that is no
// exception class fails with a TypeError, but only once it is reached.
Result<bool> ExcMatches(const Value& e, const Value& target);

// Whether target is on the __context__ chain that starts at start; a chain
// scripts made circular is walked once round.
bool OnContextChain(const Value& start, const Obj* target);

// Sets e.__context__ = handled unless e is handled itself, is no exception
// instance, already has a __context__ (None included), or is found on the
// context chain of handled (that would close a cycle). A chain that is
// already circular is walked once round and then left alone. Returns
// whether the context was set.
bool SetImplicitContext(const Value& e, const Value& handled);

// A raised instance of the named registry class made as if the class were
// called with no arguments (args = ()), shown as the bare class name: the
// MemoryError of a result too large to build.
Error RaiseBare(std::string_view cls_name);

}  // namespace object
