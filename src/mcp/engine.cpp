// See engine.h.
#include "mcp/engine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "confine/policy.h"
#include "mcp/json_read.h"
#include "mcp/root_folder.h"
#include "mcp/workbook_files.h"
#include "mcp/work_folder.h"
#include "mcp/tools.h"
#include "object/core/bound.h"

namespace mcp {
namespace {

object::Error SysError(const char* what, const std::string& path) {
  return object::Error::Text(std::string(what) + " " + path + ": " + std::strerror(errno));
}

// Creates the file `path` owner-only with `text` in it; false with errno set
// when it exists already or cannot be made whole (nothing is left behind).
bool WriteNewFile(const std::string& path, std::string_view text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int saved = n < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(path.c_str());
      errno = saved;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(path.c_str());
    errno = saved;
    return false;
  }
  return true;
}

// Writes the document file, and the script beside it as its .krv sibling
// when there is one, owner-only; gives the document's path.
object::Result<std::string> WriteDocument(std::string_view doc, std::string_view script) {
  for (int attempt = 0;; ++attempt) {
    std::string base = RandomName("sarnet-", "", SystemTempFolder());
    std::string path = base + ".krf";
    if (WriteNewFile(path, doc)) {
      if (script.empty() || WriteNewFile(base + ".krv", script)) return path;
      int saved = errno;
      ::unlink(path.c_str());
      errno = saved;
      path = base + ".krv";
    }
    if (errno != EEXIST || attempt > 100) return SysError("write", path);
  }
}

// Seconds from the environment variable `name`: a positive number, else
// `fallback`.
double SecondsFrom(const char* name, double fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == 0) return fallback;
  char* end = nullptr;
  double d = std::strtod(v, &end);
  return end != v && *end == 0 && d > 0 ? d : fallback;
}

std::string SecondsText(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", s);
  return buf;
}

ToolResult Failure(std::string text) { return ToolResult{std::move(text), true}; }

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

JsonMember* FindMember(std::vector<JsonMember>& members, std::string_view key) {
  for (JsonMember& m : members)
    if (m.key == key) return &m;
  return nullptr;
}

// The text of a member whose value is a JSON string.
std::optional<std::string> TextOf(const JsonMember* m) {
  if (m == nullptr || !m->text.starts_with('"')) return std::nullopt;
  auto v = ParseJson(m->text);
  if (v.is_error() || !v.value().is_string()) return std::nullopt;
  return v.value().get<std::string>();
}

void SetText(JsonMember& m, std::string_view text) {
  m.text.clear();
  WriteJsonString(m.text, text);
}

// Turns the application's answer into the tool result's text.
ToolResult Shape(std::vector<JsonMember> answer) {
  JsonMember* ok = FindMember(answer, "ok");
  if (ok == nullptr || ok->text != "true") return Failure(TextOf(FindMember(answer, "error")).value_or(""));
  answer.erase(answer.begin() + (ok - answer.data()));
  if (answer.size() == 1 && answer[0].key == "guide") {
    if (auto guide = TextOf(&answer[0])) return ToolResult{std::move(*guide), false};
  }
  std::string text;
  WriteJsonMembers(text, answer);
  return ToolResult{std::move(text), false};
}

// Names of the environment user code sees, as they are at start-up: HOME
// (the root) and TMPDIR (a folder in the private one) are set apart.
bool UserVisibleVariable(std::string_view name) {
  return name == "LANG" || name == "LANGUAGE" || name == "TZ" || name.starts_with("LC_");
}

// The folder user code finds its temporary files in: made once, owner-only.
std::string UserTempFolder(const std::string& work) {
  std::string dir = work + "/tmp";
  ::mkdir(dir.c_str(), 0700);
  return dir;
}

// A folder beside the root, as it is at start-up.
confine::Beside Folder(const std::string& path, bool lookups_only, bool host_only) {
  auto folder = std::make_shared<confine::Root>();
  bool opened = folder->Open(path) == 0;
  return {std::move(folder), lookups_only, host_only, opened ? "" : CleanPath(path)};
}

// A macro's code comes from the assistant, whose instructions may come
// from a workbook's content, and code it leaves behind may run in any later
// call: the process is confined from here on.
std::unique_ptr<confine::Scope> Confine(const RootFolder& root, const std::string& work) {
  confine::HostRules rules;
  rules.beside.push_back(Folder(work, false, false));
  // The macro module folder may be looked in and read (edited modules are
  // read again), nothing more.
  // The application's own settings (its AI key among them) are for it
  // alone, not for the user code it runs.
  if (const char* home = std::getenv("HOME"); home && *home) {
    rules.beside.push_back(Folder(std::string(home) + "/Documents/Sarnet/Modules", true, false));
    rules.beside.push_back(Folder(std::string(home) + "/Library/Application Support/Sarnet", false, true));
  }
  rules.refusal = root.OutsideText("%p");
  auto env = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
  env->emplace_back("HOME", root.shown());
  env->emplace_back("TMPDIR", UserTempFolder(work));
  for (char** e = ::environ; e && *e; ++e) {
    std::string_view entry(*e);
    size_t eq = entry.find('=');
    if (eq != std::string_view::npos && UserVisibleVariable(entry.substr(0, eq)))
      env->emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
  }
  rules.environment = std::move(env);
  const char* net = std::getenv("SARNET_MCP_MACRO_NETWORK");
  rules.network = net != nullptr && std::string_view(net) == "1";
  rules.network_off = "network access is off for macros (SARNET_MCP_MACRO_NETWORK turns it on)";
  return std::make_unique<confine::Scope>(root.root(), std::move(rules));
}

}  // namespace

std::string ToolResultJson(const ToolResult& r) {
  std::string out = "{\"content\":[{\"text\":";
  WriteJsonString(out, r.text);
  out += ",\"type\":\"text\"}],\"isError\":";
  out += r.is_error ? "true}" : "false}";
  return out;
}

object::Result<std::unique_ptr<Engine>> Engine::Start(FormsRuntime& runtime, std::string_view document,
                                                      std::string_view script) {
  // The root is read here, once: nothing a call does to the environment
  // afterwards moves it.
  RootFolder root = RootFolder::FromEnvironment();
  std::string cwd = CurrentFolder();
  std::string temp = SystemTempFolder();
  SweepWorkFolders(temp);
  WorkFolder work = TRY(MakeWorkFolder(temp));
  if (::chdir(work.path.c_str()) != 0) {
    int saved = errno;
    ::close(work.lock_fd);
    RemoveWorkFolder(work.path);
    errno = saved;
    return SysError("chdir", work.path);
  }
  std::string doc_path = TRY(WriteDocument(document, script));
  auto preview = runtime.StartPreview(doc_path);
  ::unlink(doc_path.c_str());
  if (!script.empty()) ::unlink((doc_path.substr(0, doc_path.size() - 4) + ".krv").c_str());
  if (preview.is_error()) return preview.take_error();
  auto engine = std::unique_ptr<Engine>(new Engine(preview.take_value(), std::move(root), std::move(cwd), std::move(work)));
  engine->confined_ = Confine(engine->root_, engine->work_);
  engine->call_seconds_ = SecondsFrom("SARNET_MCP_CALL_SECONDS", kCallSeconds);
  engine->stop_text_ = "The tool call was stopped after " + SecondsText(engine->call_seconds_) +
                       " s, its time limit (SARNET_MCP_CALL_SECONDS sets it)";
  return engine;
}

Engine::~Engine() {
  if (work_lock_ >= 0) ::close(work_lock_);
}

namespace {

// The (device, inode) of an existing file at `place`, links not followed.
std::optional<std::pair<uint64_t, uint64_t>> FileIdentity(const confine::Place& place) {
  struct stat st;
  if (::fstatat(place.dir.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return std::make_pair(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino));
}

}  // namespace

ToolResult Engine::CallTool(std::string_view name, Json args) {
  const Tool* tool = FindTool(name);
  if (!tool) return Failure("unknown tool: " + std::string(name));
  if (args.is_null()) args = Json::object();
  // A path the rule accepts is walked beneath the root here; the
  // application is handed a private file in its place (workbook_files.h)
  // and its texts are given back naming the path.
  std::optional<confine::Place> place;
  std::optional<std::pair<uint64_t, uint64_t>> target;
  std::string path, private_file;
  if (tool->path_arg) {
    auto it = args.find("path");
    if (it != args.end() && !it->is_string()) return Failure("path must be a text");
    if (it != args.end() && !it->get_ref<const std::string&>().empty()) {
      const std::string& given = it->get_ref<const std::string&>();
      path = given.starts_with('/') ? given : CleanPath(cwd_.empty() ? given : cwd_ + "/" + given);
      auto checked = root_.Check(tool->op, path);
      if (checked.is_error()) return Failure(checked.error().text());
      place = checked.take_value();
      std::string ext = path.substr(path.rfind('.'));
      for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      private_file = work_ + "/" + tool->op + ext;
      target = FileIdentity(*place);
      if (tool->op == std::string_view("save")) args["over_opened"] = target && target == opened_file_;
      if (tool->op == std::string_view("open")) {
        if (SnapshotFile(*place, private_file) != 0)
          return Failure("Could not open " + path + " (a .sarnet or .xlsx file)");
      } else {
        ::unlink(private_file.c_str());
      }
      *it = private_file;
    }
  }
  auto answer = Call(tool->op, args);
  if (place) {
    if (answer.is_error()) {
      std::string text = answer.error().text();
      ReplaceAll(text, private_file, path);
      answer = object::Error::Text(std::move(text));
    } else {
      for (JsonMember& m : answer.value()) {
        if (auto text = TextOf(&m)) {
          ReplaceAll(*text, private_file, path);
          SetText(m, *text);
        }
      }
      JsonMember* ok = FindMember(answer.value(), "ok");
      if (tool->op == std::string_view("open") && ok != nullptr && ok->text == "true") opened_file_ = target;
      if (tool->op == std::string_view("save") && ok != nullptr && ok->text == "true") {
        if (int err = ReplaceFile(private_file, *place); err != 0) {
          ::unlink(private_file.c_str());
          return Failure("Could not write " + path + ": " + std::strerror(err));
        }
      }
    }
    ::unlink(private_file.c_str());
  }
  if (answer.is_error()) return Failure(answer.error().text());
  return Shape(answer.take_value());
}

std::string Engine::StopText() {
  // Nothing of the stopped call could be stored while its bound held: the
  // application now records the formula that was running, so that the next
  // calls do not run it into the limit again. That takes moments; its own
  // bound keeps it from holding the server in turn.
  object::BoundScope bound(std::min(call_seconds_, kStoppedSeconds), 0, stop_text_);
  auto answered = preview_->Answer("stopped", ToJson(Json{{"error", stop_text_}}));
  if (bound.exceeded() || answered.is_error()) return stop_text_;
  auto answer = ReadObjectMembers(answered.value());
  if (answer.is_error()) return stop_text_;
  auto cell = TextOf(FindMember(answer.value(), "cell"));
  if (!cell || cell->empty()) return stop_text_;
  auto value = TextOf(FindMember(answer.value(), "value")).value_or("");
  return stop_text_ + ": the formula in " + *cell + " ran past it; it shows " + value +
         " until it or a cell it reads changes";
}

object::Result<std::vector<JsonMember>> Engine::Call(std::string_view op, const Json& args) {
  const std::string& stop = stop_text_;
  std::string out;
  {
    bool stopped = false;
    {
      object::BoundScope bound(call_seconds_, 0, stop);
      auto answered = preview_->Answer(op, ToJson(args));
      stopped = bound.exceeded();
      if (!stopped && answered.is_error()) return answered.take_error();
      if (!stopped) out = answered.take_value();
    }
    if (stopped) return object::Error::Text(StopText());
  }
  // The answer is rewritten member by member from the parser's events; no
  // tree of it is built, copied or written out again.
  auto answer = ReadObjectMembers(out);
  if (answer.is_error()) return object::Error::Text("no answer from the engine");
  return answer.take_value();
}

}  // namespace mcp
