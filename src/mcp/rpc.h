// One JSON-RPC 2.0 message, as read from the client or written back.
//
// Decoding is deliberately loose, as clients differ: members with other
// names are ignored, JSON null for a text member leaves it empty, and the
// literal null decodes to an empty message (a notification, so it gets no
// answer). It fails only where a member the server reads has the wrong type.
// Writing puts the members in the fixed order below and leaves empty ones
// out; the result is carried as ready JSON text so that fixed answers (the
// tool list) are rendered once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mcp/json_write.h"
#include "object/core/result.h"

namespace mcp {

inline constexpr int kParseError = -32700;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;

struct RpcError {
  int64_t code = 0;
  std::string message;
};

struct Rpc {
  std::string jsonrpc;
  std::optional<Json> id;      // the client's id, null included; absent for a notification
  std::string method;
  std::optional<Json> params;
  std::optional<std::string> result;  // JSON text
  std::optional<RpcError> error;
};

object::Result<Rpc> DecodeRpc(std::string_view line);

// Appends the message as one line, "\n" included.
void WriteRpcLine(std::string& out, const Rpc& msg);

// The answer to a line that is not a message: {"jsonrpc":"2.0","id":null,...}.
void WriteParseErrorLine(std::string& out);

}  // namespace mcp
