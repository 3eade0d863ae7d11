// `korvo tokens FILE`: prints the file's tokens, one a line ("LINE:COL KIND
// "text""), or the lexer's error on standard error with exit status 1.
#include <cstdio>
#include <fstream>
#include <string>

#include "driver/command.h"
#include "lexer/dump.h"
#include "lexer/lexer.h"

namespace driver {
namespace {

int Tokens(std::span<char* const> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: korvo tokens FILE\n");
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "korvo tokens: cannot open %s\n", args[0]);
    return 2;
  }
  std::string src;
  in.seekg(0, std::ios::end);
  src.resize(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(src.data(), static_cast<std::streamsize>(src.size()));
  lexer::Context ctx;
  ctx.source_name = args[0];
  auto toks = lexer::Tokenize(src, ctx);
  if (toks.is_error()) {
    std::fprintf(stderr, "%s\n", toks.error().text().c_str());
    return 1;
  }
  std::string out = lexer::DumpTokens(toks.value());
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

KORVO_COMMAND("tokens", "FILE", Tokens);

}  // namespace
}  // namespace driver
