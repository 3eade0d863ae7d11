// korvo: the developer tool that runs the language front end and the
// interpreter on one script file (`korvo SUBCOMMAND ARGS...`).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver/command.h"
#include "eval/heap_setup.h"

namespace driver {

namespace {
// Keeps the table of subcommands and hands the command line to the one named by the first
// argument. Registrations run during static initialisation, in no fixed order between files, so
// the table is a function-local static, built on first use.
std::vector<Command>& commands() {
  static std::vector<Command> c;
  return c;
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: korvo COMMAND ARGS...\ncommands:\n");
  // A copy is sorted, leaving the table in registration order.
  auto cs = commands();
  std::sort(cs.begin(), cs.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
  for (auto& c : cs) {
    // A string_view need not end in NUL, so its length is passed.
    std::fprintf(out, "  korvo %.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                 static_cast<int>(c.usage.size()), c.usage.data());
  }
}
}  // namespace

bool RegisterCommand(Command c) {
  commands().push_back(c);
  return true;
}

}  // namespace driver

int main(int argc, char** argv) {
  using namespace driver;
  eval::SetUpHeap(argv);
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  std::string_view name = argv[1];
  if (name == "-h" || name == "--help" || name == "help") {
    PrintUsage(stdout);
    return 0;
  }
  for (auto& c : commands()) {
    // For `korvo run a.txt` argc is 3, so the command receives one argument.
    if (c.name == name) return c.fn(std::span<char* const>(argv + 2, argc - 2));
  }
  std::fprintf(stderr, "korvo: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
