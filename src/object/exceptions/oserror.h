// The one errno table: which OSError subclass an errno raises, and the
// raised error itself. Every operation that fails with an errno (files,
// descriptors, the os module, sockets) goes through RaiseOSError, so
// `except FileNotFoundError` means the same everywhere.
#pragma once

#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// "FileNotFoundError" for ENOENT, ..., "OSError" for an errno with no
// subclass of its own.
std::string_view OSErrorClassFor(int err);

// A raised instance of that class: args (errno, strerror), fields errno,
// strerror, filename and filename2 (None when not given), so its text reads
// "[Errno 2] No such file or directory: 'x'".
Error RaiseOSError(int err, const Value& filename = Value(), const Value& filename2 = Value());

// The same with `text` as its strerror, for a refusal that says why.
Error RaiseOSErrorSaying(int err, std::string_view text, const Value& filename);

}  // namespace object
