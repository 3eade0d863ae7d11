// sarnet-mcp-standin: the server program over the stand-in runtime, for the
// process-level and real-client tests. Not installed, not shipped.
#include "mcp/server_main.h"
#include "standin_runtime.h"

int main(int argc, char** argv) {
  mcp::testing::StandinRuntime runtime;
  return mcp::RunMain(argc, argv, runtime);
}
