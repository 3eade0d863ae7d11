// Case tables built from ICU: the code points that a case operation may
// change are enumerated through ICU's case property sets, each
// is mapped with the full (string) mapping of the root locale, and only the
// entries the simple mapping cannot express are kept.
#include "object/text/casemap.h"

#include <unicode/uchar.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <unordered_map>

namespace object {
namespace casemap_detail {

using Table = std::unordered_map<int32_t, std::string>;
enum class Op { Upper, Lower, Title, Fold };

void AppendUtf8Cp(std::string& out, int32_t cp) {
  char buf[4];
  int32_t n = 0;
  UBool err = false;
  U8_APPEND(reinterpret_cast<uint8_t*>(buf), n, 4, cp, err);
  if (!err) out.append(buf, static_cast<size_t>(n));
}

// The full mapping of one code point as UTF-16; empty on failure.
std::u16string FullMap(Op op, int32_t cp) {
  UChar src[2];
  int32_t srcLen = 0;
  U16_APPEND_UNSAFE(src, srcLen, cp);
  UChar dst[32];
  UErrorCode ec = U_ZERO_ERROR;
  int32_t n = 0;
  switch (op) {
    case Op::Upper: n = u_strToUpper(dst, 32, src, srcLen, "", &ec); break;
    case Op::Lower: n = u_strToLower(dst, 32, src, srcLen, "", &ec); break;
    case Op::Title:
      // No break adjustment: the first code point itself is title-cased.
      n = u_strToTitle(dst, 32, src, srcLen, nullptr, "", &ec);
      break;
    case Op::Fold: n = u_strFoldCase(dst, 32, src, srcLen, U_FOLD_CASE_DEFAULT, &ec); break;
  }
  if (U_FAILURE(ec)) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(dst), static_cast<size_t>(n));
}

std::string ToUtf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    int32_t cp;
    U16_NEXT_UNSAFE(s.data(), i, cp);
    AppendUtf8Cp(out, cp);
  }
  return out;
}

size_t CodePoints(const std::u16string& s) {
  return static_cast<size_t>(u_countChar32(reinterpret_cast<const UChar*>(s.data()),
                                           static_cast<int32_t>(s.size())));
}

// Every code point that some case operation may change. The Changes_When_*
// properties are defined over the NFD form, so a precomposed letter such as
// U+0390 (whose decomposition folds to itself) is missing from
// Changes_When_Casefolded yet has a multi-code-point folding; the union with
// the other case properties covers it.
const USet* Candidates() {
  static USet* set = [] {
    USet* s = uset_openEmpty();
    for (UProperty p : {UCHAR_CHANGES_WHEN_CASEMAPPED, UCHAR_CHANGES_WHEN_CASEFOLDED, UCHAR_CASED}) {
      UErrorCode ec = U_ZERO_ERROR;
      const USet* part = u_getBinaryPropertySet(p, &ec);
      if (U_SUCCESS(ec)) uset_addAll(s, part);
    }
    uset_freeze(s);
    return s;
  }();
  return set;
}

Table Build(Op op, bool multiOnly) {
  Table t;
  UErrorCode ec = U_ZERO_ERROR;
  const USet* set = Candidates();
  int32_t ranges = uset_getRangeCount(set);
  for (int32_t r = 0; r < ranges; ++r) {
    UChar32 lo, hi;
    ec = U_ZERO_ERROR;
    uset_getItem(set, r, &lo, &hi, nullptr, 0, &ec);
    for (UChar32 cp = lo; cp <= hi; ++cp) {
      std::u16string m = FullMap(op, cp);
      if (m.empty()) continue;
      if (m.size() <= 2 && CodePoints(m) == 1) {
        UChar32 one;
        size_t k = 0;
        U16_NEXT_UNSAFE(m.data(), k, one);
        if (one == cp) continue;  // unchanged
      }
      if (multiOnly && CodePoints(m) < 2) continue;
      t.emplace(cp, ToUtf8(m));
    }
  }
  return t;
}

const Table& UpperTable() {
  static const Table t = Build(Op::Upper, true);
  return t;
}
const Table& LowerTable() {
  static const Table t = Build(Op::Lower, true);
  return t;
}
const Table& TitleTable() {
  static const Table t = Build(Op::Title, true);
  return t;
}
const Table& FoldTable() {
  static const Table t = Build(Op::Fold, false);
  return t;
}

const std::string* Find(const Table& t, int32_t cp) {
  auto it = t.find(cp);
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace casemap_detail

using namespace casemap_detail;

const std::string* SpecialUpper(int32_t cp) { return Find(UpperTable(), cp); }
const std::string* SpecialLower(int32_t cp) { return Find(LowerTable(), cp); }
const std::string* SpecialTitle(int32_t cp) { return Find(TitleTable(), cp); }
const std::string* CaseFold(int32_t cp) { return Find(FoldTable(), cp); }

void AppendUpperChar(std::string& out, int32_t cp) {
  if (const std::string* s = SpecialUpper(cp)) out += *s;
  else AppendUtf8Cp(out, u_toupper(cp));
}

void AppendLowerChar(std::string& out, int32_t cp) {
  if (const std::string* s = SpecialLower(cp)) out += *s;
  else AppendUtf8Cp(out, u_tolower(cp));
}

void AppendTitleChar(std::string& out, int32_t cp) {
  if (const std::string* s = SpecialTitle(cp)) out += *s;
  else AppendUtf8Cp(out, u_totitle(cp));
}

void AppendFoldedChar(std::string& out, int32_t cp) {
  if (const std::string* s = CaseFold(cp)) out += *s;
  else AppendUtf8Cp(out, cp);
}

}  // namespace object
