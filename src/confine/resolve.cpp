// See resolve.h.
#include "confine/resolve.h"

#include <climits>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

namespace confine {
namespace {

// The folder that holds `resolved` (an absolute path without links).
std::string Parent(const std::string& resolved) {
  size_t k = resolved.rfind('/');
  // "/a/b" gives "/a"; "/a" and "/" both give "/", so ".." cannot climb above the top.
  return k == 0 || k == std::string::npos ? "/" : resolved.substr(0, k);
}

std::string Join(const std::string& dir, std::string_view name) {
  std::string r = dir;
  if (r.empty() || r.back() != '/') r += '/';
  r += name;
  return r;
}

}  // namespace

std::string CurrentFolder() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::vector<std::string_view> SplitPath(std::string_view p) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  // At i == p.size() the round adds nothing and ends the loop; "/a//b/" gives "a" and "b". The
  // views point into p, which must outlive them.
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    if (j > i) parts.push_back(p.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

std::string CleanPath(std::string_view path) {
  bool rooted = path.starts_with('/');
  std::vector<std::string_view> out;
  for (std::string_view part : SplitPath(path)) {
    if (part == ".") continue;
    if (part == "..") {
      // A kept ".." cannot be cancelled by the next: "a/../../b" becomes "../b", while "/../b"
      // becomes "/b".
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
    // The result stays relative, so no absolute root contains it.
    if (cwd.empty()) return CleanPath(path);
    start = Join(cwd, path);
  }
  std::deque<std::string> pending;
  for (std::string_view p : SplitPath(start)) pending.emplace_back(p);
  std::string resolved = "/";
  int follows = 0;
  // Before each round `resolved` is absolute with its links already followed, and `pending` holds
  // the elements still to walk.
  while (!pending.empty()) {
    std::string part = std::move(pending.front());
    pending.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      // Taken from the link's target, unlike CleanPath: with /a/l leading to /x/y, "/a/l/../z"
      // gives "/x/z", not "/a/z".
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
    // Counted over the whole path: the 40th link is followed, the 41st ends a loop with null.
    if (++follows > kMaxLinkFollows) return std::nullopt;
    // The spare byte reveals a target that grew after lstat: for size 5 the buffer is 6, and a
    // read of 6 is rejected as possibly cut. Some links report size 0, hence PATH_MAX.
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    ssize_t n = ::readlink(candidate.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<size_t>(n) >= target.size()) return std::nullopt;
    std::string_view link(target.data(), static_cast<size_t>(n));
    // A relative target continues from the folder holding the link, which `resolved` still names.
    if (link.starts_with('/')) resolved = "/";
    std::vector<std::string_view> parts = SplitPath(link);
    // Pushed in reverse to keep their order: target "x/y" before a pending "z" gives x, y, z.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) pending.emplace_front(*it);
  }
  return resolved;
}

bool Contains(const std::string& root, const std::string& path) {
  if (root == "/") return path.starts_with('/');
  // The separator test keeps "/srv/ab" out of "/srv/a".
  return path == root || (path.starts_with(root) && path.size() > root.size() && path[root.size()] == '/');
}

bool HasControlCharacter(std::string_view path) {
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

}  // namespace confine
