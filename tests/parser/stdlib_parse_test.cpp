// Every file of CPython's own library parses, except the ones listed in
// stdlib_known_failures.txt, each with the reason the language differs.
// The library is Debian's libpython3.11-stdlib folder (KORVO_REFERENCE_LIB);
// without it the test is skipped. The files of Debian's unit-test suite
// package, which installs into the same folder, are left out when dpkg lists
// them: the corpus is the library itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "lexer/lexer.h"
#include "parser/parser.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// "relative/path.py  reason" lines; '#' starts a comment.
std::map<std::string, std::string> KnownFailures() {
  std::map<std::string, std::string> out;
  std::istringstream in(ReadFile(KORVO_STDLIB_KNOWN_FAILURES));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t sp = line.find_first_of(" \t");
    out[line.substr(0, sp)] = sp == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", sp));
  }
  return out;
}

// The files dpkg lists for the unit-test suite package under root; empty
// when it is not installed.
std::set<std::string> TestSuiteFiles(const std::string& root) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator("/var/lib/dpkg/info", ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("libpython3.11-testsuite", 0) != 0 || entry.path().extension() != ".list") continue;
    std::istringstream in(ReadFile(entry.path()));
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(root + "/", 0) == 0) out.insert(line);
  }
  return out;
}

TEST(StdlibParse, EveryFileParsesOrIsAKnownDifference) {
  std::string root = KORVO_STDLIB_DIR;
  if (root.empty() || !fs::is_directory(root)) GTEST_SKIP() << "no CPython library found at configure time";
  auto known = KnownFailures();
  std::set<std::string> testSuite = TestSuiteFiles(root);
  std::map<std::string, std::string> failed;
  size_t files = 0;
  for (auto& entry : fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".py") continue;
    std::string rel = fs::relative(entry.path(), root).string();
    if (rel.find("site-packages") != std::string::npos) continue;
    if (testSuite.count(entry.path().string())) continue;
    files++;
    auto prog = parser::ParseSource(ReadFile(entry.path()));
    if (prog.is_error()) failed[rel] = prog.error().text();
  }
  EXPECT_GT(files, 0u) << "no library files found under " << root;
  for (auto& [rel, err] : failed)
    EXPECT_TRUE(known.count(rel)) << rel << ": " << err;
  for (auto& [rel, why] : known)
    EXPECT_TRUE(failed.count(rel)) << rel << " is listed as a known failure but parses now (" << why << ")";
}

}  // namespace
