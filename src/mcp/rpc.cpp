// See rpc.h.
#include "mcp/rpc.h"

#include "mcp/json_read.h"

namespace mcp {
namespace {

// Turns a line of client text into an Rpc and an Rpc back into a line. DecodeRpc parses first and
// then picks members one at a time through ReadText and ReadError, so the first member found with
// the wrong type ends the decoding. WriteParseErrorLine builds its answer as an ordinary Rpc and
// sends it through WriteRpcLine, which keeps member order and escaping in one place.
object::Error Invalid(std::string_view what) {
  return object::Error::Text(std::string("invalid message: ") + std::string(what));
}

// A text member: absent or null leaves `out` empty.
object::Status ReadText(const Json& obj, const char* key, std::string* out) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return object::Ok();
  if (!it->is_string()) return Invalid(std::string(key) + " is not a string");
  *out = it->get<std::string>();
  return object::Ok();
}

object::Result<std::optional<RpcError>> ReadError(const Json& obj) {
  auto it = obj.find("error");
  if (it == obj.end() || it->is_null()) return std::optional<RpcError>();
  if (!it->is_object()) return Invalid("error is not an object");
  RpcError e;
  if (auto c = it->find("code"); c != it->end() && !c->is_null()) {
    if (c->is_number_integer()) e.code = c->get<int64_t>();
    else if (c->is_number_unsigned() && c->get<uint64_t>() <= INT64_MAX) e.code = c->get<int64_t>();
    else return Invalid("error code is not an integer");
  }
  TRY(ReadText(*it, "message", &e.message));
  return std::optional<RpcError>(std::move(e));
}

}  // namespace

object::Result<Rpc> DecodeRpc(std::string_view line) {
  Json j = TRY(ParseJson(line));
  Rpc msg;
  if (j.is_null()) return msg;
  if (!j.is_object()) return Invalid("not an object");
  TRY(ReadText(j, "jsonrpc", &msg.jsonrpc));
  TRY(ReadText(j, "method", &msg.method));
  // id and params keep whatever type the client sent. A null id still fills the optional, so
  // {"id":null} is answered, while a message without the member is a notification.
  if (auto it = j.find("id"); it != j.end()) msg.id = std::move(*it);
  if (auto it = j.find("params"); it != j.end()) msg.params = std::move(*it);
  msg.error = TRY(ReadError(j));
  return msg;
}

void WriteRpcLine(std::string& out, const Rpc& msg) {
  out += "{\"jsonrpc\":";
  WriteJsonString(out, msg.jsonrpc);
  if (msg.id) {
    out += ",\"id\":";
    WriteJson(out, *msg.id, {.exact_integers = true});
  }
  if (!msg.method.empty()) {
    out += ",\"method\":";
    WriteJsonString(out, msg.method);
  }
  if (msg.params) {
    out += ",\"params\":";
    WriteJson(out, *msg.params);
  }
  if (msg.result) {
    out += ",\"result\":";
    // Goes in unescaped, so it must be one complete JSON value with no raw line break, or the
    // message would no longer be one line.
    out += *msg.result;
  }
  if (msg.error) {
    out += ",\"error\":{\"code\":";
    out += std::to_string(msg.error->code);
    out += ",\"message\":";
    WriteJsonString(out, msg.error->message);
    out += '}';
  }
  out += "}\n";
}

void WriteParseErrorLine(std::string& out) {
  Rpc msg;
  msg.jsonrpc = "2.0";
  // An explicit null fills the optional so that the member is written; an empty optional would
  // drop "id" from the line.
  msg.id = Json(nullptr);
  msg.error = RpcError{kParseError, "parse error"};
  WriteRpcLine(out, msg);
}

}  // namespace mcp
