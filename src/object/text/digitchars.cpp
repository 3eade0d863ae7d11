// Non-decimal digits, the Numeric_Type=Digit set of ICU, copied once.
#include "object/text/digitchars.h"

#include <unicode/uchar.h>
#include <unicode/uset.h>

#include <unordered_set>

namespace object {
namespace digitchars_detail {

const std::unordered_set<int32_t>& DigitTable() {
  static const std::unordered_set<int32_t> t = [] {
    std::unordered_set<int32_t> s;
    UErrorCode ec = U_ZERO_ERROR;
    USet* set = uset_openEmpty();
    uset_applyIntPropertyValue(set, UCHAR_NUMERIC_TYPE, U_NT_DIGIT, &ec);
    // If ICU reports an error, no ranges are walked and the cached table stays empty from then on.
    int32_t ranges = U_SUCCESS(ec) ? uset_getRangeCount(set) : 0;
    for (int32_t r = 0; r < ranges; ++r) {
      UChar32 lo, hi;
      ec = U_ZERO_ERROR;
      uset_getItem(set, r, &lo, &hi, nullptr, 0, &ec);
      for (UChar32 cp = lo; cp <= hi; ++cp) s.insert(cp);
    }
    uset_close(set);
    return s;
  }();
  return t;
}

}  // namespace digitchars_detail

bool IsDigitChar(int32_t cp) {
  // No code point below U+00B2 (²) has this numeric type, so ASCII is answered without building
  // the table.
  if (cp < 0xB2) return false;
  return digitchars_detail::DigitTable().count(cp) != 0;
}

bool IsDigitRune(int32_t cp) {
  // Latin-1 skips the category lookup: '7' passes the range test, ² (0xB2) the table, and ½ (0xBD)
  // fails both.
  if (cp <= 0xFF) return (cp >= '0' && cp <= '9') || IsDigitChar(cp);
  return u_charType(cp) == U_DECIMAL_DIGIT_NUMBER || IsDigitChar(cp);
}

}  // namespace object
