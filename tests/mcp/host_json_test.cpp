// One table of values through every road that carries JSON between the
// application and the host: the tool answer of the shipped server, the
// language's json.dumps read by the server's reader, the forms runtime's
// state dump, and the Parquet column-order entry. Each road must give the
// host's text for the value (src/jsontext/), byte for byte.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "mcp/json_read.h"
#include "modules/parquet/column_order.h"
#include "temp_folder.h"
#include "velmar/preview.h"

namespace mcp {
namespace {

using testing::ChildResult;
using testing::RunChild;
using testing::TempFolder;

struct Road {
  const char* name;
  const char* expr;  // the value, in the language
  std::string cell;  // a request's JSON text typing it into a cell
  std::string host;  // the host's JSON text of it
  const char* tool;  // what a tool answer gives for the cell, when not `host`
};

const Road kRoads[] = {
    {"overflow to infinity", "1e308 * 10", R"("1e400")", "null", "\"#NUM!\""},
    {"minus infinity", "float('-inf')", R"("-inf")", "null", "\"#NUM!\""},
    {"NaN", "float('nan')", R"("nan")", "null", "\"#NUM!\""},
    {"negative zero", "-0.0", R"("-0.0")", "-0", nullptr},
    {"beyond 2**53", "2**64", R"("18446744073709551616")", "18446744073709552000", nullptr},
    {"beyond a double", "10**400", "\"1" + std::string(400, '0') + "\"", "null", "\"#NUM!\""},
    {"large", "1e21", R"("1e21")", "1e+21", nullptr},
    {"small", "1e-7", R"("1e-7")", "1e-7", nullptr},
    {"shortest digits", "0.1 + 0.2", R"("0.30000000000000004")", "0.30000000000000004", nullptr},
    {"line separators", "'a\\u2028b\\u2029c'", R"("a\u2028b\u2029c")", R"("a\u2028b\u2029c")", nullptr},
    {"html characters", "'<b>&'", R"("<b>&")", R"("\u003cb\u003e\u0026")", nullptr},
    {"control characters", "'x\\x01\\x1f\\t\\ny'", R"("x\u0001\u001f\t\ny")", R"("x\u0001\u001f\t\ny")", nullptr},
    {"quote and backslash", "'\"\\\\'", R"("\"\\")", R"("\"\\")", nullptr},
    {"non-ASCII as it is", "'\\u00e9\\U0001F600'", R"("\u00e9\ud83d\ude00")", "\"\u00e9\U0001F600\"", nullptr},
    {"lone surrogate", "'x\\ud800y'", R"("x\ud800y")", "\"x\uFFFDy\"", nullptr},
};

const char kScript[] = R"(
import json

def Dump(expr):
    return json.dumps({"v": eval(expr)})

def Text(expr):
    return eval(expr)

def Put(expr):
    v = eval(expr)
    if isinstance(v, str):
        setText("Out", v)
    else:
        setLeft("Label1", v)
)";

std::unique_ptr<velmar::Preview> MakePreview() {
  auto app = velmar::DecodeApp(R"({"forms":[{"name":"F","controls":[
      {"type":"Label","name":"Label1"}, {"type":"TextArea","name":"Out","hidden":true}]}]})");
  EXPECT_TRUE(app.ok());
  velmar::App a = app.take_value();
  a.code = kScript;
  EXPECT_TRUE(a.Validate().ok());
  auto p = velmar::Preview::New(a);
  EXPECT_TRUE(p.ok()) << p.error().text();
  return p.ok() ? p.take_value() : nullptr;
}

// The text between `from` (after it) and `to` in `text`.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  size_t a = text.find(from);
  if (a == std::string::npos) return "<" + from + " missing>";
  a += from.size();
  size_t b = text.find(to, a);
  return b == std::string::npos ? "<" + to + " missing>" : text.substr(a, b - a);
}

// The text of the control Out, the only member of the dump's "vals", which
// end the dump.
std::string OutText(const std::string& dump) {
  const std::string key = "\"vals\":{\"Out\":";
  size_t a = dump.find(key);
  if (a == std::string::npos || !dump.ends_with("}}")) return "<no text of Out>";
  a += key.size();
  return dump.substr(a, dump.size() - 2 - a);
}

TEST(HostJson, InProcessRoads) {
  auto preview = MakePreview();
  ASSERT_TRUE(preview);
  for (const Road& r : kRoads) {
    // The language's json.dumps, as the application answers, read by the
    // server's reader and written again.
    auto dumped = preview->CallText("Dump", {r.expr});
    ASSERT_TRUE(dumped.ok()) << r.name << ": " << dumped.error().text();
    auto members = ReadObjectMembers(dumped.value());
    ASSERT_TRUE(members.ok()) << r.name << ": " << dumped.value() << ": " << members.error().text();
    EXPECT_EQ(members.value().at(0).text, r.host) << r.name << ": json.dumps gave " << dumped.value();

    // The forms runtime's state dump: a text in "vals", a number in a
    // control's record.
    std::string args = "[";
    WriteJsonString(args, r.expr);
    args += "]";
    std::string dump = preview->Fire("Put", "{}", args);
    bool is_text = r.host.starts_with('"');
    std::string got = is_text ? OutText(dump) : Between(Between(dump, "\"Label1\":{", "}"), "\"x\":", ",\"y\"");
    EXPECT_EQ(got, r.host) << r.name << ": " << dump;

    // The Parquet column order, for texts.
    if (is_text) {
      auto text = preview->CallText("Text", {r.expr});
      ASSERT_TRUE(text.ok()) << r.name;
      EXPECT_EQ(parquet::NamesToJson({text.value()}), "[" + r.host + "]") << r.name;
    }
  }
}

// The shipped server: each cell written, then read back as a tool answer.
TEST(HostJson, ToolAnswersOfTheServer) {
  TempFolder tmp;
  std::filesystem::create_directory(tmp / "root");
  std::string input;
  int id = 0;
  for (const Road& r : kRoads) {
    input += R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) +
             R"(,"method":"tools/call","params":{"name":"write_cells","arguments":{"cells":{"A1":)" + r.cell +
             "}}}}\n";
    input += R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) +
             R"(,"method":"tools/call","params":{"name":"read_range","arguments":{"range":"A1"}}})" "\n";
  }
  ChildResult run = RunChild({SARNET_MCP}, input,
                             {{"TMPDIR", tmp.path()}, {"SARNET_MCP_ROOT", tmp / "root"}, {"HOME", tmp / "root"}});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines;
  for (size_t a = 0, b; (b = run.out.find('\n', a)) != std::string::npos; a = b + 1)
    lines.push_back(run.out.substr(a, b - a));
  ASSERT_EQ(static_cast<int>(lines.size()), id) << run.out;
  size_t line = 1;  // the answer of the first read
  for (const Road& r : kRoads) {
    Json answer = Json::parse(lines[line]);
    line += 2;
    ASSERT_FALSE(answer["result"]["isError"].get<bool>()) << r.name << ": " << lines[line - 2];
    std::string text = answer["result"]["content"][0]["text"];
    EXPECT_EQ(Between(text, "\"values\":[[", "]]"), r.tool ? std::string(r.tool) : r.host) << r.name << ": " << text;
  }
}

}  // namespace
}  // namespace mcp
