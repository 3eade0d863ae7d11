// See html_select.h. A selector is matched from its rightmost compound
// leftwards; the recursion runs over the compounds of one selector (bounded
// by the text's length) and nesting of :not/:has is bounded too, while
// walks over the tree keep their own stacks.
#include "modules/html/html_select.h"

#include <re2/re2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "modules/html/html_tree.h"

namespace builtins::html {

// The compiled form (named, not anonymous: SelectorGroup holds it).
namespace sel {

// Each :not, :has or :haschild opens a group one level deeper. The limit bounds the parser's
// recursion and also the matcher's, since GroupMatches calls itself again through the sub-groups.
// The outermost group has depth 0, so 32 nested levels pass and the 33rd fails.
constexpr int kMaxNesting = 32;
// ComplexMatchesAt recurses once per compound, so this cap also bounds its stack. The shortest
// chain, "a>a>a", costs two bytes per compound, which gives at most 32768 of them in 65536 bytes.
constexpr size_t kMaxSelectorBytes = 64 * 1024;

// How two neighbouring compounds relate, the left one seen from the right: an ancestor, the
// parent, the nearest element sibling before it, or some earlier sibling.
enum class Comb { Descendant, Child, Next, Later };

// A value added here needs a case in SimpleMatches, which otherwise falls through to false, and an
// entry in one of the parser's tables or branches that produce it.
enum class Cond {
  Id, Class,
  AttrHas, AttrEq, AttrWord, AttrDash, AttrPrefix, AttrSuffix, AttrSubstr, AttrNe, AttrRe,
  Not, Has, HasChild,
  Contains, ContainsOwn, Matches, MatchesOwn,
  NthChild, NthLastChild, NthOfType, NthLastOfType, OnlyChild, OnlyOfType,
  Empty, Root, Link, Lang, Input, Enabled, Disabled, Checked, Never,
};

// One condition on an element. Which fields are filled depends on cond: SimpleMatches dereferences
// re for AttrRe, Matches and MatchesOwn, and sub for Not, Has and HasChild, without testing them,
// so the parser must have set them before the condition is stored.
struct Simple {
  Cond cond;
  std::string name;   // attribute name (lower case)
  std::string value;  // attribute value, id, class, text, language
  std::shared_ptr<RE2> re;
  // A pointer, because a SelectorGroup contains Simple through its alternatives and is still
  // incomplete here; shared_ptr can be declared over an incomplete type.
  std::shared_ptr<html::SelectorGroup> sub;
  int64_t a = 0, b = 0;  // an+b
};

// Conditions that must all hold for one element, such as "a.x[href]". With "*" or no tag at all,
// tag stays empty and known stays GUMBO_TAG_UNKNOWN.
struct Compound {
  std::string tag;  // lower case; empty: any element
  GumboTag known = GUMBO_TAG_UNKNOWN;  // the parser's number for tag, when it has one
  std::vector<Simple> conds;
};

// One selector without commas. combs has one entry fewer than parts, and parts holds at least one
// compound: ParseComplex stores the first before it can succeed, and GroupMatches computes
// parts.size() - 1 on that basis.
struct Complex {
  std::vector<Compound> parts;  // left to right
  std::vector<Comb> combs;      // combs[i] joins parts[i] and parts[i + 1]
};

}  // namespace sel

// The comma-separated alternatives; a node matches the group when one of them matches.
struct SelectorGroup {
  std::vector<sel::Complex> alts;
};

namespace {

using namespace sel;

// Works on A to Z alone, so the result doesn't depend on the locale and the bytes of UTF-8
// sequences pass through unchanged.
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Bytes from 0x80 up count as name characters, which lets a UTF-8 name through whole without
// decoding it. A digit may also start a name here.
bool IsIdentChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c >= 0x80; }

// Recursive descent over s_, with p_ as the shared read position. Methods return false once Fail
// has recorded a message, and callers pass that false straight up without backing up p_. The
// parser holds a view, so the text must outlive it.
class SelectorParser {
 public:
  explicit SelectorParser(std::string_view s) : s_(s) {}

  bool ParseAll(SelectorGroup& g) {
    if (s_.size() > kMaxSelectorBytes) return Fail("selector too long");
    if (!ParseGroup(g, 0)) return false;
    // ParseGroup stops without an error at a character it can't use, which is right inside
    // :not(...), where the caller then expects ')'. At the top level the leftover has to be
    // rejected: "a)" ends up here.
    if (p_ < s_.size()) return Fail(std::string("unexpected '") + s_[p_] + "'");
    return true;
  }
  const std::string& error() const { return err_; }

 private:
  bool Fail(std::string msg) {
    // The first message wins, so the innermost and most precise cause survives if an outer level
    // fails as well. The offset is wherever p_ stands at that moment.
    if (err_.empty()) err_ = msg + " at offset " + std::to_string(p_);
    return false;
  }
  bool AtEnd() const { return p_ >= s_.size(); }
  // The '\0' at the end equals none of the characters the parser looks for and is no name
  // character, so callers can compare without testing for the end first.
  char Peek() const { return AtEnd() ? '\0' : s_[p_]; }
  bool SkipSpace() {
    size_t start = p_;
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r' || Peek() == '\f')) p_++;
    // Whether something was skipped matters to ParseComplex, where the space itself can be the
    // descendant combinator.
    return p_ > start;
  }

  bool Ident(std::string& out) {
    out.clear();
    while (!AtEnd()) {
      unsigned char c = static_cast<unsigned char>(Peek());
      // A backslash takes the next byte literally, so "a\.b" reads as the name a.b instead of a
      // name followed by a class.
      if (c == '\\' && p_ + 1 < s_.size()) {
        out += s_[p_ + 1];
        p_ += 2;
      } else if (IsIdentChar(c)) {
        out += static_cast<char>(c);
        p_++;
      } else {
        break;
      }
    }
    return out.empty() ? Fail("expected a name") : true;
  }

  // Call it with p_ on the opening quote. The string ends at the same kind of quote, so "it's" in
  // double quotes is whole, and a backslash is dropped while the byte after it is kept.
  bool Quoted(std::string& out) {
    char q = Peek();
    p_++;
    out.clear();
    while (!AtEnd() && Peek() != q) {
      if (Peek() == '\\' && p_ + 1 < s_.size()) p_++;
      out += s_[p_++];
    }
    if (AtEnd()) return Fail("unterminated string");
    p_++;
    return true;
  }

  // A text argument: quoted, or bare up to the closing parenthesis.
  bool TextArg(std::string& out) {
    SkipSpace();
    if (Peek() == '"' || Peek() == '\'') return Quoted(out);
    size_t start = p_;
    while (!AtEnd() && Peek() != ')') p_++;
    out = std::string(s_.substr(start, p_ - start));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return true;
  }

  // Everything up to the parenthesis that closes an open one (nested pairs
  // and quoted texts kept whole); the closing one is left unread.
  bool Balanced(std::string& out) {
    size_t start = p_;
    int open = 0;
    while (!AtEnd()) {
      char c = Peek();
      if (c == '\\' && p_ + 1 < s_.size()) {
        // Both bytes stay in the copied text, so an escaped parenthesis reaches the regular
        // expression still escaped and doesn't change the nesting count.
        p_ += 2;
        continue;
      }
      if (c == '(') open++;
      if (c == ')') {
        // For "(a|b)c)" the inner pair takes open to 1 and back to 0, and the last ')' stops the
        // scan, giving "(a|b)c".
        if (open == 0) break;
        open--;
      }
      p_++;
    }
    if (AtEnd()) return Fail("missing ')'");
    out = std::string(s_.substr(start, p_ - start));
    return true;
  }

  // The pattern is compiled once, while parsing, and a bad one becomes a parse error; RE2's own
  // logging is turned off because the message is returned through Fail.
  bool Regex(std::string pattern, std::shared_ptr<RE2>& re) {
    RE2::Options opt;
    opt.set_log_errors(false);
    re = std::make_shared<RE2>(pattern, opt);
    if (!re->ok()) return Fail("bad regular expression: " + re->error());
    return true;
  }

  bool Expect(char c) {
    if (Peek() != c) return Fail(std::string("expected '") + c + "'");
    p_++;
    return true;
  }

  // Appends to g.alts until no comma follows. After a comma another selector is required, so "a,"
  // fails in ParseCompound with "expected a selector".
  bool ParseGroup(SelectorGroup& g, int depth) {
    if (depth > kMaxNesting) return Fail("selectors nested too deeply");
    for (;;) {
      SkipSpace();
      Complex c;
      if (!ParseComplex(c, depth)) return false;
      g.alts.push_back(std::move(c));
      SkipSpace();
      if (Peek() != ',') return true;
      p_++;
    }
  }

  // Tells a space that joins two compounds from one that merely trails: in "a b" it is followed by
  // a name, in "a , b" or "a )" it isn't. It must accept the characters with which ParseCompound
  // can begin.
  bool StartsCompound() const {
    char c = Peek();
    return c == '*' || c == '#' || c == '.' || c == '[' || c == ':' || c == '\\' ||
           IsIdentChar(static_cast<unsigned char>(c));
  }

  bool ParseComplex(Complex& c, int depth) {
    Compound first;
    if (!ParseCompound(first, depth)) return false;
    c.parts.push_back(std::move(first));
    for (;;) {
      // Space before '>', '+' or '~' belongs to that combinator, so the explicit ones are tested
      // first. "a > b" gives Child, and "a b" gives Descendant.
      bool space = SkipSpace();
      Comb comb;
      char ch = Peek();
      if (ch == '>' || ch == '+' || ch == '~') {
        comb = ch == '>' ? Comb::Child : ch == '+' ? Comb::Next : Comb::Later;
        p_++;
        SkipSpace();
      } else if (space && StartsCompound()) {
        comb = Comb::Descendant;
      } else {
        return true;
      }
      Compound next;
      if (!ParseCompound(next, depth)) return false;
      c.combs.push_back(comb);
      c.parts.push_back(std::move(next));
    }
  }

  // Reads an optional tag or "*", then conditions with no space between them. Since both parts are
  // optional, the check at the end compares p_ with its start to reject an empty compound.
  bool ParseCompound(Compound& c, int depth) {
    size_t start = p_;
    if (Peek() == '*') {
      p_++;
    } else if (IsIdentChar(static_cast<unsigned char>(Peek())) || Peek() == '\\') {
      std::string tag;
      if (!Ident(tag)) return false;
      c.tag = LowerAscii(tag);
      // Looking the tag up once lets CompoundMatches compare numbers; a name the parser library
      // doesn't know yields GUMBO_TAG_UNKNOWN and is compared as text instead.
      c.known = gumbo_tag_enum(c.tag.c_str());
    }
    for (;;) {
      char ch = Peek();
      Simple s;
      if (ch == '#' || ch == '.') {
        p_++;
        s.cond = ch == '#' ? Cond::Id : Cond::Class;
        if (!Ident(s.value)) return false;
      } else if (ch == '[') {
        p_++;
        if (!ParseAttr(s)) return false;
      } else if (ch == ':') {
        p_++;
        if (!ParsePseudo(s, depth)) return false;
      } else {
        break;
      }
      c.conds.push_back(std::move(s));
    }
    if (p_ == start) return Fail(AtEnd() ? "expected a selector" : std::string("unexpected '") + Peek() + "'");
    return true;
  }

  // Starts just after '['. The name is lowered because AttrNoCase lowers only the element's
  // attribute names; the value keeps its case and is compared exactly.
  bool ParseAttr(Simple& s) {
    SkipSpace();
    if (!Ident(s.name)) return false;
    s.name = LowerAscii(s.name);
    SkipSpace();
    if (Peek() == ']') {
      p_++;
      s.cond = Cond::AttrHas;
      return true;
    }
    static const struct {
      const char* op;
      Cond cond;
    } kOps[] = {{"~=", Cond::AttrWord}, {"|=", Cond::AttrDash}, {"^=", Cond::AttrPrefix}, {"$=", Cond::AttrSuffix},
                {"*=", Cond::AttrSubstr}, {"!=", Cond::AttrNe}, {"#=", Cond::AttrRe}, {"=", Cond::AttrEq}};
    bool found = false;
    for (const auto& op : kOps)
      if (s_.substr(p_, std::strlen(op.op)) == op.op) {
        s.cond = op.cond;
        p_ += std::strlen(op.op);
        found = true;
        break;
      }
    if (!found) return Fail("expected an attribute operator or ']'");
    SkipSpace();
    if (s.cond == Cond::AttrRe) {
      // The pattern stands in parentheses and may contain balanced ones itself: [href#=(^/(a|b)/)]
      // compiles "^/(a|b)/".
      if (!Expect('(')) return false;
      std::string pattern;
      if (!Balanced(pattern) || !Expect(')') || !Regex(pattern, s.re)) return false;
    } else if (Peek() == '"' || Peek() == '\'') {
      if (!Quoted(s.value)) return false;
    } else if (!Ident(s.value)) {
      return false;
    }
    SkipSpace();
    return Expect(']');
  }

  // "odd", "even", "b", "an", "an+b", "-n+b", "+n-b", ...
  bool Nth(Simple& s) {
    // Reads the argument without its ')', which ParsePseudo expects afterwards, then lowers it and
    // drops spaces and tabs so that "2N + 1" is handled as "2n+1".
    std::string arg;
    if (!Balanced(arg)) return false;
    std::string t;
    for (char c : arg)
      if (c != ' ' && c != '\t') t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "odd") {
      s.a = 2, s.b = 1;
      return true;
    }
    if (t == "even") {
      s.a = 2, s.b = 0;
      return true;
    }
    size_t i = 0;
    auto number = [&](int64_t& v) {
      size_t st = i;
      v = 0;
      while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - st < 9) v = v * 10 + (t[i++] - '0');
      return i > st;
    };
    int sign = 1;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) sign = t[i++] == '-' ? -1 : 1;
    int64_t v = 0;
    bool digits = number(v);
    if (i < t.size() && t[i] == 'n') {
      i++;
      // A bare "n" means a factor of 1. "-n+3" gives a = -1 and b = 3, "4n" gives a = 4 and b = 0,
      // and a plain "5" takes the other branch with a = 0 and b = 5.
      s.a = sign * (digits ? v : 1);
      s.b = 0;
      if (i < t.size()) {
        if (t[i] != '+' && t[i] != '-') return Fail("bad an+b argument");
        int bs = t[i++] == '-' ? -1 : 1;
        if (!number(v)) return Fail("bad an+b argument");
        s.b = bs * v;
      }
    } else {
      if (!digits) return Fail("bad an+b argument");
      s.a = 0;
      s.b = sign * v;
    }
    if (i != t.size()) return Fail("bad an+b argument");
    return true;
  }

  // Starts after the first ':'. Names are compared in lower case, so :containsOwn is found as
  // "containsown", while the error message repeats the name as it was written.
  bool ParsePseudo(Simple& s, int depth) {
    if (Peek() == ':') return Fail("pseudo-elements are not supported");
    std::string name;
    if (!Ident(name)) return false;
    std::string lname = LowerAscii(name);
    static const struct {
      const char* name;
      Cond cond;
      int64_t a, b;
    } kPlain[] = {{"first-child", Cond::NthChild, 0, 1},     {"last-child", Cond::NthLastChild, 0, 1},
                  {"first-of-type", Cond::NthOfType, 0, 1},  {"last-of-type", Cond::NthLastOfType, 0, 1},
                  {"only-child", Cond::OnlyChild, 0, 0},     {"only-of-type", Cond::OnlyOfType, 0, 0},
                  {"empty", Cond::Empty, 0, 0},              {"root", Cond::Root, 0, 0},
                  {"link", Cond::Link, 0, 0},                {"input", Cond::Input, 0, 0},
                  {"enabled", Cond::Enabled, 0, 0},          {"disabled", Cond::Disabled, 0, 0},
                  {"checked", Cond::Checked, 0, 0},          {"hover", Cond::Never, 0, 0},
                  {"active", Cond::Never, 0, 0},             {"focus", Cond::Never, 0, 0},
                  {"visited", Cond::Never, 0, 0},            {"target", Cond::Never, 0, 0}};
    for (const auto& k : kPlain)
      if (lname == k.name) {
        s.cond = k.cond;
        s.a = k.a;
        s.b = k.b;
        return true;
      }
    static const struct {
      const char* name;
      Cond cond;
    } kCalls[] = {{"not", Cond::Not},           {"has", Cond::Has},
                  {"haschild", Cond::HasChild}, {"contains", Cond::Contains},
                  {"containsown", Cond::ContainsOwn}, {"matches", Cond::Matches},
                  {"matchesown", Cond::MatchesOwn},   {"nth-child", Cond::NthChild},
                  {"nth-last-child", Cond::NthLastChild}, {"nth-of-type", Cond::NthOfType},
                  {"nth-last-of-type", Cond::NthLastOfType}, {"lang", Cond::Lang}};
    for (const auto& k : kCalls) {
      if (lname != k.name) continue;
      s.cond = k.cond;
      if (!Expect('(')) return false;
      bool ok = true;
      switch (k.cond) {
        case Cond::Not:
        case Cond::Has:
        case Cond::HasChild:
          s.sub = std::make_shared<SelectorGroup>();
          ok = ParseGroup(*s.sub, depth + 1);
          break;
        case Cond::Contains:
        case Cond::ContainsOwn:
          ok = TextArg(s.value);
          // The text searched is lowered in SimpleMatches too; both sides must be lowered in the
          // same way or upper-case letters in the argument would never be found.
          s.value = LowerAscii(s.value);
          break;
        case Cond::Matches:
        case Cond::MatchesOwn: {
          std::string pattern;
          SkipSpace();
          // The two forms treat backslashes differently: Quoted removes one level, so a digit
          // class is written "\\d" in quotes, while the bare form hands \d on unchanged.
          if (Peek() == '"' || Peek() == '\'') ok = Quoted(pattern);
          else ok = Balanced(pattern);
          ok = ok && Regex(pattern, s.re);
          break;
        }
        case Cond::Lang:
          ok = TextArg(s.value);
          s.value = LowerAscii(s.value);
          break;
        // The nth family lands here. A new entry in kCalls with another kind of argument needs its
        // own case, or its argument is read as an+b.
        default:
          ok = Nth(s);
      }
      if (!ok) return false;
      SkipSpace();
      return Expect(')');
    }
    return Fail("unknown pseudo-class :" + name);
  }

  std::string_view s_;
  size_t p_ = 0;
  std::string err_;
};

// ---- matching ----

bool GroupMatches(const SelectorGroup& g, const GumboNode* n);

// The document node isn't an element, so climbing by repeated calls ends with null after the root
// element.
const GumboNode* ParentElement(const GumboNode* n) {
  const GumboNode* p = n->parent;
  return p && IsElement(p) ? p : nullptr;
}

// The element siblings before (dir -1) or after (dir 1) n, nearest first.
const GumboNode* SiblingElement(const GumboNode* n, int dir) {
  const GumboNode* p = n->parent;
  const GumboVector* kids = p ? ChildrenOf(p) : nullptr;
  if (kids == nullptr) return nullptr;
  // The index is widened to a signed type so that stepping back from child 0 gives -1 and ends the
  // loop instead of wrapping round.
  for (int64_t i = static_cast<int64_t>(n->index_within_parent) + dir; i >= 0 && i < kids->length; i += dir)
    if (IsElement(ChildAt(kids, static_cast<unsigned>(i)))) return ChildAt(kids, static_cast<unsigned>(i));
  return nullptr;
}

bool SameType(const GumboNode* a, const GumboNode* b) {
  const GumboElement &x = a->v.element, &y = b->v.element;
  // Elements with an unknown tag all share one number, so when both are unknown their names have
  // to be compared.
  if (x.tag != GUMBO_TAG_UNKNOWN || y.tag != GUMBO_TAG_UNKNOWN) return x.tag == y.tag;
  return TagName(a) == TagName(b);
}

// 1-based position of n among its element siblings (of its type when
// ofType), counted from the end when fromEnd; only the siblings on that
// side are looked at, and counting stops once the position passes cap.
int64_t Position(const GumboNode* n, bool fromEnd, bool ofType, int64_t cap = INT64_MAX) {
  const GumboNode* p = n->parent;
  const GumboVector* kids = p ? ChildrenOf(p) : nullptr;
  // A node with no parent counts as the first and last of its kind.
  if (kids == nullptr) return 1;
  int64_t pos = 1;
  int64_t step = fromEnd ? 1 : -1;
  for (int64_t i = static_cast<int64_t>(n->index_within_parent) + step; i >= 0 && i < kids->length; i += step) {
    const GumboNode* k = ChildAt(kids, static_cast<unsigned>(i));
    if (IsElement(k) && (!ofType || SameType(k, n)) && ++pos > cap) break;
  }
  return pos;
}

bool NthMatches(const Simple& s, const GumboNode* n, bool fromEnd, bool ofType) {
  // With a = 0 a single position can match, so counting may stop just past it: for b = 3 the walk
  // ends at 4, which already differs from 3. With another a the true position is needed.
  int64_t i = Position(n, fromEnd, ofType, s.a == 0 ? std::max<int64_t>(s.b, 0) : INT64_MAX);
  int64_t a = s.a, b = s.b;
  if (a == 0) return i == b;
  int64_t d = i - b;
  // i matches when i = a*k + b for some k of 0 or more. For -n+3, position 2 gives d = -1 and k =
  // 1, a match; position 4 gives d = 1 and k = -1, no match. The branch above keeps a = 0 away
  // from the division.
  return d % a == 0 && d / a >= 0;
}

// The attribute looked up by a lower-case name, ASCII case ignored.
const char* AttrNoCase(const GumboNode* n, const std::string& name) {
  const GumboVector& attrs = n->v.element.attributes;
  for (unsigned i = 0; i < attrs.length; i++) {
    auto* a = static_cast<const GumboAttribute*>(attrs.data[i]);
    // Parsed names can keep capitals, as SVG's viewBox does, so the element's name is lowered
    // before it meets the selector's lower-case one.
    if (LowerAscii(a->name) == name) return a->value;
  }
  return nullptr;
}

bool IsFormControl(const std::string& tag) {
  return tag == "button" || tag == "input" || tag == "select" || tag == "textarea" || tag == "optgroup" ||
         tag == "option" || tag == "fieldset";
}

// Serves :has and :haschild; n itself isn't tested. The explicit stack keeps a deep tree from
// using up the call stack, and the search ends at the first match.
bool AnyDescendant(const GumboNode* n, const SelectorGroup& g, bool childrenOnly) {
  std::vector<const GumboNode*> stack;
  auto pushKids = [&](const GumboNode* x) {
    if (const GumboVector* kids = ChildrenOf(x))
      for (unsigned i = kids->length; i-- > 0;)
        if (IsElement(ChildAt(kids, i))) stack.push_back(ChildAt(kids, i));
  };
  pushKids(n);
  while (!stack.empty()) {
    const GumboNode* cur = stack.back();
    stack.pop_back();
    if (GroupMatches(g, cur)) return true;
    if (!childrenOnly) pushKids(cur);
  }
  return false;
}

bool SimpleMatches(const Simple& s, const GumboNode* n) {
  switch (s.cond) {
    case Cond::Id: {
      const char* v = AttrValue(n, "id");
      return v && s.value == v;
    }
    case Cond::Class: {
      const char* v = AttrValue(n, "class");
      return v && HasWord(v, s.value);
    }
    case Cond::AttrNe: {
      const char* v = AttrNoCase(n, s.name);
      // An element that lacks the attribute matches as well, unlike the other attribute tests,
      // which fail on a missing one.
      return v == nullptr || s.value != v;
    }
    case Cond::AttrHas:
    case Cond::AttrEq:
    case Cond::AttrWord:
    case Cond::AttrDash:
    case Cond::AttrPrefix:
    case Cond::AttrSuffix:
    case Cond::AttrSubstr:
    case Cond::AttrRe: {
      const char* raw = AttrNoCase(n, s.name);
      if (raw == nullptr) return false;
      std::string_view v(raw);
      const std::string& w = s.value;
      switch (s.cond) {
        case Cond::AttrHas: return true;
        case Cond::AttrEq: return v == w;
        case Cond::AttrWord: return HasWord(v, w);
        // For the value "en" this accepts "en" and "en-US" but not "english", because the byte
        // after the prefix must be '-'.
        case Cond::AttrDash: return v == w || (v.size() > w.size() && v.substr(0, w.size()) == w && v[w.size()] == '-');
        // An empty operand matches nothing in the prefix, suffix and substring forms; without the
        // test it would be found in every value.
        case Cond::AttrPrefix: return !w.empty() && v.substr(0, w.size()) == w;
        case Cond::AttrSuffix: return !w.empty() && v.size() >= w.size() && v.substr(v.size() - w.size()) == w;
        case Cond::AttrSubstr: return !w.empty() && v.find(w) != std::string_view::npos;
        // The match is unanchored, so a pattern that must cover the whole value needs ^ and $. The
        // same holds for :matches.
        default: return RE2::PartialMatch(re2::StringPiece(v.data(), v.size()), *s.re);
      }
    }
    case Cond::Not: return !GroupMatches(*s.sub, n);
    case Cond::Has: return AnyDescendant(n, *s.sub, false);
    case Cond::HasChild: return AnyDescendant(n, *s.sub, true);
    case Cond::Contains:
    case Cond::ContainsOwn:
      return LowerAscii(TextOf(n, s.cond == Cond::ContainsOwn)).find(s.value) != std::string::npos;
    case Cond::Matches:
    case Cond::MatchesOwn:
      return RE2::PartialMatch(TextOf(n, s.cond == Cond::MatchesOwn), *s.re);
    case Cond::NthChild: return NthMatches(s, n, false, false);
    case Cond::NthLastChild: return NthMatches(s, n, true, false);
    case Cond::NthOfType: return NthMatches(s, n, false, true);
    case Cond::NthLastOfType: return NthMatches(s, n, true, true);
    case Cond::OnlyChild:
    case Cond::OnlyOfType: {
      bool ofType = s.cond == Cond::OnlyOfType;
      // The cap of 1 ends each walk at the first other sibling that counts, so a long child list
      // isn't scanned whole once one is found.
      return Position(n, false, ofType, 1) == 1 && Position(n, true, ofType, 1) == 1;
    }
    case Cond::Empty: {
      const GumboVector& kids = n->v.element.children;
      for (unsigned i = 0; i < kids.length; i++) {
        const GumboNode* k = ChildAt(&kids, i);
        // Comments don't count as content, nor does text that IsBlank accepts, so an element
        // holding just a line break is still :empty.
        if (IsElement(k) || (IsText(k) && !IsBlank(k->v.text.text))) return false;
      }
      return true;
    }
    case Cond::Root: return n->parent && n->parent->type == GUMBO_NODE_DOCUMENT;
    case Cond::Link: {
      std::string tag = TagName(n);
      const char* href = AttrValue(n, "href");
      return (tag == "a" || tag == "area" || tag == "link") && href && *href;
    }
    case Cond::Lang:
      for (const GumboNode* e = n; e && IsElement(e); e = e->parent)
        if (const char* lang = AttrValue(e, "lang")) {
          std::string l = LowerAscii(lang);
          return l == s.value || (l.size() > s.value.size() && l.compare(0, s.value.size(), s.value) == 0 &&
                                  l[s.value.size()] == '-');
        }
      return false;
    case Cond::Input: {
      std::string tag = TagName(n);
      return tag == "input" || tag == "select" || tag == "textarea" || tag == "button";
    }
    case Cond::Enabled:
    case Cond::Disabled: {
      std::string tag = TagName(n);
      if (!IsFormControl(tag)) return false;
      bool disabled = AttrValue(n, "disabled") != nullptr;
      return s.cond == Cond::Disabled ? disabled : !disabled;
    }
    // Reads the attributes in the markup: selected for an option, checked for an input whose type
    // is checkbox or radio in any case of letters.
    case Cond::Checked: {
      std::string tag = TagName(n);
      if (tag == "option") return AttrValue(n, "selected") != nullptr;
      if (tag != "input" || AttrValue(n, "checked") == nullptr) return false;
      const char* type = AttrValue(n, "type");
      std::string t = type ? LowerAscii(type) : "";
      return t == "checkbox" || t == "radio";
    }
    case Cond::Never: return false;
  }
  return false;
}

bool CompoundMatches(const Compound& c, const GumboNode* n) {
  if (!IsElement(n)) return false;
  if (c.known != GUMBO_TAG_UNKNOWN) {
    if (n->v.element.tag != c.known) return false;
  } else if (!c.tag.empty() && LowerAscii(TagName(n)) != c.tag) {
    return false;
  }
  for (const Simple& s : c.conds)
    if (!SimpleMatches(s, n)) return false;
  return true;
}

// Whether parts[0..k] match with parts[k] at n.
bool ComplexMatchesAt(const Complex& c, size_t k, const GumboNode* n) {
  // The compound at n is tested before any walk. For "div p > b", b is tested first, then its
  // parent against p, then the ancestors of that p against div.
  if (!CompoundMatches(c.parts[k], n)) return false;
  if (k == 0) return true;
  switch (c.combs[k - 1]) {
    case Comb::Child: {
      const GumboNode* p = ParentElement(n);
      return p && ComplexMatchesAt(c, k - 1, p);
    }
    case Comb::Descendant:
      // Tries further ancestors when a nearer one fails to complete the chain. In "x > y z" the
      // closest y may sit outside x while a y higher up is its child, so stopping at the first y
      // would miss a match.
      for (const GumboNode* p = ParentElement(n); p; p = ParentElement(p))
        if (ComplexMatchesAt(c, k - 1, p)) return true;
      return false;
    case Comb::Next: {
      const GumboNode* p = SiblingElement(n, -1);
      return p && ComplexMatchesAt(c, k - 1, p);
    }
    case Comb::Later:
      // Backtracks like the descendant case, over earlier siblings from the nearest outwards.
      for (const GumboNode* p = SiblingElement(n, -1); p; p = SiblingElement(p, -1))
        if (ComplexMatchesAt(c, k - 1, p)) return true;
      return false;
  }
  return false;
}

bool GroupMatches(const SelectorGroup& g, const GumboNode* n) {
  if (!IsElement(n)) return false;
  for (const Complex& c : g.alts)
    if (ComplexMatchesAt(c, c.parts.size() - 1, n)) return true;
  return false;
}

}  // namespace

Selector::Selector(std::shared_ptr<SelectorGroup> g) : group_(std::move(g)) {}
Selector::~Selector() = default;

// error is written only on failure. The constructor is private, which is why make_unique can't be
// used for the result.
std::unique_ptr<Selector> Selector::Compile(std::string_view text, std::string& error) {
  auto g = std::make_shared<SelectorGroup>();
  SelectorParser p(text);
  if (!p.ParseAll(*g)) {
    error = p.error();
    return nullptr;
  }
  return std::unique_ptr<Selector>(new Selector(std::move(g)));
}

// n must not be null, as its type is read at once; a text, comment or document node simply gives
// false.
bool Selector::Matches(const GumboNode* n) const { return GroupMatches(*group_, n); }

}  // namespace builtins::html
