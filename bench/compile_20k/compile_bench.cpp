// Times Tokenize + Parse + Compile of one file in-process: the best of N
// runs, excluding process start-up and file reading, like the CPython side
// of run.sh (compile() of the same text). No listing is made.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "compile/compile.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

namespace {

// Counts nested code too: a code object held in another's constants is reached by recursion, and
// constants with a null `code` add nothing. A module of 10 instructions whose constants hold one
// function of 5 gives 15.
size_t countInstrs(const code::Code& c) {
  size_t n = c.instrs.size();
  for (const auto& k : c.consts)
    if (k.code) n += countInstrs(*k.code);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: compile_bench FILE [RUNS]\n");
    return 2;
  }
  int runs = argc > 2 ? std::atoi(argv[2]) : 20;
  std::ifstream in(argv[1], std::ios::binary);
  std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  using Clock = std::chrono::steady_clock;
  double bestCompile = 1e9, bestAll = 1e9;
  size_t instrs = 0;
  for (int i = 0; i < runs; ++i) {
    auto t0 = Clock::now();
    auto toks = lexer::Tokenize(src);
    if (toks.is_error()) {
      std::fprintf(stderr, "%s\n", toks.error().text().c_str());
      return 1;
    }
    auto prog = parser::Parse(toks.value());
    if (prog.is_error()) {
      std::fprintf(stderr, "%s\n", prog.error().text().c_str());
      return 1;
    }
    // Read only once the tokens and the tree have passed their error checks, so t2 - t1 covers
    // Compile alone, while t2 - t0 spans all three stages and those checks.
    auto t1 = Clock::now();
    auto code = compile::Compile(*prog.value());
    auto t2 = Clock::now();
    if (code.is_error()) {
      std::fprintf(stderr, "%s\n", code.error().text().c_str());
      return 1;
    }
    // Counted after t2, so the recursive walk stays out of both figures. Each run overwrites the
    // count, since the source text is the same every time.
    instrs = countInstrs(*code.value());
    bestCompile = std::min(bestCompile, std::chrono::duration<double, std::milli>(t2 - t1).count());
    bestAll = std::min(bestAll, std::chrono::duration<double, std::milli>(t2 - t0).count());
  }
  std::printf("korvo Compile: %.2f ms; Tokenize + Parse + Compile: %.2f ms (%zu instructions, best of %d)\n",
              bestCompile, bestAll, instrs, runs);
  return 0;
}
