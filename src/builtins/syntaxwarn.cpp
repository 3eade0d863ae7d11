/*
 * Builds the wording of a warning, offers it to the script-visible warn_explicit, and falls back
 * to an error text with a position when that call fails. The three callbacks go through
 * SyntaxWarn, which reduces everything that can happen to one bool. On false they let the front
 * end go on; on true they format their own message with positionError, so the error raised inside
 * the call is not passed along.
 */
#include "builtins/syntaxwarn.h"

#include "builtins/builtins.h"
#include "builtins/codeexec.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/namespaces/module.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

std::string positionError(const std::string& msg, int64_t line) {
  return "SyntaxError: " + msg + " (line " + std::to_string(line) + ")";
}

std::string positionError(const std::string& msg, int64_t line, int64_t col) {
  return "SyntaxError: " + msg + " (line " + std::to_string(line) + ", col " + std::to_string(col) +
         ")";
}

}  // namespace

// Every missing piece gives false, so a broken or absent warnings module lets the source through
// silently. Any error from the call itself counts as true, whatever its class.
bool SyntaxWarn(std::string_view message, std::string_view file, int64_t line) {
  Hooks& h = hooks();
  if (!h.import || !h.call) return false;
  // The first import of `warnings` may print; that output is dropped.
  auto mod = h.import("warnings", &DiscardSink());
  if (mod.is_error()) return false;
  const Module* m = mod.value().dyn<Module>();
  if (m == nullptr || !m->globals) return false;
  const Value* fn = m->globals->Get("warn_explicit");
  Class* category = FindExceptionClass("SyntaxWarning");
  if (fn == nullptr || fn->IsUnbound() || category == nullptr) return false;
  Value args[] = {Value(NewStr(message)), Value(Ref<Class>(category)), Value(NewStr(file)),
                  Value::Int(line)};
  return h.call(*fn, Args(args, 4)).is_error();
}

Status EscapeWarning(std::string_view escape, std::string_view source_name, int64_t line,
                     int64_t col, bool octal) {
  std::string kind = octal ? "invalid octal escape sequence" : "invalid escape sequence";
  std::string first = "\"" + std::string(escape) + "\" is an " + kind + ". ";
  // The escape begins with a backslash; the suggestion doubles it.
  std::string second = "Did you mean \"\\" + std::string(escape) + "\"? A raw string is also an option.";
  // The warning has a middle sentence about the future that the error text leaves out.
  if (SyntaxWarn(first + "Such sequences will not work in the future. " + second, source_name, line))
    return Error::Text(positionError(first + second, line, col));
  return Ok();
}

Status NumberWarning(std::string_view kind, std::string_view source_name, int64_t line,
                     int64_t col) {
  std::string msg = "invalid " + std::string(kind) + " literal";
  if (SyntaxWarn(msg, source_name, line)) return Error::Text(positionError(msg, line, col));
  return Ok();
}

std::optional<std::string> FinallyWarning(std::string_view message, int line) {
  // Here nullopt means carry on, and a string stops the check.
  if (SyntaxWarn(message, LexSourceName(), line)) return positionError(std::string(message), line);
  return std::nullopt;
}

}  // namespace builtins
