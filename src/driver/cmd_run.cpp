// `korvo run FILE`: runs a script file.
#include <cstdio>

#include "driver/command.h"

namespace driver {
namespace {

int Run(std::span<char* const> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: korvo run FILE\n");
    return 2;
  }
  std::fprintf(stderr, "korvo run: not available yet: the interpreter is not built\n");
  return 2;
}

KORVO_COMMAND("run", "FILE", Run);

}  // namespace
}  // namespace driver
