// See root_folder.h.
#include "mcp/root_folder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mcp {
namespace {

// As many links as the kernel follows for one path before it gives up.
constexpr int kMaxLinkFollows = 40;

std::vector<std::string_view> SplitPath(std::string_view p) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    if (j > i) parts.push_back(p.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

// The folder that holds `resolved` (an absolute path without links).
std::string Parent(const std::string& resolved) {
  size_t k = resolved.rfind('/');
  return k == 0 || k == std::string::npos ? "/" : resolved.substr(0, k);
}

std::string Join(const std::string& dir, std::string_view name) {
  std::string r = dir;
  if (r.empty() || r.back() != '/') r += '/';
  r += name;
  return r;
}

std::string LowerExtension(std::string_view path) {
  size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = last.rfind('.');
  std::string ext(dot == std::string_view::npos ? std::string_view() : last.substr(dot));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

bool Contains(const std::string& root, const std::string& path) {
  if (root == "/") return path.starts_with('/');
  return path == root || (path.starts_with(root) && path.size() > root.size() && path[root.size()] == '/');
}

// Reads at most two bytes of an existing file; empty when it cannot be read.
// Non-blocking, so that a named pipe cannot stall the server.
std::optional<std::string> FirstBytes(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  char buf[2];
  ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::string CurrentFolder() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string CleanPath(std::string_view path) {
  bool rooted = path.starts_with('/');
  std::vector<std::string_view> out;
  for (std::string_view part : SplitPath(path)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!out.empty() && out.back() != "..") out.pop_back();
      else if (!rooted) out.push_back(part);
      continue;
    }
    out.push_back(part);
  }
  std::string r = rooted ? "/" : "";
  for (size_t i = 0; i < out.size(); ++i) {
    if (i > 0) r += '/';
    r += out[i];
  }
  return r.empty() ? "." : r;
}

std::optional<std::string> ResolvePath(std::string_view path) {
  std::string start(path);
  if (!start.starts_with('/')) {
    std::string cwd = CurrentFolder();
    if (cwd.empty()) return CleanPath(path);
    start = Join(cwd, path);
  }
  std::deque<std::string> pending;
  for (std::string_view p : SplitPath(start)) pending.emplace_back(p);
  std::string resolved = "/";
  int follows = 0;
  while (!pending.empty()) {
    std::string part = std::move(pending.front());
    pending.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      resolved = Parent(resolved);
      continue;
    }
    std::string candidate = Join(resolved, part);
    struct stat st;
    if (::lstat(candidate.c_str(), &st) != 0) {
      // Nothing of the rest exists: no more links can redirect it.
      for (const std::string& rest : pending) candidate = Join(candidate, rest);
      return CleanPath(candidate);
    }
    if (!S_ISLNK(st.st_mode)) {
      resolved = std::move(candidate);
      continue;
    }
    if (++follows > kMaxLinkFollows) return std::nullopt;
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    ssize_t n = ::readlink(candidate.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<size_t>(n) >= target.size()) return std::nullopt;
    std::string_view link(target.data(), static_cast<size_t>(n));
    if (link.starts_with('/')) resolved = "/";
    std::vector<std::string_view> parts = SplitPath(link);
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) pending.emplace_front(*it);
  }
  return resolved;
}

object::Status CheckPath(std::string_view op, const std::string& path) {
  std::string ext = LowerExtension(path);
  if (ext != ".sarnet" && ext != ".xlsx")
    return object::Error::Text(path + ": only .sarnet and .xlsx files");

  std::string root;
  if (const char* r = std::getenv("SARNET_MCP_ROOT"); r && *r) root = r;
  else if (const char* h = std::getenv("HOME"); h && *h) root = h;
  else return object::Error::Text("no root folder: set SARNET_MCP_ROOT");

  std::optional<std::string> real_root = ResolvePath(root);
  std::string shown_root = real_root ? *real_root : CleanPath(root);
  std::optional<std::string> real_path = ResolvePath(path);
  // A path whose links loop cannot be placed, so it is not let through.
  if (!real_root || !real_path || !Contains(*real_root, *real_path))
    return object::Error::Text(path + " is outside the folder Sarnet may use (" + shown_root +
                               "; SARNET_MCP_ROOT sets it)");

  if (op == "save") {
    std::optional<std::string> head = FirstBytes(*real_path);
    bool replaceable = !head || head->empty() || (ext == ".xlsx" && *head == "PK") ||
                       (ext == ".sarnet" && head->front() == '{');
    if (!replaceable) return object::Error::Text(path + " exists and is not a workbook: it is not replaced");
  }
  return object::Ok();
}

}  // namespace mcp
