// The one check of the path policy (confine/policy.h) that is not a path:
// starting a process, which no walk beneath the root could bound. Paths go
// through the doorway, confine/door.h.
#pragma once

#include "confine/policy.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// PermissionError while processes may not be started (the policy is on);
// `shown` names the program.
Status CheckProcessesAllowed(const Value& shown);

}  // namespace object
