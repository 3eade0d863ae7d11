// The exception an except or finally block of running script code is
// handling, or None: one value for the whole process (script code runs on
// one thread at a time), so sys.exc_info() and a bare `raise` see the same
// exception in every interpreter, module body and generator.
#pragma once

#include "object/core/value.h"

namespace object {

Value& HandledException();

}  // namespace object
