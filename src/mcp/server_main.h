// The program's entry, shared by every build of the server: the product
// runs it over the runtime of its build, the tests over a stand-in.
#pragma once

#include "mcp/runtime.h"

namespace mcp {

// Command line, start-up, read loop; gives the exit status.
int RunMain(int argc, char** argv, FormsRuntime& runtime);

}  // namespace mcp
