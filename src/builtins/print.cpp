// print: one line of text, written in a single piece to the interpreter's
// output sink, to a file= object's write, or to the write of a script's
// replacement for sys.stdout.
#include <string>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "builtins/streams.h"
#include "object/repr.h"
#include "object/str.h"

namespace builtins {

using namespace object;

namespace {

Result<Value> printLine(OutputSink& out, Args args, const std::string& sep, const std::string& end,
                        std::optional<Value> file) {
  std::string line;
  for (size_t i = 0; i < args.size(); i++) {
    if (i > 0) line += sep;
    line += TRY(DisplayErr(args[i]));
  }
  line += end;
  std::optional<Value> target = file ? file : RedirectedStdout();
  if (target && hooks().call) {
    auto write = attrOpt(*target, "write");
    if (write.ok() && write.value()) {
      Value arg[1] = {Value(NewStr(std::move(line)))};
      TRY(callValue(*write.value(), arg));
      return Value();
    }
  }
  out.Write(line);
  return Value();
}

}  // namespace

Result<Value> printFn(OutputSink& out, Args args) { return printLine(out, args, " ", "\n", std::nullopt); }

Result<Value> printKw(OutputSink& out, Args args, Kwargs kwargs) {
  std::string sep = " ", end = "\n";
  std::optional<Value> file;
  for (const Kwarg& k : kwargs) {
    std::string_view n = k.name->view();
    if (n == "end" || n == "sep") {
      if (auto* s = k.value.dyn<Str>()) (n == "end" ? end : sep) = s->value();
    } else if (n == "file") {
      if (!k.value.IsNone()) file = k.value;
    } else if (n != "flush") {
      return typeError("'" + std::string(n) + "' is an invalid keyword argument for print()");
    }
  }
  return printLine(out, args, sep, end, file);
}

}  // namespace builtins
