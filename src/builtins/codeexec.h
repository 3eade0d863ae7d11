// compile(), eval() and exec(): thin front ends over the evaluator's
// parse and source-evaluation hooks.
#pragma once

#include <string>

#include "object/core/hooks.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins {

object::Result<object::Value> compileFn(object::OutputSink&, object::Args);
object::Result<object::Value> evalFn(object::OutputSink&, object::Args);
object::Result<object::Value> execFn(object::OutputSink&, object::Args);

// The name syntax warnings of the text being tokenized are reported under:
// "<string>", except while compile() checks a text under its own name.
std::string& LexSourceName();

}  // namespace builtins
