// sarnet-mcp: the MCP server program.
#include "eval/heap_setup.h"
#include "mcp/runtime.h"
#include "mcp/server_main.h"

int main(int argc, char** argv) {
  eval::SetUpHeap(argv);
  auto runtime = mcp::MakeFormsRuntime();
  return mcp::RunMain(argc, argv, *runtime);
}
