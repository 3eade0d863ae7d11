// See standin_runtime.h.
#include "standin_runtime.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "mcp/document.h"
#include "mcp/json_write.h"

namespace mcp::testing {
namespace {

// A missing key and a value of another type both come back as an empty string, so callers see one
// case: {"path": 5} makes "open" answer as if no path had been given.
std::string Text(const Json& args, const char* key) {
  auto it = args.find(key);
  return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One sheet held in memory for as long as the preview lives, so cells set by one "write" call show
// up in later "read" and "sheets" calls.
class StandinPreview final : public Preview {
 public:
  object::Result<std::string> Answer(std::string_view op, std::string_view args_json) override {
    Json answer = Reply(std::string(op), Json::parse(args_json));
    // The JSON type of the reply picks the outcome. A string is passed on unquoted, which must be
    // tested before ToJson or it would reach the caller as a quoted JSON string; null stands for a
    // failed macro.
    if (answer.is_string()) return answer.get<std::string>();
    if (answer.is_null()) return object::Error::Text("RuntimeError: macro failed\n  raise\nHint: look at the macro");
    return ToJson(answer);
  }

 private:
  Json Reply(const std::string& op, const Json& args) {
    if (op == "sheets")
      return {{"ok", true},
              {"current", "Sheet1"},
              {"sheets", Json::array({{{"name", "Sheet1"}, {"cells", cells_.size()}, {"used", Used()}},
                                      {{"name", "Sheet2"}, {"cells", 0}, {"used", ""}}})}};
    if (op == "macro_api") return {{"ok", true}, {"guide", "Cell(\"A1\").value = 1  # sets A1"}};
    if (op == "open") {
      std::string path = Text(args, "path");
      if (path.empty()) return {{"ok", false}, {"error", "cannot open : no such file"}};
      return {{"ok", true}, {"opened", path}};
    }
    if (op == "save") {
      std::string path = Text(args, "path");
      if (path.empty()) return {{"ok", false}, {"error", "A path is needed (.sarnet or .xlsx)"}};
      return {{"ok", true}, {"saved", path}};
    }
    if (op == "write") {
      Json values = Json::object();
      // Absent or non-object "cells" is no error: nothing is stored and the answer is ok with
      // empty values.
      if (auto c = args.find("cells"); c != args.end() && c->is_object())
        for (const auto& [k, v] : c->items()) {
          // Strings are stored as they are, anything else as its JSON text, so 5 becomes "5".
          cells_[k] = v.is_string() ? v.get<std::string>() : ToJson(v);
          values[k] = cells_[k];
        }
      return {{"ok", true}, {"values", values}, {"errors", Json::object()}};
    }
    if (op == "read") {
      Json row = Json::array();
      // The range is only echoed back. Every stored cell goes into a single row, in the string
      // order of the keys, so A10 comes before A2.
      for (const auto& [k, v] : cells_) row.push_back(v);
      return {{"ok", true}, {"range", Text(args, "range")}, {"rows", Json::array({row})}, {"formulas", Json::object()}};
    }
    if (op == "run_macro") {
      std::string code = Text(args, "code");
      if (code.starts_with("stdout:")) {
        std::string text = code.substr(7);
        std::printf("%s\n", text.c_str());
        // Without the flush the text could stay in the stdio buffer and come out after the call
        // has been answered.
        std::fflush(stdout);
        std::cout << text << std::endl;
        // Goes past both library buffers and adds no newline. The call then falls through to the
        // last return, whose log holds the whole code, prefix included.
        ssize_t n = ::write(1, text.data(), text.size());
        (void)n;
      }
      if (code == "stdin:") {
        // What a script's sys.stdin, input() or open(0) reads.
        char buf[256];
        // One read of at most 256 bytes. End of input (0) and failure (-1) both give the log
        // "stdin:"; the sign check keeps -1 from turning into a huge length.
        ssize_t n = ::read(0, buf, sizeof buf);
        return {{"ok", true}, {"log", "stdin:" + std::string(buf, n > 0 ? size_t(n) : 0)}};
      }
      if (code == "raise") return nullptr;
      // Returned as a JSON string, so Answer hands the text over without parsing it: "answer:[1]"
      // gives [1].
      if (code.starts_with("answer:")) return code.substr(7);
      return {{"ok", true}, {"log", code}};
    }
    return {{"ok", false}, {"error", "unknown operation: " + op}};
  }

  // First and last key in string order, not a bounding box: A2, A10 and B1 give "A10:B1", and a
  // lone A1 gives "A1:A1".
  std::string Used() const { return cells_.empty() ? "" : cells_.begin()->first + ":" + cells_.rbegin()->first; }

  std::map<std::string, std::string> cells_;
};

}  // namespace

object::Result<std::unique_ptr<Preview>> StandinRuntime::StartPreview(const std::string& krf_path) {
  // A file that can't be opened leaves the text empty, so it is reported as a mismatch like any
  // other difference.
  std::ifstream in(krf_path);
  std::stringstream text;
  text << in.rdbuf();
  // The server must have written out exactly the document it carries.
  if (text.str() != ApplicationDocument())
    return object::Error::Text(krf_path + ": not the embedded application document");
  // ... and its script beside it, as the runtime reads a document whose
  // code is empty.
  if (!ApplicationScript().empty()) {
    // The last four characters are taken to be the extension: "dir/app.krf" leads to
    // "dir/app.krv".
    std::ifstream krv(krf_path.substr(0, krf_path.size() - 4) + ".krv", std::ios::binary);
    std::stringstream script;
    script << krv.rdbuf();
    if (script.str() != ApplicationScript())
      return object::Error::Text(krf_path + ": the embedded script is not beside the document");
  }
  // Comes after the file checks, so a wrong document or script is reported first. Being set is
  // enough, even to an empty value.
  if (std::getenv("SARNET_MCP_STANDIN_FAIL"))
    return object::Error::Text(krf_path + ": invalid .krf JSON: stand-in told to fail");
  return std::unique_ptr<Preview>(new StandinPreview);
}

}  // namespace mcp::testing
