// See confined_path.h.
#include "object/confined_path.h"

#include <cerrno>

#include "object/exceptions/oserror.h"
#include "object/text/str.h"

namespace object {

Result<int> GrantPath(std::string_view path, confine::Use use, confine::Granted* out, const Value& shown) {
  int err = confine::Grant(path, use, out);
  if (err == EACCES) {
    // The host's refusal says why; it names the path as it was given.
    if (const Str* s = shown.dyn<Str>()) {
      if (std::string text = confine::RefusalText(s->view()); !text.empty())
        return RaiseOSErrorSaying(EACCES, text, shown);
    }
    return RaiseOSError(EACCES, shown);
  }
  return err;
}

Status CheckProcessesAllowed(const Value& shown) {
  if (confine::ProcessesAllowed()) return Ok();
  return RaiseOSError(EPERM, shown);
}

}  // namespace object
