// The server's own copies of workbook files: an open's snapshot and a
// save's replacement keep every byte, within one file system (where the
// kernel copies) and from another one (where the buffer copy takes over).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "mcp/workbook_files.h"
#include "temp_folder.h"

namespace mcp {
namespace {

using testing::TempFolder;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

confine::Place PlaceOf(const std::string& dir, const std::string& name) {
  return confine::Place{confine::Fd(::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), name};
}

// A scratch folder on tmpfs, apart from the temporary folder's file system
// where it is on another one.
class ShmFolder {
 public:
  ShmFolder() {
    char tmpl[] = "/dev/shm/sarnet-test-XXXXXX";
    if (::mkdtemp(tmpl)) path_ = tmpl;
  }
  ~ShmFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(WorkbookFiles, CopiesKeepEveryByte) {
  TempFolder work, target;
  ShmFolder shm;
  std::vector<std::string> sources = {work.path()};
  if (!shm.path().empty()) sources.push_back(shm.path());
  std::mt19937 gen(7);
  const size_t sizes[] = {0, 1, 3 * 1024 * 1024 + 5};  // the last is past one buffer's worth
  for (const std::string& dir : sources) {
    for (size_t size : sizes) {
      std::string text(size, '\0');
      for (char& c : text) c = static_cast<char>(gen());
      std::string label = dir + " " + std::to_string(size) + " bytes";
      {
        std::ofstream(dir + "/book.xlsx", std::ios::binary) << text;
      }
      std::string snap = work / "open.xlsx";
      ::unlink(snap.c_str());
      ASSERT_EQ(SnapshotFile(PlaceOf(dir, "book.xlsx"), snap), 0) << label;
      EXPECT_EQ(ReadAll(snap), text) << label;
      struct stat st {};
      ASSERT_EQ(::stat(snap.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u) << label;

      target.Write("saved.xlsx", "an older, longer text than some of the copies");
      ASSERT_EQ(ReplaceFile(snap, PlaceOf(target.path(), "saved.xlsx")), 0) << label;
      EXPECT_EQ(ReadAll(target / "saved.xlsx"), text) << label;
      EXPECT_FALSE(std::filesystem::exists(target / "saved.xlsx.tmp")) << label;
    }
  }
}

}  // namespace
}  // namespace mcp
