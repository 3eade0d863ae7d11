// String, bytes and f-string literals: prefixes, bodies, escapes, errors and
// the invalid-escape callback.
#include <gtest/gtest.h>

#include <vector>

#include "lex_helpers.h"

namespace lexer {
namespace {

using testing::ErrorOf;
using testing::First;
using testing::FirstToken;
using testing::Render;

// Checks how string, bytes and f-string literals become tokens, from prefix and body to escapes,
// positions and errors. Most tables use FirstToken, which tokenizes the whole source but returns
// its first token, so 'it''s' yields "it" and the second literal goes unchecked. An error comes
// back as a token of kind "error", which makes it visible in a mismatch. The later tests install
// an escape_warn hook in a Context, record what it receives, and check that its returned status
// decides whether the run goes on.
TEST(LexerStrings, Bodies) {
  const struct {
    std::string_view src;
    First want;
  } cases[] = {
      {R"("a\tb")", {"STRING", "a\tb"}},
      {R"(r"a\tb")", {"STRING", "a\\tb"}},
      {R"('it''s')", {"STRING", "it"}},
      {R"(r"\"")", {"STRING", "\\\""}},
      {"\"\"\"a\n'b' \"\"c\"\"\"", {"STRING", "a\n'b' \"\"c"}},
      {"'''a''b'''", {"STRING", "a''b"}},
      {"'a\\\nb'", {"STRING", "ab"}},
      {"r'a\\\nb'", {"STRING", "a\\\nb"}},
      {R"("\x41\101\0")", {"STRING", std::string("AA\0", 3)}},
      {R"("\xff")", {"STRING", "\xc3\xbf"}},
      {R"(b"\xff\777")", {"BYTES", "\xff\xff"}},
      {R"("\777")", {"STRING", "\xc7\xbf"}},  // U+01FF
      {R"("\8")", {"STRING", "\\8"}},
      {R"("\d")", {"STRING", "\\d"}},
      {R"("\a\b\f\n\r\v\\\'\"")", {"STRING", "\a\b\f\n\r\v\\'\""}},
      {R"("\u00e9")", {"STRING", "\xc3\xa9"}},
      {R"("\ud800")", {"STRING", "\xef\xbf\xbd"}},
      {R"("\U0001D6D3")", {"STRING", "\xf0\x9d\x9b\x93"}},
      {R"("\N{GREEK SMALL LETTER ALPHA}")", {"STRING", "\xce\xb1"}},
      {R"("\N{greek small letter alpha}")", {"STRING", "\xce\xb1"}},
      {R"("\N{PLANCK CONSTANT OVER TWO PI}")", {"STRING", "\xe2\x84\x8f"}},
      {R"("\N{CJK UNIFIED IDEOGRAPH-4E00}")", {"STRING", "\xe4\xb8\x80"}},
      {R"("\N{LATIN CAPITAL LETTER GHA}")", {"STRING", "\xc6\xa2"}},  // a corrected name (alias)
      {R"("\N{SNOWMAN}")", {"STRING", "\xe2\x98\x83"}},
      {R"(r"\N{X}")", {"STRING", "\\N{X}"}},
      {R"(b"\N{X}\u1")", {"BYTES", "\\N{X}\\u1"}},
      {"b\"\\\xc3\xa9\"", {"BYTES", "\\\xc3\xa9"}},
      {"'\xe2\x82\xac'", {"STRING", "\xe2\x82\xac"}},
      {"'''a\r\nb'''", {"STRING", "a\nb"}},  // CR LF folded in the body too
      {"'a\rb'", {"STRING", "a\rb"}},                 // a lone CR stays
      {"'a\xff" "b'", {"STRING", "a\xef\xbf\xbd" "b"}},     // invalid UTF-8 reads as U+FFFD
      // Prefixes in any case.
      {R"(Rb"\t")", {"BYTES", "\\t"}},
      {R"(bR"\t")", {"BYTES", "\\t"}},
      {R"(RB"\t")", {"BYTES", "\\t"}},
      {R"(rB"\t")", {"BYTES", "\\t"}},
      {R"(Fr"\t")", {"FSTRING", "\\t"}},
      {R"(fR"\t")", {"FSTRING", "\\t"}},
      {R"(rf"\t")", {"FSTRING", "\\t"}},
      {R"(U"\t")", {"STRING", "\t"}},
      {R"(B"a")", {"BYTES", "a"}},
      {R"(ub"a")", {"NAME", "ub"}},
      {R"(ur"a")", {"NAME", "ur"}},
      {R"(bb"a")", {"NAME", "bb"}},
      {R"(fb"a")", {"NAME", "fb"}},
      {"rb", {"NAME", "rb"}},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstToken(c.src), c.want) << c.src;
}

// The token holds text and replacement fields in one string. Escapes in the text part are decoded,
// but nested strings inside a field are copied with their backslashes. A brace produced by an
// escape in the text is doubled so that it cannot be taken for the start or end of a field: \x7b
// becomes {{. In a format spec it is not doubled, so {x:\x7b} becomes {x:{}.
TEST(LexerStrings, FStringBodies) {
  const struct {
    std::string_view src;
    std::string_view body;
  } cases[] = {
      {R"(f"a{{b}}c")", "a{{b}}c"},
      {R"(f"{x}\t{y!r:>{w}}")", "{x}\t{y!r:>{w}}"},
      {R"(f"{d["}"]}")", "{d[\"}\"]}"},
      {R"(f"{d['a\'b']}")", "{d['a\\'b']}"},
      {"f'{a +\n b}'", "{a +\n b}"},
      {R"(f"\x7b{x}\N{RIGHT CURLY BRACKET}")", "{{{x}}}"},  // braces from escapes stay literal
      {R"(f"{x:\x7b}")", "{x:{}"},
      {R"(rf"\{x}")", "\\{x}"},
      {R"(f"}")", "}"},
      // Nested strings of every quote form are copied whole: quotes of the
      // other kind, braces and lone quotes of the same kind inside them
      // end neither the field nor the literal.
      {R"(f"{'''a"b'''}")", R"({'''a"b'''})"},
      {R"(f'{"""x"""}')", R"({"""x"""})"},
      {R"(f"""{'''it's'''}""")", R"({'''it's'''})"},
      {R"(f"{'''a}b''' + '}'}")", R"({'''a}b''' + '}'})"},
      {R"(f"{'''a''b'''}")", R"({'''a''b'''})"},
      {R"(f"{'''a\'''b'''}")", R"({'''a\'''b'''})"},
      {"f'{\"\"\"a\nb\"\"\"}'", "{\"\"\"a\nb\"\"\"}"},  // a line feed inside the inner string
      {R"(f"""{"""x"""}""")", R"({"""x"""})"},
      {R"(f"{''}{'' + x}")", "{''}{'' + x}"},  // two quotes are an empty string, not an opening
  };
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  for (const auto& c : cases) EXPECT_EQ(FirstToken(c.src), (First{"FSTRING", std::string(c.body)})) << c.src;
}

TEST(LexerStrings, Positions) {
  // A prefix belongs to its literal, so rb'a' starts at column 5, on the r, and ends at 9.
  EXPECT_EQ(Render("x = rb'a' f\"b\"\n"),
            "1:1 NAME \"x\"\n1:3 =\n1:5 BYTES \"a\"\n1:11 FSTRING \"b\"\n1:1 NEWLINE\n2:1 EOF\n");
  // A literal spanning lines keeps its start; the next token's column is
  // counted on the line where the literal ended.
  EXPECT_EQ(Render("s = '''a\nbc''' + t\n"),
            "1:1 NAME \"s\"\n1:3 =\n1:5 STRING \"a\\nbc\"\n2:7 +\n2:9 NAME \"t\"\n2:1 NEWLINE\n3:1 EOF\n");
}

// These errors give the line where the literal starts, even if the bad escape is on a later one.
// The codec positions count from the start of the body, or in an f-string from the end of the last
// field or doubled brace: in ab{x}cd\N{FOO} the escape is at 2-8, after "cd". A non-ASCII
// character advances the position by ten, so é before \N{FOO} gives 10-16.
TEST(LexerStrings, Errors) {
  const std::string codec = "SyntaxError: (unicode error) 'unicodeescape' codec can't decode bytes";
  const struct {
    std::string_view src;
    std::string want;
  } cases[] = {
      {"x = 'abc\n'", "SyntaxError: unterminated string literal (line 1)"},
      {"\n'''abc\n\n", "SyntaxError: unterminated string literal (line 2)"},
      {"'abc", "SyntaxError: unterminated string literal (line 1)"},
      {"'abc\\", "SyntaxError: unterminated string literal (line 1)"},
      {std::string_view("'a\0b'", 5), "SyntaxError: unterminated string literal (line 1)"},
      {std::string_view("'a\\\0b'", 6), "SyntaxError: unterminated string literal (line 1)"},
      {"f'{x'", "SyntaxError: unterminated string literal (line 1)"},
      {"f'{x\n'", "SyntaxError: unterminated string literal (line 1)"},
      {"f'{\"\"\"a}'", "SyntaxError: unterminated string literal (line 1)"},
      {"x\nf'''{'''a}'''", "SyntaxError: unterminated string literal (line 2)"},
      {"b'\xc3\xa9'", "SyntaxError: bytes can only contain ASCII literal characters (line 1)"},
      {R"("\x4")", "SyntaxError: (value error) invalid \\x escape at position in string (line 1)"},
      {R"(b"\xg0")", "SyntaxError: (value error) invalid \\x escape at position in string (line 1)"},
      {R"("\u00e")", codec + ": truncated \\uXXXX escape (line 1)"},
      {R"("\U0001F60")", codec + ": truncated \\UXXXXXXXX escape (line 1)"},
      {R"("\N{FOO}")", codec + " in position 0-6: unknown Unicode character name (line 1)"},
      {R"("ab\N{FOO BAR}c")", codec + " in position 2-12: unknown Unicode character name (line 1)"},
      {"\"\xc3\xa9\\N{FOO}\"", codec + " in position 10-16: unknown Unicode character name (line 1)"},
      {"\"\"\"a\nb\\N{FOO}\"\"\"", codec + " in position 3-9: unknown Unicode character name (line 1)"},
      {R"(f"ab{x}cd\N{FOO}")", codec + " in position 2-8: unknown Unicode character name (line 1)"},
      {R"(f"{{\N{FOO}")", codec + " in position 0-6: unknown Unicode character name (line 1)"},
      {R"("\N{ LATIN SMALL LETTER A}")", codec + " in position 0-24: unknown Unicode character name (line 1)"},
      {R"("\U00110000")", codec + " in position 0-9: illegal Unicode character (line 1)"},
      {R"("x\UFFFFFFFF")", codec + " in position 1-10: illegal Unicode character (line 1)"},
      {R"("\N{x")", codec + " in position 0-3: malformed \\N character escape (line 1)"},
      {R"("\N")", codec + " in position 0-1: malformed \\N character escape (line 1)"},
      {R"("\Nx")", codec + " in position 0-1: malformed \\N character escape (line 1)"},
      {R"("\N{}")", codec + " in position 0-2: malformed \\N character escape (line 1)"},
      {"'\\N{x\n}'", codec + " in position 0-3: malformed \\N character escape (line 1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.src), c.want) << c.src;
}

// One recorded hook call: the escape with its backslash, the source name, the position of the
// backslash, and a flag that is set for octal escapes above \377.
struct EscapeCall {
  std::string text, source;
  int64_t line, col;
  bool octal;
  bool operator==(const EscapeCall&) const = default;
  // Lets a failed comparison print readable calls; quoting the text keeps a NUL visible.
  friend std::ostream& operator<<(std::ostream& os, const EscapeCall& c) {
    return os << token::Quote(c.text) << " " << c.source << " " << c.line << ":" << c.col << (c.octal ? " octal" : "");
  }
};

TEST(LexerStrings, InvalidEscapesCallTheHook) {
  std::vector<EscapeCall> calls;
  Context ctx;
  ctx.source_name = "m.py";
  ctx.escape_warn = [&](std::string_view text, std::string_view source, int64_t line, int64_t col, bool octal) {
    calls.push_back({std::string(text), std::string(source), line, col, octal});
    return object::Ok();
  };
  const struct {
    std::string_view src;
    First token;
    std::vector<EscapeCall> calls;
  } cases[] = {
      {R"(x = "\d")", {"NAME", "x"}, {{"\\d", "m.py", 1, 6, false}}},
      {"s = '''\n  \\q\\777'''", {"NAME", "s"}, {{"\\q", "m.py", 2, 3, false}, {"\\777", "m.py", 2, 5, true}}},
      {R"(b"\N{X}\u12\U1")", {"BYTES", "\\N{X}\\u12\\U1"},
       {{"\\N", "m.py", 1, 3, false}, {"\\u", "m.py", 1, 8, false}, {"\\U", "m.py", 1, 12, false}}},
      {R"(b"\400")", {"BYTES", std::string("\0", 1)}, {{"\\400", "m.py", 1, 3, true}}},
      {R"("\8\9")", {"STRING", "\\8\\9"}, {{"\\8", "m.py", 1, 2, false}, {"\\9", "m.py", 1, 4, false}}},
      {R"(f"\{x}")", {"FSTRING", "\\{x}"}, {{"\\{", "m.py", 1, 3, false}}},
      {R"(r"\d" "\t")", {"STRING", "\\d"}, {}},
  };
  for (const auto& c : cases) {
    calls.clear();
    // Tokenizing fills calls as a side effect, so this must come before the comparison below.
    // Calls from later tokens are recorded too: in the first row the token is x, but the escape is
    // in the string after it.
    EXPECT_EQ(FirstToken(c.src, ctx), c.token) << c.src;
    EXPECT_EQ(calls, c.calls) << c.src;
  }
  // A backslash at the very end: the hook sees backslash-NUL, then the
  // literal is unterminated.
  calls.clear();
  EXPECT_EQ(ErrorOf("'\\", ctx), "SyntaxError: unterminated string literal (line 1)");
  // The length of 2 keeps the NUL in the expected text. The record also shows that hooks may
  // already have run when tokenizing ends in an error.
  EXPECT_EQ(calls, (std::vector<EscapeCall>{{std::string("\\\0", 2), "m.py", 1, 2, false}}));
}

// The hook's text comes back as it is, with no line added, so a hook that wants a position must
// write it from its arguments.
TEST(LexerStrings, HookErrorEndsTokenizing) {
  Context ctx;
  ctx.escape_warn = [](std::string_view text, std::string_view, int64_t line, int64_t col, bool) -> object::Status {
    return object::Err("SyntaxError", "bad " + std::string(text) + " at " + std::to_string(line) + ":" +
                                          std::to_string(col));
  };
  EXPECT_EQ(ErrorOf("a = 1\nb = '\\z'\n", ctx), "SyntaxError: bad \\z at 2:6");
}

TEST(LexerStrings, RunsAreIndependent) {
  // Settings travel with each call: one run's hook and source name never
  // reach another run, even a nested one made from inside a hook.
  std::vector<std::string> outer, inner;
  Context inner_ctx;
  inner_ctx.source_name = "inner";
  inner_ctx.escape_warn = [&](std::string_view t, std::string_view src, int64_t, int64_t, bool) {
    inner.push_back(std::string(src) + std::string(t));
    return object::Ok();
  };
  Context outer_ctx;
  outer_ctx.source_name = "outer";
  outer_ctx.escape_warn = [&](std::string_view t, std::string_view src, int64_t, int64_t, bool) {
    outer.push_back(std::string(src) + std::string(t));
    // Starts a second run while the outer one is in the middle of a literal, so the lexer must be
    // reentrant.
    EXPECT_TRUE(Tokenize(R"("\y")", inner_ctx).ok());
    return object::Ok();
  };
  // \x41 is valid and makes no call; \q and \w make one each, and each starts an inner run, so
  // both vectors end up with two entries.
  EXPECT_TRUE(Tokenize(R"("\x41\q" "\w")", outer_ctx).ok());
  EXPECT_TRUE(Tokenize(R"("\v\k")").ok());  // no hooks: nothing recorded
  // The second entry comes after a nested run has finished. If the source name were shared between
  // runs, it could read "inner" here.
  EXPECT_EQ(outer, (std::vector<std::string>{"outer\\q", "outer\\w"}));
  EXPECT_EQ(inner, (std::vector<std::string>{"inner\\y", "inner\\y"}));
}

}  // namespace
}  // namespace lexer
