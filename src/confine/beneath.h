// Acting on a path beneath a root folder without leaving it.
//
// The root is opened once as a descriptor; a path is then walked element by
// element, each opened under the folder before it without following links
// (O_PATH | O_NOFOLLOW). A link met on the way is read and followed by the
// walk itself, beneath the root: a relative target continues from the
// link's folder, an absolute one only when it names the root (in its
// resolved or its given spelling), ".." never climbs above the root, and at
// most 40 links are followed. What the walk ends on is a folder descriptor
// and one name in it, for the *at() system calls; a link swapped in after
// the walk is not followed by them (callers add O_NOFOLLOW or act on the
// entry itself), so no check-then-use window opens outside the root.
//
// Links are followed rather than refused because a link inside the root
// that stays inside it is ordinary use (a folder of workbooks linked into
// the home folder); only leaving the root is refused, with EXDEV.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace confine {

// An owned descriptor.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  Fd& operator=(Fd&& o) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd();
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Hands the descriptor to a new owner.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

// A folder and one name in it; an empty name stands for the folder itself.
struct Place {
  Fd dir;
  std::string name;
};

class Root {
 public:
  // Opens the folder `root` (links in it are followed: the root is
  // configuration, not input). 0 or an errno.
  int Open(std::string_view root);

  // The root with its links resolved, as containment is judged against it.
  const std::string& resolved() const { return resolved_; }
  int fd() const { return fd_.get(); }

  // Walks `path`, an absolute path at or beneath resolved(), from the root
  // descriptor. The last element is followed when it is a link and
  // `follow_last` is set; otherwise it is the place's name as it stands.
  // 0 or an errno: EXDEV when the path leads out of the root, ELOOP past
  // the link bound, ENOTDIR or ENOENT for a missing folder on the way.
  int Walk(std::string_view path, bool follow_last, Place* out) const;

 private:
  Fd fd_;
  std::string resolved_, given_;
};

}  // namespace confine
