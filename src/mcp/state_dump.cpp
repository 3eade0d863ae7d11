// See state_dump.h.
#include "mcp/state_dump.h"

#include <map>
#include <optional>

#include "mcp/json_read.h"

namespace mcp {
namespace {

// Pulls one text out of a JSON dump by listening to parser events. ReadMcpOut prepares the input,
// runs the parser with a DumpReader as its handler, and then asks Result for the verdict. During
// the parse the value events pass through OnValue, which uses the nesting depth to decide what to
// record; wrong types are only noted there and judged once the parse is over. That lets a later
// duplicate member overrule an earlier one.
enum class DumpShape { kNone, kNull, kString, kObject, kOther };

// Follows the parser's events and keeps only what ReadMcpOut needs. A
// member given twice counts with its last value, as in a parsed tree.
class DumpReader {
 public:
  bool null() { return OnValue(DumpShape::kNull, nullptr); }
  bool boolean(bool) { return OnValue(DumpShape::kOther, nullptr); }
  bool number_integer(Json::number_integer_t) { return OnValue(DumpShape::kOther, nullptr); }
  bool number_unsigned(Json::number_unsigned_t) { return OnValue(DumpShape::kOther, nullptr); }
  bool number_float(Json::number_float_t, const std::string&) { return OnValue(DumpShape::kOther, nullptr); }
  bool string(std::string& s) { return OnValue(DumpShape::kString, &s); }
  bool binary(Json::binary_t&) { return OnValue(DumpShape::kOther, nullptr); }
  bool start_object(size_t) {
    // Recorded before depth_ goes up, so the object counts as a value of its parent: the outermost
    // one sets top_ at depth 0, and the one under "vals" sets vals_ at depth 1.
    OnValue(DumpShape::kObject, nullptr);
    ++depth_;
    return true;
  }
  bool start_array(size_t) {
    OnValue(DumpShape::kOther, nullptr);
    ++depth_;
    return true;
  }
  bool end_object() { return --depth_, true; }
  bool end_array() { return --depth_, true; }
  bool key(std::string& k) {
    if (depth_ == 1) member_ = k;
    else if (depth_ == 2) name_ = k;
    return true;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
    parse_error_ = e.what();
    return false;
  }

  object::Result<std::string> Result() const {
    // Comes first, as a broken parse leaves the other fields half filled.
    if (parse_error_) return object::Error::Text(*parse_error_);
    if (top_ == DumpShape::kNull) return std::string();
    if (top_ != DumpShape::kObject) return object::Error::Text("state dump is not a JSON object");
    // The dump's own error wins over a badly typed "vals"; null and "" count as no error.
    if (error_ != DumpShape::kNone && error_ != DumpShape::kNull) {
      if (error_ != DumpShape::kString) return object::Error::Text("state dump: \"error\" is not a text");
      if (!error_text_.empty()) return object::Error::Text(error_text_);
    }
    if (vals_ == DumpShape::kNone || vals_ == DumpShape::kNull) return std::string();
    if (vals_ != DumpShape::kObject) return object::Error::Text("state dump: \"vals\" is not an object");
    for (const auto& [name, is_text] : val_is_text_)
      if (!is_text) return object::Error::Text("state dump: value of " + name + " is not a text");
    return mcp_out_.value_or(std::string());
  }

 private:
  bool OnValue(DumpShape shape, std::string* text) {
    if (depth_ == 0) {
      top_ = shape;
    } else if (depth_ == 1 && top_ == DumpShape::kObject) {
      if (member_ == "error") {
        error_ = shape;
        error_text_ = text ? std::move(*text) : std::string();
      } else if (member_ == "vals") {
        vals_ = shape;
        // A repeated "vals" starts over: {"vals":{"McpOut":"a"},"vals":{}} gives "", not "a".
        val_is_text_.clear();
        mcp_out_.reset();
      }
    } else if (depth_ == 2 && member_ == "vals" && vals_ == DumpShape::kObject) {
      // Null passes as a text here, but for McpOut it clears the output.
      val_is_text_[name_] = shape == DumpShape::kString || shape == DumpShape::kNull;
      if (name_ == "McpOut") {
        if (shape == DumpShape::kString) mcp_out_ = std::move(*text);
        else mcp_out_.reset();
      }
    }
    return true;
  }

  int depth_ = 0;
  std::string member_, name_;
  DumpShape top_ = DumpShape::kNone, error_ = DumpShape::kNone, vals_ = DumpShape::kNone;
  std::string error_text_;
  std::map<std::string, bool> val_is_text_;  // sorted: the first bad name is reported
  std::optional<std::string> mcp_out_;
  std::optional<std::string> parse_error_;
};

}  // namespace

object::Result<std::string> ReadMcpOut(std::string_view dump) {
  std::string buf;
  std::string_view clean = TRY(PrepareJson(dump, buf));
  DumpReader reader;
  // The returned flag is not needed: on a failure parse_error has kept the message, and Result
  // reports it.
  Json::sax_parse(clean.begin(), clean.end(), &reader);
  return reader.Result();
}

}  // namespace mcp
