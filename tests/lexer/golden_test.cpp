// Golden token streams: every golden/NAME.py is tokenized and its listing
// (the `korvo tokens` form, or "error: <text>") compared with NAME.tokens.
// Run with KORVO_UPDATE_GOLDEN=1 to rewrite the expected files after a
// deliberate change, then review the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lex_helpers.h"

namespace lexer {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(LexerGolden, TokenStreams) {
  const bool update = std::getenv("KORVO_UPDATE_GOLDEN") != nullptr;
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(KORVO_LEXER_GOLDEN_DIR)) {
    if (entry.path().extension() != ".py") continue;
    ++seen;
    fs::path expected = entry.path();
    expected.replace_extension(".tokens");
    std::string got = testing::Render(ReadFile(entry.path()));
    if (got.rfind("error: ", 0) == 0) got += "\n";
    if (update) {
      std::ofstream(expected, std::ios::binary) << got;
      continue;
    }
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_EQ(got, ReadFile(expected)) << entry.path().filename();
  }
  EXPECT_GT(seen, 0) << "no golden sources in " << KORVO_LEXER_GOLDEN_DIR;
}

}  // namespace
}  // namespace lexer
