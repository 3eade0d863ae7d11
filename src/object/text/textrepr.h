// Quoted representations of text and byte strings.
//
// Text is written the way the reader reads it back: printable code points
// (general categories L, M, N, P, S and the ASCII space) stay as they are,
// everything else becomes \xNN, \uNNNN or \UNNNNNNNN. Invalid UTF-8 bytes
// read as U+FFFD one by one, which is printable, so they show as U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace object {

// 'abc', "it's", 'a\'b"c', '\t\x00\u2028'.
void AppendStrRepr(std::string& out, std::string_view utf8);
std::string StrRepr(std::string_view utf8);

// b'\x00A\x7f\xff'. With escapeSingle (bytearray) a single quote is escaped
// even inside double quotes: b"\'".
void AppendBytesRepr(std::string& out, const uint8_t* data, size_t n, bool escapeSingle);

// Whether repr() writes the code point unescaped.
bool IsPrintableRune(int32_t cp);

}  // namespace object
