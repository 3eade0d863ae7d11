// Times parser::Parse (and Tokenize + Parse) on one file in-process: the best
// of N runs, excluding process start-up and file reading, like the CPython
// side of run.sh.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "lexer/lexer.h"
#include "parser/parser.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tree_bench FILE [RUNS]\n");
    return 2;
  }
  int runs = argc > 2 ? std::atoi(argv[2]) : 20;
  std::ifstream in(argv[1], std::ios::binary);
  std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  using Clock = std::chrono::steady_clock;
  double bestParse = 1e9, bestBoth = 1e9;
  size_t arena = 0;
  for (int i = 0; i < runs; ++i) {
    auto t0 = Clock::now();
    auto toks = lexer::Tokenize(src);
    // Taken straight after Tokenize, so it ends one stage and starts the next; the error check
    // that follows counts towards Parse, at negligible cost.
    auto t1 = Clock::now();
    if (toks.is_error()) {
      std::fprintf(stderr, "%s\n", toks.error().text().c_str());
      return 1;
    }
    auto prog = parser::Parse(toks.value());
    auto t2 = Clock::now();
    if (prog.is_error()) {
      std::fprintf(stderr, "%s\n", prog.error().text().c_str());
      return 1;
    }
    // Read after t2, outside the timing, and while `prog`, which owns the arena, is still alive.
    arena = prog.value()->arena.bytes_used();
    bestParse = std::min(bestParse, std::chrono::duration<double, std::milli>(t2 - t1).count());
    // The two minima are kept separately and may come from different runs: with Tokenize and Parse
    // at 4 + 10 ms, then 6 + 9 ms, the report shows 9 and 14, so their difference is not exactly a
    // Tokenize time.
    bestBoth = std::min(bestBoth, std::chrono::duration<double, std::milli>(t2 - t0).count());
  }
  std::printf("korvo Parse: %.2f ms; Tokenize + Parse: %.2f ms (tree arena %zu KiB, best of %d)\n", bestParse,
              bestBoth, arena / 1024, runs);
  return 0;
}
