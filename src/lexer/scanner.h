// The state of one tokenizing run, shared by the main loop (lexer.cpp), the
// number scanner (numbers.cpp) and the string scanner (strings.cpp).
//
// The source is decoded once into code points (CR LF folded to LF, each
// invalid UTF-8 byte a U+FFFD) and padded with kPad zeros, so looking a few
// code points ahead needs no bounds check: past the end reads 0, which is
// also what a real NUL reads as; `AtEnd()` tells the two apart. Tokens are
// appended to one vector reserved up front; a token's text is re-encoded
// into its own std::string, which for short texts stays in the small-string
// buffer, so there is no allocation per character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lexer/lexer.h"
#include "token/token.h"

namespace lexer {

class Scanner {
 public:
  static constexpr size_t kPad = 16;

  Scanner(std::string_view source, const Context& ctx);

  object::Status Run();
  std::vector<token::Token> TakeTokens() { return std::move(toks_); }

  // --- cursor ---
  char32_t Cur() const { return src_[pos_]; }
  char32_t Peek(size_t k) const { return k < kPad ? src_[pos_ + k] : 0; }
  bool AtEnd() const { return pos_ >= n_; }
  void Advance() {
    if (pos_ >= n_) return;
    if (src_[pos_] == '\n') {
      ++line_;
      col_ = 1;
    } else {
      ++col_;
    }
    ++pos_;
  }
  void Advance(int k) {
    while (k-- > 0) Advance();
  }

  // --- output ---
  void Emit(token::Type t, std::string literal, int64_t line, int64_t col) {
    toks_.push_back(token::Token{t, std::move(literal), line, col});
  }
  // UTF-8 text of src_[from, to).
  std::string Text(size_t from, size_t to) const;
  void TextInto(std::string& out, size_t from, size_t to) const;

  // --- errors ---
  // "SyntaxError: msg (line L, col C)" / "SyntaxError: msg (line L)".
  static object::Error ErrAt(std::string_view msg, int64_t line, int64_t col);
  static object::Error ErrLine(std::string_view msg, int64_t line);
  object::Error UnexpectedChar(char32_t c, int64_t line, int64_t col) const;

  // Scanners of the other files.
  object::Status LexNumber(int64_t line, int64_t col);
  object::Status ScanString(int64_t line, int64_t col, token::Type kind, bool raw);

 private:
  object::Result<bool> HandleIndent();
  object::Status LexToken();
  void LexName(int64_t line, int64_t col);

  // number helpers (numbers.cpp)
  template <class Class>
  bool ScanDigits(Class in_class);
  bool ExponentAhead() const;
  object::Status EndNumber(std::string_view kind, int64_t line, int64_t col);

  // string helpers (strings.cpp)
  friend class StringScanner;

  const Context& ctx_;
  std::vector<char32_t> src_;
  size_t n_ = 0;  // code points before the padding
  size_t pos_ = 0;
  int64_t line_ = 1;
  int64_t col_ = 1;
  std::vector<int64_t> indents_{0};
  int64_t depth_ = 0;
  std::vector<token::Token> toks_;
};

}  // namespace lexer
