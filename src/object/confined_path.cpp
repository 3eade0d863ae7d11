// See confined_path.h.
#include "object/confined_path.h"

#include <cerrno>

#include "object/exceptions/oserror.h"

namespace object {

Status CheckProcessesAllowed(const Value& shown) {
  if (confine::ProcessesAllowed()) return Ok();
  return RaiseOSError(EPERM, shown);
}

}  // namespace object
