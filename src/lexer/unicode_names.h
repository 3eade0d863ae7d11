// Character names for \N{...} escapes, looked up in ICU's copy of the
// Unicode Character Database: every assigned character's name (algorithmic
// ones such as "CJK UNIFIED IDEOGRAPH-4E00" included) and the formal name
// aliases ("BEL", "NULL"), matched without regard to case.
#pragma once

#include <optional>
#include <string_view>

namespace lexer {

std::optional<char32_t> LookupCharName(std::string_view name);

}  // namespace lexer
