#include "modules/re/re_syntax.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "lexer/unicode_names.h"
#include "object/text/str.h"

namespace builtins::re {

namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isVerboseSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// What stands before the current position, for the checks on repeats.
enum class Before { Nothing, Item, Repeat, RepeatModified };

struct OpenGroup {
  size_t pos;          // of the '('
  int number;          // capturing group number, 0 for other groups
  bool outerVerbose;   // verbose mode to restore at its ')'
};

class Walker {
 public:
  Walker(std::string_view p, int flags, bool isBytes) : p_(p), isBytes_(isBytes) {
    out_.flags = flags;
    verbose_ = flags & kVerbose;
    out_.names.emplace_back();
    out_.body.reserve(p.size() + 8);
    out_.origin.reserve(p.size() + 9);
  }

  Translated Run() {
    if (leadingFlags() && body()) {
      out_.origin.push_back(static_cast<uint32_t>(p_.size()));
      out_.groups = static_cast<int>(out_.names.size()) - 1;
      if (asciiDiffers_) out_.asciiBody = std::move(ascii_);
      if (nonBoundary_) out_.emptyTextBody = std::move(noB_);
    }
    return std::move(out_);
  }

 private:
  bool fail(std::string msg, size_t pos) {
    out_.ok = false;
    out_.problem = {std::move(msg), static_cast<int64_t>(pos)};
    return false;
  }
  void emit(std::string_view s, size_t from) {
    out_.body.append(s);
    ascii_.append(s);
    noB_.append(s);
    out_.origin.insert(out_.origin.end(), s.size(), static_cast<uint32_t>(from));
  }
  // A class escape, with its text for all-ASCII subjects beside it.
  void emitClass(char c, bool inSet, size_t from) {
    std::string text = classText(c, inSet);
    out_.body.append(text);
    noB_.append(text);
    out_.origin.insert(out_.origin.end(), text.size(), static_cast<uint32_t>(from));
    std::string ascii = unicode() ? asciiClassText(c, inSet) : text;
    asciiDiffers_ = asciiDiffers_ || ascii != text;
    ascii_.append(ascii);
  }
  void emitCodePoint(uint32_t cp, size_t from) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\x{%x}", cp);
    emit(buf, from);
  }
  // Verbose mode is stripped here, never given to an engine, so that a
  // scoped "(?x:...)" reads its comments and spaces the same way.
  bool verbose() const { return verbose_; }
  void pushGroup(size_t pos, int number) { open_.push_back({pos, number, verbose_}); }

  // One character of the pattern copied as itself: a whole UTF-8 sequence,
  // or U+FFFD for a byte that does not begin a valid one.
  void copyChar() {
    unsigned char c = static_cast<unsigned char>(p_[i_]);
    if (c == 0) {
      emit("\\x{0}", i_++);
      return;
    }
    if (c < 0x80) {
      emit(p_.substr(i_, 1), i_);
      ++i_;
      return;
    }
    int32_t cp;
    int n = object::Utf8SeqLen(p_, i_, &cp);
    if (n == 0) {
      emitCodePoint(0xFFFD, i_++);
      return;
    }
    emit(p_.substr(i_, n), i_);
    i_ += n;
  }

  // Inline flags at the very start: "(?imsx)" and the like, any number of
  // them, folded into the flag set.
  bool leadingFlags() {
    for (;;) {
      if (verbose()) skipVerbose();
      if (p_.compare(i_, 2, "(?") != 0) return true;
      size_t j = i_ + 2;
      int add = 0;
      while (j < p_.size()) {
        int f = flagOf(p_[j]);
        if (f == 0) break;
        add |= f;
        ++j;
      }
      if (j == i_ + 2 || j >= p_.size() || p_[j] != ')') return true;
      out_.flags |= add;
      verbose_ = out_.flags & kVerbose;
      i_ = j + 1;
    }
  }
  int flagOf(char c) const {
    switch (c) {
      case 'i': return kIgnoreCase;
      case 'm': return kMultiline;
      case 's': return kDotAll;
      case 'x': return kVerbose;
      case 'a': return kAscii;
      case 'u': return kUnicode;
      case 'L': return isBytes_ ? kLocale : 0;
      default: return 0;
    }
  }
  void skipVerbose() {
    while (i_ < p_.size()) {
      if (isVerboseSpace(p_[i_])) {
        ++i_;
      } else if (p_[i_] == '#') {
        while (i_ < p_.size() && p_[i_] != '\n') ++i_;
      } else {
        return;
      }
    }
  }

  bool body() {
    while (i_ < p_.size()) {
      char c = p_[i_];
      if (verbose() && (isVerboseSpace(c) || c == '#')) {
        skipVerbose();
        continue;
      }
      bool ok = true;
      switch (c) {
        case '\\': ok = escape(); break;
        case '[': ok = charSet(); break;
        case '(': ok = openGroup(); break;
        case ')': ok = closeGroup(); break;
        case '|':
          emit("|", i_++);
          before_ = Before::Nothing;
          break;
        case '*':
        case '+':
        case '?': ok = repeat(p_.substr(i_, 1), i_, 1); break;
        case '{': ok = brace(); break;
        case '$':
          // The language's $ also matches before a newline that ends the
          // text; RE2's does not.
          if (!(out_.flags & kMultiline)) out_.needsPcre = true;
          [[fallthrough]];
        case '^':
          emit(p_.substr(i_, 1), i_);
          ++i_;
          before_ = Before::Nothing;
          break;
        case '}':
        case ']':
          emit(c == '}' ? "\\}" : "\\]", i_++);
          before_ = Before::Item;
          break;
        default:
          copyChar();
          before_ = Before::Item;
      }
      if (!ok) return false;
    }
    if (!open_.empty()) return fail("missing ), unterminated subpattern", open_.back().pos);
    // RE2's parser is not bounded in time or memory by deep nesting or
    // very many groups; PCRE2 refuses such patterns within its limits.
    if (maxDepth_ > kMaxRe2Depth || out_.names.size() > kMaxRe2Groups) out_.needsPcre = true;
    return true;
  }

  // A repeat (text already in engine syntax) at pos, len bytes long.
  bool repeat(std::string_view text, size_t pos, size_t len) {
    char c = p_[pos];
    if (before_ == Before::Repeat && len == 1 && (c == '?' || c == '+')) {
      if (c == '+') out_.needsPcre = true;  // possessive
      emit(text, pos);
      i_ = pos + len;
      before_ = Before::RepeatModified;
      return true;
    }
    if (before_ == Before::Nothing) return fail("nothing to repeat", pos);
    if (before_ != Before::Item) return fail("multiple repeat", pos);
    emit(text, pos);
    i_ = pos + len;
    before_ = Before::Repeat;
    return true;
  }

  // "{m}", "{m,}", "{,n}", "{m,n}" repeat; any other brace is a literal.
  bool brace() {
    size_t j = i_ + 1;
    size_t loStart = j;
    while (j < p_.size() && isDigit(p_[j])) ++j;
    std::string_view lo = p_.substr(loStart, j - loStart);
    std::string_view hi;
    bool comma = false;
    if (j < p_.size() && p_[j] == ',') {
      comma = true;
      size_t hiStart = ++j;
      while (j < p_.size() && isDigit(p_[j])) ++j;
      hi = p_.substr(hiStart, j - hiStart);
    }
    if (j >= p_.size() || p_[j] != '}' || (lo.empty() && !comma)) {
      emit("\\{", i_++);
      before_ = Before::Item;
      return true;
    }
    // Counts the language itself cannot hold are refused here (an engine
    // would read such a brace as literal text); smaller counts beyond what
    // an engine takes are left for the engine to refuse.
    auto count = [](std::string_view d) {
      return d.size() > 10 ? UINT64_MAX : std::stoull(std::string(d));
    };
    constexpr uint64_t kMaxRepeat = 4294967295u;
    if ((!lo.empty() && count(lo) >= kMaxRepeat) || (!hi.empty() && count(hi) >= kMaxRepeat)) {
      out_.ok = false;
      out_.problem = {"the repetition number is too large", -1, true};
      return false;
    }
    if (!lo.empty() && !hi.empty() && count(hi) < count(lo)) return fail("min repeat greater than max repeat", i_ + 1);
    std::string text = "{";
    text.append(lo.empty() ? "0" : lo);
    if (comma) text.append(",").append(hi);
    text.append("}");
    return repeat(text, i_, j + 1 - i_);
  }

  bool openGroup() {
    size_t start = i_;
    if (p_.compare(i_, 2, "(?") != 0) {
      out_.names.emplace_back();
      pushGroup(start, static_cast<int>(out_.names.size()) - 1);
      emit("(", i_++);
      before_ = Before::Nothing;
      return true;
    }
    if (i_ + 2 >= p_.size()) return fail("unexpected end of pattern", i_ + 2);
    char c = p_[i_ + 2];
    auto plain = [&](std::string_view text, size_t consumed) {
      pushGroup(start, 0);
      emit(text, start);
      i_ = start + consumed;
      before_ = Before::Nothing;
      return true;
    };
    switch (c) {
      case ':': return plain("(?:", 3);
      case '=':
      case '!':
      case '>':
        out_.needsPcre = true;
        return plain(p_.substr(i_, 3), 3);
      case '<':
        if (i_ + 3 < p_.size() && (p_[i_ + 3] == '=' || p_[i_ + 3] == '!')) {
          out_.needsPcre = true;
          return plain(p_.substr(i_, 4), 4);
        }
        return namedGroup(i_ + 3);
      case 'P':
        if (i_ + 3 < p_.size() && p_[i_ + 3] == '<') return namedGroup(i_ + 4);
        if (i_ + 3 < p_.size() && p_[i_ + 3] == '=') return namedBackref(i_ + 4);
        if (i_ + 3 >= p_.size()) return fail("unexpected end of pattern", i_ + 3);
        return fail("unknown extension ?P" + std::string(1, p_[i_ + 3]), i_ + 1);
      case '#': {
        size_t end = p_.find(')', i_ + 3);
        if (end == std::string_view::npos) return fail("missing ), unterminated comment", start);
        i_ = end + 1;
        return true;
      }
      case '(': return conditional();
      default: return scopedFlags();
    }
  }

  // The name of a named group or reference, from `from` up to `stop`.
  bool readName(size_t from, char stop, std::string* name, size_t* end) {
    size_t e = p_.find(stop, from);
    if (e == std::string_view::npos) {
      return fail(stop == '>' ? "missing >, unterminated name" : "missing ), unterminated name", from);
    }
    *name = std::string(p_.substr(from, e - from));
    *end = e;
    if (name->empty()) return fail("missing group name", from);
    bool ident = !isDigit((*name)[0]);
    for (char ch : *name) {
      unsigned char u = static_cast<unsigned char>(ch);
      if (!(isAsciiLetter(ch) || isDigit(ch) || ch == '_' || (u >= 0x80 && !isBytes_))) ident = false;
    }
    if (!ident) return fail("bad character in group name '" + *name + "'", from);
    return true;
  }

  int groupNamed(const std::string& name) const {
    for (size_t g = 1; g < out_.names.size(); ++g)
      if (out_.names[g] == name) return static_cast<int>(g);
    return 0;
  }

  // Group names are kept here, not given to the engines: the engines see
  // plain groups and numbered references, so a name either engine would
  // refuse (non-ASCII letters) works the same on both.
  bool namedGroup(size_t nameStart) {
    size_t start = i_;
    std::string name;
    size_t end;
    if (!readName(nameStart, '>', &name, &end)) return false;
    int number = static_cast<int>(out_.names.size());
    if (int was = groupNamed(name))
      return fail("redefinition of group name '" + name + "' as group " + std::to_string(number) + "; was group " +
                      std::to_string(was),
                  nameStart);
    out_.names.push_back(name);
    pushGroup(start, number);
    emit("(", start);
    i_ = end + 1;
    before_ = Before::Nothing;
    return true;
  }

  bool groupReference(int number, size_t from) {
    bool open = false;
    for (const OpenGroup& g : open_)
      if (g.number == number) open = true;
    if (open) return fail("cannot refer to an open group", from);
    out_.needsPcre = true;
    emit("(?:\\g{" + std::to_string(number) + "})", from);
    before_ = Before::Item;
    return true;
  }

  bool namedBackref(size_t nameStart) {
    size_t start = i_;
    std::string name;
    size_t end;
    if (!readName(nameStart, ')', &name, &end)) return false;
    int number = groupNamed(name);
    if (number == 0) return fail("unknown group name '" + name + "'", nameStart);
    i_ = end + 1;
    return groupReference(number, start);
  }

  // "(?(id/name)yes|no)"
  bool conditional() {
    size_t start = i_;
    size_t from = i_ + 3;
    size_t e = p_.find(')', from);
    if (e == std::string_view::npos) return fail("missing ), unterminated name", from);
    std::string ref(p_.substr(from, e - from));
    if (ref.empty()) return fail("missing group name", from);
    int number = 0;
    if (isDigit(ref[0])) {
      for (char ch : ref) {
        if (!isDigit(ch) || number > 100000) return fail("bad character in group name '" + ref + "'", from);
        number = number * 10 + (ch - '0');
      }
      if (number == 0) return fail("bad group number", from);
      if (number >= static_cast<int>(out_.names.size())) return fail("invalid group reference " + ref, from);
    } else {
      number = groupNamed(ref);
      if (number == 0) return fail("unknown group name '" + ref + "'", from);
    }
    out_.needsPcre = true;
    pushGroup(start, 0);
    emit("(?(" + std::to_string(number) + ")", start);
    i_ = e + 1;
    before_ = Before::Nothing;
    return true;
  }

  // "(?flags:...)" and "(?flags-flags:...)"; flags alone after the start
  // are refused as the language refuses them.
  bool scopedFlags() {
    size_t start = i_;
    size_t j = i_ + 2;
    std::string on, off;
    bool minus = false;
    int scopedVerbose = -1;  // unchanged
    for (; j < p_.size(); ++j) {
      char c = p_[j];
      if (c == '-' && !minus) {
        minus = true;
        continue;
      }
      if (flagOf(c) == 0) break;
      if (c == 'x') scopedVerbose = minus ? 0 : 1;
      if (c == 'i' || c == 'm' || c == 's') (minus ? off : on).push_back(c);
    }
    if (j == i_ + 2) {
      if (j >= p_.size()) return fail("unexpected end of pattern", j);
      return fail("unknown extension ?" + std::string(1, p_[j]), i_ + 1);
    }
    if (j >= p_.size()) return fail("missing -, : or )", j);
    if (p_[j] == ')') return fail("global flags not at the start of the expression", start);
    if (p_[j] != ':') return fail("missing -, : or )", j);
    std::string text = "(?" + on;
    if (!off.empty()) text += "-" + off;
    text += ":";
    pushGroup(start, 0);
    if (scopedVerbose >= 0) verbose_ = scopedVerbose;
    emit(text, start);
    i_ = j + 1;
    before_ = Before::Nothing;
    return true;
  }

  static constexpr size_t kMaxRe2Depth = 1000;
  static constexpr size_t kMaxRe2Groups = 1000;
  size_t maxDepth_ = 0;

  bool closeGroup() {
    if (open_.empty()) return fail("unbalanced parenthesis", i_);
    maxDepth_ = std::max(maxDepth_, open_.size());
    verbose_ = open_.back().outerVerbose;
    open_.pop_back();
    emit(")", i_++);
    before_ = Before::Item;
    return true;
  }

  // A character set "[...]". Members are copied; a '[' inside is escaped so
  // no engine reads POSIX classes the language does not have.
  bool charSet() {
    size_t start = i_;
    emit("[", i_++);
    if (i_ < p_.size() && p_[i_] == '^') emit("^", i_++);
    if (i_ < p_.size() && p_[i_] == ']') emit("\\]", i_++);
    int32_t prevLiteral = -1;  // the last member when it was one literal character
    bool range = false;
    size_t rangeStart = 0;
    while (i_ < p_.size() && p_[i_] != ']') {
      size_t at = i_;
      int32_t literal = -1;
      char c = p_[i_];
      if (c == '\\') {
        if (!classEscape(&literal)) return false;
      } else if (c == '[') {
        emit("\\[", i_++);
        literal = '[';
      } else if (c == '-' && prevLiteral >= 0 && !range && i_ + 1 < p_.size() && p_[i_ + 1] != ']') {
        emit("-", i_++);
        range = true;
        rangeStart = at;
        continue;
      } else {
        if (static_cast<unsigned char>(c) < 0x80) {
          literal = static_cast<unsigned char>(c);
        } else {
          int32_t cp;
          literal = object::Utf8SeqLen(p_, i_, &cp) ? cp : 0xFFFD;
        }
        copyChar();
      }
      if (range) {
        if (literal < 0 || literal < prevLiteral) {
          size_t from = rangeStart - 1;
          while (from > start && (static_cast<unsigned char>(p_[from]) & 0xC0) == 0x80) --from;
          if (from > start && p_[from - 1] == '\\') --from;
          return fail("bad character range " + std::string(p_.substr(from, i_ - from)), from);
        }
        range = false;
        prevLiteral = -1;
      } else {
        prevLiteral = literal;
      }
      (void)at;
    }
    if (i_ >= p_.size()) return fail("unterminated character set", start);
    emit("]", i_++);
    before_ = Before::Item;
    return true;
  }

  // Reads up to `max` digits of one base after p_[i_ + skip]; the count read.
  size_t digits(size_t from, size_t max, bool hex, uint32_t* value) const {
    size_t k = 0;
    *value = 0;
    while (k < max && from + k < p_.size() && (hex ? isHex(p_[from + k]) : isOctal(p_[from + k]))) {
      char c = p_[from + k];
      uint32_t d = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
      *value = *value * (hex ? 16 : 8) + d;
      ++k;
    }
    return k;
  }

  // \x, \u and \U: exactly 2, 4 or 8 hex digits.
  bool hexEscape(char kind, uint32_t* cp) {
    size_t want = kind == 'x' ? 2 : kind == 'u' ? 4 : 8;
    uint32_t v;
    size_t got = digits(i_ + 2, want, true, &v);
    if (got < want) return fail("incomplete escape \\" + std::string(p_.substr(i_ + 1, got + 1)), i_);
    if (v > 0x10FFFF) return fail("bad escape \\" + std::string(p_.substr(i_ + 1, want + 1)), i_);
    emitCodePoint(v, i_);
    i_ += 2 + want;
    *cp = v;
    return true;
  }

  // \N{name} of str patterns: the character of that Unicode name or alias.
  bool namedEscape(uint32_t* cp) {
    if (i_ + 2 >= p_.size() || p_[i_ + 2] != '{') return fail("missing {", i_ + 2);
    size_t from = i_ + 3;
    size_t end = p_.find('}', from);
    if (end == from || (end == std::string_view::npos && from >= p_.size())) return fail("missing character name", from);
    if (end == std::string_view::npos) return fail("missing }, unterminated name", from);
    std::string_view name = p_.substr(from, end - from);
    std::optional<char32_t> found = lexer::LookupCharName(name);
    if (!found) return fail("undefined character name '" + std::string(name) + "'", i_);
    *cp = *found;
    emitCodePoint(*cp, i_);
    i_ = end + 1;
    return true;
  }

  bool octalEscape(uint32_t* cp) {
    uint32_t v;
    size_t got = digits(i_ + 1, 3, false, &v);
    if (v > 0377) return fail("octal escape value \\" + std::string(p_.substr(i_ + 1, got)) + " outside of range 0-0o377", i_);
    emitCodePoint(v, i_);
    i_ += 1 + got;
    *cp = v;
    return true;
  }

  // \d, \w and \s and their negations as the language reads them: Unicode
  // classes for str patterns, ASCII ones for bytes patterns and under ASCII
  // (with \v among the spaces, which RE2's \s lacks). Inside a set the
  // members alone, or "" for a negation that cannot stand there.
  bool unicode() const { return !isBytes_ && !(out_.flags & kAscii); }
  std::string classText(char c, bool inSet) const {
    static constexpr const char* kUniSpace = "\\t-\\r\\x{1c}-\\x{20}\\x{85}\\p{Z}";
    static constexpr const char* kUniWord = "\\p{L}\\p{N}_";
    bool negated = c == 'D' || c == 'S' || c == 'W';
    char lower = static_cast<char>(c | 0x20);
    if (!unicode()) {
      if (lower != 's') return std::string("\\") + c;
      if (inSet) return negated ? "" : "\\t-\\r ";
      return negated ? "[^\\t-\\r ]" : "[\\t-\\r ]";
    }
    if (lower == 'd') return negated ? "\\P{Nd}" : "\\p{Nd}";
    const char* members = lower == 's' ? kUniSpace : kUniWord;
    if (inSet) return negated ? "" : members;
    return std::string(negated ? "[^" : "[") + members + "]";
  }

  // What a Unicode class matches among ASCII characters (\s includes
  // \x1c-\x1f, which are spaces to the language).
  static std::string asciiClassText(char c, bool inSet) {
    bool negated = c == 'D' || c == 'S' || c == 'W';
    char lower = static_cast<char>(c | 0x20);
    const char* members = lower == 'd' ? "0-9" : lower == 'w' ? "0-9A-Za-z_" : "\\t-\\r\\x{1c}-\\x{20}";
    if (inSet) return negated ? "" : members;
    return std::string(negated ? "[^" : "[") + members + "]";
  }

  // An escape of a character that stands for itself.
  void literalEscape(char c) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ++i_;  // the backslash; the character follows as itself
      copyChar();
      return;
    }
    if (c > 0x20 && c < 0x7f) {
      emit(p_.substr(i_, 2), i_);
    } else {
      emitCodePoint(static_cast<unsigned char>(c), i_);
    }
    i_ += 2;
  }

  bool escape() {
    if (i_ + 1 >= p_.size()) return fail("bad escape (end of pattern)", i_);
    char c = p_[i_ + 1];
    uint32_t cp;
    before_ = Before::Item;
    if (c == '0') return octalEscape(&cp);
    if (isDigit(c)) {
      // Three octal digits are a character; otherwise one or two digits
      // refer to a group.
      if (i_ + 3 < p_.size() && isOctal(c) && isOctal(p_[i_ + 2]) && isOctal(p_[i_ + 3])) return octalEscape(&cp);
      int number = c - '0';
      size_t len = 2;
      if (i_ + 2 < p_.size() && isDigit(p_[i_ + 2])) {
        number = number * 10 + (p_[i_ + 2] - '0');
        len = 3;
      }
      if (number >= static_cast<int>(out_.names.size()))
        return fail("invalid group reference " + std::to_string(number), i_ + 1);
      size_t from = i_;
      i_ += len;
      return groupReference(number, from);
    }
    switch (c) {
      case 'b':
      case 'B':
        // RE2 knows only ASCII word boundaries.
        if (unicode()) out_.needsPcre = true;
        if (c == 'B') {
          // The language's \B never matches in an empty text; both
          // engines' does. The body for that text has a class that never
          // matches in its place.
          nonBoundary_ = true;
          emit(p_.substr(i_, 2), i_);
          noB_.resize(noB_.size() - 2);
          noB_.append(kNeverMatches);
          i_ += 2;
          before_ = Before::Nothing;
          return true;
        }
        [[fallthrough]];
      case 'A':
        emit(p_.substr(i_, 2), i_);
        i_ += 2;
        before_ = Before::Nothing;
        return true;
      case 'Z':
        emit("\\z", i_);
        i_ += 2;
        before_ = Before::Nothing;
        return true;
      case 'd': case 'D': case 's': case 'S': case 'w': case 'W':
        emitClass(c, false, i_);
        i_ += 2;
        return true;
      case 'a': case 'f': case 'n': case 'r': case 't': case 'v':
        emit(p_.substr(i_, 2), i_);
        i_ += 2;
        return true;
      case 'x': return hexEscape('x', &cp);
      case 'N':
        if (isBytes_) break;
        return namedEscape(&cp);
      case 'u':
      case 'U':
        if (isBytes_) break;
        return hexEscape(c, &cp);
      default:
        if (!isAsciiLetter(c)) {
          literalEscape(c);
          return true;
        }
    }
    return fail("bad escape \\" + std::string(1, c), i_);
  }

  // An escape inside a set; *literal is the character it stands for, or -1
  // for a class such as \d.
  bool classEscape(int32_t* literal) {
    if (i_ + 1 >= p_.size()) return fail("bad escape (end of pattern)", i_);
    char c = p_[i_ + 1];
    uint32_t cp;
    *literal = -1;
    if (isOctal(c)) {
      if (!octalEscape(&cp)) return false;
      *literal = static_cast<int32_t>(cp);
      return true;
    }
    switch (c) {
      case 'd': case 'D': case 's': case 'S': case 'w': case 'W': {
        if (classText(c, true).empty()) {
          // A negated class inside a set: RE2 has no way to say it.
          out_.needsPcre = true;
          emit(p_.substr(i_, 2), i_);
        } else {
          emitClass(c, true, i_);
        }
        i_ += 2;
        return true;
      }
      case 'b': emitCodePoint(8, i_); i_ += 2; *literal = 8; return true;
      case 'a': emitCodePoint(7, i_); i_ += 2; *literal = 7; return true;
      case 'f': emitCodePoint(12, i_); i_ += 2; *literal = 12; return true;
      case 'n': emitCodePoint(10, i_); i_ += 2; *literal = 10; return true;
      case 'r': emitCodePoint(13, i_); i_ += 2; *literal = 13; return true;
      case 't': emitCodePoint(9, i_); i_ += 2; *literal = 9; return true;
      case 'v': emitCodePoint(11, i_); i_ += 2; *literal = 11; return true;
      case 'x':
        if (!hexEscape('x', &cp)) return false;
        *literal = static_cast<int32_t>(cp);
        return true;
      case 'N':
        if (isBytes_) break;
        if (!namedEscape(&cp)) return false;
        *literal = static_cast<int32_t>(cp);
        return true;
      case 'u':
      case 'U':
        if (isBytes_) break;
        if (!hexEscape(c, &cp)) return false;
        *literal = static_cast<int32_t>(cp);
        return true;
      default:
        if (!isAsciiLetter(c) && !isDigit(c)) {
          if (static_cast<unsigned char>(c) < 0x80) *literal = static_cast<unsigned char>(c);
          else if (int32_t v; object::Utf8SeqLen(p_, i_ + 1, &v)) *literal = v;
          literalEscape(c);
          return true;
        }
    }
    return fail("bad escape \\" + std::string(1, c), i_);
  }

  std::string_view p_;
  bool isBytes_;
  size_t i_ = 0;
  Before before_ = Before::Nothing;
  bool verbose_ = false;
  std::vector<OpenGroup> open_;
  Translated out_;
  std::string ascii_;          // the body with ASCII classes
  std::string noB_;            // the body for an empty text (emptyTextBody)
  bool nonBoundary_ = false;   // a \B was written
  static constexpr std::string_view kNeverMatches = "[^\\x00-\\x{10FFFF}]";
  bool asciiDiffers_ = false;  // a Unicode class was written
};

}  // namespace

Translated TranslatePattern(std::string_view pattern, int flags, bool isBytes) {
  return Walker(pattern, flags, isBytes).Run();
}

}  // namespace builtins::re
