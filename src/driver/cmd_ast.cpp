// `korvo ast FILE`: parses a script file and prints its syntax tree in the
// text form of ast::Dump (golden tests compare against it). A syntax error
// prints its text on standard error and exits with status 1.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ast/ast.h"
#include "driver/command.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

namespace driver {
namespace {

int Ast(std::span<char* const> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: korvo ast FILE\n");
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "korvo ast: cannot read %s\n", args[0]);
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  lexer::Context ctx;
  ctx.source_name = args[0];
  auto toks = lexer::Tokenize(ss.str(), ctx);
  if (toks.is_error()) {
    std::fprintf(stderr, "%s\n", toks.error().text().c_str());
    return 1;
  }
  auto prog = parser::Parse(toks.value());
  if (prog.is_error()) {
    std::fprintf(stderr, "%s\n", prog.error().text().c_str());
    return 1;
  }
  std::string out = ast::Dump(*prog.value());
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

KORVO_COMMAND("ast", "FILE", Ast);

}  // namespace
}  // namespace driver
