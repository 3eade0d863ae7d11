// Subcommands of the `korvo` developer tool.
//
// Each subcommand lives in its own cmd_*.cpp file and registers itself with
// KORVO_COMMAND at static-initialisation time; the files are linked straight
// into the executable (not through a library), so no registration is lost.
#pragma once

#include <span>
#include <string_view>

namespace driver {

// Runs a subcommand with the arguments after its name; returns the exit
// status.
using CommandFn = int (*)(std::span<char* const> args);

struct Command {
  std::string_view name;
  std::string_view usage;  // the argument synopsis, e.g. "FILE"
  CommandFn fn;
};

// Registers a command; used through KORVO_COMMAND.
bool RegisterCommand(Command c);

}  // namespace driver

#define KORVO_COMMAND_CAT2(a, b) a##b
#define KORVO_COMMAND_CAT(a, b) KORVO_COMMAND_CAT2(a, b)
#define KORVO_COMMAND(name, usage, fn)                                      \
  [[maybe_unused]] static const bool KORVO_COMMAND_CAT(korvo_cmd_, __LINE__) = \
      ::driver::RegisterCommand({name, usage, fn})
