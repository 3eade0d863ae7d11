// The doorway's calls while confined: inside the root each does its system
// call; every one of them refuses a path outside (given directly or through
// a link in the root) with the policy's flag set and leaves the outside
// folder as it was.
#include "confine/door.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "mcp/temp_folder.h"

namespace confine {
namespace {

namespace fs = std::filesystem;
using mcp::testing::EntryStates;
using mcp::testing::TempFolder;

TEST(Door, EveryCallRefusesOutsideAndActsInside) {
  TempFolder tmp;
  fs::create_directory(tmp / "root");
  fs::create_directory(tmp / "outside");
  fs::create_directory(tmp / "outside/sub");
  fs::create_directory(tmp / "root/sub");
  tmp.Write("root/a.txt", "inside");
  tmp.Write("outside/a.txt", "outside");
  fs::create_directory_symlink(tmp / "outside", tmp / "root/out");
  const std::string out = tmp / "outside", in = tmp / "root";
  const auto before = EntryStates(tmp / "outside");

  Scope on(in);
  using Call = std::function<Outcome(const std::string&)>;
  struct stat st;
  std::vector<FolderEntry> names;
  const struct {
    const char* name;
    Call call;
    const char* target;  // beneath the folder given: outside or the root
  } calls[] = {
      {"open", [](const std::string& p) { Fd fd; return Open(p, O_RDONLY, 0, &fd); }, "/a.txt"},
      {"create", [](const std::string& p) { Fd fd; return Open(p, O_WRONLY | O_CREAT, 0644, &fd); }, "/new.txt"},
      {"stat", [&](const std::string& p) { return Stat(p, true, &st); }, "/a.txt"},
      {"lstat", [&](const std::string& p) { return Stat(p, false, &st); }, "/a.txt"},
      {"list", [&](const std::string& p) { return ListFolder(p, &names); }, "/sub"},
      {"mkdir", [](const std::string& p) { return MakeFolder(p, 0755); }, "/d"},
      {"chmod", [](const std::string& p) { return ChangeMode(p, 0600); }, "/a.txt"},
      {"utime", [](const std::string& p) { return SetTimes(p, nullptr); }, "/a.txt"},
      {"rename", [](const std::string& p) { return Rename(p, p + ".moved"); }, "/a.txt"},
      {"remove", [](const std::string& p) { return RemoveFile(p); }, "/new.txt"},
      {"rmdir", [](const std::string& p) { return RemoveFolder(p); }, "/d"},
  };
  for (const auto& c : calls) {
    for (const std::string& base : {out, in + "/out", in + "/../outside"}) {
      Outcome o = c.call(base + c.target);
      EXPECT_TRUE(o.outside) << c.name << " " << base;
      EXPECT_EQ(o.error, EACCES) << c.name << " " << base;
    }
  }
  EXPECT_EQ(EntryStates(tmp / "outside"), before);

  // The same calls in the root succeed, in the order given (the rename
  // moves a.txt away, so it is put back for the later ones).
  for (const auto& c : calls) {
    Outcome o = c.call(in + c.target);
    EXPECT_TRUE(o.ok()) << c.name << " errno " << o.error;
    EXPECT_FALSE(o.outside) << c.name;
    if (std::string(c.name) == "rename") fs::rename(tmp / "root/a.txt.moved", tmp / "root/a.txt");
  }
  EXPECT_FALSE(fs::exists(tmp / "root/new.txt"));
  EXPECT_FALSE(fs::exists(tmp / "root/d"));
  // A missing name inside is the system's answer, not a refusal.
  Outcome missing = Stat(in + "/missing", true, &st);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_FALSE(missing.outside);
}


// A folder let through for reading only: its files open for reading, and
// every call that would change one is refused by the policy.
TEST(Door, AReadOnlyFolderBesideTheRootIsReadOnly) {
  TempFolder tmp;
  fs::create_directory(tmp / "root");
  fs::create_directory(tmp / "modules");
  tmp.Write("modules/m.py", "x = 1");
  const auto before = EntryStates(tmp / "modules");
  auto open_root = [](const std::string& p) {
    auto r = std::make_shared<Root>();
    r->Open(p);
    return std::shared_ptr<const Root>(std::move(r));
  };
  HostRules rules;
  rules.beside = {{open_root(tmp / "modules"), true, false, ""}};
  Scope on(open_root(tmp / "root"), std::move(rules));
  const std::string m = tmp / "modules/m.py";
  Fd fd;
  EXPECT_TRUE(Open(m, O_RDONLY, 0, &fd).ok());
  const struct timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
  const struct {
    const char* name;
    std::function<Outcome()> call;
  } changes[] = {
      {"read-write", [&] { Fd f; return Open(m, O_RDWR, 0, &f); }},
      {"write-only", [&] { Fd f; return Open(m, O_WRONLY, 0, &f); }},
      {"append", [&] { Fd f; return Open(m, O_RDONLY | O_APPEND, 0, &f); }},
      {"truncate", [&] { Fd f; return Open(m, O_RDONLY | O_TRUNC, 0, &f); }},
      {"chmod", [&] { return ChangeMode(m, 0600); }},
      {"utimes", [&] { return SetTimes(m, now); }},
      {"remove", [&] { return RemoveFile(m); }},
  };
  for (const auto& c : changes) {
    Outcome o = c.call();
    EXPECT_TRUE(o.outside) << c.name << " errno " << o.error;
  }
  EXPECT_EQ(EntryStates(tmp / "modules"), before);
}

}  // namespace
}  // namespace confine
