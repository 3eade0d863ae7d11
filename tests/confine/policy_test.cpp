// The runtime's path policy: off it changes nothing; on, a path inside the
// root is granted as a name bound to what the walk reached, and one that
// leads out is refused.
#include "confine/door.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "mcp/temp_folder.h"

namespace confine {
namespace {

namespace fs = std::filesystem;
using mcp::testing::TempFolder;

class Policy : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(tmp_ / "root");
    fs::create_directory(tmp_ / "outside");
    tmp_.Write("root/a.txt", "inside");
    tmp_.Write("outside/a.txt", "outside");
    fs::create_symlink("a.txt", tmp_ / "root/link.txt");
    fs::create_symlink(tmp_ / "outside/a.txt", tmp_ / "root/out.txt");
  }
  static std::string ReadAll(const char* path, int flags = 0) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) return "errno " + std::to_string(errno);
    char buf[64];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    return std::string(buf, static_cast<size_t>(n > 0 ? n : 0));
  }
  TempFolder tmp_;
};

TEST_F(Policy, OffLeavesPathsAlone) {
  EXPECT_FALSE(Active());
  EXPECT_TRUE(ProcessesAllowed());
  Granted g;
  ASSERT_EQ(Grant(tmp_ / "outside/a.txt", Use::kObject, &g).error, 0);
  EXPECT_EQ(std::string(g.path()), tmp_ / "outside/a.txt");
  EXPECT_EQ(g.open_flags(), 0);
}

TEST_F(Policy, GrantsInsideRefusesOutside) {
  Scope on(tmp_ / "root");
  EXPECT_TRUE(Active());
  EXPECT_FALSE(ProcessesAllowed());
  const struct {
    const char* path;
    Use use;
    int err;
    const char* content;  // read through the granted name; null: not read
  } cases[] = {
      {"root/a.txt", Use::kObject, 0, "inside"},
      {"root/link.txt", Use::kObject, 0, "inside"},
      {"root/../root/a.txt", Use::kCreate, 0, "inside"},
      {"root/out.txt", Use::kObject, EACCES, nullptr},
      {"root/out.txt", Use::kEntry, 0, nullptr},  // the link itself, e.g. to remove it
      {"outside/a.txt", Use::kObject, EACCES, nullptr},
      {"root/../outside/a.txt", Use::kCreate, EACCES, nullptr},
      {"root/missing.txt", Use::kObject, ENOENT, nullptr},
      {"root/missing/x.txt", Use::kCreate, ENOENT, nullptr},
  };
  for (const auto& c : cases) {
    Granted g;
    EXPECT_EQ(Grant(tmp_ / c.path, c.use, &g).error, c.err) << c.path;
    if (c.err == 0) {
      EXPECT_EQ(std::string(g.path()).rfind("/proc/self/fd/", 0), 0u) << c.path << " " << g.path();
    }
    if (c.err == 0 && c.content) {
      EXPECT_EQ(ReadAll(g.path(), g.open_flags()), c.content) << c.path;
    }
  }
  // A new file is created in the root through its folder's name.
  Granted g;
  ASSERT_EQ(Grant(tmp_ / "root/new.txt", Use::kCreate, &g).error, 0);
  EXPECT_EQ(g.open_flags(), O_NOFOLLOW);
  int fd = ::open(g.path(), O_WRONLY | O_CREAT | O_CLOEXEC | g.open_flags(), 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_TRUE(fs::exists(tmp_ / "root/new.txt"));
  // A link put at the name after the grant is not written through.
  Granted late;
  ASSERT_EQ(Grant(tmp_ / "root/late.txt", Use::kCreate, &late).error, 0);
  fs::create_symlink(tmp_ / "outside/late.txt", tmp_ / "root/late.txt");
  EXPECT_LT(::open(late.path(), O_WRONLY | O_CREAT | O_CLOEXEC | late.open_flags(), 0644), 0);
  EXPECT_FALSE(fs::exists(tmp_ / "outside/late.txt"));
}

TEST_F(Policy, ScopesNestAndEnd) {
  {
    Scope outer(tmp_ / "outside");
    {
      Scope inner(tmp_ / "root");
      Granted g;
      EXPECT_EQ(Grant(tmp_ / "outside/a.txt", Use::kObject, &g).error, EACCES);
    }
    Granted g;
    EXPECT_EQ(Grant(tmp_ / "outside/a.txt", Use::kObject, &g).error, 0);
  }
  EXPECT_FALSE(Active());
  // A root that does not open contains nothing.
  Scope missing(tmp_ / "missing");
  Granted g;
  EXPECT_EQ(Grant(tmp_ / "root/a.txt", Use::kObject, &g).error, EACCES);
}

std::shared_ptr<const Root> OpenRoot(const std::string& path) {
  auto r = std::make_shared<Root>();
  r->Open(path);
  return r;
}

// The host's folders beside the root, inside and outside a user run.
TEST_F(Policy, FoldersBesideTheRoot) {
  for (const char* d : {"work", "modules", "settings"}) fs::create_directory(tmp_ / d);
  tmp_.Write("modules/m.py", "x = 1");
  tmp_.Write("settings/ai.json", "{}");
  HostRules rules;
  rules.beside = {{OpenRoot(tmp_ / "work"), false, false, ""}, {OpenRoot(tmp_ / "modules"), true, false, ""},
                  {OpenRoot(tmp_ / "settings"), false, true, ""}, {std::make_shared<Root>(), false, false, tmp_ / "gone"}};
  rules.refusal = "%p is not for you";
  Scope on(OpenRoot(tmp_ / "root"), std::move(rules));
  const struct {
    std::string path;
    Use use;
    int host, user;  // the errno outside and inside a user run
  } cases[] = {
      {tmp_ / "work/new.txt", Use::kCreate, 0, 0},
      {tmp_ / "modules/m.py", Use::kObject, 0, 0},
      {tmp_ / "modules", Use::kObject, 0, 0},
      {tmp_ / "modules/new.py", Use::kCreate, EACCES, EACCES},
      {tmp_ / "modules/m.py", Use::kEntry, EACCES, EACCES},
      {tmp_ / "settings/ai.json", Use::kObject, 0, EACCES},
      {tmp_ / "gone/x.py", Use::kObject, ENOENT, ENOENT},
      {tmp_ / "outside/a.txt", Use::kObject, EACCES, EACCES},
      {"a.txt", Use::kObject, ENOENT, 0},  // relative: from the working folder, or the root for user code
  };
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir((tmp_ / "work").c_str()), 0);
  for (const auto& c : cases) {
    Granted g;
    EXPECT_EQ(Grant(c.path, c.use, &g).error, c.host) << c.path;
    UserRun user;
    EXPECT_EQ(Grant(c.path, c.use, &g).error, c.user) << c.path << " in a user run";
  }
  EXPECT_EQ(::chdir(cwd), 0);
  EXPECT_EQ(RefusalText("/x"), "/x is not for you");
  UserRun user;
  EXPECT_EQ(UserWorkingFolder(), tmp_ / "root");
}

}  // namespace
}  // namespace confine
