// The runtime's path policy (confine/policy.h) as native functions meet it:
// every function that hands a path to the system asks GrantPath first and
// uses the granted name. With the policy off the name is the path itself.
#pragma once

#include <string_view>

#include "confine/policy.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// 0 with `out` holding the name to use, or the errno the walk met (the
// caller fails as its system call would have). A path that leads out of
// the root raises PermissionError naming it (`shown`).
Result<int> GrantPath(std::string_view path, confine::Use use, confine::Granted* out, const Value& shown);

// PermissionError while processes may not be started (the policy is on);
// `shown` names the program.
Status CheckProcessesAllowed(const Value& shown);

}  // namespace object
