// See confined_path.h.
#include "object/confined_path.h"

#include <cerrno>

#include <string>
#include <string_view>

#include "confine/policy.h"
#include "object/exceptions/oserror.h"
#include "object/text/bytes.h"
#include "object/text/str.h"

namespace object {

Error RaisePathError(const confine::Outcome& o, const Value& shown, const Value& shown2) {
  if (o.outside) {
    // The host's refusal says why; it names the path as it was given.
    std::string_view text;
    if (const Str* s = shown.dyn<Str>()) text = s->view();
    else if (const Bytes* b = shown.dyn<Bytes>()) text = b->data();
    if (!text.empty())
      if (std::string why = confine::RefusalText(text); !why.empty()) return RaiseOSErrorSaying(EACCES, why, shown);
  }
  return RaiseOSError(o.error, shown, shown2);
}

Status CheckProcessesAllowed(const Value& shown) {
  if (confine::ProcessesAllowed()) return Ok();
  return RaiseOSError(EPERM, shown);
}

}  // namespace object
