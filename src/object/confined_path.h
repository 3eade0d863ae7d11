// The path policy (confine/policy.h) as native functions meet it: paths go
// through the doorway, confine/door.h, and a failure it met is raised with
// RaisePathError, so a refusal says why in the host's words. The one check
// that is not a path: starting a process, which no walk beneath the root
// could bound.
#pragma once

#include "confine/door.h"
#include "confine/policy.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The OSError for what a doorway call met on `shown` (and `shown2`, for a
// call of two paths): a refusal by the policy carries the host's text that
// says why, when it has one; anything else is the system's error.
Error RaisePathError(const confine::Outcome& o, const Value& shown, const Value& shown2 = Value());

// PermissionError while processes may not be started (the policy is on);
// `shown` names the program.
Status CheckProcessesAllowed(const Value& shown);

}  // namespace object
