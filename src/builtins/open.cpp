// open(): a file object from a path, from a descriptor of the os module's
// table, or from what an opener returns.
//
// The arguments are open(file, mode, buffering, encoding, errors, newline,
// closefd, opener). The mode is the second positional argument, replaced
// by a `mode` keyword; `encoding` and `errors` (position or keyword) pick
// the text codec, which must exist ("LookupError: unknown encoding: X").
// buffering, newline and closefd are accepted and ignored: text is never
// newline-translated.
#include <fcntl.h>
#include <unistd.h>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "builtins/osfd.h"
#include "builtins/ospathtext.h"
#include "methods/codecs.h"
#include "object/text/file.h"
#include "object/exceptions/oserror.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

constexpr size_t kEncodingPos = 3;
constexpr size_t kErrorsPos = 4;

// A positional argument or the last keyword of that name; nullopt when
// neither is given.
std::optional<Value> openArgOrKw(Args args, size_t pos, Kwargs kwargs, std::string_view name) {
  std::optional<Value> v;
  if (args.size() > pos) v = args[pos];
  for (const Kwarg& k : kwargs)
    if (k.name->view() == name) v = k.value;
  return v;
}

// A str or None argument of open.
Result<std::optional<std::string>> textOption(const std::optional<Value>& v, std::string_view name) {
  if (!v || v->IsNone()) return std::optional<std::string>();
  if (const Str* s = v->dyn<Str>()) return std::optional<std::string>(s->value());
  return typeError("open() argument '" + std::string(name) + "' must be str or None, not " + typeName(*v));
}

// The codec of a text file; a binary file refuses an encoding.
Result<FileCodec> codecFor(bool binary, Args args, Kwargs kwargs) {
  auto encoding = TRY(textOption(openArgOrKw(args, kEncodingPos, kwargs, "encoding"), "encoding"));
  auto errors = TRY(textOption(openArgOrKw(args, kErrorsPos, kwargs, "errors"), "errors"));
  FileCodec c;
  if (binary) {
    if (encoding) return Err("ValueError", "binary mode doesn't take an encoding argument");
    if (errors) return Err("ValueError", "binary mode doesn't take an errors argument");
    return c;
  }
  if (encoding) {
    auto names = methods::LookupCodec(*encoding);
    if (!names) return Err("LookupError", "unknown encoding: " + *encoding);
    c.name = *encoding;
    c.decode = names->decode;
    c.encode_first = names->encode_first;
    c.encode_rest = names->encode_rest;
    c.ascii_compatible = names->ascii_compatible;
    c.utf8 = names->utf8;
  }
  if (errors) c.errors = *errors;
  return c;
}

// The mode of the descriptor and opener routes: the second positional
// argument when it is a str, else "r".
std::string looseMode(Args args) {
  if (args.size() > 1)
    if (const Str* s = args[1].dyn<Str>()) return std::string(s->view());
  return "r";
}

// The process's own standard descriptors are always there to open; the
// file object gets a duplicate, so closing it leaves the stream alone.
Result<Ref<File>> takeDescriptor(int64_t fd, std::string_view mode) {
  if (fd >= 0 && fd <= 2) {
    int dup = ::fcntl(int(fd), F_DUPFD_CLOEXEC, 3);
    if (dup < 0) return RaiseOSError(errno);
    return FileFromDescriptor(dup, Value::Int(fd), mode);
  }
  FdFile taken = TRY(TakeFdFile(fd));
  return FileFromDescriptor(taken.fd, Value(NewStr(taken.path)), mode);
}

Result<Ref<File>> openWithOpener(const Value& opener, Args args) {
  std::string mode = looseMode(args);
  Value call_args[] = {args[0], Value::Int(0)};
  Value fd = TRY(callValue(opener, call_args));
  int64_t n;
  if (fd.IsBool()) n = fd.AsBool() ? 1 : 0;
  else if (fd.IsSmallInt()) n = fd.AsSmallInt();
  else return typeError("expected integer from opener");
  Ref<File> f = TRY(takeDescriptor(n, mode));
  f->set_name(args[0].Is(Kind::Str) ? args[0] : Value(NewStr("")));
  return f;
}

Result<Ref<File>> openPath(Args args, Kwargs kwargs) {
  const Value& file = args[0];
  if (file.IsSmallInt()) {
    std::string mode = looseMode(args);
    for (const Kwarg& k : kwargs)
      if (k.name->view() == "mode")
        if (const Str* s = k.value.dyn<Str>()) mode = s->value();
    return takeDescriptor(file.AsSmallInt(), mode);
  }
  // A path-like object (pathlib's paths) opens the text its __fspath__ gives.
  Ref<Str> fspath;
  if (file.Is(Kind::Instance))
    if (auto text = ArgStr(args, 0)) fspath = NewStr(std::move(*text));
  const Str* path = fspath ? fspath.get() : file.dyn<Str>();
  if (!path) return typeError("open() expected str path, not '" + typeName(file) + "'");
  std::string mode = "r";
  if (args.size() > 1) {
    const Str* s = args[1].dyn<Str>();
    if (!s) return typeError("open() mode must be str, not '" + typeName(args[1]) + "'");
    mode = s->value();
  }
  for (const Kwarg& k : kwargs)
    if (k.name->view() == "mode")
      if (const Str* s = k.value.dyn<Str>()) mode = s->value();
  // The codec is checked before the file is opened, so a bad encoding
  // does not truncate or create anything.
  FileMode m = TRY(ParseFileMode(mode));
  FileCodec codec = TRY(codecFor(m.binary, args, kwargs));
  Ref<File> f = TRY(OpenFile(path->view(), mode));
  f->codec = std::move(codec);
  return f;
}

}  // namespace

Result<Value> openKw(OutputSink&, Args args, Kwargs kwargs) {
  if (args.empty()) return typeError("open() missing required argument: 'file'");
  for (const Kwarg& k : kwargs) {
    if (k.name->view() == "opener" && !k.value.IsNone() && hooks().call) {
      Ref<File> f = TRY(openWithOpener(k.value, args));
      f->codec = TRY(codecFor(f->binary(), args, kwargs));
      return Value(std::move(f));
    }
  }
  Ref<File> f = TRY(openPath(args, kwargs));
  if (args[0].IsSmallInt()) f->codec = TRY(codecFor(f->binary(), args, kwargs));
  return Value(std::move(f));
}

Result<Value> openFn(OutputSink& out, Args args) { return openKw(out, args, {}); }

}  // namespace builtins
