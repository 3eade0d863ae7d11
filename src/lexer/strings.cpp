// The string scanner: string, bytes and formatted string literals in single
// or triple quotes, with their escape sequences.
//
// STRING and FSTRING bodies are built as UTF-8; BYTES bodies as raw bytes.
// In an FSTRING the scanner only tracks the brace depth of replacement
// fields: literal runs are decoded, "{{" and "}}" stay doubled, and a
// field's text is copied through (its nested strings verbatim) for the
// f-string parser to split. A brace produced by an escape in a literal run
// (\x7b, \N{LEFT CURLY BRACKET}) is written doubled, so the f-string parser
// reads it as a literal brace rather than the start of a field.
//
// Unicode escape errors name the escape's position the way CPython's
// 'unicodeescape' codec does: a byte offset into the current literal run in
// which every non-ASCII character counts as its ten-byte \UXXXXXXXX form.
#include <string>

#include "lexer/chars.h"
#include "lexer/scanner.h"
#include "lexer/unicode_names.h"
#include "token/utf8.h"

namespace lexer {

using object::Error;
using object::Ok;
using object::Status;
using token::Type;

class StringScanner {
 public:
  StringScanner(Scanner& s, int64_t line, int64_t col, Type kind, bool raw)
      : s_(s), line_(line), col_(col), kind_(kind), raw_(raw) {}

  Status Scan() {
    q_ = s_.Cur();
    s_.Advance();
    if (s_.Cur() == q_ && s_.Peek(1) == q_) {
      s_.Advance(2);
      triple_ = true;
    }
    run_start_ = s_.pos_;
    for (;;) {
      const char32_t c = s_.Cur();
      if (c == 0) return Unterminated();
      if (!triple_ && c == '\n' && !(kind_ == Type::FString && depth_ > 0)) return Unterminated();
      if (triple_ && depth_ == 0 && c == q_ && s_.Peek(1) == q_ && s_.Peek(2) == q_) {
        s_.Advance(3);
        break;
      }
      if (kind_ == Type::FString) {
        if (depth_ == 0) {
          if ((c == '{' || c == '}') && s_.Peek(1) == c) {
            s_.Advance(2);
            body_.push_back(char(c));
            body_.push_back(char(c));
            run_start_ = s_.pos_;
            continue;
          }
          if (c == '{') {
            s_.Advance();
            body_.push_back('{');
            depth_ = 1;
            continue;
          }
        } else {
          if (c == '{' || c == '}') {
            s_.Advance();
            body_.push_back(char(c));
            depth_ += c == '{' ? 1 : -1;
            if (depth_ == 0) run_start_ = s_.pos_;
            continue;
          }
          if (c == '\'' || c == '"') {
            CopyInnerString(c);
            continue;
          }
        }
      }
      const int64_t esc_line = s_.line_, esc_col = s_.col_;
      const size_t esc_pos = s_.pos_;
      s_.Advance();
      if (c == q_ && !triple_ && depth_ == 0) break;
      if (c == '\\') {
        TRY(Escape(esc_line, esc_col, esc_pos));
        continue;
      }
      if (kind_ == Type::Bytes && c > 0x7F) return Scanner::ErrLine("bytes can only contain ASCII literal characters", line_);
      Append(c);
    }
    s_.Emit(kind_, std::move(body_), line_, col_);
    return Ok();
  }

 private:
  Error Unterminated() const { return Scanner::ErrLine("unterminated string literal", line_); }

  void Append(char32_t c) {
    if (c < 0x80) body_.push_back(char(c));
    else token::AppendUtf8(body_, c);
  }

  // A value made by an escape: a byte in BYTES, a code point otherwise.
  void AppendEscaped(uint32_t v) {
    if (kind_ == Type::Bytes) {
      body_.push_back(char(v & 0xFF));
      return;
    }
    if (kind_ == Type::FString && depth_ == 0 && (v == '{' || v == '}')) body_.push_back(char(v));
    Append(v);
  }

  // A quoted string inside a replacement field, copied as written. Three
  // quotes in a row open a triple-quoted string, which only three in a row
  // close and which may hold line feeds; stopping at its first quote would
  // end it early and let the rest of it close the field or the literal.
  void CopyInnerString(char32_t quote) {
    const bool triple = s_.Peek(1) == quote && s_.Peek(2) == quote;
    const int opening = triple ? 3 : 1;
    for (int i = 0; i < opening; ++i) {
      s_.Advance();
      Append(quote);
    }
    for (;;) {
      char32_t c = s_.Cur();
      if (c == 0 || (c == '\n' && !triple)) return;
      if (triple && c == quote && s_.Peek(1) == quote && s_.Peek(2) == quote) {
        for (int i = 0; i < 3; ++i) {
          s_.Advance();
          Append(quote);
        }
        return;
      }
      s_.Advance();
      Append(c);
      if (c == quote && !triple) return;
      if (c == '\\' && s_.Cur() != 0) {
        Append(s_.Cur());
        s_.Advance();
      }
    }
  }

  Status Warn(std::string_view text, int64_t line, int64_t col, bool octal) {
    if (!s_.ctx_.escape_warn) return Ok();
    return s_.ctx_.escape_warn(text, s_.ctx_.source_name, line, col, octal);
  }

  // Offset of code point index i in the current literal run, counted as
  // CPython's unicodeescape codec counts it.
  size_t CodecOffset(size_t i) const {
    size_t off = 0;
    for (size_t k = run_start_; k < i; ++k) off += s_.src_[k] < 0x80 ? 1 : 10;
    return off;
  }

  // "(unicode error) ... in position A-B: what" for the code points
  // [from, to) of the source.
  Error CodecError(size_t from, size_t to, std::string_view what) const {
    size_t a = CodecOffset(from), b = CodecOffset(to) - 1;
    std::string msg = "(unicode error) 'unicodeescape' codec can't decode bytes in position " +
                      std::to_string(a) + "-" + std::to_string(b) + ": ";
    msg.append(what);
    return Scanner::ErrLine(msg, line_);
  }

  // Reads n hex digits if all n are there; consumes nothing otherwise.
  bool ReadHexN(int n, uint32_t& v) {
    v = 0;
    for (int i = 0; i < n; ++i)
      if (!IsHexDigit(s_.Peek(i))) return false;
    for (int i = 0; i < n; ++i) {
      v = v * 16 + HexValue(s_.Cur());
      s_.Advance();
    }
    return true;
  }

  // The backslash at esc_pos has been consumed; decode what follows it.
  Status Escape(int64_t esc_line, int64_t esc_col, size_t esc_pos) {
    const char32_t e = s_.Cur();
    // A NUL after the backslash is left for the body loop, which reports the
    // literal as unterminated, as it does at the end of input.
    if (e != 0) s_.Advance();
    if (raw_) {
      body_.push_back('\\');
      if (e != 0) Append(e);
      return Ok();
    }
    switch (e) {
      case '\n': return Ok();
      case '\\': case '\'': case '"': AppendEscaped(e); return Ok();
      case 'a': AppendEscaped(0x07); return Ok();
      case 'b': AppendEscaped(0x08); return Ok();
      case 'f': AppendEscaped(0x0C); return Ok();
      case 'n': AppendEscaped(0x0A); return Ok();
      case 'r': AppendEscaped(0x0D); return Ok();
      case 't': AppendEscaped(0x09); return Ok();
      case 'v': AppendEscaped(0x0B); return Ok();
      case 'x': {
        if (!IsHexDigit(s_.Peek(0)) || !IsHexDigit(s_.Peek(1)))
          return Scanner::ErrLine("(value error) invalid \\x escape at position in string", line_);
        uint32_t v = HexValue(s_.Peek(0)) * 16 + HexValue(s_.Peek(1));
        s_.Advance(2);
        AppendEscaped(v);
        return Ok();
      }
      case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
        uint32_t v = e - '0';
        std::string text = "\\";
        text.push_back(char(e));
        for (int i = 0; i < 2 && s_.Cur() >= '0' && s_.Cur() <= '7'; ++i) {
          v = v * 8 + (s_.Cur() - '0');
          text.push_back(char(s_.Cur()));
          s_.Advance();
        }
        if (v > 0377) TRY(Warn(text, esc_line, esc_col, true));
        AppendEscaped(v);
        return Ok();
      }
      case 'N':
        if (kind_ == Type::Bytes) break;
        return NamedEscape(esc_pos);
      case 'u':
      case 'U': {
        if (kind_ == Type::Bytes) break;
        const int n = e == 'u' ? 4 : 8;
        uint32_t v;
        if (!ReadHexN(n, v)) {
          return Scanner::ErrLine(e == 'u' ? "(unicode error) 'unicodeescape' codec can't decode bytes: truncated "
                                             "\\uXXXX escape"
                                           : "(unicode error) 'unicodeescape' codec can't decode bytes: truncated "
                                             "\\UXXXXXXXX escape",
                                  line_);
        }
        if (v > 0x10FFFF) return CodecError(esc_pos, s_.pos_, "illegal Unicode character");
        // Text is UTF-8, which has no room for a lone surrogate.
        if (v >= 0xD800 && v <= 0xDFFF) v = token::kReplacementChar;
        AppendEscaped(v);
        return Ok();
      }
      default:
        break;
    }
    // An invalid escape (including \N, \u and \U in bytes): warn and keep it.
    std::string text = "\\";
    token::AppendUtf8(text, e);
    TRY(Warn(text, esc_line, esc_col, false));
    body_.push_back('\\');
    if (e != 0) Append(e);
    return Ok();
  }

  // \N{name}: the name runs to the next "}" within the literal.
  Status NamedEscape(size_t esc_pos) {
    if (s_.Cur() != '{') return CodecError(esc_pos, s_.pos_, "malformed \\N character escape");
    s_.Advance();
    const size_t name_start = s_.pos_;
    for (;;) {
      char32_t c = s_.Cur();
      bool closes = triple_ ? (c == q_ && s_.Peek(1) == q_ && s_.Peek(2) == q_) : (c == q_ || c == '\n');
      if (c == 0 || closes) return CodecError(esc_pos, s_.pos_, "malformed \\N character escape");
      if (c == '}') break;
      s_.Advance();
    }
    if (s_.pos_ == name_start) return CodecError(esc_pos, s_.pos_, "malformed \\N character escape");
    std::string name = s_.Text(name_start, s_.pos_);
    s_.Advance();  // the "}"
    std::optional<char32_t> cp = LookupCharName(name);
    if (!cp) return CodecError(esc_pos, s_.pos_, "unknown Unicode character name");
    AppendEscaped(*cp);
    return Ok();
  }

  Scanner& s_;
  const int64_t line_, col_;
  const Type kind_;
  const bool raw_;
  char32_t q_ = '"';
  bool triple_ = false;
  int64_t depth_ = 0;  // open braces of the current replacement field
  size_t run_start_ = 0;
  std::string body_;
};

Status Scanner::ScanString(int64_t line, int64_t col, Type kind, bool raw) {
  return StringScanner(*this, line, col, kind, raw).Scan();
}

}  // namespace lexer
