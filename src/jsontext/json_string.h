// JSON string literals: the one escaper for every JSON text the system
// writes.
//
// Both styles escape the quotation mark, the backslash and the control
// characters (\n, \r, \t, \b, \f, else \u00XX, lower-case hex) and read
// each byte that starts no valid UTF-8 sequence as U+FFFD (one per byte;
// surrogates encoded in UTF-8 are such bytes), which is then written like
// any other character, so a text and its repaired copy give the same JSON.
// Beyond that:
// - kHost, for the host's wire forms (protocol lines, the preview's dump,
//   metadata in files): "<", ">", "&", U+2028 and U+2029 escaped so the text
//   is safe inside HTML and JavaScript; other non-ASCII characters (U+FFFD
//   too) as they are.
// - kAscii, the language's json.dumps: every character from U+0080 up
//   escaped (above U+FFFF as a surrogate pair), so the text is pure ASCII;
//   "<", ">" and "&" as they are.
#pragma once

#include <string>
#include <string_view>

namespace jsontext {

enum class StringStyle { kHost, kAscii };

// Appends `text` as a JSON string literal (quotes included).
void WriteJsonString(std::string& out, std::string_view text, StringStyle style = StringStyle::kHost);

}  // namespace jsontext
