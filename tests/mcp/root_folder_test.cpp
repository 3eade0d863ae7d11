// The root-folder rule against a real folder tree with symbolic links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "mcp/root_folder.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace mcp {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempFolder;
using namespace std::string_view_literals;

// CleanPath is checked on text alone, before any folder exists. Repeated slashes and "." elements
// vanish and ".." takes away the element before it. At the root there is nothing to take, so
// "/a/../../b" becomes "/b", but a relative path keeps the surplus: "a/../.." becomes "..". A path
// with nothing left becomes ".", not an empty string.
TEST(CleanPath, Lexical) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a//b/./c/", "/a/b/c"}, {"/a/../../b", "/b"}, {"/..", "/"},   {"a/../..", ".."},
      {"", "."},                {"./", "."},          {"/", "/"},     {"a/b/../c", "a/c"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(CleanPath(in), want) << in;
}

// A row of the table in AcceptsOrRefuses. Its texts are templates, because the base folder's path
// is known only when the test runs.
struct RuleCase {
  const char* name;
  const char* op;
  // A string_view, because one row has a NUL inside: as a C string "data.json\0.sarnet" would end
  // at "data.json" and the row would no longer test what follows the NUL.
  std::string_view path;  // "$B" stands for the test's base folder
  // "" sets the variable to an empty text; the rows that do so expect $B/home as the root.
  const char* root;  // SARNET_MCP_ROOT; HOME is always $B/home
  // "$P" stands for the expanded path of the same row.
  const char* error;  // expected text, "" when the path is accepted
};

// The search starts again from the front after each replacement, so a base that itself held "$B"
// would keep the loop going for ever.
std::string Expand(std::string s, const std::string& base) {
  for (size_t at; (at = s.find("$B")) != std::string::npos;) s.replace(at, 2, base);
  return s;
}

// Each test gets its own tree, with links that stay inside the root, leave it, lead nowhere or
// loop.
class RootRule : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string& b = tmp_.path();
    // create_directory makes one level, so "root" has to come before "root/sub". root/folder.xlsx
    // is a folder despite its workbook name.
    for (const char* d : {"root", "root/sub", "root/folder.xlsx", "outside", "home"}) fs::create_directory(tmp_ / d);
    fs::create_directory_symlink(tmp_ / "outside", tmp_ / "root/out_link");
    // The target is never created. Looking only at whether the file exists would find nothing
    // here, yet a write through the link would make a file outside the root.
    fs::create_symlink(b + "/outside/new.xlsx", tmp_ / "root/dangling.xlsx");
    // A relative target counts from the link's own folder, so this one means outside/rel.xlsx
    // beside the root.
    fs::create_symlink("../outside/rel.xlsx", tmp_ / "root/rel_dangling.xlsx");
    fs::create_symlink(b + "/root/sub/real.xlsx", tmp_ / "root/in_link.xlsx");
    // The link names itself, so following it never arrives at a file.
    fs::create_symlink("loop.xlsx", tmp_ / "root/loop.xlsx");
    fs::create_directory_symlink("..", tmp_ / "root/up");
    fs::create_directory_symlink(tmp_ / "root", tmp_ / "rootlink");
    // These four bytes open a zip archive, which is what an .xlsx file is; text.xlsx has the
    // extension without them.
    tmp_.Write("root/sub/real.xlsx", "PK\x03\x04");
    tmp_.Write("root/text.xlsx", "hello");
    tmp_.Write("root/empty.xlsx", "");
    tmp_.Write("root/zip.xlsx", "PK\x03\x04rest");
    tmp_.Write("root/book.sarnet", "{\"sheets\":[]}");
    tmp_.Write("root/plain.sarnet", "sheets");
    tmp_.Write("outside/text.xlsx", "hello");
    ::mkfifo((tmp_ / "root/pipe.xlsx").c_str(), 0600);
  }
  TempFolder tmp_;
};

// Rows that break two rules fix the order of the checks. "a\tb.txt" gets the outside text, so
// control characters come before the extension; "$B/root.xlsx/book" gets the extension text
// although it lies outside $B/root, so the extension comes before the location.
TEST_F(RootRule, AcceptsOrRefuses) {
  const char* outside = "$P is outside the folder Sarnet may use ($B/root; SARNET_MCP_ROOT sets it)";
  const RuleCase cases[] = {
      {"plain file inside", "open", "$B/root/a.xlsx", "$B/root", ""},
      {"extension compared lower-cased", "open", "$B/root/A.XLSX", "$B/root", ""},
      {"sarnet extension", "open", "$B/root/b.Sarnet", "$B/root", ""},
      {"dot-dot that stays inside", "open", "$B/root/sub/../x.sarnet", "$B/root", ""},
      {"text file", "open", "$B/root/notes.txt", "$B/root", "$P: only .sarnet and .xlsx files"},
      {"no extension", "open", "$B/root/xlsx", "$B/root", "$P: only .sarnet and .xlsx files"},
      {"extension of a folder name only", "open", "$B/root.xlsx/book", "$B/root", "$P: only .sarnet and .xlsx files"},
      {"dot-dot out of the root", "open", "$B/root/../outside/x.sarnet", "$B/root", outside},
      {"sibling with the root as prefix", "open", "$B/rootx/a.xlsx", "$B/root", outside},
      {"through a folder link", "open", "$B/root/out_link/x.xlsx", "$B/root", outside},
      {"dot-dot after a link", "open", "$B/root/out_link/../outside/x.xlsx", "$B/root", outside},
      {"relative folder link", "open", "$B/root/up/outside/x.xlsx", "$B/root", outside},
      {"dangling link as last element", "save", "$B/root/dangling.xlsx", "$B/root", outside},
      {"dangling link opened", "open", "$B/root/dangling.xlsx", "$B/root", outside},
      {"relative dangling link", "save", "$B/root/rel_dangling.xlsx", "$B/root", outside},
      {"link that stays inside", "open", "$B/root/in_link.xlsx", "$B/root", ""},
      {"links that loop", "open", "$B/root/loop.xlsx", "$B/root", outside},
      {"missing folders inside", "save", "$B/root/new/deeper/x.xlsx", "$B/root", "Could not write $P: No such file or directory"},
      {"missing file opened", "open", "$B/root/new/x.xlsx", "$B/root", "Could not open $P (a .sarnet or .xlsx file)"},
      {"NUL before the extension", "save", "$B/root/data.json\0.sarnet"sv, "$B/root", outside},
      {"line feed", "open", "$B/root/a\nb.xlsx", "$B/root", outside},
      {"other control character", "open", "$B/root/a\x7f.xlsx", "$B/root", outside},
      {"control character and wrong extension", "open", "$B/root/a\tb.txt", "$B/root", outside},
      {"root given through a link", "open", "$B/root/a.xlsx", "$B/rootlink", ""},
      {"path given through the root link", "open", "$B/rootlink/a.xlsx", "$B/root", ""},
      {"root with a trailing slash", "open", "$B/root/a.xlsx", "$B/root/", ""},
      {"root of everything", "open", "$B/outside/a.xlsx", "/", ""},
      {"home when no root is set", "open", "$B/home/a.xlsx", "", ""},
      {"outside home", "open", "$B/root/a.xlsx", "",
       "$P is outside the folder Sarnet may use ($B/home; SARNET_MCP_ROOT sets it)"},
      {"save over a text file", "save", "$B/root/text.xlsx", "$B/root", "$P exists and is not a workbook: it is not replaced"},
      {"open a text file", "open", "$B/root/text.xlsx", "$B/root", ""},
      {"save over an empty file", "save", "$B/root/empty.xlsx", "$B/root", ""},
      {"save over a zip", "save", "$B/root/zip.xlsx", "$B/root", ""},
      {"save over a sarnet book", "save", "$B/root/book.sarnet", "$B/root", ""},
      {"save over a text sarnet", "save", "$B/root/plain.sarnet", "$B/root", "$P exists and is not a workbook: it is not replaced"},
      {"save over a zip through a link", "save", "$B/root/in_link.xlsx", "$B/root", ""},
      {"save onto a folder", "save", "$B/root/folder.xlsx", "$B/root", ""},
      {"save onto a named pipe does not block", "save", "$B/root/pipe.xlsx", "$B/root", ""},
      {"save onto a missing file", "save", "$B/root/missing.sarnet", "$B/root", ""},
  };
  for (const auto& c : cases) {
    std::string path = Expand(std::string(c.path), tmp_.path());
    // Both variables must be in place before FromEnvironment runs below, as the root is taken from
    // them anew for each row.
    ScopedEnv root("SARNET_MCP_ROOT", Expand(c.root, tmp_.path()));
    ScopedEnv home("HOME", tmp_ / "home");
    auto st = RootFolder::FromEnvironment().Check(c.op, path);
    std::string want = Expand(c.error, tmp_.path());
    // "$P" is filled in with the path as given, not as resolved, so a refusal has to repeat the
    // caller's own spelling, control characters included.
    for (size_t at; (at = want.find("$P")) != std::string::npos;) want.replace(at, 2, path);
    // An accepted path counts as "", so one comparison covers both outcomes.
    EXPECT_EQ(st.ok() ? std::string() : st.error().text(), want) << c.name;
  }
}

// With neither variable to name a folder, even a path in the fixture's root is refused; no other
// folder, such as the current one, takes their place.
TEST_F(RootRule, NoRootFolder) {
  ScopedEnv root("SARNET_MCP_ROOT", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  auto st = RootFolder::FromEnvironment().Check("open", tmp_ / "root/a.xlsx");
  ASSERT_TRUE(st.is_error());
  EXPECT_EQ(st.error().text(), "no root folder: set SARNET_MCP_ROOT");
}

TEST_F(RootRule, ResolvesLikeTheKernel) {
  // What ResolvePath gives for an existing file must be where open() lands.
  const std::pair<const char*, const char*> cases[] = {
      {"root/in_link.xlsx", "root/sub/real.xlsx"},
      {"rootlink/sub/../in_link.xlsx", "root/sub/real.xlsx"},
      {"root/up/root/text.xlsx", "root/text.xlsx"},
      {"root/out_link/text.xlsx", "outside/text.xlsx"},
      {"root/dangling.xlsx", "outside/new.xlsx"},
      {"root/new/../x.xlsx", "root/x.xlsx"},
  };
  for (const auto& [in, want] : cases) {
    auto got = ResolvePath(tmp_ / in);
    // A path comes back for targets that do not exist too, as for root/dangling.xlsx. The
    // assertion guards the dereference below.
    ASSERT_TRUE(got.has_value()) << in;
    // The whole path is compared, so the temporary folder's own path must not run through a link.
    EXPECT_EQ(*got, tmp_ / want) << in;
  }
}

}  // namespace
}  // namespace mcp
