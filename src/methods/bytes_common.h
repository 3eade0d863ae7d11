// Helpers shared by the methods of bytes and bytearray.
//
// Every method result owns storage built for it alone: BytesWrap moves a
// freshly built std::string into the new value, so a later change to a
// bytearray receiver, argument or result never shows in another value.
// Methods whose result can outgrow their input many times over (padding,
// zfill, expandtabs, replace, join, hex with a separator) check their
// result's size against the core's bound on repeated bytes before building
// it, so a huge width or count is a MemoryError, not an aborted allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "object/containers/indexconv.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace methods {

// The byte sequence of a Bytes or ByteArray receiver (its own storage, not
// a copy; valid until a bytearray receiver changes). Callers pass only
// these two kinds.
std::string_view BytesOf(const object::Value& recv);

// A new ByteArray (mutable) or Bytes holding `data`.
object::Value BytesWrap(std::string data, bool mutable_result);

// MemoryError when a result of `have` bytes would grow by `more` beyond
// the bound on built byte strings.
object::Status CheckGrowth(size_t have, uint64_t more);
// The same for `count` pieces of `each` bytes.
object::Status CheckGrowth(size_t have, uint64_t count, uint64_t each);

// n copies of the byte c.
inline std::string BytesFill(char c, int64_t n) { return std::string(static_cast<size_t>(n), c); }

// The byte classes of the bytes methods: ASCII meanings only.
inline bool ByteIsUpper(uint8_t b) { return b >= 'A' && b <= 'Z'; }
inline bool ByteIsLower(uint8_t b) { return b >= 'a' && b <= 'z'; }
inline bool ByteIsAlpha(uint8_t b) { return ByteIsUpper(b) || ByteIsLower(b); }
inline bool ByteIsDigit(uint8_t b) { return b >= '0' && b <= '9'; }
inline bool ByteIsAlnum(uint8_t b) { return ByteIsAlpha(b) || ByteIsDigit(b); }
inline bool ByteIsSpace(uint8_t b) { return b == ' ' || (b >= 0x09 && b <= 0x0D); }

inline char ByteUpper(char c) { return ByteIsLower(static_cast<uint8_t>(c)) ? static_cast<char>(c - 0x20) : c; }
inline char ByteLower(char c) { return ByteIsUpper(static_cast<uint8_t>(c)) ? static_cast<char>(c + 0x20) : c; }

}  // namespace methods
