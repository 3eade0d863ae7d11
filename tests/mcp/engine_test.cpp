// The engine bridge over a scripted runtime: start-up on disk, what is asked
// of the application, and how its answers become tool results.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>
#include <unistd.h>

#include "mcp/engine.h"
#include "mcp/root_folder.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace mcp {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempFolder;

// The names in a folder.
std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// What the private folder holds between calls: the folder user code gets
// for its temporary files and the lock that marks the server alive.
const std::set<std::string> kIdleWork = {"tmp", kWorkLockName};

// Plays back one answer per call and records what was asked.
struct Script {
  std::string answer;
  std::optional<std::string> call_error;
  std::string op, args;
  int calls = 0;
  std::string loaded_path, loaded_text;
  std::optional<std::string> load_error;
  // Called with the path a save is given, before the answer is played
  // back: the application's write.
  std::function<void(const std::string&)> on_save;
};

class ScriptedPreview final : public Preview {
 public:
  explicit ScriptedPreview(Script& s) : s_(s) {}
  object::Result<std::string> Answer(std::string_view op, std::string_view args) override {
    ++s_.calls;
    s_.op = op;
    s_.args = args;
    if (s_.call_error) return object::Error::Text(*s_.call_error);
    if (s_.on_save && op == "save") s_.on_save(Json::parse(args)["path"].get<std::string>());
    return s_.answer;
  }

 private:
  Script& s_;
};

class ScriptedRuntime final : public FormsRuntime {
 public:
  explicit ScriptedRuntime(Script& s) : s_(s) {}
  object::Result<std::unique_ptr<Preview>> StartPreview(const std::string& path) override {
    s_.loaded_path = path;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    s_.loaded_text = text.str();
    if (s_.load_error) return object::Error::Text(*s_.load_error);
    return std::unique_ptr<Preview>(new ScriptedPreview(s_));
  }

 private:
  Script& s_;
};

// Runs each test from a start folder of its own, with TMPDIR in a scratch
// folder, and restores the working folder afterwards.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(tmp_ / "start");
    fs::create_directory(tmp_ / "tmp");
    saved_cwd_ = CurrentFolder();
    ASSERT_EQ(::chdir((tmp_ / "start").c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(::chdir(saved_cwd_.c_str()), 0); }

  std::unique_ptr<Engine> StartEngine() {
    auto e = Engine::Start(runtime_, "{\"forms\":[]}");
    EXPECT_TRUE(e.ok()) << e.error().text();
    return e.ok() ? e.take_value() : nullptr;
  }

  static std::string Text(const Json& answer) { return ToJson(answer); }

  TempFolder tmp_;
  ScopedEnv tmpdir_{"TMPDIR", tmp_ / "tmp"};
  ScopedEnv root_{"SARNET_MCP_ROOT", tmp_ / "start"};
  std::string saved_cwd_;
  Script script_;
  ScriptedRuntime runtime_{script_};
};

TEST_F(EngineTest, StartUpWritesLoadsAndRemovesTheDocument) {
  auto engine = StartEngine();
  ASSERT_TRUE(engine);
  EXPECT_EQ(script_.loaded_text, "{\"forms\":[]}");
  EXPECT_TRUE(std::regex_match(script_.loaded_path, std::regex(tmp_ / "tmp/sarnet-[0-9]+\\.krf")))
      << script_.loaded_path;
  EXPECT_FALSE(fs::exists(script_.loaded_path));
  EXPECT_EQ(engine->start_folder(), tmp_ / "start");
  std::string work = CurrentFolder();
  EXPECT_TRUE(std::regex_match(work, std::regex(tmp_ / "tmp/sarnet-mcp-[0-9]+"))) << work;
  EXPECT_EQ(Entries(work), kIdleWork);
  EXPECT_EQ(fs::status(work).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(EngineTest, StartUpFailureRemovesTheDocument) {
  script_.load_error = "x.krf: invalid .krf JSON: unexpected end";
  auto e = Engine::Start(runtime_, "{");
  ASSERT_TRUE(e.is_error());
  EXPECT_EQ(e.error().text(), "x.krf: invalid .krf JSON: unexpected end");
  EXPECT_FALSE(fs::exists(script_.loaded_path));
}

TEST_F(EngineTest, StartUpFailsWithoutATemporaryFolder) {
  ScopedEnv tmpdir("TMPDIR", tmp_ / "missing");
  auto e = Engine::Start(runtime_, "{}");
  ASSERT_TRUE(e.is_error());
  EXPECT_EQ(e.error().text().rfind("mkdir " + (tmp_ / "missing/sarnet-mcp-"), 0), 0u) << e.error().text();
  EXPECT_EQ(script_.loaded_path, "");
}

TEST_F(EngineTest, CallsTheApplicationWithTheOperationAndArguments) {
  auto engine = StartEngine();
  script_.answer = Text({{"ok", true}});
  engine->CallTool("write_cells", Json{{"cells", {{"A1", "=1+1"}}}, {"sheet", "<S>"}});
  EXPECT_EQ(script_.op, "write");
  EXPECT_EQ(script_.args, R"({"cells":{"A1":"=1+1"},"sheet":"\u003cS\u003e"})");
  engine->CallTool("list_sheets", nullptr);
  EXPECT_EQ(script_.op, "sheets");
  EXPECT_EQ(script_.args, "{}");
}

struct AnswerCase {
  const char* name;
  std::string answer;
  const char* text;
  bool is_error;
};

TEST_F(EngineTest, ShapesTheAnswer) {
  auto engine = StartEngine();
  const AnswerCase cases[] = {
      {"answer without ok", Text({{"current", "Sheet1"}, {"sheets", Json::array()}}), "", true},
      {"answer object", Text({{"ok", true}, {"sheets", Json::array()}, {"current", "Sheet1"}}),
       R"({"current":"Sheet1","sheets":[]})", false},
      {"ok false without error", Text({{"ok", false}}), "", true},
      {"ok false with error", Text({{"ok", false}, {"error", "No such sheet: X"}}), "No such sheet: X", true},
      {"ok false with a non-text error", Text({{"ok", false}, {"error", 5}}), "", true},
      {"ok that is not a boolean", Text({{"ok", "true"}, {"error", "e"}}), "e", true},
      {"guide alone is plain text", Text({{"ok", true}, {"guide", "Cell(\"A1\") <b>"}}), "Cell(\"A1\") <b>", false},
      {"guide beside other keys", Text({{"ok", true}, {"guide", "g"}, {"n", 1}}), R"({"guide":"g","n":1})", false},
      {"guide that is not text", Text({{"ok", true}, {"guide", 5}}), R"({"guide":5})", false},
      {"ok alone", Text({{"ok", true}}), "{}", false},
      {"numbers as doubles", Text({{"ok", true}, {"a", 1e21}, {"b", 1e-7}, {"c", 0.000001}, {"d", 123456789012345678}, {"e", 3.0}}),
       R"({"a":1e+21,"b":1e-7,"c":0.000001,"d":123456789012345680,"e":3})", false},
      {"html escaped", Text({{"ok", true}, {"s", "<a&b>\u2028"}}), R"({"s":"\u003ca\u0026b\u003e\u2028"})", false},
      {"answer empty", "", "no answer from the engine", true},
      {"answer null", "null", "no answer from the engine", true},
      {"answer not an object", "[1]", "no answer from the engine", true},
      {"answer not JSON", "{ok", "no answer from the engine", true},
  };
  for (const auto& c : cases) {
    script_.answer = c.answer;
    ToolResult r = engine->CallTool("list_sheets", nullptr);
    EXPECT_EQ(r.text, c.text) << c.name;
    EXPECT_EQ(r.is_error, c.is_error) << c.name;
  }
  script_.call_error = "NameError: name 'x' is not defined (line 3)";
  ToolResult r = engine->CallTool("macro_guide", nullptr);
  EXPECT_EQ(r.text, "NameError: name 'x' is not defined (line 3)");
  EXPECT_TRUE(r.is_error);
}

struct PathCase {
  const char* name;
  const char* tool;
  Json args;
  const char* called;  // the arguments the application receives ("$S" = start folder); null: not called
  const char* text;    // the result text when not called
};

TEST_F(EngineTest, PathsBeforeTheApplication) {
  auto engine = StartEngine();
  std::string work = CurrentFolder();
  for (const char* f : {"book.XLSX", "b.sarnet", "a.xlsx"}) std::ofstream(tmp_ / ("start/" + std::string(f))) << "PK";
  script_.answer = Text({{"ok", true}});
  // "$W" is the engine's private folder: the application is handed a copy
  // there, never the path itself.
  const PathCase cases[] = {
      {"relative path joined to the start folder", "open_workbook", {{"path", "book.XLSX"}}, R"({"path":"$W/open.xlsx"})", nullptr},
      {"relative path cleaned", "open_workbook", {{"path", "./sub/../b.sarnet"}}, R"({"path":"$W/open.sarnet"})", nullptr},
      {"absolute path resolved as the rule resolves it", "open_workbook", {{"path", "$S//x/../a.xlsx"}}, R"({"path":"$W/open.xlsx"})", nullptr},
      {"other arguments kept", "open_workbook", {{"path", "a.xlsx"}, {"n", 2}}, R"({"n":2,"path":"$W/open.xlsx"})", nullptr},
      {"empty path skips the rule", "save_workbook", {{"path", ""}}, R"({"path":""})", nullptr},
      {"empty path to open", "open_workbook", {{"path", ""}}, R"({"path":""})", nullptr},
      {"missing path skips the rule", "save_workbook", Json::object(), "{}", nullptr},
      {"path on a tool without one is not judged", "read_range", {{"path", "/etc/passwd"}}, R"({"path":"/etc/passwd"})", nullptr},
      {"path that is not text", "open_workbook", {{"path", 5}}, nullptr, "path must be a text"},
      {"null path", "save_workbook", {{"path", nullptr}}, nullptr, "path must be a text"},
      {"wrong extension", "open_workbook", {{"path", "notes.txt"}}, nullptr, "$S/notes.txt: only .sarnet and .xlsx files"},
      {"missing file", "open_workbook", {{"path", "gone.xlsx"}}, nullptr, "Could not open $S/gone.xlsx (a .sarnet or .xlsx file)"},
      {"outside the root", "save_workbook", {{"path", "../x.xlsx"}}, nullptr,
       "$B/x.xlsx is outside the folder Sarnet may use ($S; SARNET_MCP_ROOT sets it)"},
      {"unknown tool", "open", {{"path", "a.xlsx"}}, nullptr, "unknown tool: open"},
      {"tool names are exact", "List_sheets", Json::object(), nullptr, "unknown tool: List_sheets"},
  };
  auto expand = [&](std::string s) {
    for (size_t at; (at = s.find("$S")) != std::string::npos;) s.replace(at, 2, tmp_ / "start");
    for (size_t at; (at = s.find("$B")) != std::string::npos;) s.replace(at, 2, tmp_.path());
    for (size_t at; (at = s.find("$W")) != std::string::npos;) s.replace(at, 2, work);
    return s;
  };
  for (const auto& c : cases) {
    Json args = c.args;
    if (auto p = args.find("path"); p != args.end() && p->is_string()) *p = expand(p->get<std::string>());
    int calls = script_.calls;
    ToolResult r = engine->CallTool(c.tool, args);
    if (c.called) {
      EXPECT_EQ(script_.calls, calls + 1) << c.name;
      EXPECT_EQ(script_.args, expand(c.called)) << c.name;
      EXPECT_FALSE(r.is_error) << c.name;
    } else {
      EXPECT_EQ(script_.calls, calls) << c.name;
      EXPECT_EQ(r.text, expand(c.text)) << c.name;
      EXPECT_TRUE(r.is_error) << c.name;
    }
  }
  // The private copies do not outlive their call.
  EXPECT_EQ(Entries(work), kIdleWork);
}

// A save is written privately, then copied beside its target under the
// target's name + ".tmp" and renamed over it: a link that appears at the
// target's name is replaced, never written through; a stale ".tmp" of a
// killed save is replaced; the answer names the path as the tool was given
// it.
TEST_F(EngineTest, SaveIsRenamedOverTheTarget) {
  auto engine = StartEngine();
  std::string work = CurrentFolder();
  auto read = [](const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::string temp;
  script_.on_save = [&](const std::string& path) {
    temp = path;
    std::ofstream(path) << "{\"book\":2}";
  };
  std::ofstream(tmp_ / "start/book.sarnet.tmp") << "left by a killed save";
  script_.answer = Text({{"ok", true}, {"saved", work + "/save.sarnet"}});
  ToolResult r = engine->CallTool("save_workbook", Json{{"path", "sub/../book.sarnet"}});
  ASSERT_FALSE(r.is_error) << r.text;
  EXPECT_EQ(r.text, ToJson(Json{{"saved", tmp_ / "start/book.sarnet"}}));
  EXPECT_EQ(temp, work + "/save.sarnet");
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_FALSE(fs::exists(tmp_ / "start/book.sarnet.tmp"));
  EXPECT_EQ(read(tmp_ / "start/book.sarnet"), "{\"book\":2}");

  // The rule passes (nothing is there yet); then, while the application
  // writes, a link to a file outside the root appears at the name, and one
  // at the temporary name.
  fs::create_directory(tmp_ / "outside");
  std::ofstream(tmp_ / "outside/victim.sarnet") << "{\"keep\":1}";
  std::ofstream(tmp_ / "outside/victim.tmp") << "{\"keep\":2}";
  script_.on_save = [&](const std::string& path) {
    fs::create_symlink(tmp_ / "outside/victim.sarnet", tmp_ / "start/late.sarnet");
    fs::create_symlink(tmp_ / "outside/victim.tmp", tmp_ / "start/late.sarnet.tmp");
    std::ofstream(path) << "{\"new\":3}";
  };
  r = engine->CallTool("save_workbook", Json{{"path", "late.sarnet"}});
  ASSERT_FALSE(r.is_error) << r.text;
  EXPECT_EQ(read(tmp_ / "outside/victim.sarnet"), "{\"keep\":1}");
  EXPECT_EQ(read(tmp_ / "outside/victim.tmp"), "{\"keep\":2}");
  EXPECT_FALSE(fs::is_symlink(tmp_ / "start/late.sarnet"));
  EXPECT_EQ(read(tmp_ / "start/late.sarnet"), "{\"new\":3}");

  // A failing application leaves no temporary file, and its text names the
  // path as given.
  script_.on_save = [&](const std::string& path) {
    script_.answer = Text({{"ok", false}, {"error", "Could not write " + path + ": disk full"}});
  };
  ToolResult failed = engine->CallTool("save_workbook", Json{{"path", "c.xlsx"}});
  EXPECT_TRUE(failed.is_error);
  EXPECT_EQ(failed.text, "Could not write " + (tmp_ / "start/c.xlsx") + ": disk full");
  EXPECT_FALSE(fs::exists(tmp_ / "start/c.xlsx.tmp"));
  EXPECT_FALSE(fs::exists(tmp_ / "start/c.xlsx"));
  EXPECT_EQ(Entries(work), kIdleWork);
}

TEST(ToolResultJson, Shape) {
  EXPECT_EQ(ToolResultJson({"a<b", true}), R"({"content":[{"text":"a\u003cb","type":"text"}],"isError":true})");
  EXPECT_EQ(ToolResultJson({"", false}), R"({"content":[{"text":"","type":"text"}],"isError":false})");
}

}  // namespace
}  // namespace mcp
