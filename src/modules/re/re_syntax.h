// Reading a regular expression written in the language's syntax and
// rewriting it for the two engines of the re module (re_program.h).
//
// One pass over the pattern does three jobs: it checks the pattern the way
// the language's own compiler does, so the common mistakes (unbalanced
// parentheses, bad escapes, bad group names, nothing to repeat) are reported
// with the language's wording and a position; it numbers and names the
// capturing groups by their opening parentheses, which is the numbering
// scripts see on either engine; and it writes the pattern in the syntax both
// engines share (\Z as \z, \uXXXX as \x{XXXX}, octal escapes as \x{..},
// leading inline flags folded into the flag set, VERBOSE whitespace and
// comments dropped). It also notes constructs RE2 does not have, so such a
// pattern goes to PCRE2 without a failed RE2 compile first.
//
// The walk is iterative (an explicit stack of open groups), so a pattern of
// any nesting depth or size is read in linear time without recursion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace builtins::re {

// Flag bits as scripts see them.
enum Flag : int {
  kIgnoreCase = 2,
  kLocale = 4,
  kMultiline = 8,
  kDotAll = 16,
  kUnicode = 32,
  kVerbose = 64,
  kDebug = 128,
  kAscii = 256,
};

// A pattern the language's compiler refuses: the message and the position
// (a byte offset into the pattern; -1 when the message has none).
struct SyntaxProblem {
  std::string msg;
  int64_t pos = -1;
  bool overflow = false;  // an OverflowError rather than re.error
};

struct Translated {
  std::string body;               // the pattern in engine syntax, without flags
  // The body with ASCII classes for \d, \w and \s, which match alike on a
  // subject that is all ASCII; empty when it would equal body.
  std::string asciiBody;
  // The body for searches of an empty text, where the language's \B never
  // matches: each \B as a class that matches nothing; empty when the
  // pattern has no \B.
  std::string emptyTextBody;
  std::vector<uint32_t> origin;   // pattern byte offset of each body byte, plus the end
  int flags = 0;                  // the call's flags with the leading inline flags
  int groups = 0;                 // capturing groups
  std::vector<std::string> names; // per group number (0 = whole match), "" = unnamed
  bool needsPcre = false;         // uses a construct RE2 lacks
  bool ok = true;
  SyntaxProblem problem;
};

// Reads a pattern (the UTF-8 text of a str pattern, or the bytes of a bytes
// pattern) under the flags.
Translated TranslatePattern(std::string_view pattern, int flags, bool isBytes);

}  // namespace builtins::re
