// The stream objects behind sys.stdout, sys.stderr and sys.stdin: thin
// objects over the process's own streams, distinct from the running
// interpreter's output writer that print normally uses.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "object/core/value.h"

namespace builtins {

// A text stream object named "<stdout>" or "<stderr>" writing to `stream`.
object::Value TextIO(std::string_view name, std::FILE* stream);
// A new standard-input object over the shared standard-input reader.
object::Value ReadableStdin();

// What a script put into sys.stdout in place of the object the sys module
// was built with; nullopt when nothing applies.
std::optional<object::Value> RedirectedStdout();
// Whatever sys.stdin holds, or nullopt when sys has not been imported.
std::optional<object::Value> CurrentStdin();
// One line from the shared standard-input reader: with its "\n", the last
// partial line at end of input, or "" when nothing was read.
std::string StdinReadLine();

// Pieces of text each ending after a "\n" (the last may not).
std::vector<std::string> SplitKeepNL(std::string_view text);

// The sys module's stdout object of its latest build (compared with the
// current sys.stdout to see whether a script replaced it).
object::Value& InitialStdout();

}  // namespace builtins
