#include "object/exceptions/oserror.h"

#include <cerrno>
#include <cstring>

#include "object/exceptions/exc.h"
#include "object/numbers/int.h"
#include "object/text/str.h"

namespace object {

std::string_view OSErrorClassFor(int err) {
  switch (err) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EALREADY:
    case EINPROGRESS:
      return "BlockingIOError";
    case ECHILD: return "ChildProcessError";
    case EPIPE:
    case ESHUTDOWN:
      return "BrokenPipeError";
    case ECONNABORTED: return "ConnectionAbortedError";
    case ECONNREFUSED: return "ConnectionRefusedError";
    case ECONNRESET: return "ConnectionResetError";
    case EEXIST: return "FileExistsError";
    case ENOENT: return "FileNotFoundError";
    case EISDIR: return "IsADirectoryError";
    case ENOTDIR: return "NotADirectoryError";
    case EINTR: return "InterruptedError";
    case EACCES:
    case EPERM:
      return "PermissionError";
    case ESRCH: return "ProcessLookupError";
    case ETIMEDOUT: return "TimeoutError";
    default: return "OSError";
  }
}

namespace {

Error raise(int err, std::string_view strerror_text, const Value& filename, const Value& filename2) {
  std::string text(strerror_text);
  Class* cls = FindExceptionClass(OSErrorClassFor(err));
  if (!cls) cls = FindExceptionClass("OSError");
  Ref<Instance> exc = NewExc(cls, text);
  Value items[] = {Value::Int(err), Value(NewStr(text))};
  SetExcArgs(exc.get(), items);
  exc->SetField("errno", items[0]);
  exc->SetField("strerror", items[1]);
  exc->SetField("filename", filename);
  exc->SetField("filename2", filename2);
  return Error::Raised(Value(std::move(exc)));
}

}  // namespace

Error RaiseOSError(int err, const Value& filename, const Value& filename2) {
  return raise(err, std::strerror(err), filename, filename2);
}

Error RaiseOSErrorSaying(int err, std::string_view text, const Value& filename) {
  return raise(err, text, filename, Value());
}

}  // namespace object
