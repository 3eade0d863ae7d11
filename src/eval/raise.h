// The raise statement's rule once its operands are evaluated, shared by the
// tree walker (raise.cpp) and compiled bodies (compile_stmt.cpp).
#pragma once

#include "eval/interp.h"

namespace eval {

// The cause of `raise X from cause`, evaluated before X: an exception class
// is made an instance; anything but an exception or None is a TypeError.
Result<Value> RaiseCause(const Value& cause);

// `raise exc` (hasCause false) or `raise exc from cause` with the cause
// checked: a class is made an instance, the handled exception becomes the
// context unless exc is on its chain, an explicit cause is set and
// suppresses the context. Always an error: the one the statement raises.
object::Error RaiseEvaluated(Interp& in, Value exc, bool hasCause, Value cause);

}  // namespace eval
