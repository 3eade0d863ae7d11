// See work_folder.h. Every path here is the server's own (its temporary
// folders, named by TMPDIR at start, before the path policy is on), never
// one a script names, so the system calls are made directly.
#include "mcp/work_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mcp {
namespace {

constexpr char kPrefix[] = "sarnet-mcp-";
constexpr char kAutosave[] = "sarnet.v5.autosave";

bool IsWorkFolderName(const char* name) {
  size_t n = std::strlen(kPrefix);
  if (std::strncmp(name, kPrefix, n) != 0 || name[n] == 0) return false;
  for (const char* p = name + n; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

// Whether the folder's lock file exists and could be taken: its server has
// ended. The lock is let go again at once; the folder is removed after.
bool OwnerGone(const std::string& folder) {
  std::string lock = folder + "/" + kWorkLockName;
  int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool gone = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return gone;
}

}  // namespace

std::string SystemTempFolder() {
  const char* t = std::getenv("TMPDIR");
  return t && *t ? std::string(t) : std::string("/tmp");
}

std::string RandomName(const std::string& prefix, const char* suffix, std::string dir) {
  static std::mt19937_64 gen{std::random_device{}()};
  if (!dir.ends_with('/')) dir += '/';
  return dir + prefix + std::to_string(gen() % 4294967296u) + suffix;
}

void SweepWorkFolders(const std::string& temp) {
  DIR* d = ::opendir(temp.c_str());
  if (d == nullptr) return;
  std::string base = temp.ends_with('/') ? temp : temp + "/";
  uid_t me = ::geteuid();
  while (dirent* e = ::readdir(d)) {
    if (!IsWorkFolderName(e->d_name)) continue;
    std::string folder = base + e->d_name;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != me) continue;
    if (OwnerGone(folder)) RemoveWorkFolder(folder);
  }
  ::closedir(d);
}

object::Result<WorkFolder> MakeWorkFolder(const std::string& temp) {
  for (int attempt = 0;; ++attempt) {
    std::string path = RandomName(kPrefix, "", temp);
    if (::mkdir(path.c_str(), 0700) == 0) {
      std::string lock = path + "/" + kWorkLockName;
      int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(lock.c_str());
        ::rmdir(path.c_str());
        return object::Error::Text("lock " + lock + ": " + std::strerror(saved));
      }
      return WorkFolder{path, fd};
    }
    if (errno != EEXIST || attempt > 100)
      return object::Error::Text("mkdir " + path + ": " + std::strerror(errno));
  }
}

std::string RemoveWorkFolder(const std::string& work) {
  // The application's autosave only ever holds a book with unsaved changes;
  // the empty file its start-up probe leaves behind holds nothing.
  std::string autosave = work + "/" + kAutosave;
  struct stat st {};
  std::error_code ec;
  if (::lstat(autosave.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    for (const auto& entry : std::filesystem::directory_iterator(work, ec))
      if (entry.path().filename() != kAutosave) std::filesystem::remove_all(entry.path(), ec);
    return autosave;
  }
  std::filesystem::remove_all(work, ec);  // links inside are removed, never followed
  return "";
}

}  // namespace mcp
