// sarnet-mcp: the MCP server program.
#include "mcp/runtime.h"
#include "mcp/server_main.h"

int main(int argc, char** argv) {
  auto runtime = mcp::MakeFormsRuntime();
  return mcp::RunMain(argc, argv, *runtime);
}
