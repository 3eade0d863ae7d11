// Splitting on runs of ASCII white space with a limit, shared by the split
// and rsplit methods of str, bytes and bytearray.
//
// Only the six bytes space, \t, \n, \v, \f and \r separate. Every byte of a
// multi-byte UTF-8 sequence is 0x80 or more, so UTF-8 text can be split
// this way without decoding and without ever cutting a character. The
// pieces are views into the text given.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace methods {

inline bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// At most limit + 1 pieces, cut from the left; the rest of the text after
// the limit-th cut (its leading white space skipped, everything after kept)
// is the last piece. limit >= 0. Empty or all-white text gives no pieces.
std::vector<std::string_view> SplitWhitespace(std::string_view text, int64_t limit);

// The mirror: pieces cut from the right, the leading part that remains
// after the limit-th cut (its trailing white space skipped) first. The
// pieces come back in text order.
std::vector<std::string_view> RSplitWhitespace(std::string_view text, int64_t limit);

}  // namespace methods
