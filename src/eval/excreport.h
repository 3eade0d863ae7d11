// The report of an exception that ends a script run, as `korvo run` prints
// it on standard error.
#pragma once

#include <string>

#include "object/core/result.h"

namespace eval {

// The chain of causes and contexts first, each with its separator line;
// then "Traceback (most recent call last):" and one line per traceback
// entry (when the exception has any), the exception line and its notes.
std::string FormatUncaught(const object::Error& err);

}  // namespace eval
