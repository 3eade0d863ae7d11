// See root_folder.h.
#include "mcp/root_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace mcp {
namespace {

std::string LowerExtension(std::string_view path) {
  size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = last.rfind('.');
  std::string ext(dot == std::string_view::npos ? std::string_view() : last.substr(dot));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

// Reads at most two bytes of the entry; empty when it cannot be read.
// Links are not followed (the walk already followed those it may) and the
// open does not block, so a named pipe cannot stall the server.
std::optional<std::string> FirstBytes(const confine::Place& at) {
  int fd = ::openat(at.dir.get(), at.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  char buf[2];
  ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

}  // namespace

RootFolder RootFolder::FromEnvironment() {
  if (const char* r = std::getenv("SARNET_MCP_ROOT"); r && *r) return RootFolder(r);
  if (const char* h = std::getenv("HOME"); h && *h) return RootFolder(h);
  return RootFolder("");
}

RootFolder::RootFolder(std::string text) : text_(std::move(text)) {
  if (text_.empty()) return;
  auto root = std::make_shared<confine::Root>();
  opened_ = root->Open(text_) == 0;
  root_ = std::move(root);
  std::optional<std::string> resolved = ResolvePath(text_);
  shown_ = resolved ? *resolved : CleanPath(text_);
}

std::string RootFolder::OutsideText(std::string_view path) const {
  return std::string(path) + " is outside the folder Sarnet may use (" + shown_ + "; SARNET_MCP_ROOT sets it)";
}

object::Result<confine::Place> RootFolder::Check(std::string_view op, const std::string& path) const {
  std::string ext = LowerExtension(path);
  // A NUL would end the name the kernel sees before the extension that was
  // checked; no other control character belongs in a workbook's name.
  bool bad = confine::HasControlCharacter(path);
  if (!bad && ext != ".sarnet" && ext != ".xlsx") return object::Error::Text(path + ": only .sarnet and .xlsx files");
  if (text_.empty()) return object::Error::Text("no root folder: set SARNET_MCP_ROOT");

  auto outside = [&] { return object::Error::Text(OutsideText(path)); };
  if (bad) return outside();
  const confine::Root& root = *root_;
  std::optional<std::string> real_path = ResolvePath(path);
  // A path whose links loop cannot be placed, so it is not let through; nor
  // can anything be inside a root that does not open.
  if (!opened_ || !real_path || !confine::Contains(root.resolved(), *real_path)) return outside();

  confine::Place place;
  int err = root.Walk(*real_path, true, &place);
  if (err == EXDEV) return outside();
  if (err != 0 || place.name.empty()) {
    if (op == "save") return object::Error::Text("Could not write " + path + ": " + std::strerror(err ? err : EISDIR));
    return object::Error::Text("Could not open " + path + " (a .sarnet or .xlsx file)");
  }
  if (op == "save") {
    std::optional<std::string> head = FirstBytes(place);
    bool replaceable = !head || head->empty() || (ext == ".xlsx" && *head == "PK") ||
                       (ext == ".sarnet" && head->front() == '{');
    if (!replaceable) return object::Error::Text(path + " exists and is not a workbook: it is not replaced");
  }
  return place;
}

}  // namespace mcp
