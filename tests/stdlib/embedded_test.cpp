/*
 * Compares the text compiled into the program with the files on disk it was made from. The module
 * tests walk the embedded names, look each one up and read its source in binary mode, so a single
 * differing byte fails. The fixture test does the same for a small binary file and an empty one.
 * Both need the source and reference directories given by the KORVO_ macros at build time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "stdlib/embedded.h"

namespace stdlib {
namespace {

std::string ReadFile(const std::string& path) {
  // A file that can't be opened yields an empty string, which ReadSource takes as "not there"
  // before it tries the reference directory.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A module's file: our own text in src/stdlib/src, or a reference module
// copied at build time.
std::string ReadSource(const std::string& name) {
  std::string own = ReadFile(std::string(KORVO_SOURCE_DIR) + "/src/stdlib/src/" + name + ".krv");
  return own.empty() ? ReadFile(std::string(KORVO_REFERENCE_OUT) + "/" + name + ".krv") : own;
}

TEST(Embedded, EveryModuleMatchesItsFileByteForByte) {
  auto names = EmbeddedModuleNames();
  ASSERT_FALSE(names.empty());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (auto name : names) {
    auto text = EmbeddedModule(name);
    ASSERT_TRUE(text) << name;
    std::string want = ReadSource(std::string(name));
    // Stops here if neither directory has the file, so a missing source can't match an empty
    // embedded text.
    ASSERT_FALSE(want.empty()) << name;
    EXPECT_EQ(*text, want) << name;
  }
}

TEST(Embedded, ReferenceModulesWritePackageRelativeImportsAbsolutely) {
  auto text = EmbeddedModule("unittest.loader");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("import unittest.case as case, unittest.suite as suite, unittest.util as util\n"),
            std::string_view::npos);
  text = EmbeddedModule("tomllib");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("from tomllib._parser import TOMLDecodeError, load, loads\n"), std::string_view::npos);
  for (auto name : EmbeddedModuleNames())
    EXPECT_EQ(EmbeddedModule(name)->find("\nfrom ."), std::string_view::npos) << name;
}

TEST(Embedded, DottedNameIsTheWholeStem) {
  EXPECT_TRUE(EmbeddedModule("__future__"));
  // Lookup keys carry no extension: "unittest.loader" stands for unittest.loader.krv.
  EXPECT_FALSE(EmbeddedModule("__future__.krv"));
  EXPECT_FALSE(EmbeddedModule("future"));
  EXPECT_FALSE(EmbeddedModule(""));
}

}  // namespace
}  // namespace stdlib

#include "stdlib/fixture_files.h"

namespace embedfixture {
namespace {

TEST(EmbedGen, AwkwardBytesSurviveAndEmptyFilesExist) {
  std::ifstream in(std::string(KORVO_SOURCE_DIR) + "/tests/stdlib/fixtures/tricky.bin", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(want.size(), 24u);
  auto got = FixtureFile("tricky.bin");
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, want);
  auto empty = FixtureFile("empty.txt");
  // An empty file must give a present but empty text, distinct from an unknown name.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(FixtureFileNames(), (std::vector<std::string_view>{"empty.txt", "tricky.bin"}));
}

}  // namespace
}  // namespace embedfixture
