// See engine.h.
#include "mcp/engine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "mcp/json_read.h"
#include "mcp/root_folder.h"
#include "mcp/tools.h"

namespace mcp {
namespace {

object::Error SysError(const char* what, const std::string& path) {
  return object::Error::Text(std::string(what) + " " + path + ": " + std::strerror(errno));
}

std::string TempFolder() {
  const char* t = std::getenv("TMPDIR");
  return t && *t ? std::string(t) : std::string("/tmp");
}

// A fresh name: `prefix` + random digits + `suffix` in the temporary folder.
std::string RandomName(const std::string& prefix, const char* suffix, std::string dir = TempFolder()) {
  static std::mt19937_64 gen{std::random_device{}()};
  if (!dir.ends_with('/')) dir += '/';
  return dir + prefix + std::to_string(gen() % 4294967296u) + suffix;
}

object::Result<std::string> MakeWorkFolder() {
  for (int attempt = 0;; ++attempt) {
    std::string path = RandomName("sarnet-mcp-", "");
    if (::mkdir(path.c_str(), 0700) == 0) return path;
    if (errno != EEXIST || attempt > 100) return SysError("mkdir", path);
  }
}

// Creates the document file, owner-only; gives its path.
object::Result<std::string> WriteDocument(std::string_view doc) {
  std::string path;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    path = RandomName("sarnet-", ".krf");
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && (errno != EEXIST || attempt > 100)) return SysError("open", path);
  }
  size_t done = 0;
  while (done < doc.size()) {
    ssize_t n = ::write(fd, doc.data() + done, doc.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      object::Error e = SysError("write", path);
      ::close(fd);
      ::unlink(path.c_str());
      return e;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    object::Error e = SysError("close", path);
    ::unlink(path.c_str());
    return e;
  }
  return path;
}

ToolResult Failure(std::string text) { return ToolResult{std::move(text), true}; }

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

// A save goes to a fresh file next to its target, which is then renamed
// over the target: the name the root-folder rule judged is replaced, never
// written through, even if a link appears there after the check.
class SaveBeside {
 public:
  // Reserves the temporary file; false when it cannot be made.
  bool Reserve(const std::string& given) {
    size_t slash = given.rfind('/');
    std::string dir = given.substr(0, slash == 0 ? 1 : slash);
    std::string base = given.substr(slash + 1);
    if (auto resolved = ResolvePath(dir)) dir = *resolved;
    final_ = (dir.ends_with('/') ? dir : dir + "/") + base;
    size_t dot = base.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : base.substr(dot);
    for (int attempt = 0; attempt < 100; ++attempt) {
      temp_ = RandomName(".sarnet-save-", ext.c_str(), dir);
      int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0) {
        ::close(fd);
        return true;
      }
      if (errno != EEXIST) break;
    }
    temp_.clear();
    return false;
  }
  ~SaveBeside() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
  const std::string& temp() const { return temp_; }
  // Moves the written file into place; the error text, or "".
  std::string Commit() {
    if (::rename(temp_.c_str(), final_.c_str()) != 0) return std::strerror(errno);
    temp_.clear();
    return "";
  }

 private:
  std::string temp_, final_;
};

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

}  // namespace

std::string ToolResultJson(const ToolResult& r) {
  std::string out = "{\"content\":[{\"text\":";
  WriteJsonString(out, r.text);
  out += ",\"type\":\"text\"}],\"isError\":";
  out += r.is_error ? "true}" : "false}";
  return out;
}

object::Result<std::unique_ptr<Engine>> Engine::Start(FormsRuntime& runtime, std::string_view document) {
  std::string cwd = CurrentFolder();
  std::string work = TRY(MakeWorkFolder());
  if (::chdir(work.c_str()) != 0) return SysError("chdir", work);
  std::string doc_path = TRY(WriteDocument(document));
  auto preview = runtime.StartPreview(doc_path);
  ::unlink(doc_path.c_str());
  if (preview.is_error()) return preview.take_error();
  return std::unique_ptr<Engine>(new Engine(preview.take_value(), std::move(cwd)));
}

ToolResult Engine::CallTool(std::string_view name, Json args) {
  const Tool* tool = FindTool(name);
  if (!tool) return Failure("unknown tool: " + std::string(name));
  if (args.is_null()) args = Json::object();
  if (tool->path_arg) {
    auto it = args.find("path");
    if (it != args.end() && !it->is_string()) return Failure("path must be a text");
    if (it != args.end() && !it->get_ref<const std::string&>().empty()) {
      const std::string& given = it->get_ref<const std::string&>();
      std::string path = given.starts_with('/') ? given : CleanPath(cwd_.empty() ? given : cwd_ + "/" + given);
      if (auto st = CheckPath(tool->op, path); st.is_error()) return Failure(st.error().text());
      *it = std::move(path);
    }
  }
  std::optional<SaveBeside> save;
  std::string given;
  if (tool->op == std::string_view("save")) {
    auto it = args.find("path");
    if (it != args.end() && !it->get_ref<const std::string&>().empty()) {
      given = it->get<std::string>();
      save.emplace();
      if (!save->Reserve(given)) return Failure("Could not write " + given + ": " + std::strerror(errno));
      *it = save->temp();
    }
  }
  auto answer = Call(tool->op, args);
  if (save) {
    // The application knows only the temporary name; its texts name the
    // path as the tool was given it.
    if (answer.is_error()) {
      std::string text = answer.error().text();
      ReplaceAll(text, save->temp(), given);
      return Failure(text);
    }
    std::vector<JsonMember>& a = answer.value();
    if (JsonMember* ok = FindMember(a, "ok"); ok != nullptr && ok->text == "true") {
      if (std::string err = save->Commit(); !err.empty()) return Failure("Could not write " + given + ": " + err);
      if (JsonMember* saved = FindMember(a, "saved")) SetText(*saved, given);
    } else if (JsonMember* err = FindMember(a, "error")) {
      if (auto text = TextOf(err)) {
        ReplaceAll(*text, save->temp(), given);
        SetText(*err, *text);
      }
    }
  }
  if (answer.is_error()) return Failure(answer.error().text());
  return Shape(answer.take_value());
}

object::Result<std::vector<JsonMember>> Engine::Call(std::string_view op, const Json& args) {
  std::string out = TRY(preview_->Answer(op, ToJson(args)));
  // The answer is rewritten member by member from the parser's events; no
  // tree of it is built, copied or written out again.
  auto answer = ReadObjectMembers(out);
  if (answer.is_error()) return object::Error::Text("no answer from the engine");
  return answer.take_value();
}

}  // namespace mcp
