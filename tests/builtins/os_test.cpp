// What scripts cannot see of the os module: the live environment that
// child processes inherit, the platform flags behind the fixed open-flag
// values, the hand-over of descriptors to file objects, and descriptors
// never left open by failures.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "builtins/eval_support.h"
#include "builtins/osfd.h"

namespace builtins::testing {
namespace {

// The process id keeps test runs going on at the same time apart, and the suffix keeps the tests
// of one run apart. The caller has to unlink the file.
std::string tempPath(const char* what) {
  return "/tmp/korvo_os_test_" + std::to_string(::getpid()) + "_" + what;
}

// The count includes the "." and ".." entries and the descriptor opendir itself uses, so only the
// difference between two calls means anything. It is 0 if the directory cannot be opened.
int openDescriptors() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) n++;
    ::closedir(d);
  }
  return n;
}

// The standard output of a shell command.
std::string shellOutput(const char* cmd) {
  std::string out;
  // The child inherits the environment as it stands at this call. If popen fails, the result stays
  // empty.
  if (FILE* p = ::popen(cmd, "r")) {
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

TEST(OsEnviron, ChangesReachChildProcesses) {
  ::unsetenv("KORVO_OS_CHILD");
  EXPECT_EQ(Eval("os.getenv('KORVO_OS_CHILD')", "import os\nos.environ['KORVO_OS_CHILD'] = 'seen'\n"), "'seen'");
  EXPECT_EQ(shellOutput("printf %s \"$KORVO_OS_CHILD\""), "seen");
  EXPECT_EQ(Eval("'KORVO_OS_CHILD' in os.environ", "import os\ndel os.environ['KORVO_OS_CHILD']\n"), "False");
  // The ${NAME-unset} form prints "unset" only if the variable is missing. One that was merely
  // emptied would print nothing, so this tells deletion from clearing.
  EXPECT_EQ(shellOutput("printf %s \"${KORVO_OS_CHILD-unset}\""), "unset");
}

TEST(OsOpen, FixedFlagValuesMeanThePlatformFlags) {
  std::string path = tempPath("flags");
  std::string r = Eval("os.open(" + std::string("'") + path + "', os.O_CREAT | os.O_WRONLY | os.O_APPEND, 0o600)",
                       "import os\n");
  // The result is the descriptor in decimal. An error text here would make stoi throw and end the
  // test.
  int fd = std::stoi(r);
  int fl = ::fcntl(fd, F_GETFL);
  // The access mode is a field and not a single bit, so it must be masked out and compared;
  // O_APPEND below is a bit of its own.
  EXPECT_EQ(fl & O_ACCMODE, O_WRONLY);
  EXPECT_TRUE(fl & O_APPEND);
  EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);  // never inherited by children
  auto taken = TakeFdFile(fd);
  ASSERT_TRUE(taken.ok());
  EXPECT_EQ(taken.value().fd, fd);
  EXPECT_EQ(taken.value().path, path);
  ::close(fd);
  ::unlink(path.c_str());
}

TEST(OsOpen, TakenDescriptorsLeaveTheTable) {
  std::string path = tempPath("take");
  std::string r = Eval("os.open('" + path + "', os.O_CREAT | os.O_RDWR)", "import os\n");
  int fd = std::stoi(r);
  ASSERT_TRUE(TakeFdFile(fd).ok());
  // The first take removed the entry, so a second one finds nothing although the descriptor itself
  // is still open.
  EXPECT_FALSE(TakeFdFile(fd).ok());
  // Closing from a script is refused for the same reason, which keeps the script from closing a
  // descriptor that now belongs to the taker.
  EXPECT_EQ(Eval("os.close(" + r + ")", "import os\n"), "OSError: [Errno 9] Bad file descriptor");
  EXPECT_NE(::fcntl(fd, F_GETFD), -1);  // still open: the taker owns it now
  ::close(fd);
  ::unlink(path.c_str());
  EXPECT_FALSE(TakeFdFile(-1).ok());
}

// A round provokes two failures, an open of a missing path and a write of an int, so 50 rounds
// must count to 100.
TEST(OsOpen, FailuresLeaveNoDescriptorOpen) {
  std::string path = tempPath("leak");
  int before = openDescriptors();
  EXPECT_EQ(Eval("n",
                 "import os\n"
                 "n = 0\n"
                 "for i in range(50):\n"
                 "    try:\n"
                 "        os.open('/nonexistent/x')\n"
                 "    except FileNotFoundError:\n"
                 "        n += 1\n"
                 "    fd = os.open('" + path + "', os.O_CREAT | os.O_WRONLY)\n"
                 "    try:\n"
                 "        os.write(fd, 5)\n"
                 "    except TypeError:\n"
                 "        n += 1\n"
                 "    os.close(fd)\n"),
            "100");
  // A descriptor leaked by either failure would add one per round, 50 in all. The extra entries
  // counted by openDescriptors cancel out.
  EXPECT_EQ(openDescriptors(), before);
  ::unlink(path.c_str());
}

}  // namespace
}  // namespace builtins::testing
