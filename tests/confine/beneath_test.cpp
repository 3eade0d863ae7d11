// The walk beneath a root: where links inside the root lead, where the walk
// stops, and that a link flipped while the walk runs never takes it out.
#include "confine/beneath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "mcp/temp_folder.h"

namespace confine {
namespace {

namespace fs = std::filesystem;
using mcp::testing::TempFolder;

class Beneath : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"root", "root/sub", "root/sub/deep", "outside"}) fs::create_directory(tmp_ / d);
    tmp_.Write("root/sub/file.xlsx", "inside");
    tmp_.Write("outside/file.xlsx", "outside");
    fs::create_symlink("sub/file.xlsx", tmp_ / "root/rel.xlsx");
    fs::create_symlink(tmp_ / "root/sub/file.xlsx", tmp_ / "root/abs.xlsx");
    fs::create_symlink(tmp_ / "rootlink/sub/file.xlsx", tmp_ / "root/via_given.xlsx");
    fs::create_symlink("../../outside/file.xlsx", tmp_ / "root/sub/up.xlsx");
    fs::create_symlink(tmp_ / "outside", tmp_ / "root/out");
    fs::create_symlink("..", tmp_ / "root/sub/deep/parent");
    fs::create_symlink("loop", tmp_ / "root/loop");
    fs::create_directory_symlink(tmp_ / "root", tmp_ / "rootlink");
  }
  // What the walk reaches, read through its descriptor; or "errno N".
  std::string Reach(const std::string& rel, bool follow_last = true, const std::string& root = "root") {
    Root r;
    if (int e = r.Open(tmp_ / root); e != 0) return "open errno " + std::to_string(e);
    Place p;
    if (int e = r.Walk(tmp_ / ("root/" + rel), follow_last, &p); e != 0) return "errno " + std::to_string(e);
    int fd = ::openat(p.dir.get(), p.name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return "at " + p.name + ": errno " + std::to_string(errno);
    char buf[64];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    return n >= 0 ? std::string(buf, static_cast<size_t>(n)) : "read errno " + std::to_string(errno);
  }
  TempFolder tmp_;
};

TEST_F(Beneath, Walks) {
  const std::string exdev = "errno " + std::to_string(EXDEV);
  const struct {
    const char* path;
    std::string want;
  } cases[] = {
      {"sub/file.xlsx", "inside"},
      {"rel.xlsx", "inside"},
      {"abs.xlsx", "inside"},
      {"sub/deep/parent/file.xlsx", "inside"},
      {"sub/deep/../file.xlsx", "inside"},
      {"sub/up.xlsx", exdev},
      {"out/file.xlsx", exdev},
      {"../outside/file.xlsx", exdev},
      {"sub/deep/parent/../../outside/file.xlsx", exdev},
      {"loop", "errno " + std::to_string(ELOOP)},
      {"missing/file.xlsx", "errno " + std::to_string(ENOENT)},
      {"sub/file.xlsx/x", "errno " + std::to_string(ENOTDIR)},
  };
  for (const auto& c : cases) EXPECT_EQ(Reach(c.path), c.want) << c.path;
  // Not following the last element leaves the link itself as the name.
  EXPECT_EQ(Reach("rel.xlsx", false), "at rel.xlsx: errno " + std::to_string(ELOOP));
  // The root given through a link walks the same, and an absolute link
  // may name the root in that spelling.
  EXPECT_EQ(Reach("rel.xlsx", true, "rootlink"), "inside");
  EXPECT_EQ(Reach("via_given.xlsx", true, "rootlink"), "inside");
  EXPECT_EQ(Reach("via_given.xlsx"), "errno " + std::to_string(EXDEV));
}

// A link inside the root flips between a folder inside and one outside as
// fast as a thread can, while the walk runs; the walk may fail, but what it
// reaches is never outside.
TEST_F(Beneath, FlippingLinkNeverLeadsOut) {
  fs::create_directory(tmp_ / "root/in");
  tmp_.Write("root/in/file.xlsx", "inside");
  std::atomic<bool> stop{false};
  std::thread flipper([&] {
    std::string link = tmp_ / "root/flip", next = tmp_ / "root/flip.next";
    for (bool out = false; !stop; out = !out) {
      ::unlink(next.c_str());
      if (::symlink(out ? (tmp_ / "outside").c_str() : "in", next.c_str()) == 0) ::rename(next.c_str(), link.c_str());
    }
  });
  // Counted here, checked once the flipper has stopped: a failed check
  // must not end the binary while the thread runs.
  int inside = 0, outside = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string got = Reach("flip/file.xlsx");
    inside += got == "inside";
    outside += got == "outside";
  }
  stop = true;
  flipper.join();
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 0);
}

}  // namespace
}  // namespace confine
