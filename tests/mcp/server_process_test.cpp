// The server as a process: lines in, lines out, exit status and standard
// error, through pipes. The shipped program runs every test but those of
// the protocol layer's handling of application answers no real workbook
// gives (not JSON, a bare failure, huge integers, a failing start), which
// run over the stand-in runtime; one test runs the shipped runtime with a
// faulting host function.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "child_process.h"
#include "mcp/engine.h"
#include "mcp/json_write.h"
#include "temp_folder.h"

namespace mcp {
namespace {

using testing::ChildResult;
using testing::RunChild;
using testing::TempFolder;

// Each Run starts a process of its own, so a workbook lasts for the lines of one input and never
// carries over to the next Run.
class ServerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // Temporary files and workbooks get separate folders, so a test can look for leftovers in
    // "tmp" without meeting saved books.
    std::filesystem::create_directory(tmp_ / "tmp");
    std::filesystem::create_directory(tmp_ / "root");
  }
  ChildResult Run(const std::string& input, std::vector<std::string> args = {},
                  std::map<std::string, std::string> env = {}, const char* program = SARNET_MCP) {
    // The program goes in front as the child's first argument; args is a copy, so the caller's
    // list stays as it was.
    args.insert(args.begin(), program);
    // emplace leaves an existing key alone, so a test that passes its own TMPDIR keeps it, as
    // ShippedProgramStartUpFailure does.
    env.emplace("TMPDIR", tmp_ / "tmp");
    env.emplace("SARNET_MCP_ROOT", tmp_ / "root");
    env.emplace("HOME", tmp_ / "root");
    return RunChild(args, input, env);
  }
  TempFolder tmp_;
};

// One input and the exact bytes expected back; an empty `out` means that the server must stay
// silent.
struct Exchange {
  const char* name;
  std::string in;   // lines sent, "\n" included
  std::string out;  // lines expected back
};

// The id is null even where the line had one: {"id":1,"method":5} is refused as a whole and its id
// is not picked out.
const char kParseError[] = R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"parse error"}})" "\n";
const char kInvalidParams[] = R"({"jsonrpc":"2.0","id":1,"error":{"code":-32602,"message":"invalid params"}})" "\n";
const char kPong[] = R"({"jsonrpc":"2.0","id":9,"result":{}})" "\n";
const char kPing[] = R"({"jsonrpc":"2.0","id":9,"method":"ping"})" "\n";

// The expected text is compared byte for byte, so the order of the members matters. The version
// goes in unescaped and must therefore hold nothing that JSON would escape. Callers pass the
// client's version where it is echoed, and "2025-06-18" where the client gave none that is usable.
std::string InitResult(const char* version) {
  return std::string(R"({"jsonrpc":"2.0","id":1,"result":{"capabilities":{"tools":{"listChanged":false}},)"
                     R"("instructions":"Sarnet workbooks with Sarnet's engine: open_workbook, read_range, )"
                     R"(write_cells (Excel-style formulas), run_macro (Python; see macro_guide), )"
                     R"(save_workbook (.xlsx or .sarnet).","protocolVersion":")") +
         version + R"(","serverInfo":{"name":"sarnet","version":"1.0"}}})" + "\n";
}

// A failing tool still answers with a "result", marked by isError; the "error" member is kept for
// faults of the protocol, such as kInvalidParams.
std::string ToolAnswer(const std::string& text, bool is_error) {
  std::string out = R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"text":)";
  // Adds the quotes as well as the escapes, which is why the pieces around it have none. A tool's
  // JSON travels as a string inside JSON, so {"B2":2} goes out as "{\"B2\":2}".
  WriteJsonString(out, text);
  out += R"(,"type":"text"}],"isError":)";
  out += is_error ? "true}}\n" : "false}}\n";
  return out;
}

// Both parameters are pasted in raw: args_json has to be JSON already. The id is 1 to match
// ToolAnswer.
std::string Call(const std::string& tool, const std::string& args_json) {
  return R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":")" + tool + R"(","arguments":)" +
         args_json + "}}\n";
}

// What list_sheets gives for a workbook nobody has touched. Rows use it to show that an earlier
// line changed nothing: had the write_cells notification run, Sheet1 would count one cell.
const char kEmptyBook[] = R"({"current":"Sheet1","sheets":[{"cells":0,"name":"Sheet1","used":""},)"
                          R"({"cells":0,"name":"Sheet2","used":""},{"cells":0,"name":"Sheet3","used":""}]})";

// A request without an id gets no answer, while "id":null gets one, so the two must be told apart.
// The id 12345678901234567890 is too large for a double to hold exactly and still has to come back
// digit for digit.
TEST_F(ServerProcess, Exchanges) {
  const Exchange cases[] = {
      {"ping", R"({"jsonrpc":"2.0","id":7,"method":"ping"})" "\n", R"({"jsonrpc":"2.0","id":7,"result":{}})" "\n"},
      {"ping without id", R"({"jsonrpc":"2.0","method":"ping"})" "\n", ""},
      {"null line", "null\n", ""},
      {"array line", "[]\n", kParseError},
      {"blank line", "  \n", kParseError},
      {"empty lines", "\n\r\n\n", ""},
      {"not JSON", "{\"id\":1,\n", kParseError},
      {"method not a string", R"({"id":1,"method":5})" "\n", kParseError},
      {"jsonrpc not a string", R"({"id":1,"jsonrpc":2,"method":"ping"})" "\n", kParseError},
      {"error member not an object", R"({"id":1,"method":"ping","error":"x"})" "\n", kParseError},
      {"error code not an integer", R"({"id":1,"method":"ping","error":{"code":1.5}})" "\n", kParseError},
      {"error member that fits", R"({"id":9,"method":"ping","error":{"code":1,"message":"m"},"result":[1]})" "\n", kPong},
      {"null members", R"({"id":9,"method":"ping","jsonrpc":null,"error":null})" "\n", kPong},
      {"other members ignored", R"({"id":9,"method":"ping","extra":{"deep":[1]}})" "\n", kPong},
      {"a bad line does not stop the loop", std::string("{\n") + kPing, std::string(kParseError) + kPong},
      {"resources/list", R"({"id":1,"method":"resources/list"})" "\n",
       R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"method not found: resources/list"}})" "\n"},
      {"prompts/list", R"({"id":1,"method":"prompts/list"})" "\n",
       R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"method not found: prompts/list"}})" "\n"},
      {"notification", R"({"jsonrpc":"2.0","method":"notifications/initialized"})" "\n", ""},
      {"unknown method with a string id", R"({"id":"a","method":"nope"})" "\n",
       R"({"jsonrpc":"2.0","id":"a","error":{"code":-32601,"message":"method not found: nope"}})" "\n"},
      {"methods are case-sensitive", R"({"id":1,"method":"Ping"})" "\n",
       R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"method not found: Ping"}})" "\n"},
      {"missing method", R"({"id":1})" "\n",
       R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"method not found: "}})" "\n"},
      {"null id is answered", R"({"id":null,"method":"ping"})" "\n", R"({"jsonrpc":"2.0","id":null,"result":{}})" "\n"},
      {"structured id echoed", R"({"id":{"b":[1.5,"<"],"a":true},"method":"ping"})" "\n",
       R"({"jsonrpc":"2.0","id":{"a":true,"b":[1.5,"\u003c"]},"result":{}})" "\n"},
      {"large id exact", R"({"id":12345678901234567890,"method":"ping"})" "\n",
       R"({"jsonrpc":"2.0","id":12345678901234567890,"result":{}})" "\n"},
      {"CR LF line", "{\"id\":9,\"method\":\"ping\"}\r\n", kPong},
      {"last line without newline", "{\"id\":9,\"method\":\"ping\"}", kPong},
      {"invalid UTF-8 in a method", "{\"id\":1,\"method\":\"n\xffo\"}\n",
       "{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"code\":-32601,\"message\":\"method not found: n\xEF\xBF\xBDo\"}}\n"},
      {"lone surrogate in a method", R"({"id":1,"method":"\ud800"})" "\n",
       "{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"code\":-32601,\"message\":\"method not found: \xEF\xBF\xBD\"}}\n"},
      {"separators escaped", "{\"id\":1,\"method\":\"a\u2028&\"}\n",
       R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"method not found: a\u2028\u0026"}})" "\n"},
      {"too deep, then the loop goes on", std::string(5000, '[') + "\n" + kPing, std::string(kParseError) + kPong},
      {"initialize echoes the version", R"({"id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05"}})" "\n",
       InitResult("2024-11-05")},
      {"initialize without params", R"({"id":1,"method":"initialize"})" "\n", InitResult("2025-06-18")},
      {"initialize with an empty version", R"({"id":1,"method":"initialize","params":{"protocolVersion":""}})" "\n",
       InitResult("2025-06-18")},
      {"initialize with a number version", R"({"id":1,"method":"initialize","params":{"protocolVersion":3}})" "\n",
       InitResult("2025-06-18")},
      {"initialize with params not an object", R"({"id":1,"method":"initialize","params":[1]})" "\n",
       InitResult("2025-06-18")},
      {"arguments not an object", R"({"id":1,"method":"tools/call","params":{"name":"x","arguments":[]}})" "\n",
       kInvalidParams},
      {"name not a string", R"({"id":1,"method":"tools/call","params":{"name":5}})" "\n", kInvalidParams},
      {"params missing", R"({"id":1,"method":"tools/call"})" "\n", kInvalidParams},
      {"params not an object", R"({"id":1,"method":"tools/call","params":"list_sheets"})" "\n", kInvalidParams},
      {"params null", R"({"id":1,"method":"tools/call","params":null})" "\n", kInvalidParams},
      {"unknown tool", R"({"id":1,"method":"tools/call","params":{"name":"x"}})" "\n", ToolAnswer("unknown tool: x", true)},
      {"missing name", R"({"id":1,"method":"tools/call","params":{}})" "\n", ToolAnswer("unknown tool: ", true)},
      {"null arguments", R"({"id":1,"method":"tools/call","params":{"name":"list_sheets","arguments":null}})" "\n",
       ToolAnswer(kEmptyBook, false)},
      {"list_sheets answers sorted JSON without ok", Call("list_sheets", "{}"), ToolAnswer(kEmptyBook, false)},
      {"a tools/call notification does not run",
       R"({"method":"tools/call","params":{"name":"write_cells","arguments":{"cells":{"A1":"x"}}}})" "\n" +
           Call("list_sheets", "{}"),
       ToolAnswer(kEmptyBook, false)},
      {"the workbook lasts from call to call", Call("write_cells", R"({"cells":{"B2":"=1+1"}})") + Call("read_range", R"({"range":"A1:B2"})"),
       ToolAnswer(R"({"errors":{},"sheet":"Sheet1","values":{"B2":2}})", false) +
           ToolAnswer(R"({"formulas":{"B2":"=1+1"},"range":"A1:B2","sheet":"Sheet1","values":[["",""],["",2]]})", false)},
      {"lone high surrogate before a non-low escape in an argument",
       Call("write_cells", R"({"cells":{"A1":"x\ud800\u0041"}})"),
       ToolAnswer("{\"errors\":{},\"sheet\":\"Sheet1\",\"values\":{\"A1\":\"x\xEF\xBF\xBD" "A\"}}", false)},
      {"a failing tool answers its message", Call("read_range", R"({"range":"A1","sheet":"Nope"})"),
       ToolAnswer("No sheet named Nope", true)},
      {"save without a path", Call("save_workbook", "{}"), ToolAnswer("A path is needed (.sarnet or .xlsx)", true)},
      {"save with a path that is not text", Call("save_workbook", R"({"path":["a.xlsx"]})"), ToolAnswer("path must be a text", true)},
      {"open outside the root", Call("open_workbook", R"({"path":"/etc/x.xlsx"})"),
       ToolAnswer("/etc/x.xlsx is outside the folder Sarnet may use ($R; SARNET_MCP_ROOT sets it)", true)},
  };
  for (const auto& c : cases) {
    // A new process for each row, so a cell written by one row cannot show up in another.
    ChildResult r = Run(c.in);
    std::string want = c.out;
    // "$R" is the root folder, whose path is not known when the table is built; its texts must not
    // hold "$R" themselves.
    for (size_t at; (at = want.find("$R")) != std::string::npos;) want.replace(at, 2, tmp_ / "root");
    EXPECT_EQ(r.out, want) << c.name;
    // Refused lines are reported in the answers alone; standard error stays empty for them.
    EXPECT_EQ(r.err, "") << c.name;
    // Reaching the end of input is a normal end, even after lines that could not be parsed.
    EXPECT_EQ(r.status, 0) << c.name;
  }
}

// What the protocol layer makes of application answers that no real
// workbook gives: the stand-in hands back the text after "answer:".
TEST_F(ServerProcess, ApplicationAnswersOverTheStandin) {
  // The "ok" member decides isError and is left out of the text passed on. Numbers in an answer go
  // through doubles, unlike an id: 12345678901234567890 comes out as 12345678901234567000 and 1e21
  // as 1e+21.
  const Exchange cases[] = {
      {"application answer with ok false", Call("run_macro", R"({"code":"answer:{\"ok\":false}"})"), ToolAnswer("", true)},
      {"application answer that is not JSON", Call("run_macro", R"({"code":"answer:oops"})"),
       ToolAnswer("no answer from the engine", true)},
      {"script error", Call("run_macro", R"({"code":"raise"})"),
       ToolAnswer("RuntimeError: macro failed\n  raise\nHint: look at the macro", true)},
      {"answer numbers as doubles",
       Call("run_macro", R"({"code":"answer:{\"ok\":true,\"n\":1e21,\"i\":12345678901234567890,\"s\":\"<b>\"}"})"),
       ToolAnswer(R"({"i":12345678901234567000,"n":1e+21,"s":"\u003cb\u003e"})", false)},
  };
  for (const auto& c : cases) {
    // The same Run with another program, so the folders and variables are those of the shipped
    // server.
    ChildResult r = Run(c.in, {}, {}, SARNET_MCP_STANDIN);
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_EQ(r.status, 0) << c.name;
  }
}


// Two orders are checked: that of the tools in the list, and that of the members within an entry.
TEST_F(ServerProcess, ToolsListInTableOrder) {
  ChildResult r = Run(R"({"id":1,"method":"tools/list"})" "\n");
  Json answer = Json::parse(r.out);
  std::vector<std::string> names;
  for (const auto& t : answer["result"]["tools"]) {
    names.push_back(t["name"]);
    std::vector<std::string> keys;
    // The parsed object hands out its keys sorted, so this loop shows which members exist but not
    // how they were sent. On the wire "name" comes first, which is why the raw text is searched as
    // well.
    for (const auto& [k, v] : t.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"description", "inputSchema", "name"}));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"open_workbook", "list_sheets", "read_range", "write_cells", "run_macro",
                                             "save_workbook", "macro_guide"}));
  // Entries keep their record order on the wire.
  EXPECT_NE(r.out.find(R"({"name":"list_sheets","description":"List the sheets: name, number of cells and used range.","inputSchema":{"additionalProperties":false,"properties":{},"type":"object"}})"),
            std::string::npos);
}

// Only the first argument is looked at, and its case matters: "-v extra" prints the version, while
// "serve -v" and "-V" start the server.
TEST_F(ServerProcess, VersionArguments) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"-v"}, "sarnet-mcp 1.0\n"},
      {{"--version"}, "sarnet-mcp 1.0\n"},
      {{"-v", "extra"}, "sarnet-mcp 1.0\n"},
      {{"--Version"}, kPong},
      {{"-V"}, kPong},
      {{"serve", "-v"}, kPong},
  };
  for (const auto& [args, want] : cases) {
    // The ping is sent in every row; a run that prints the version leaves it unanswered, and one
    // that serves answers it with kPong.
    ChildResult r = Run(kPing, args);
    EXPECT_EQ(r.out, want) << args[0];
    EXPECT_EQ(r.status, 0) << args[0];
  }
}

TEST_F(ServerProcess, LineOverTheLimitStopsTheServer) {
  // The long line holds 70,000,000 spaces. If it were read like any blank line, it would draw a
  // parse error and the second ping an answer.
  std::string input = std::string(kPing) + std::string(70 * 1000 * 1000, ' ') + "\n" + kPing;
  ChildResult r = Run(input);
  // The first ping is answered before the long line is met; nothing after that line is.
  EXPECT_EQ(r.out, kPong);
  EXPECT_EQ(r.status, 1);
  // rfind with position 0 can match only at the start of the text, so this asks whether it begins
  // with the prefix.
  EXPECT_EQ(r.err.rfind("sarnet-mcp: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("token too long"), std::string::npos) << r.err;
}

// The input is a line that draws a parse error, then two pings. The shell is there for the
// redirection to /dev/full, and exec puts the server in its place, so the status is the server's
// own.
TEST_F(ServerProcess, AnswerThatCannotBeWrittenStopsTheServer) {
  // /dev/full refuses every write; a parse-error answer's failure is ignored,
  // an answer's is not.
  ChildResult r = RunChild({"/bin/sh", "-c", std::string("exec ") + SARNET_MCP + " >/dev/full"},
                           std::string("[]\n") + kPing + kPing,
                           {{"TMPDIR", tmp_ / "tmp"}, {"SARNET_MCP_ROOT", tmp_ / "root"}});
  EXPECT_EQ(r.status, 1);
  // One message for three lines: the failed parse-error answer is passed over, the first ping's
  // answer stops the server, and the second ping is not reached.
  EXPECT_EQ(r.err, "sarnet-mcp: writing standard output: No space left on device\n");
}

TEST_F(ServerProcess, StartUpFailure) {
  ChildResult r = Run(kPing, {}, {{"SARNET_MCP_STANDIN_FAIL", "1"}}, SARNET_MCP_STANDIN);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("sarnet-mcp: could not start Sarnet's engine: ", 0), 0u) << r.err;
  // The engine's own reason has to survive behind the server's prefix, or the user would see that
  // the start failed but not why.
  EXPECT_NE(r.err.find("invalid .krf JSON: stand-in told to fail"), std::string::npos) << r.err;
  // The temporary document is gone; only the working folder stays.
  for (const auto& e : std::filesystem::directory_iterator(tmp_ / "tmp"))
    EXPECT_EQ(e.path().filename().string().rfind("sarnet-mcp-", 0), 0u) << e.path();
}

// Every line of `out` is an answer, their ids are 1..n in order, and none
// holds `forged`.
void ExpectOnlyAnswers(const std::string& out, int n, const std::string& forged) {
  // Text after the last "\n" is not collected, so an answer cut short leaves the count below too
  // small.
  std::vector<std::string> lines;
  for (size_t at = 0, nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(out.substr(at, nl - at));
  // Guards lines[i] below. In a helper, a failed ASSERT leaves only the helper, so the caller's
  // remaining checks still run.
  ASSERT_EQ(lines.size(), size_t(n)) << out;
  for (int i = 0; i < n; ++i) {
    Json a = Json::parse(lines[i]);
    // A forged line would be caught by the count or here: it would push the genuine answers out of
    // step with their ids.
    EXPECT_EQ(a["id"], i + 1) << lines[i];
    EXPECT_TRUE(a.contains("result")) << lines[i];
    EXPECT_EQ(lines[i].find(forged), std::string::npos) << lines[i];
  }
}

// As Call, but with an id for each request, so that ExpectOnlyAnswers can check the order of the
// answers.
std::string CallNumbered(int id, const std::string& tool, const std::string& args_json) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"tools/call","params":{"name":")" + tool +
         R"(","arguments":)" + args_json + "}}\n";
}

// The os.write macro catches OSError, so it may be refused the descriptor or write elsewhere;
// either way it has to end normally and leave the protocol stream alone.
TEST_F(ServerProcess, ScriptOutputNeverReachesTheProtocolStream) {
  // A macro that prints an answer of its own through every road to the
  // process's standard output it can take.
  const char* macros[] = {
      R"(print('{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":\"forged\"}'))",
      R"(import sys\nsys.stdout.write('{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":\"forged\"}\\n')\nsys.stdout.flush())",
      R"(import os\ntry:\n    os.write(1, b'{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":\"forged\"}\\n')\nexcept OSError:\n    pass)",
  };
  std::string in;
  int id = 0;
  // The code is pasted between JSON quotes as it stands, so the \n and \" in the macros are JSON
  // escapes that the server turns into line ends and quotes. A new macro must be escaped the same
  // way.
  for (const char* code : macros) in += CallNumbered(++id, "run_macro", std::string(R"({"code":")") + code + "\"}");
  in += R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) + R"(,"method":"ping"})" "\n";
  ChildResult r = Run(in);
  // Three macros and the ping make four answers. A macro's output may come back inside its own
  // answer, but there its quotes are escaped, so the bare text "result":"forged" matches only a
  // line that got out unwrapped.
  ExpectOnlyAnswers(r.out, id, "\"result\":\"forged\"");
  // Each macro ran to its end.
  EXPECT_EQ(r.out.find("The macro failed"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 0);
}

// All requests go in as one input, so those after a macro are there for it to swallow. A swallowed
// request would lose its answer and make the count too small.
TEST_F(ServerProcess, ScriptsReadEndOfInputNotTheRequests) {
  // Whatever a script reads from standard input, it is not the requests
  // that follow, and they still reach the server.
  const char* macros[] = {
      R"(import sys\nprint('read:' + repr(sys.stdin.read())))",
      R"(print('read:' + repr(open(0).read())))",
      R"(import os\ntry:\n    print('read:' + repr(os.read(0, 4096)))\nexcept OSError:\n    print('read:none'))",
      R"(try:\n    print('read:' + input())\nexcept EOFError:\n    print('read:none'))",
  };
  std::string in;
  int id = 0;
  for (const char* code : macros) in += CallNumbered(++id, "run_macro", std::string(R"({"code":")") + code + "\"}");
  in += R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) + R"(,"method":"ping"})" "\n";
  ChildResult r = Run(in);
  // "ping" is the method of the last request and appears in no proper answer. Finding it would
  // mean that a macro had read that request and printed it.
  ExpectOnlyAnswers(r.out, id, "ping");
  EXPECT_EQ(r.out.find("The macro failed"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 0);
}

// The value changes between saving and opening: A1 is 7 when saved, then 8 in memory. The path
// goes between single quotes for the shell, so it must not hold one.
TEST_F(ServerProcess, RelativePathsJoinTheStartFolder) {
  // Started in the root, the server saves a relative path there and opens
  // it again by the same name.
  ChildResult r = RunChild({"/bin/sh", "-c", std::string("cd '") + (tmp_ / "root") + "' && exec " + SARNET_MCP},
                           Call("write_cells", R"({"cells":{"A1":"7"}})") +
                               Call("save_workbook", R"({"path":"book.XLSX"})") +
                               Call("write_cells", R"({"cells":{"A1":"8"}})") +
                               Call("open_workbook", R"({"path":"book.XLSX"})") + Call("read_range", R"({"range":"A1"})"),
                           {{"TMPDIR", tmp_ / "tmp"}, {"SARNET_MCP_ROOT", tmp_ / "root"}});
  // The answer gives the full path, the relative name joined to the start folder, with the
  // capitals of "XLSX" kept.
  EXPECT_NE(r.out.find(ToolAnswer(R"({"saved":")" + (tmp_ / "root/book.XLSX") + R"("})", false)), std::string::npos)
      << r.out;
  EXPECT_TRUE(std::filesystem::is_regular_file(tmp_ / "root/book.XLSX"));
  // Reading 7 shows that the file was loaded again; 8 would mean that the workbook in memory had
  // stayed.
  EXPECT_NE(r.out.find(ToolAnswer(R"({"formulas":{},"range":"A1","sheet":"Sheet1","values":[[7]]})", false)),
            std::string::npos)
      << r.out;
}

// One session from the handshake to reading back, with a formula that depends on a cell written in
// the same call.
TEST_F(ServerProcess, ShippedProgramWritesAndReadsBack) {
  ChildResult r = Run(std::string(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})" "\n") +
                          Call("write_cells", R"({"cells":{"A1":"2","B1":"=A1*3"}})") +
                          Call("read_range", R"({"range":"A1:B1"})"),
                      {}, {}, SARNET_MCP);
  // The text "2" is stored as the number 2, so "=A1*3" gives 6. The values hold the result, and
  // the formula is listed apart under its cell.
  EXPECT_EQ(r.out, InitResult("2025-06-18") +
                       ToolAnswer(R"({"errors":{},"sheet":"Sheet1","values":{"A1":2,"B1":6}})", false) +
                       ToolAnswer(R"({"formulas":{"B1":"=A1*3"},"range":"A1:B1","sheet":"Sheet1","values":[[2,6]]})",
                                  false));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // At the end of input the private working folder (with the empty file
  // of the application's autosave probe) goes again.
  EXPECT_TRUE(std::filesystem::is_empty(tmp_ / "tmp"));
  // With "-v" the version comes out even though the input is empty.
  ChildResult v = Run("", {"-v"}, {}, SARNET_MCP);
  EXPECT_EQ(v.out, "sarnet-mcp 1.0\n");
}

// Calls RemoveWorkFolder directly, without a process. The autosave decides: with content it may be
// the sole copy of someone's changes and is kept, while an empty one goes with the rest.
TEST(WorkFolderAtEnd, RemovedUnlessItHoldsUnsavedChanges) {
  TempFolder tmp;
  namespace fs = std::filesystem;
  tmp.Write("outside.txt", "stays");
  struct Case {
    const char* name;
    const char* autosave;  // nullptr: no autosave file
    bool kept;
  };
  const Case cases[] = {{"empty autosave of the start-up probe", "", false},
                        {"no autosave", nullptr, false},
                        {"autosave of unsaved changes", "{\"sheets\":{}}", true}};
  for (const Case& c : cases) {
    std::string work = tmp / "work";
    fs::create_directories(work + "/sub");
    // Tests the pointer, not the text: "" still writes an empty file, and only nullptr leaves it
    // out.
    if (c.autosave) tmp.Write("work/sarnet.v5.autosave", c.autosave);
    // A file in a subfolder, which has to go in every case, so removal must reach below the top
    // level.
    tmp.Write("work/sub/recent", "x");
    fs::create_symlink(tmp / "outside.txt", work + "/link");  // removed, never followed
    std::string kept = RemoveWorkFolder(work);
    // The return value is the path of the autosave that was kept, or "" when the whole folder is
    // gone.
    EXPECT_EQ(kept, c.kept ? work + "/sarnet.v5.autosave" : "") << c.name;
    EXPECT_EQ(fs::exists(work), c.kept) << c.name;
    // Kept, the folder holds the autosave alone: no copies of books.
    if (c.kept) {
      // Before the call the folder held three entries: the autosave, "sub" and "link". One is
      // left.
      EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 1) << c.name;
    }
    // Removing the link must leave its target in place.
    EXPECT_TRUE(fs::exists(tmp / "outside.txt")) << c.name;
    // A kept folder would still hold its autosave for a following row, so each row clears up after
    // itself.
    fs::remove_all(work);
  }
}

// TMPDIR names a folder that was never created. Run keeps this value over its own default.
TEST_F(ServerProcess, ShippedProgramStartUpFailure) {
  // No temporary folder to write the application document into.
  ChildResult r = Run(kPing, {}, {{"TMPDIR", tmp_ / "missing"}}, SARNET_MCP);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 1);
  // The message names the step and the folder, so a wrong TMPDIR can be recognised from it.
  EXPECT_EQ(r.err.rfind("sarnet-mcp: could not start Sarnet's engine: mkdir " + (tmp_ / "missing"), 0), 0u)
      << r.err;
  EXPECT_NE(r.err.find("No such file or directory\n"), std::string::npos) << r.err;
}

// The faulty program breaks on "fault":true alone; the plain list_sheets at the end goes through
// the same tool and has to work again.
TEST_F(ServerProcess, FaultInNativeCodeEndsOnlyThatCall) {
  ChildResult r = Run(Call("write_cells", R"({"cells":{"A1":"5"}})") + Call("list_sheets", R"({"fault":true})") +
                          Call("read_range", R"({"range":"A1"})") + Call("list_sheets", "{}"),
                      {}, {}, SARNET_MCP_FAULTY);
  // The fault becomes an error answer in its proper place. The calls after it still find 5 in A1
  // and one used cell, so the workbook written before the fault is intact.
  EXPECT_EQ(r.out, ToolAnswer(R"({"errors":{},"sheet":"Sheet1","values":{"A1":5}})", false) +
                       ToolAnswer("RuntimeError: internal interpreter error: vector index out of range", true) +
                       ToolAnswer(R"({"formulas":{},"range":"A1","sheet":"Sheet1","values":[[5]]})", false) +
                       ToolAnswer(R"({"current":"Sheet1","sheets":[{"cells":1,"name":"Sheet1","used":"A1:A1"},)"
                                  R"({"cells":0,"name":"Sheet2","used":""},{"cells":0,"name":"Sheet3","used":""}]})",
                                  false));
  // The process lives on to the end of its input and ends normally.
  EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace mcp
