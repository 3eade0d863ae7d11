// The protocol server: JSON-RPC 2.0 over one line per message.
//
// Each line is decoded, handled to its end (a tool call included) and
// answered before the next one is read, so answers come in request order
// and the server keeps no state of its own between messages. Messages
// without an id are notifications and are never answered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mcp/engine.h"
#include "mcp/rpc.h"
#include "object/core/result.h"

namespace mcp {

class Server {
 public:
  explicit Server(Engine& engine) : engine_(engine) {}

  // The answer to one decoded message, or nothing for a notification. The
  // message is taken: a tool call's arguments move on to the engine
  // instead of being copied.
  std::optional<Rpc> Handle(Rpc msg);

  // Appends the answer line for one input line (nothing for a notification).
  // Gives false when the line was not a message: the parse-error answer,
  // whose delivery does not matter.
  bool HandleLine(std::string_view line, std::string& out);

 private:
  std::string ToolsCall(Json& params, std::optional<RpcError>& error);

  Engine& engine_;
};

// The read loop over two descriptors: ends without error at end of input,
// with the reader's or writer's error otherwise.
// A readable `stop_fd` ends the input (LineReader).
object::Status Serve(int in_fd, int out_fd, Server& server, int stop_fd = -1);

}  // namespace mcp
