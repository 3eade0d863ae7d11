// See friendly.h. The patterns are RE2's, compiled once.
#include "velmar/friendly.h"

#include <re2/re2.h>

#include <charconv>

#include "object/exceptions/suggest.h"
#include "token/quote.h"
#include "velmar/white_space.h"

namespace velmar {
namespace {

struct Patterns {
  RE2 line{R"(\(line (\d+)\))"};
  RE2 value{R"(ValueError: (?:could not convert string to (?:float|int)|invalid literal for int\(\) with base \d+): '(.*?)')"};
  RE2 operand{R"(TypeError: unsupported operand type\(s\) for .+?: '(\w+)' and '(\w+)')"};
  RE2 comparison{R"(TypeError: '.+?' not supported between instances of '(\w+)' and '(\w+)')"};
  // The key is captured as the message prints it, quotes included, so a hint can paste it into
  // code: KeyError: 'age' yields .get('age'). The match ends before a line suffix or at the end of
  // the text.
  RE2 key{R"(KeyError: (.+?)(?: \(line|$))"};
  RE2 attribute{R"(AttributeError: '(.+?)' object has no attribute '(\w+)')"};
  RE2 argCount{R"(takes (\d+) positional argument\(?s?\)? but (\d+) (?:was|were) given)"};
  RE2 notCallable{R"(TypeError: '(\w+)' object is not callable)"};
};

// Compiling the patterns is costly, so they are built on the first call and shared by all later
// ones.
const Patterns& P() {
  static const Patterns p;
  return p;
}

// Digits that overflow a long give 0, which callers treat as "no line" since lines count from 1.
long ToLong(std::string_view digits) {
  long n = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return r.ec == std::errc() ? n : 0;
}

const char kTextHint[] =
    "a control's .text is text (a string), not a number. Convert with float(Entry1.text) to calculate, "
    "or build text with an f-string: f\"result: {x}\".";

// True for the operand type pairs that suggest a control's text was used as a number. Two numbers
// don't qualify, nor does a pair with any type outside str, int and float.
bool TextPair(const std::string& a, const std::string& b) {
  return (a == "str" && (b == "int" || b == "float" || b == "str")) || ((a == "int" || a == "float") && b == "str");
}

}  // namespace

std::string SourceLine(std::string_view source, long n) {
  if (n < 1) return "";
  size_t start = 0;
  // Each round moves start past one line feed, and running out of them means there is no such
  // line: with "a\nb" and n = 3 the second round finds none.
  for (long i = 1; i < n; i++) {
    size_t nl = source.find('\n', start);
    if (nl == std::string_view::npos) return "";
    start = nl + 1;
  }
  size_t end = source.find('\n', start);
  std::string_view line = Trim(source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  // Past this return the line has at least 101 bytes, so reading line[100], the first byte to be
  // dropped, stays in range.
  if (line.size() <= 100) return std::string(line);
  // Cut at a character boundary, never inside a UTF-8 sequence.
  size_t cut = 100;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) cut--;
  // With a two-byte character at bytes 99 and 100, cut has moved back to 99, so the character is
  // dropped whole.
  return std::string(line.substr(0, cut)) + "\u2026";
}

// The checks run in order and the first one that yields a hint wins, so a new one must be placed
// with regard to those it overlaps.
std::string HintFor(std::string_view message, const std::vector<std::string>& candidates) {
  const Patterns& p = P();
  re2::StringPiece m(message.data(), message.size());
  if (message.find("ZeroDivisionError") != std::string_view::npos)
    return "something was divided by zero. Check the denominator first: if d != 0: \u2026";
  if (message.find("IndexError: list index out of range") != std::string_view::npos)
    return "the list is shorter than that position (positions start at 0). Check its length first: if i < len(items): \u2026";
  std::string g1, g2;
  if (RE2::PartialMatch(m, p.value, &g1)) {
    if (g1.empty())
      return "the text is empty \u2014 the user probably hasn't typed anything yet. Guard it: if Entry1.text: \u2026 "
             "before converting.";
    return token::Quote(g1) +
           " isn't a number. Text from a control is a string \u2014 check it before converting, or use try/except "
           "ValueError.";
  }
  // Both patterns capture the two type names in operand order, and the comparison is tried only if
  // the operand pattern finds nothing.
  bool pair = RE2::PartialMatch(m, p.operand, &g1, &g2) || RE2::PartialMatch(m, p.comparison, &g1, &g2);
  if (pair && TextPair(g1, g2)) return kTextHint;
  if (message.find("can only concatenate") != std::string_view::npos && message.find("str") != std::string_view::npos)
    return kTextHint;
  if (RE2::PartialMatch(m, p.key, &g1))
    return "the dictionary has no key " + g1 + ". Use .get(" + g1 + ") to fall back to a default, or check first: if " +
           g1 + " in d: \u2026";
  if (RE2::PartialMatch(m, p.attribute, &g1, &g2)) {
    // A close name gives the best hint. Failing that, only a control gets the full list of its
    // attributes; other objects fall through to the checks below.
    std::string s = object::DidYouMean(g2, candidates);
    if (!s.empty()) return "did you mean ." + s + "?";
    if (g1 == "_Control" && !candidates.empty()) {
      std::string all;
      for (const std::string& c : candidates) all += (all.empty() ? "" : ", ") + c;
      return "controls have: " + all;
    }
  }
  if (RE2::PartialMatch(m, p.argCount))
    return "the function was called with a different number of arguments than it declares. Event handlers must "
           "accept what their event sends \u2014 e.g. Form1_Resize(width, height), Entry1_KeyDown(key, code).";
  if (RE2::PartialMatch(m, p.notCallable, &g1))
    return "a " + g1 + " value was used like a function \u2014 was a variable given the same name as a function?";
  return "";
}

std::string FriendlyError(std::string_view message, std::string_view source, int preludeLines,
                          const std::vector<std::string>& candidates) {
  const Patterns& p = P();
  re2::StringPiece m(message.data(), message.size());
  std::string digits;
  // The first suffix picks the line to show. Without one n is 0, so l can't be positive for a
  // non-negative preludeLines and no source line is printed.
  long n = RE2::PartialMatch(m, p.line, &digits) ? ToLong(digits) : 0;

  // Every suffix corrected, or dropped when it points into the preludes.
  std::string corrected;
  re2::StringPiece rest = m;
  re2::StringPiece sub[2];  // the whole suffix, its number
  while (p.line.Match(rest, 0, rest.size(), RE2::UNANCHORED, sub, 2)) {
    corrected.append(rest.data(), static_cast<size_t>(sub[0].data() - rest.data()));
    long at = ToLong(std::string_view(sub[1].data(), sub[1].size())) - preludeLines;
    if (at > 0) corrected += "(line " + std::to_string(at) + ")";
    // Continues behind the suffix just handled; the text before it was copied above.
    rest.remove_prefix(static_cast<size_t>(sub[0].data() + sub[0].size() - rest.data()));
  }
  corrected.append(rest.data(), rest.size());
  std::string squeezed;
  for (size_t i = 0; i < corrected.size(); i++) {
    squeezed.push_back(corrected[i]);
    if (corrected[i] == ' ' && i + 1 < corrected.size() && corrected[i + 1] == ' ') i++;
  }
  std::string report;
  long l = n - preludeLines;
  if (l > 0) {
    std::string line = SourceLine(source, n);
    if (!line.empty()) report = "Line " + std::to_string(l) + ":  " + line + "\n";
  }
  report += Trim(squeezed);
  std::string hint = HintFor(message, candidates);
  if (!hint.empty()) report += "\nHint: " + hint;
  return report;
}

std::string MissingHandlerHint(const std::vector<std::string>& names, std::string_view handler) {
  std::vector<std::string> kept;
  // Handler-like means an underscore inside the name but not in front: Button1_Click is kept,
  // Button1 and _kr_popup are not.
  for (const std::string& n : names)
    if (!n.empty() && n[0] != '_' && n.find('_', 1) != std::string::npos) kept.push_back(n);
  std::string s = object::DidYouMean(handler, kept);
  if (s.empty()) return "";
  std::string h(handler);
  return "AttributeError: no handler named '" + h + "' \u2014 did you mean '" + s + "'? The control is wired to '" + h +
         "', so nothing runs until a function with that exact name exists.";
}

}  // namespace velmar
