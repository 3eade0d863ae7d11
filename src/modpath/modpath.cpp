/*
 * Turns a dotted module name into candidate file paths, reads them through the confine layer and
 * returns the text of the first one that can be read. Paths are cleaned before they are opened, so
 * the path reported is the very one that was read. A refusal is noted but does not end the search,
 * so a later folder can still supply the module.
 */
#include "modpath/modpath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "confine/door.h"
#include "confine/policy.h"

namespace modpath {
namespace {

// Treats the parts between slashes as a stack that ".." pops. "/../a/./b//c/.." becomes "/a/b":
// the first ".." has nothing above the root and is dropped, the last removes "c". Without a root,
// "a/../.." keeps the ".." it cannot resolve and gives "..".
std::string clean(std::string_view p) {
  if (p.empty()) return ".";
  bool rooted = p.front() == '/';
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    std::string_view part = p.substr(i, j - i);
    if (part.empty() || part == ".") {
    } else if (part == "..") {
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!rooted) parts.push_back(part);
    } else {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out = rooted ? "/" : "";
  for (size_t k = 0; k < parts.size(); k++) {
    if (k) out += '/';
    out += parts[k];
  }
  // A relative path whose parts cancel out, such as "a/..", means the current folder.
  return out.empty() ? "." : out;
}

// The whole file, or nullopt when it cannot be read (a folder cannot) or
// the policy refuses it (`refused` set then).
std::optional<std::string> readFile(const std::string& path, bool* refused) {
  confine::Fd fd;
  if (confine::Outcome o = confine::Open(path, O_RDONLY, 0, &fd); !o.ok()) {
    if (o.outside) *refused = true;
    return std::nullopt;
  }
  std::string text;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      // A signal may interrupt a read before any data arrives; it is tried again. Any other error
      // discards the text gathered so far.
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  return text;
}

}  // namespace

std::string JoinClean(std::string_view dir, std::string_view rel) {
  std::string joined(dir);
  // No slash after an empty folder, or "a.py" would turn into the rooted "/a.py".
  if (!joined.empty()) joined += '/';
  joined += rel;
  return clean(joined);
}

std::optional<Found> Find(const std::vector<std::string>& dirs, std::string_view name, std::string* refused) {
  std::string rel(name);
  for (char& c : rel)
    if (c == '.') c = '/';
  for (const std::string& dir : dirs) {
    bool shut = false;
    std::string pkg = JoinClean(dir, rel + "/__init__.py");
    if (auto text = readFile(pkg, &shut)) return Found{std::move(*text), pkg, true};
    std::string mod = JoinClean(dir, rel + ".py");
    if (auto text = readFile(mod, &shut)) return Found{std::move(*text), mod, false};
    // The first refusal is kept, since the string is filled only while empty.
    if (shut && refused != nullptr && refused->empty()) {
      *refused = confine::RefusalText(mod);
      if (refused->empty()) *refused = mod + ": " + std::strerror(EACCES);
    }
  }
  return std::nullopt;
}

// "a.b.c" gives "a.b" for a plain module and "a.b.c" for a package; a plain "a" gives "".
std::string PackageOf(std::string_view name, bool isPkg) {
  if (isPkg) return std::string(name);
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot));
}

}  // namespace modpath
