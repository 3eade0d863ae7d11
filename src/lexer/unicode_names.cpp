#include "lexer/unicode_names.h"

#include <unicode/uchar.h>

#include <string>

namespace lexer {

std::optional<char32_t> LookupCharName(std::string_view name) {
  // ICU reads the name as invariant characters; anything else can be no
  // character name. Its own buffer bounds the length it accepts.
  if (name.empty() || name.size() > 200) return std::nullopt;
  for (unsigned char c : name)
    if (c >= 0x80 || c < 0x20) return std::nullopt;
  std::string z(name);
  for (UCharNameChoice choice : {U_UNICODE_CHAR_NAME, U_CHAR_NAME_ALIAS}) {
    UErrorCode err = U_ZERO_ERROR;
    UChar32 cp = u_charFromName(choice, z.c_str(), &err);
    if (U_SUCCESS(err) && cp >= 0) return char32_t(cp);
  }
  return std::nullopt;
}

}  // namespace lexer
