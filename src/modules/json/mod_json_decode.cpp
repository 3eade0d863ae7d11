// The JSON reader: recursive descent over the bytes of UTF-8 text.
//
// It accepts a little more than strict JSON (NaN, Infinity and -Infinity,
// raw control characters inside strings, leading zeros), reports every
// position as a byte offset, and stops at kMaxJsonDepth levels of nesting
// with a RecursionError, so text from outside cannot exhaust the stack.
// Strings without escapes are copied in one piece; integers that fit 64
// bits never touch GMP.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "modules/json/mod_json.h"
#include "object/containers/dict.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace jsonmod {
namespace {

// Parses one document in a single left-to-right pass. The methods share the cursor pos_ and call
// each other recursively: parseValue picks a parser from the first byte, and parseObject and
// parseArray call it back for their members. Each parser starts with pos_ on the first byte of its
// construct and leaves it just past the last one. The first error goes straight up through TRY and
// ends the parse, so no method restores state on failure and an instance serves for one document.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  // Empty or blank text fails inside parseValue; "1 2" parses the 1, then fails here with "Extra
  // data" at char 2.
  Result<Value> parseDocument() {
    Value v = TRY(parseValue());
    skipSpace();
    if (pos_ != text_.size()) return errAt("Extra data", pos_);
    return v;
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  // Callers must rule out atEnd() first, since there is no bounds check here.
  char peek() const { return text_[pos_]; }

  void skipSpace() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  // Near the end of the text substr gives a shorter piece, which simply compares unequal. What
  // follows the literal is not looked at: "nullx" reads as null and the x is left for the caller
  // to reject.
  bool startsWith(std::string_view lit) const { return text_.substr(pos_, lit.size()) == lit; }

  Error errAt(std::string_view msg, size_t at) const {
    size_t line = 1, last_nl = std::string_view::npos;
    for (size_t i = 0; i < at && i < text_.size(); ++i)
      if (text_[i] == '\n') {
        ++line;
        last_nl = i;
      }
    size_t col = last_nl == std::string_view::npos ? at + 1 : at - last_nl;
    return Err("json.JSONDecodeError", std::string(msg) + ": line " + std::to_string(line) + " column " +
                                           std::to_string(col) + " (char " + std::to_string(at) + ")");
  }

  Result<Value> parseValue() {
    skipSpace();
    if (atEnd()) return errAt("Expecting value", pos_);
    switch (peek()) {
      case '{': return parseObject();
      case '[': return parseArray();
      case '"': return Value(NewStr(TRY(parseString())));
      case 't':
        if (startsWith("true")) return pos_ += 4, Value::Bool(true);
        break;
      case 'f':
        if (startsWith("false")) return pos_ += 5, Value::Bool(false);
        break;
      case 'n':
        if (startsWith("null")) return pos_ += 4, Value();
        break;
      case 'I':
        if (startsWith("Infinity")) return pos_ += 8, Value::Float(INFINITY);
        break;
      case 'N':
        if (startsWith("NaN")) return pos_ += 3, Value::Float(NAN);
        break;
      case '-':
        if (startsWith("-Infinity")) return pos_ += 9, Value::Float(-INFINITY);
        return parseNumber();
      default:
        if (peek() >= '0' && peek() <= '9') return parseNumber();
    }
    // Also reached by the breaks above, so a cut-off literal such as "nul" is reported at its
    // first letter.
    return errAt("Expecting value", pos_);
  }

  // Called before any recursion into a container, so level 1000 is accepted and level 1001
  // refused. The matching --depth_ stands at each successful return of parseObject and parseArray;
  // a new successful exit needs it too, or sibling containers would add up as if nested.
  Status enter(const char* what) {
    if (++depth_ > kMaxJsonDepth)
      return Err("RecursionError",
                 std::string("maximum recursion depth exceeded while decoding a JSON ") + what + " from a unicode string");
    return Ok();
  }

  Result<Value> parseObject() {
    TRY(enter("object"));
    ++pos_;
    Ref<Dict> d = NewDict();
    skipSpace();
    // The empty object is settled only here, before the loop. After a comma the loop insists on a
    // quote, so {"a":1,} is an error.
    if (!atEnd() && peek() == '}') {
      ++pos_;
      --depth_;
      return Value(std::move(d));
    }
    while (true) {
      skipSpace();
      if (atEnd() || peek() != '"') return errAt("Expecting property name enclosed in double quotes", pos_);
      Value key = memoKey(TRY(parseString()));
      skipSpace();
      if (atEnd() || peek() != ':') return errAt("Expecting ':' delimiter", pos_);
      ++pos_;
      Value v = TRY(parseValue());
      TRY(d->Set(std::move(key), std::move(v)));
      skipSpace();
      if (atEnd()) return errAt("Expecting ',' delimiter", pos_);
      if (peek() == '}') {
        ++pos_;
        --depth_;
        return Value(std::move(d));
      }
      if (peek() != ',') return errAt("Expecting ',' delimiter", pos_);
      ++pos_;
    }
  }

  Result<Value> parseArray() {
    TRY(enter("array"));
    ++pos_;
    std::vector<Value> items;
    skipSpace();
    // As with objects, "]" is accepted without an item only here; in "[1,]" parseValue meets the
    // bracket and reports "Expecting value".
    if (!atEnd() && peek() == ']') {
      ++pos_;
      --depth_;
      return Value(NewList());
    }
    while (true) {
      items.push_back(TRY(parseValue()));
      skipSpace();
      if (atEnd()) return errAt("Expecting ',' delimiter", pos_);
      if (peek() == ']') {
        ++pos_;
        --depth_;
        return Value(NewList(std::move(items)));
      }
      if (peek() != ',') return errAt("Expecting ',' delimiter", pos_);
      ++pos_;
    }
  }

  // Deliberately wider than the number grammar: "1-2" is taken as one token, so that the error can
  // quote all of it.
  static bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
  }

  Result<Value> parseNumber() {
    size_t start = pos_;
    if (peek() == '-') ++pos_;
    bool is_float = false;
    while (pos_ < text_.size() && isNumberChar(text_[pos_])) {
      char c = text_[pos_];
      if (c == '.' || c == 'e' || c == 'E') is_float = true;
      ++pos_;
    }
    std::string_view tok = text_.substr(start, pos_ - start);
    if (tok == "-") return errAt("Expecting value", pos_);
    auto invalid = [&] { return Err("ValueError", "invalid number \"" + std::string(tok) + "\""); };
    if (is_float) {
      // from_chars reads no leading '+' and stops early on malformed
      // tokens; the whole token must be consumed.
      double d = 0;
      auto r = std::from_chars(tok.data(), tok.data() + tok.size(), d);
      if (r.ptr != tok.data() + tok.size()) return invalid();
      if (r.ec == std::errc::result_out_of_range) {
        // Underflow gives zero or a subnormal; overflow is refused.
        std::string copy(tok);
        // from_chars leaves d untouched when out of range, so strtod decides: 1e-400 becomes 0,
        // while 1e400 becomes infinity and is refused. The copy supplies the terminating NUL that
        // a string_view lacks.
        d = std::strtod(copy.c_str(), nullptr);
        if (std::isinf(d)) return invalid();
      } else if (r.ec != std::errc()) {
        return invalid();
      }
      return Value::Float(d);
    }
    std::string_view digits = tok[0] == '-' ? tok.substr(1) : tok;
    if (digits.empty()) return invalid();
    for (char c : digits)
      if (c < '0' || c > '9') return invalid();
    // Eighteen digits reach at most 999999999999999999, below 2^63, so neither the loop nor the
    // negation can overflow. Leading zeros count as digits, and longer tokens go through GMP.
    if (digits.size() <= 18) {
      int64_t v = 0;
      for (char c : digits) v = v * 10 + (c - '0');
      return MakeInt(tok[0] == '-' ? -v : v);
    }
    Mpz big;
    std::string copy(tok);
    // Only digits after an optional minus get this far, so the conversion cannot fail.
    mpz_set_str(big, copy.c_str(), 10);
    return MakeBig(big);
  }

  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hex digits at pos_; pos_ moves past them only when all are there.
  bool hex4(int32_t& unit) {
    // Cannot wrap around, because pos_ never passes the end of the text.
    if (text_.size() - pos_ < 4) return false;
    int32_t u = 0;
    for (size_t i = 0; i < 4; ++i) {
      int h = hexValue(text_[pos_ + i]);
      if (h < 0) return false;
      u = u * 16 + h;
    }
    pos_ += 4;
    unit = u;
    return true;
  }

  Result<std::string> parseString() {
    size_t open = pos_++;
    size_t run = pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\') ++pos_;
    // The length uses pos_ before the increment, which then steps over the closing quote: for "ab"
    // at byte 0, run is 1 and pos_ is 3, giving two bytes and leaving pos_ at 4.
    if (pos_ < text_.size() && text_[pos_] == '"') return std::string(text_.substr(run, pos_++ - run));
    std::string out(text_.substr(run, pos_ - run));
    while (true) {
      // Reports the opening quote, not the end of the text, so the message points at the string
      // that was never closed.
      if (atEnd()) return errAt("Unterminated string starting at", open);
      char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c != '\\') {
        // Copy the run up to the next quote or backslash at once.
        size_t from = pos_;
        while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\') ++pos_;
        out.append(text_.substr(from, pos_ - from));
        continue;
      }
      ++pos_;
      if (atEnd()) return errAt("Unterminated string starting at", open);
      char esc = text_[pos_++];
      switch (esc) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          int32_t c1;
          if (!hex4(c1)) return errAt("Invalid \\uXXXX escape", pos_);
          // Anything outside the surrogate range is a complete code point.
          if (c1 < 0xD800 || c1 > 0xDFFF) {
            AppendUtf8(out, c1);
            break;
          }
          if (text_.size() - pos_ >= 2 && text_[pos_] == '\\' && text_[pos_ + 1] == 'u') {
            pos_ += 2;
            int32_t c2;
            if (!hex4(c2)) return errAt("Invalid \\uXXXX escape", pos_);
            // A high half followed by a low half makes one code point: D83D and DE00 give 0x10000
            // + 0xF400 + 0x200 = 0x1F600.
            if (c1 <= 0xDBFF && c2 >= 0xDC00 && c2 <= 0xDFFF)
              AppendUtf8(out, 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00));
            else
              AppendUtf8(out, 0xFFFD);
          } else {
            // A surrogate half on its own has no valid UTF-8 form, so U+FFFD takes its place.
            AppendUtf8(out, 0xFFFD);
          }
          break;
        }
        default: return errAt("Invalid \\escape", pos_);
      }
    }
  }

  // Object keys repeat from record to record: one Str per distinct key text
  // for the whole document, which also hashes it only once.
  Value memoKey(std::string text) {
    auto it = keys_.find(text);
    if (it != keys_.end()) return it->second;
    Ref<Str> key = NewStr(std::move(text));
    // The map key must view the text held by the Str, not the local string, which is gone after
    // this call. The Value in the same entry keeps that Str alive as long as the view is used.
    std::string_view stored = key->view();
    return keys_.emplace(stored, Value(std::move(key))).first->second;
  }

  // Not owned: the caller's text must outlive the parser.
  std::string_view text_;
  size_t pos_ = 0;
  int depth_ = 0;
  std::unordered_map<std::string_view, Value> keys_;
};

}  // namespace
}  // namespace jsonmod

Result<Value> DecodeJSON(std::string_view text) { return jsonmod::JsonParser(text).parseDocument(); }

}  // namespace builtins
