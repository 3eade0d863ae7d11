// See server.h.
#include "mcp/server.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "mcp/line_reader.h"
#include "object/core/freelist.h"
#include "mcp/tools.h"

namespace mcp {
namespace {

// Runs the protocol from bytes in to bytes out. Serve reads a line and hands it to
// Server::HandleLine, which decodes it, lets Handle dispatch on the method name, and appends the
// answer to a buffer that Serve then writes. Of the methods only tools/call reaches the engine,
// through ToolsCall. The buffer is reused from line to line, and an empty one means there is
// nothing to send.
constexpr const char* kDefaultProtocolVersion = "2025-06-18";

// Agrees to any non-empty version text the client names, and falls back to the default otherwise,
// also when params is missing or not an object.
std::string InitializeResult(const std::optional<Json>& params) {
  std::string version = kDefaultProtocolVersion;
  if (params && params->is_object()) {
    auto v = params->find("protocolVersion");
    if (v != params->end() && v->is_string() && !v->get_ref<const std::string&>().empty())
      version = v->get<std::string>();
  }
  Json result{
      {"protocolVersion", version},
      {"capabilities", {{"tools", {{"listChanged", false}}}}},
      {"serverInfo", {{"name", "sarnet"}, {"version", "1.0"}}},
      {"instructions",
       "Sarnet workbooks with Sarnet's engine: open_workbook, read_range, write_cells (Excel-style "
       "formulas), run_macro (Python; see macro_guide), save_workbook (.xlsx or .sarnet)."},
  };
  return ToJson(result);
}

object::Status WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return object::Error::Text(std::string("writing standard output: ") + std::strerror(errno));
    // write may take only part of the data: of 10 bytes with 4 taken, the next round sends the
    // remaining 6.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return object::Ok();
}

}  // namespace

// Malformed params set `error`, and the returned string then means nothing. A missing or null name
// goes to the engine as "" and missing or null arguments as JSON null, so judging those is left to
// CallTool.
std::string Server::ToolsCall(Json& params, std::optional<RpcError>& error) {
  auto invalid = [&] {
    error = RpcError{kInvalidParams, "invalid params"};
    return std::string();
  };
  if (!params.is_object()) return invalid();
  std::string name;
  if (auto n = params.find("name"); n != params.end() && !n->is_null()) {
    if (!n->is_string()) return invalid();
    name = n->get<std::string>();
  }
  Json args;
  if (auto a = params.find("arguments"); a != params.end() && !a->is_null()) {
    if (!a->is_object()) return invalid();
    args = std::move(*a);
  }
  return ToolResultJson(engine_.CallTool(name, std::move(args)));
}

std::optional<Rpc> Server::Handle(Rpc msg) {
  // Without an id nothing is run at all, so a tools/call sent as a notification has no effect.
  if (!msg.id) return std::nullopt;
  Rpc answer;
  answer.jsonrpc = "2.0";
  answer.id = msg.id;
  const std::string& m = msg.method;
  if (m == "ping") {
    answer.result = "{}";
  } else if (m == "initialize") {
    answer.result = InitializeResult(msg.params);
  } else if (m == "tools/list") {
    answer.result = ToolListJson();
  } else if (m == "tools/call") {
    std::optional<RpcError> error;
    std::string result = msg.params ? ToolsCall(*msg.params, error) : std::string();
    if (!msg.params) error = RpcError{kInvalidParams, "invalid params"};
    if (error) answer.error = std::move(error);
    else answer.result = std::move(result);
  } else {
    answer.error = RpcError{kMethodNotFound, "method not found: " + m};
  }
  return answer;
}

bool Server::HandleLine(std::string_view line, std::string& out) {
  auto msg = DecodeRpc(line);
  if (msg.is_error()) {
    WriteParseErrorLine(out);
    return false;
  }
  if (auto answer = Handle(msg.take_value())) WriteRpcLine(out, *answer);
  return true;
}

object::Status Serve(int in_fd, int out_fd, Server& server, int stop_fd) {
  LineReader reader(in_fd, kMaxLineBytes, stop_fd);
  std::string out;
  for (;;) {
    // Between requests the free lists give back what a request left in
    // them past their idle budget, so resident memory stays flat over a
    // long session (freelist.h).
    object::FreeBlocks::Trim(object::FreeBlocks::kIdleKeepBytes);
    std::string_view line;
    if (!TRY(reader.Next(&line))) return object::Ok();
    if (line.empty()) continue;
    out.clear();
    bool must_deliver = server.HandleLine(line, out);
    if (out.empty()) continue;
    auto st = WriteAll(out_fd, out);
    // A failed write ends the loop only when a real answer was lost; after an undelivered
    // parse-error line the loop goes on to the next line.
    if (st.is_error() && must_deliver) return st;
  }
}

}  // namespace mcp
