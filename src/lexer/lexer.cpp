// The lexer's main loop: layout (indentation, blank lines, comments, line
// joining, brackets), names, operators and the dispatch to the number and
// string scanners.
//
// Invariants: `indents_` never becomes empty and starts with 0; `depth_`
// counts open brackets of any shape, never drops below 0 and never exceeds
// kMaxBracketDepth; a NEWLINE is never appended twice in a row nor as the
// first token.
#include <array>
#include <cstdio>
#include <cstring>

#include "lexer/chars.h"
#include "lexer/scanner.h"
#include "token/quote.h"
#include "token/utf8.h"

namespace lexer {

using object::Error;
using object::Ok;
using object::Result;
using object::Status;
using token::Type;

namespace {

struct OpEntry {
  std::string_view text;
  Type type;
};

constexpr OpEntry kOps[] = {
#define OP(ident, number, text) {text, Type::ident},
#include "token/kinds.def"
};

// Operator lookup tables indexed by ASCII characters: the kind of the one-
// and two-character operators (or -1), and of the four three-character ones,
// which are two-character operators followed by "=".
struct OpTables {
  int8_t one[128];
  int8_t two[128][128];
  int8_t three[128][128];
};

constexpr OpTables kOpTables = [] {
  OpTables t{};
  for (auto& x : t.one) x = -1;
  for (auto& row : t.two)
    for (auto& x : row) x = -1;
  for (auto& row : t.three)
    for (auto& x : row) x = -1;
  for (const auto& op : kOps) {
    auto c = [&](int i) { return static_cast<unsigned char>(op.text[i]); };
    auto k = static_cast<int8_t>(op.type);
    if (op.text.size() == 1) t.one[c(0)] = k;
    if (op.text.size() == 2) t.two[c(0)][c(1)] = k;
    if (op.text.size() == 3) t.three[c(0)][c(1)] = k;  // every one ends with "="
  }
  return t;
}();

static_assert([] {
  for (const auto& op : kOps)
    if (op.text.size() == 3 && op.text[2] != '=') return false;
  return true;
}());

bool IsOpen(char32_t c) { return c == '(' || c == '[' || c == '{'; }
bool IsClose(char32_t c) { return c == ')' || c == ']' || c == '}'; }

// The string prefix at c0 c1 c2, if one is directly followed by a quote.
struct Prefix {
  int len = 0;  // 0: no prefix
  Type kind = Type::String;
  bool raw = false;
};

Prefix StringPrefix(char32_t c0, char32_t c1, char32_t c2) {
  auto lower = [](char32_t c) { return c < 0x80 ? (c | 0x20) : c; };
  auto quote = [](char32_t c) { return c == '\'' || c == '"'; };
  char32_t a = lower(c0), b = lower(c1);
  if (quote(c1)) {
    switch (a) {
      case 'u': return {1, Type::String, false};
      case 'r': return {1, Type::String, true};
      case 'b': return {1, Type::Bytes, false};
      case 'f': return {1, Type::FString, false};
      default: return {};
    }
  }
  if (quote(c2)) {
    if ((a == 'b' && b == 'r') || (a == 'r' && b == 'b')) return {2, Type::Bytes, true};
    if ((a == 'f' && b == 'r') || (a == 'r' && b == 'f')) return {2, Type::FString, true};
  }
  return {};
}

std::string Int(int64_t v) { return std::to_string(v); }

}  // namespace

Scanner::Scanner(std::string_view source, const Context& ctx) : ctx_(ctx) {
  // No more code points than bytes: sized once, written by index.
  src_.resize(source.size() + kPad, 0);
  char32_t* out = src_.data();
  size_t k = 0;
  auto p = reinterpret_cast<const unsigned char*>(source.data());
  auto end = p + source.size();
  while (p < end) {
    // Eight bytes at a time while they are plain ASCII without a CR.
    while (end - p >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      const uint64_t cr = w ^ 0x0D0D0D0D0D0D0D0DULL;
      const uint64_t any_cr = (cr - 0x0101010101010101ULL) & ~cr & 0x8080808080808080ULL;
      if (((w & 0x8080808080808080ULL) | any_cr) != 0) break;
      for (int i = 0; i < 8; ++i) out[k + i] = p[i];
      k += 8;
      p += 8;
    }
    if (p == end) break;
    unsigned char b = *p;
    if (b < 0x80) {
      // CR LF becomes LF; a lone CR stays (and is an unexpected character).
      if (b == '\r' && p + 1 < end && p[1] == '\n') {
        ++p;
        continue;
      }
      out[k++] = b;
      ++p;
      continue;
    }
    token::Decoded d = token::DecodeUtf8(p, end);
    out[k++] = d.cp;
    p += d.len;
  }
  n_ = k;
  src_.resize(n_ + kPad);
  toks_.reserve(source.size() / 4 + 16);
}

std::string Scanner::Text(size_t from, size_t to) const {
  std::string s;
  TextInto(s, from, to);
  return s;
}

void Scanner::TextInto(std::string& s, size_t from, size_t to) const {
  // Names, operators and numbers are nearly always ASCII: one narrowing copy.
  size_t i = from;
  while (i < to && src_[i] < 0x80) ++i;
  s.resize(i - from);
  for (size_t k = from; k < i; ++k) s[k - from] = char(src_[k]);
  if (i == to) return;
  s.reserve(to - from);
  for (; i < to; ++i) {
    char32_t c = src_[i];
    if (c < 0x80) s.push_back(char(c));
    else token::AppendUtf8(s, c);
  }
}

Error Scanner::ErrAt(std::string_view msg, int64_t line, int64_t col) {
  std::string t = "SyntaxError: ";
  t.append(msg).append(" (line ").append(Int(line)).append(", col ").append(Int(col)).append(")");
  return Error::Text(std::move(t));
}

Error Scanner::ErrLine(std::string_view msg, int64_t line) {
  std::string t = "SyntaxError: ";
  t.append(msg).append(" (line ").append(Int(line)).append(")");
  return Error::Text(std::move(t));
}

Error Scanner::UnexpectedChar(char32_t c, int64_t line, int64_t col) const {
  std::string ch;
  token::AppendUtf8(ch, c);
  if (c > 0x7F) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", unsigned(c));
    return ErrAt("invalid character '" + ch + "' (U+" + hex + ")", line, col);
  }
  return ErrAt("unexpected character " + token::Quote(ch), line, col);
}

Status Scanner::Run() {
  bool line_start = true;
  while (!AtEnd()) {
    if (line_start && depth_ == 0) {
      bool blank = TRY(HandleIndent());
      if (blank) continue;
      line_start = false;
    }
    char32_t c = Cur();
    if (c == ' ' || c == '\t') {
      Advance();
      continue;
    }
    if (c == '#') {
      while (Cur() != '\n' && Cur() != 0) Advance();
      continue;
    }
    if (c == '\\' && Peek(1) == '\n') {
      Advance(2);
      continue;
    }
    if (c == '\n') {
      int64_t ended = line_;
      Advance();
      if (depth_ == 0) {
        if (!toks_.empty() && toks_.back().type != Type::Newline) Emit(Type::Newline, {}, ended, 1);
        line_start = true;
      }
      continue;
    }
    TRY(LexToken());
  }
  if (!toks_.empty() && toks_.back().type != Type::Newline) Emit(Type::Newline, {}, line_, col_);
  while (indents_.size() > 1) {
    indents_.pop_back();
    Emit(Type::Dedent, {}, line_, col_);
  }
  Emit(Type::Eof, {}, line_, col_);
  return Ok();
}

// Returns true when the line was blank (or only a comment) and was skipped.
Result<bool> Scanner::HandleIndent() {
  int64_t width = 0;
  for (;; Advance()) {
    if (Cur() == ' ') width += 1;
    else if (Cur() == '\t') width = (width / 8) * 8 + 8;
    else break;
  }
  if (AtEnd() || Cur() == '\n' || Cur() == '#') {
    while (!AtEnd() && Cur() != '\n') {
      // A NUL is reported where it stands, even inside a comment.
      if (Cur() == 0) return UnexpectedChar(0, line_, col_);
      Advance();
    }
    Advance();
    return true;
  }
  if (Cur() == 0) return UnexpectedChar(0, line_, col_);
  int64_t top = indents_.back();
  if (width > top) {
    indents_.push_back(width);
    Emit(Type::Indent, {}, line_, col_);
  } else if (width < top) {
    while (indents_.size() > 1 && indents_.back() > width) {
      indents_.pop_back();
      Emit(Type::Dedent, {}, line_, col_);
    }
    if (indents_.back() != width) {
      return Error::Text("IndentationError: unindent does not match any outer indentation level (line " +
                         Int(line_) + ")");
    }
  }
  return false;
}

Status Scanner::LexToken() {
  const int64_t line = line_, col = col_;
  const char32_t c = Cur();
  if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) return LexNumber(line, col);
  if (IsNameStart(c)) {
    Prefix p = StringPrefix(c, Peek(1), Peek(2));
    if (p.len > 0) {
      Advance(p.len);
      return ScanString(line, col, p.kind, p.raw);
    }
    LexName(line, col);
    return Ok();
  }
  if (c == '\'' || c == '"') return ScanString(line, col, Type::String, false);
  if (c < 0x80) {
    // Longest match first: three characters, then two, then one.
    const char32_t c1 = Peek(1);
    if (c1 < 0x80) {
      if (int8_t k = kOpTables.three[c][c1]; k >= 0 && Peek(2) == '=') {
        Advance(3);
        Emit(static_cast<Type>(k), Text(pos_ - 3, pos_), line, col);
        return Ok();
      }
      if (int8_t k = kOpTables.two[c][c1]; k >= 0) {
        Advance(2);
        Emit(static_cast<Type>(k), Text(pos_ - 2, pos_), line, col);
        return Ok();
      }
    }
    if (int8_t k = kOpTables.one[c]; k >= 0) {
      if (IsOpen(c)) {
        if (depth_ >= kMaxBracketDepth) return ErrAt("too many nested parentheses", line, col);
        ++depth_;
      } else if (IsClose(c) && depth_ > 0) {
        --depth_;
      }
      Advance();
      Emit(static_cast<Type>(k), std::string(1, char(c)), line, col);
      return Ok();
    }
  }
  return UnexpectedChar(c, line, col);
}

void Scanner::LexName(int64_t line, int64_t col) {
  // A name holds no line break, and the zero padding ends it before the end.
  size_t start = pos_;
  while (IsNameCont(src_[pos_])) ++pos_;
  col_ += int64_t(pos_ - start);
  // Written in its place in the token list: no temporary text to move.
  token::Token& t = toks_.emplace_back();
  t.line = line;
  t.col = col;
  TextInto(t.literal, start, pos_);
  t.type = token::Keyword(t.literal).value_or(Type::Name);
}

Result<std::vector<token::Token>> Tokenize(std::string_view source, const Context& ctx) {
  Scanner s(source, ctx);
  TRY(s.Run());
  return s.TakeTokens();
}

}  // namespace lexer
