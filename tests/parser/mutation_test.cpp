// Damaged input never crashes the parser: the golden scripts, cut and
// spliced at seeded random places, either parse or give one SyntaxError (or
// IndentationError) text with a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "parser/parser.h"

namespace {

namespace fs = std::filesystem;

TEST(ParseMutations, DamagedScriptsFailWithASyntaxError) {
  std::vector<std::string> corpus;
  for (auto& e : fs::directory_iterator(KORVO_GOLDEN_DIR)) {
    if (e.path().extension() != ".py") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    corpus.push_back(ss.str());
  }
  // ASSERT ends the test here, since the modulo by corpus.size() below would divide by zero on an
  // empty corpus.
  ASSERT_FALSE(corpus.empty());
  // A fixed seed repeats the same number sequence on every run; the scripts it picks also depend
  // on the directory order, which the library leaves unspecified.
  std::mt19937 rng(12345);
  const std::string pieces[] = {"(", ")", "[", "]", "{", "}", ":", ",", "*", "**", "=", ":=", "\n", "    ",
                                "f'{", "}'", "'", "\"", "lambda", "yield", "async", "await", "match", "case",
                                "except*", "with", "as", "@", ".", "...", "not", "is", "in", "if", "else", "\\"};
  for (int round = 0; round < 3000; round++) {
    std::string s = corpus[rng() % corpus.size()];
    int edits = 1 + int(rng() % 4);
    // An earlier erase may empty the text, and the modulo by s.size() needs at least one byte.
    for (int k = 0; k < edits && !s.empty(); k++) {
      size_t at = rng() % s.size();
      switch (rng() % 3) {
        case 0: s.erase(at, 1 + rng() % 8); break;
        case 1: s.insert(at, pieces[rng() % std::size(pieces)]); break;
        // Copies 0 to 39 bytes of the script into itself; substr stops at the end of the text.
        default: s.insert(at, s.substr(rng() % s.size(), rng() % 40)); break;
      }
    }
    auto r = parser::ParseSource(s);
    if (r.ok()) continue;
    const std::string& t = r.error().text();
    // rfind with position 0 can match only at the start, making it a prefix test.
    bool known = t.rfind("SyntaxError", 0) == 0 || t.rfind("IndentationError", 0) == 0;
    EXPECT_TRUE(known) << t << "\nsource:\n" << s;
  }
}

}  // namespace
