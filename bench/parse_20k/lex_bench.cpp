// Times lexer::Tokenize on one file in-process: the best of N runs, so the
// figure excludes process start-up and file reading, like the CPython side.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "lexer/lexer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lex_bench FILE [RUNS]\n");
    return 2;
  }
  int runs = argc > 2 ? std::atoi(argv[2]) : 20;
  std::ifstream in(argv[1], std::ios::binary);
  std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  double best = 1e9;
  size_t count = 0;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    auto toks = lexer::Tokenize(src);
    auto t1 = std::chrono::steady_clock::now();
    if (toks.is_error()) {
      std::fprintf(stderr, "%s\n", toks.error().text().c_str());
      return 1;
    }
    count = toks.value().size();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::printf("korvo Tokenize: %.2f ms (%zu tokens, best of %d)\n", best, count, runs);
  return 0;
}
