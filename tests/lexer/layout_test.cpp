// Layout: line structure, indentation, brackets, operators, names and the
// errors of the main loop.
#include <gtest/gtest.h>

#include "lex_helpers.h"

namespace lexer {
namespace {

using testing::ErrorOf;
using testing::Render;

// Runs short Python sources through the lexer and compares the outcome as text. Accepted sources
// go through Render, which lists one token per line with position, kind and literal; rejected ones
// go through ErrorOf, where an empty string means success. Each row is a complete input and
// depends on none before it. Bracket depth is tested apart, on sources built from
// kMaxBracketDepth.
struct Listing {
  std::string_view name, src, want;
};

// A NEWLINE made by a line feed is listed at column 1 of its line, while one supplied at the end
// of input takes the end position: "x\n" gives 1:1 NEWLINE, "x" gives 1:2 NEWLINE. DEDENTs take
// the position of the token after them, so two blocks left open give two DEDENTs where EOF is.
TEST(LexerLayout, Listings) {
  // Columns count code points, but indentation is measured with tab stops of eight. A tab after
  // three spaces goes from 3 to 8, not to 11, so a following line with eight spaces is on the same
  // level and gets neither INDENT nor DEDENT, although the names are listed at columns 5 and 9.
  const Listing cases[] = {
      {"empty", "", "1:1 EOF\n"},
      {"no final newline", "x", "1:1 NAME \"x\"\n1:2 NEWLINE\n1:2 EOF\n"},
      {"final newline", "x\n", "1:1 NAME \"x\"\n1:1 NEWLINE\n2:1 EOF\n"},
      {"only blanks and comments", "\n# one\n   \n\t# two\n\n", "6:1 EOF\n"},
      {"block",
       "if a:\n    b\nc\n",
       "1:1 if\n1:4 NAME \"a\"\n1:5 :\n1:1 NEWLINE\n2:5 INDENT\n2:5 NAME \"b\"\n2:1 NEWLINE\n"
       "3:1 DEDENT\n3:1 NAME \"c\"\n3:1 NEWLINE\n4:1 EOF\n"},
      {"blocks open at the end",
       "if a:\n  if b:\n    c",
       "1:1 if\n1:4 NAME \"a\"\n1:5 :\n1:1 NEWLINE\n2:3 INDENT\n2:3 if\n2:6 NAME \"b\"\n2:7 :\n2:1 NEWLINE\n"
       "3:5 INDENT\n3:5 NAME \"c\"\n3:6 NEWLINE\n3:6 DEDENT\n3:6 DEDENT\n3:6 EOF\n"},
      {"tab equals eight spaces",
       "if a:\n\tb\n        c\n",
       "1:1 if\n1:4 NAME \"a\"\n1:5 :\n1:1 NEWLINE\n2:2 INDENT\n2:2 NAME \"b\"\n2:1 NEWLINE\n"
       "3:9 NAME \"c\"\n3:1 NEWLINE\n4:1 DEDENT\n4:1 EOF\n"},
      {"three spaces and a tab reach eight",
       "if a:\n   \tb\n        c\n",
       "1:1 if\n1:4 NAME \"a\"\n1:5 :\n1:1 NEWLINE\n2:5 INDENT\n2:5 NAME \"b\"\n2:1 NEWLINE\n"
       "3:9 NAME \"c\"\n3:1 NEWLINE\n4:1 DEDENT\n4:1 EOF\n"},
      {"blank and comment lines keep the indentation",
       "if a:\n  b\n\n# c\n      # d\n  e\n",
       "1:1 if\n1:4 NAME \"a\"\n1:5 :\n1:1 NEWLINE\n2:3 INDENT\n2:3 NAME \"b\"\n2:1 NEWLINE\n"
       "6:3 NAME \"e\"\n6:1 NEWLINE\n7:1 DEDENT\n7:1 EOF\n"},
      {"indented first line gives INDENT", "  x\n", "1:3 INDENT\n1:3 NAME \"x\"\n1:1 NEWLINE\n2:1 DEDENT\n2:1 EOF\n"},
      {"call continued inside brackets",
       "f(a,\n    b)\n",
       "1:1 NAME \"f\"\n1:2 (\n1:3 NAME \"a\"\n1:4 ,\n2:5 NAME \"b\"\n2:6 )\n2:1 NEWLINE\n3:1 EOF\n"},
      {"bracket open at the end", "[1,\n", "1:1 [\n1:2 INT \"1\"\n1:3 ,\n2:1 NEWLINE\n2:1 EOF\n"},
      {"backslash joins lines without INDENT",
       "x = 1 + \\\n    2\n",
       "1:1 NAME \"x\"\n1:3 =\n1:5 INT \"1\"\n1:7 +\n2:5 INT \"2\"\n2:1 NEWLINE\n3:1 EOF\n"},
      {"backslash join inside brackets", "(a \\\n b)\n", "1:1 (\n1:2 NAME \"a\"\n2:2 NAME \"b\"\n2:3 )\n2:1 NEWLINE\n3:1 EOF\n"},
      {"no NEWLINE twice, comment after code",
       "a  # note\n\n\nb\n",
       "1:1 NAME \"a\"\n1:1 NEWLINE\n4:1 NAME \"b\"\n4:1 NEWLINE\n5:1 EOF\n"},
      {"closing bracket at depth 0 stays at 0",
       ")\nx\n",
       "1:1 )\n1:1 NEWLINE\n2:1 NAME \"x\"\n2:1 NEWLINE\n3:1 EOF\n"},
      {"CR LF is a line feed", "a\r\n  b\r\n", "1:1 NAME \"a\"\n1:1 NEWLINE\n2:3 INDENT\n2:3 NAME \"b\"\n2:1 NEWLINE\n3:1 DEDENT\n3:1 EOF\n"},
      // Past the first eight bytes, where plain ASCII is widened a word at a time.
      {"CR LF after a long ASCII run", "abcdefgh_ij\r\nx\r\n",
       "1:1 NAME \"abcdefgh_ij\"\n1:1 NEWLINE\n2:1 NAME \"x\"\n2:1 NEWLINE\n3:1 EOF\n"},
      {"UTF-8 after a long ASCII run", "abcdefgh caf\xc3\xa9 x",
       "1:1 NAME \"abcdefgh\"\n1:10 NAME \"caf\xc3\xa9\"\n1:15 NAME \"x\"\n1:16 NEWLINE\n1:16 EOF\n"},
      {"longest operator", "a<<=b", "1:1 NAME \"a\"\n1:2 <<=\n1:5 NAME \"b\"\n1:6 NEWLINE\n1:6 EOF\n"},
      {"ellipsis is three dots", "a...b", "1:1 NAME \"a\"\n1:2 .\n1:3 .\n1:4 .\n1:5 NAME \"b\"\n1:6 NEWLINE\n1:6 EOF\n"},
      {"no <> operator", "a<>b", "1:1 NAME \"a\"\n1:2 <\n1:3 >\n1:4 NAME \"b\"\n1:5 NEWLINE\n1:5 EOF\n"},
      {"minus then arrow", "a-->b", "1:1 NAME \"a\"\n1:2 -\n1:3 ->\n1:5 NAME \"b\"\n1:6 NEWLINE\n1:6 EOF\n"},
      {"walrus, not-equal, power-assign", "x:=y!=z**=w",
       "1:1 NAME \"x\"\n1:2 :=\n1:4 NAME \"y\"\n1:5 !=\n1:7 NAME \"z\"\n1:8 **=\n1:11 NAME \"w\"\n1:12 NEWLINE\n1:12 EOF\n"},
      {"keywords and soft keywords",
       "True None lambda await match print",
       "1:1 True\n1:6 None\n1:11 lambda\n1:18 await\n1:24 NAME \"match\"\n1:30 NAME \"print\"\n1:35 NEWLINE\n1:35 EOF\n"},
      {"names of any script with digits and marks",
       "caf\xc3\xa9 \xce\xb1\xce\xb2 x1 e\xcc\x81",  // café αβ x1 e+U+0301
       "1:1 NAME \"caf\xc3\xa9\"\n1:6 NAME \"\xce\xb1\xce\xb2\"\n1:9 NAME \"x1\"\n1:12 NAME \"e\xcc\x81\"\n"
       "1:14 NEWLINE\n1:14 EOF\n"},
      {"non-ASCII digit continues a name",
       "x\xd9\xa1 \xe2\x84\x8c",  // x١ ℌ
       "1:1 NAME \"x\xd9\xa1\"\n1:4 NAME \"\xe2\x84\x8c\"\n1:5 NEWLINE\n1:5 EOF\n"},
      {"combining mark continues a name", "e\xcc\x81", "1:1 NAME \"e\xcc\x81\"\n1:3 NEWLINE\n1:3 EOF\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Render(c.src), c.want) << c.name;
}

// An ASCII character is reported as "unexpected", a non-ASCII one as "invalid" with its code
// point; a byte that is not UTF-8 appears as U+FFFD. The Arabic digit and the combining accent
// fail because they stand first, while inside a name Listings accepts them. The unindent row goes
// from level 0 to 8 and then to 4, which matches no open level.
TEST(LexerLayout, Errors) {
  // Sources containing a NUL need an explicit length, since a string_view made from a plain
  // literal stops at the first NUL. Keep the length in step with the text. A NUL inside a comment
  // must be reported too.
  const struct {
    std::string_view src, want;
  } cases[] = {
      {"a\n        b\n    c\n", "IndentationError: unindent does not match any outer indentation level (line 3)"},
      {"$", "SyntaxError: unexpected character \"$\" (line 1, col 1)"},
      {"a ? b", "SyntaxError: unexpected character \"?\" (line 1, col 3)"},
      {"a ! b", "SyntaxError: unexpected character \"!\" (line 1, col 3)"},
      {"`a`", "SyntaxError: unexpected character \"`\" (line 1, col 1)"},
      {"a \\ b", "SyntaxError: unexpected character \"\\\\\" (line 1, col 3)"},
      {"a\rb", "SyntaxError: unexpected character \"\\r\" (line 1, col 2)"},
      {"a\x0c", "SyntaxError: unexpected character \"\\f\" (line 1, col 2)"},
      {"a\x01", "SyntaxError: unexpected character \"\\x01\" (line 1, col 2)"},
      {"a\x7f", "SyntaxError: unexpected character \"\\x7f\" (line 1, col 2)"},
      {"\xe2\x82\xac", "SyntaxError: invalid character '\xe2\x82\xac' (U+20AC) (line 1, col 1)"},
      {"x = \xff", "SyntaxError: invalid character '\xef\xbf\xbd' (U+FFFD) (line 1, col 5)"},
      {"\xd9\xa1", "SyntaxError: invalid character '\xd9\xa1' (U+0661) (line 1, col 1)"},
      {"\xcc\x81x", "SyntaxError: invalid character '\xcc\x81' (U+0301) (line 1, col 1)"},
      {"\xf0\x9f\x98\x80", "SyntaxError: invalid character '\xf0\x9f\x98\x80' (U+1F600) (line 1, col 1)"},
      {std::string_view("\0x", 2), "SyntaxError: unexpected character \"\\x00\" (line 1, col 1)"},
      {std::string_view("a\n  \0", 5), "SyntaxError: unexpected character \"\\x00\" (line 2, col 3)"},
      {std::string_view("ab \0", 4), "SyntaxError: unexpected character \"\\x00\" (line 1, col 4)"},
      {std::string_view("a # c\0d\n", 8), "SyntaxError: unexpected character \"\\x00\" (line 1, col 6)"},
      {std::string_view("a\n# c\0d\n", 8), "SyntaxError: unexpected character \"\\x00\" (line 2, col 4)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.src), c.want) << testing::Render(c.src);
}

// The limit is on brackets open at the same time, whatever their shape, not on how many the source
// contains.
TEST(LexerLayout, BracketNestingIsBounded) {
  auto nested = [](size_t n, char open, char close) { return std::string(n, open) + std::string(n, close); };
  // A depth equal to the limit is still accepted.
  EXPECT_EQ(ErrorOf(nested(kMaxBracketDepth, '(', ')')), "");
  // The error is placed at the bracket that exceeds the limit. Column 201 fits a limit of 200, so
  // changing kMaxBracketDepth means changing the expected texts here.
  EXPECT_EQ(ErrorOf(nested(kMaxBracketDepth + 1, '[', ']')),
            "SyntaxError: too many nested parentheses (line 1, col 201)");
  // Mixed shapes count together; a huge input fails the same way, early.
  std::string mixed;
  // The index cycles through the shapes: 0 gives (, 1 gives [, 2 gives {, 3 gives ( again.
  for (int i = 0; i < 100000; ++i) mixed += "([{"[i % 3];
  // Separate counts per shape would reach the 201st ( at column 601, so column 201 proves a shared
  // count.
  EXPECT_EQ(ErrorOf(mixed), "SyntaxError: too many nested parentheses (line 1, col 201)");
  // Closing brackets make room again.
  std::string reopened = nested(kMaxBracketDepth, '(', ')') + nested(kMaxBracketDepth, '{', '}');
  // This opens 400 brackets but at most 200 at once; a count that did not drop on closing would
  // fail at column 401.
  EXPECT_EQ(ErrorOf(reopened), "");
}

// The first line is valid by itself, yet the result as a whole is an error, positioned on the
// second line.
TEST(LexerLayout, ErrorReturnsNoTokens) {
  auto r = Tokenize("a = 1\nb = $\n");
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text(), "SyntaxError: unexpected character \"$\" (line 2, col 5)");
}

}  // namespace
}  // namespace lexer
