// print and input, the console builtins. print writes one line of text in
// a single piece to the interpreter's output sink, to a file= object's
// write, or to the write of a script's replacement for sys.stdout; input
// shows its prompt the same way and reads one line from sys.stdin (the
// shared standard-input reader unless a script replaced it).
#include <cstdio>
#include <string>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "builtins/streams.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/operators/truth.h"

namespace builtins {

using namespace object;

namespace {

// flush=True matters because file objects buffer their writes: the
// target's flush runs after the line went out.
Result<Value> printLine(OutputSink& out, Args args, const std::string& sep, const std::string& end,
                        std::optional<Value> file, bool flush = false) {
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
      if (flush)
        if (auto f = TRY(attrOpt(*target, "flush"))) TRY(callValue(*f, {}));
      return Value();
    }
  }
  out.Write(line);
  if (flush) std::fflush(stdout);
  return Value();
}

}  // namespace

Result<Value> printFn(OutputSink& out, Args args) { return printLine(out, args, " ", "\n", std::nullopt); }

Result<Value> printKw(OutputSink& out, Args args, Kwargs kwargs) {
  std::string sep = " ", end = "\n";
  std::optional<Value> file;
  bool flush = false;
  for (const Kwarg& k : kwargs) {
    std::string_view n = k.name->view();
    if (n == "end" || n == "sep") {
      if (auto* s = k.value.dyn<Str>()) (n == "end" ? end : sep) = s->value();
    } else if (n == "file") {
      if (!k.value.IsNone()) file = k.value;
    } else if (n == "flush") {
      flush = Truthy(k.value);
    } else {
      return typeError("'" + std::string(n) + "' is an invalid keyword argument for print()");
    }
  }
  return printLine(out, args, sep, end, file, flush);
}

namespace {

Error eofError() { return Err("EOFError", "EOF when reading a line"); }

// The prompt goes where print's line would; a replacement stream without
// a usable write gets no prompt, and its errors are not reported.
void showPrompt(OutputSink& out, const std::string& prompt) {
  if (std::optional<Value> target = RedirectedStdout(); target && hooks().call) {
    auto write = attrOpt(*target, "write");
    if (!write.ok() || !write.value()) return;
    Value arg[1] = {Value(NewStr(prompt))};
    (void)callValue(*write.value(), arg);
    return;
  }
  out.Write(prompt);
}

// One line from sys.stdin, with its line end; "" at end of input.
Result<std::string> readInputLine() {
  if (std::optional<Value> in = CurrentStdin(); in && hooks().call) {
    auto readline = attrOpt(*in, "readline");
    if (!readline.ok() || !readline.value()) return eofError();
    Value line = TRY(callValue(*readline.value(), {}));
    const Str* s = line.dyn<Str>();
    if (!s) return eofError();
    return s->value();
  }
  // The prompt must be on the screen before the process waits for input.
  std::fflush(stdout);
  return StdinReadLine();
}

}  // namespace

Result<Value> inputFn(OutputSink& out, Args args) {
  if (args.size() > 1) return typeError("input expected at most 1 argument, got " + std::to_string(args.size()));
  if (args.size() == 1) {
    auto prompt = DisplayErr(args[0]);
    showPrompt(out, prompt.ok() ? prompt.value() : std::string());
  }
  std::string line = TRY(readInputLine());
  if (line.empty()) return eofError();
  if (line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Value(NewStr(std::move(line)));
}

}  // namespace builtins
