// `korvo run FILE`: runs a script file. Printed output goes to standard
// output; an uncaught exception prints a traceback on standard error and
// exits with status 1.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "confine/policy.h"
#include "driver/command.h"
#include "eval/excreport.h"
#include "eval/interp.h"
#include "eval/lexcontext.h"
#include "eval/stack.h"
#include "lexer/lexer.h"
#include "object/core/fault.h"
#include "object/exceptions/exc.h"
#include "object/namespaces/module.h"
#include "object/namespaces/moduletable.h"
#include "object/text/str.h"
#include "parser/parser.h"

namespace driver {
namespace {

class StdoutSink final : public object::OutputSink {
 public:
  void Write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
};

int Run(std::span<char* const> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: korvo run FILE\n");
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "korvo run: cannot read %s\n", args[0]);
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string source = ss.str();
  // Test hook: the runtime's path policy on for the whole run, with the
  // folder this names as its root (what a host does around one call).
  std::optional<confine::Scope> confined;
  if (const char* root = std::getenv("KORVO_CONFINE_ROOT"); root && *root) confined.emplace(root);
  int status = 0;
  eval::RunOnScriptStack([&] {
    StdoutSink out;
    eval::Interp interp(out);
    interp.BindRuntime();
    auto toks = lexer::Tokenize(source, eval::WarningLexContext());
    if (toks.is_error()) {
      std::fprintf(stderr, "%s\n", toks.error().text().c_str());
      status = 1;
      return;
    }
    auto prog = parser::Parse(toks.value());
    if (prog.is_error()) {
      std::fprintf(stderr, "%s\n", prog.error().text().c_str());
      status = 1;
      return;
    }
    (void)object::SysModules().Set(object::Value(object::NewStr("__main__")),
                                   object::Value(object::NewModule("__main__", interp.global)));
    auto r = interp.Run(prog.value(), args[0]);
    std::fflush(stdout);
    if (r.ok()) return;
    status = 1;
    std::string text = eval::FormatUncaught(r.error());
    std::fwrite(text.data(), 1, text.size(), stderr);
  });
  return status;
}

KORVO_COMMAND("run", "FILE", Run);

}  // namespace
}  // namespace driver
