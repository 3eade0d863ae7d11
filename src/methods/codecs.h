// Text codecs: str to bytes and bytes to str.
//
// The codecs are UTF-8, UTF-8 with a signature ("utf-8-sig": a leading
// U+FEFF written on encoding, dropped on decoding), ASCII, Latin-1, UTF-16 and UTF-32 (with and without
// byte order mark, either byte order). Every unrecognised codec name means
// UTF-8 and every unrecognised error handler means "strict"; neither is an
// error. Error handlers act only on ASCII and Latin-1 encoding and on ASCII
// and UTF-8 decoding; the other directions never fail.
//
// str.encode, bytes.decode, bytearray.decode and text files are the only
// callers (files resolve their codec strictly, LookupCodec); the
// str(), bytes() and bytearray() constructors take text as UTF-8 and never
// convert.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "object/core/result.h"

namespace methods {

// text (a str's stored UTF-8) encoded with the named codec; errors is the
// handler name as given (compared case-sensitively). A code point that
// ASCII or Latin-1 cannot hold under "strict" or an unknown handler raises
// UnicodeEncodeError.
object::Result<std::string> EncodeText(std::string_view text, std::string_view encoding, std::string_view errors);

// data decoded with the named codec into UTF-8 text; both names are turned
// to lower case first. An invalid ASCII or UTF-8 byte under a handler other
// than "ignore" and "replace" fails with UnicodeDecodeError.
object::Result<std::string> DecodeBytes(std::string_view data, std::string_view encoding, std::string_view errors);
// Whether the encoding is one of the common names (utf-8, utf8, ascii,
// latin-1), whose decoding gives text that is all ASCII back as it stands.
bool KeepsAsciiText(std::string_view encoding);
// Whether the encoding maps every byte to a code point (latin-1 and its
// aliases, raw-unicode-escape), so decoding never fails.
bool DecodesEveryByte(std::string_view encoding);

// A codec name as open() resolves it, strictly: nullopt for a name that no
// codec has (open() reports "LookupError: unknown encoding: NAME"). The
// names are the ones EncodeText and DecodeBytes take for it; a codec that
// marks the byte order writes the mark only in its first piece.
struct CodecNames {
  std::string decode;
  std::string encode_first;
  std::string encode_rest;
  bool ascii_compatible;  // "\n" is the byte 0x0A and nothing else is
  bool utf8;
};
std::optional<CodecNames> LookupCodec(std::string_view encoding);

}  // namespace methods
