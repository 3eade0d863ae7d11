// Quote renders text as a double-quoted literal with backslash escapes, the
// form that messages write as %q ("expected %s but got %q"). One helper so
// every message quotes alike.
#pragma once

#include <string>
#include <string_view>

namespace token {

// Quotes UTF-8 text: \" and \\; \a \b \f \n \r \t \v; other controls, DEL and
// each byte of invalid UTF-8 as \xhh; other non-printable code points as
// \uhhhh or \Uhhhhhhhh; printable characters (non-ASCII included) unchanged.
std::string Quote(std::string_view text);

// True for what Quote leaves unescaped: letters, marks, numbers, punctuation,
// symbols and the ASCII space.
bool IsPrintable(char32_t cp);

}  // namespace token
