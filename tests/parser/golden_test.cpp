// Golden trees: each golden/NAME.py parses to the text in NAME.ast, or fails
// with the text in NAME.err. KORVO_UPDATE_GOLDEN=1 rewrites the expected
// files from the current output (review the diff before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ast/ast.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(GoldenTrees, EveryScriptMatchesItsExpectedTree) {
  bool update = std::getenv("KORVO_UPDATE_GOLDEN") != nullptr;
  int scripts = 0;
  for (auto& e : fs::directory_iterator(KORVO_GOLDEN_DIR)) {
    if (e.path().extension() != ".py") continue;
    scripts++;
    fs::path ast = fs::path(e.path()).replace_extension(".ast");
    fs::path err = fs::path(e.path()).replace_extension(".err");
    auto prog = parser::ParseSource(Read(e.path()));
    std::string got = prog.ok() ? ast::Dump(*prog.value()) : prog.error().text() + "\n";
    fs::path want = prog.ok() ? ast : err;
    if (update) {
      fs::remove(prog.ok() ? err : ast);
      std::ofstream(want, std::ios::binary) << got;
      continue;
    }
    ASSERT_TRUE(fs::exists(want)) << e.path() << " gave " << (prog.ok() ? "a tree" : "an error") << ":\n" << got;
    EXPECT_EQ(got, Read(want)) << e.path();
  }
  EXPECT_GT(scripts, 0);
}

}  // namespace
