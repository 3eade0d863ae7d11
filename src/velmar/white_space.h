// Unicode white space, as the document rules and the friendly reports trim
// it: the ASCII blanks, next line, no-break space and the other Unicode
// space characters.
#pragma once

#include <string>
#include <string_view>

namespace velmar {

// Whether the text holds nothing but white space (the empty text included).
bool IsBlank(std::string_view s);
// The text without white space at either end.
std::string_view Trim(std::string_view s);

}  // namespace velmar
