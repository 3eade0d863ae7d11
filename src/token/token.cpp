// Name and keyword tables, generated from kinds.def at compile time so they
// need no start-up work and are safe to read from any thread.
#include "token/token.h"
#include "token/privatename.h"

#include <array>

namespace token {
namespace {

constexpr auto kNames = [] {
  // Entries start as empty views, so a number that kinds.def skips stays empty and fails the
  // static_assert below.
  std::array<std::string_view, kLastKind + 1> names{};
#define KIND(ident, number, name) names[number] = name;
#define KEYWORD(ident, number, word) names[number] = word;
#define OP(ident, number, text) names[number] = text;
#include "token/kinds.def"
  return names;
}();

struct KeywordEntry {
  std::string_view word;
  Type type;
};

constexpr KeywordEntry kKeywords[] = {
#define KEYWORD(ident, number, word) {word, Type::ident},
#include "token/kinds.def"
};

// For each ASCII first letter, a bit per word length that some keyword with
// that first letter has: most names are rejected without a comparison.
constexpr auto kKeywordLengths = [] {
  std::array<uint16_t, 128> t{};
  // The keyword "if" sets bit 2 in the entry for 'i'. The 16-bit mask has room for lengths up to
  // 15, and the 128 entries require an ASCII first letter.
  for (const auto& k : kKeywords) t[static_cast<unsigned char>(k.word[0])] |= uint16_t(1u << k.word.size());
  return t;
}();

constexpr auto kIsKeyword = [] {
  std::array<bool, kLastKind + 1> is{};
#define KEYWORD(ident, number, word) is[number] = true;
#include "token/kinds.def"
  return is;
}();

constexpr auto kIsOperator = [] {
  std::array<bool, kLastKind + 1> is{};
#define OP(ident, number, text) is[number] = true;
#include "token/kinds.def"
  return is;
}();

// Adding or removing a keyword in kinds.def stops the build here until this count is changed with
// it.
static_assert(std::size(kKeywords) == 35);
static_assert([] {
  for (auto n : kNames)
    if (n.empty()) return false;  // every number 0..92 is a kind
  return true;
}());

}  // namespace

std::string_view Name(int64_t t) {
  // A Type can be cast from any integer, so the range is tested before the table is indexed.
  if (t < 0 || t > kLastKind) return "?";
  return kNames[t];
}

std::string_view Name(Type t) { return Name(static_cast<int64_t>(t)); }

std::optional<Type> Keyword(std::string_view word) {
  // These bounds also guard the next steps: word[0] needs a non-empty word, and the shift by
  // word.size() must stay below the width of an int. A keyword of one letter or of more than eight
  // would never be found.
  if (word.size() < 2 || word.size() > 8) return std::nullopt;
  auto first = static_cast<unsigned char>(word[0]);
  // This only rules words out: "it" shares its first letter and length with "if", passes here and
  // is rejected by the comparisons below.
  if (first >= 128 || !(kKeywordLengths[first] >> word.size() & 1)) return std::nullopt;
  for (const auto& k : kKeywords)
    if (k.word.size() == word.size() && k.word[0] == word[0] && k.word == word) return k.type;
  return std::nullopt;
}

bool IsKeyword(Type t) {
  auto n = static_cast<int64_t>(t);
  return n >= 0 && n <= kLastKind && kIsKeyword[n];
}

bool IsOperator(Type t) {
  auto n = static_cast<int64_t>(t);
  return n >= 0 && n <= kLastKind && kIsOperator[n];
}

// Each augmented kind needs its own case; one that is not listed falls to the default and comes
// back still as an assignment kind.
Type PlainOperator(Type op) {
  switch (op) {
    case Type::PlusAssign: return Type::Plus;
    case Type::MinusAssign: return Type::Minus;
    case Type::StarAssign: return Type::Star;
    case Type::SlashAssign: return Type::Slash;
    case Type::DoubleSlashAssign: return Type::DoubleSlash;
    case Type::PercentAssign: return Type::Percent;
    case Type::DoubleStarAssign: return Type::DoubleStar;
    case Type::PipeAssign: return Type::Pipe;
    case Type::AmpAssign: return Type::Amp;
    case Type::CaretAssign: return Type::Caret;
    case Type::AtAssign: return Type::At;
    case Type::LShiftAssign: return Type::LShift;
    case Type::RShiftAssign: return Type::RShift;
    default: return op;
  }
}

}  // namespace token

namespace token {

// "__x_" is private, since it ends in one underscore only; "___" is not, since its last two
// characters are underscores too.
bool IsPrivateName(std::string_view name) { return name.size() > 2 && name.starts_with("__") && !name.ends_with("__"); }

std::string PrivateName(std::string_view name, std::string_view class_name) {
  // "__x" in class "_Node" gives "_Node__x". For a class named "__" the search finds nothing, and
  // returning early keeps substr from being called with npos, which would throw.
  size_t i = class_name.find_first_not_of('_');
  if (!IsPrivateName(name) || i == std::string_view::npos) return std::string(name);
  std::string out = "_";
  out.append(class_name.substr(i)).append(name);
  return out;
}

}  // namespace token
