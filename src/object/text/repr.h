// Representations and display texts of values.
//
// Three entry points:
//  - Repr / AppendOwnRepr: the value's own representation, the Repr() of the
//    value interface. It never fails and never runs user code at the top:
//    an instance shows its generic form; container items are shown with the
//    full protocol (a failing item contributes an empty text).
//  - ReprErr / AppendReprErr: repr(), with user __repr__ methods; a failure
//    raised by user code is passed on.
//  - DisplayErr: str() and print(), with __str__ and exception messages.
//
// Guards. Self-containing containers are cut with a set of the containers
// whose representation is in progress ([...], {...}); an instance may be
// inside two of its own representations, the third is shown as "...".
// Independently a depth counter stops any nesting beyond kReprDepthLimit
// levels with a RecursionError, so a deep structure can neither overflow the
// C++ stack nor loop; once that error is raised the containers on the way
// out pass it on instead of dropping it like an item's own failure. Script
// code runs on one thread, so the guards are plain process-wide state.
#pragma once

#include <string>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

constexpr int kReprDepthLimit = 1000;

std::string Repr(const Value& v);
void AppendOwnRepr(std::string& out, const Value& v);

Result<std::string> ReprErr(const Value& v);
Status AppendReprErr(std::string& out, const Value& v);

Result<std::string> DisplayErr(const Value& v);

// str() of an exception instance is its message; which classes are
// exception classes is the exception registry's knowledge, installed here at
// start-up (until then no class counts as one).
using ExceptionClassTest = bool (*)(const Value& cls);
void SetExceptionClassTest(ExceptionClassTest test);

// The container guard: true when v's representation is already in progress
// (the caller writes the short form and does not call ReprLeave); otherwise
// v is entered.
bool ReprEnter(const Obj* v);
void ReprLeave(const Obj* v);
// The instance guard: true when two representations of the instance are in
// progress already; otherwise its count goes up by one.
bool InstReprEnter(const Obj* inst);
void InstReprLeave(const Obj* inst);

// Enters the container guard for a scope.
class ReprScope {
 public:
  explicit ReprScope(const Obj* v) : v_(v), busy_(ReprEnter(v)) {}
  ~ReprScope() {
    if (!busy_) ReprLeave(v_);
  }
  ReprScope(const ReprScope&) = delete;
  ReprScope& operator=(const ReprScope&) = delete;
  // Already in progress further up: write the short form.
  bool busy() const { return busy_; }

 private:
  const Obj* v_;
  bool busy_;
};

// Appends the own representation of a part of a larger representation
// (the bounds of a slice, the arguments of an alias): counted against the
// depth limit, with no user __repr__ run.
Status AppendPartRepr(std::string& out, const Value& v);

// Appends an item of a container representation with the full protocol. A
// failure of the item's own __repr__ is dropped (the item shows as empty
// text); a depth overflow is returned so the whole representation fails.
Status AppendItemRepr(std::string& out, const Value& item);

}  // namespace object
