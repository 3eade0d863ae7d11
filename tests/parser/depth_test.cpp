// Untrusted input cannot exhaust the stack: deeply nested expressions,
// brackets, blocks and chains end in a syntax error. Each case parses on a
// thread with a small fixed stack, so an unbounded recursion would crash the
// test rather than pass on a large main-thread stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>

#include "parse_helpers.h"

namespace {

// 1 MiB, far below a default thread stack; sanitizer builds have frames
// several times larger.
#ifdef KORVO_ASAN
constexpr size_t kStack = 16 << 20;
#else
constexpr size_t kStack = 1 << 20;
#endif

std::string ParseOnSmallStack(const std::string& src) {
  struct Job {
    const std::string* src;
    std::string out;
  } job{&src, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStack);
  pthread_t th;
  auto run = [](void* p) -> void* {
    auto* j = static_cast<Job*>(p);
    j->out = parser_test::Tree(*j->src);
    return nullptr;
  };
  EXPECT_EQ(pthread_create(&th, &attr, run, &job), 0);
  pthread_join(th, nullptr);
  pthread_attr_destroy(&attr);
  return job.out;
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  out.reserve(s.size() * n);
  for (int i = 0; i < n; i++) out += s;
  return out;
}

constexpr int kDeep = 100000;

struct DeepCase {
  const char* what;
  std::function<std::string()> make;
  const char* error;
};

TEST(ParseDepth, HundredThousandDeepInputsFailCleanly) {
  const std::vector<DeepCase> cases = {
      {"parentheses", [] { return Repeat("(", kDeep) + "1" + Repeat(")", kDeep) + "\n"; },
       "SyntaxError: too many nested parentheses"},
      {"unary minus", [] { return Repeat("-", kDeep) + "1\n"; }, "SyntaxError: expression too deeply nested"},
      {"not", [] { return Repeat("not ", kDeep) + "x\n"; }, "SyntaxError: expression too deeply nested"},
      {"await", [] { return Repeat("await ", kDeep) + "x\n"; }, "SyntaxError: expression too deeply nested"},
      {"power", [] { return Repeat("2**", kDeep) + "2\n"; }, "SyntaxError: expression too deeply nested"},
      {"lambda", [] { return Repeat("lambda:", kDeep) + "1\n"; }, "SyntaxError: expression too deeply nested"},
      {"conditional", [] { return Repeat("a if b else ", kDeep) + "c\n"; },
       "SyntaxError: expression too deeply nested"},
      {"yield", [] { return "x = " + Repeat("yield ", kDeep) + "1\n"; }, "SyntaxError: expression too deeply nested"},
      {"starred targets", [] { return "for " + Repeat("* ", kDeep) + "a in b: pass\n"; },
       "SyntaxError: expression too deeply nested"},
      {"binary chain", [] { return Repeat("1+", kDeep) + "1\n"; }, "SyntaxError: expression too deeply nested"},
      {"or chain", [] { return Repeat("a or ", kDeep) + "a\n"; }, "SyntaxError: expression too deeply nested"},
      {"comparison chain", [] { return Repeat("a < ", kDeep) + "a\n"; }, "SyntaxError: expression too deeply nested"},
      {"attribute chain", [] { return "a" + Repeat(".b", kDeep) + "\n"; }, "SyntaxError: expression too deeply nested"},
      {"call chain", [] { return "f" + Repeat("()", kDeep) + "\n"; }, "SyntaxError: expression too deeply nested"},
      {"subscript chain", [] { return "a" + Repeat("[0]", kDeep) + "\n"; }, "SyntaxError: expression too deeply nested"},
      {"f-string fields", [] { return "f'" + Repeat("{x}", kDeep) + "'\n"; },
       "SyntaxError: f-string: expression too deeply nested"},
      {"elif chain", [] { return "if a: pass\n" + Repeat("elif a: pass\n", kDeep); },
       "SyntaxError: too many statically nested blocks"},
      {"with items", [] { return "with " + Repeat("a, ", kDeep) + "a: pass\n"; },
       "SyntaxError: too many statically nested blocks"},
      // Indentation grows with the square of the depth, so 3000 levels: far
      // more than a C++ stack of 1 MiB could recurse through.
      {"indented blocks",
       [] {
         std::string s;
         for (int i = 0; i < 3000; i++) s += std::string(size_t(i), ' ') + "if x:\n";
         return s + std::string(3000, ' ') + "pass\n";
       },
       "IndentationError: too many levels of indentation"},
  };
  for (auto& c : cases) {
    std::string out = ParseOnSmallStack(c.make());
    EXPECT_EQ(out.rfind(c.error, 0), 0u) << c.what << ": " << out.substr(0, 200);
  }
}

// Nesting inside the limits still parses: real programs are not refused.
TEST(ParseDepth, ModerateNestingParses) {
  const std::vector<std::string> ok = {
      Repeat("(", 190) + "1" + Repeat(")", 190) + "\n",
      Repeat("-", 300) + "1\n",
      Repeat("1+", 900) + "1\n",
      "x = f'" + Repeat("{x}", 300) + "'\n",
      "if a: pass\n" + Repeat("elif a: pass\n", 500),
      "match x:\n case " + Repeat("[", 150) + Repeat("]", 150) + ": pass\n",
  };
  for (auto& src : ok) {
    std::string out = ParseOnSmallStack(src);
    EXPECT_EQ(out.find("Error"), std::string::npos) << src.substr(0, 40) << ": " << out.substr(0, 200);
  }
}

}  // namespace
