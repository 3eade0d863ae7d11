// str, bytes, bytearray, the fromhex attributes and the maketrans tables.
#include "builtins/eval_support.h"

namespace builtins::testing {
namespace {

// Without an encoding, bytes are shown as their literal, quotes included; with one, they are
// decoded to text.
TEST(StrConstructor, DisplayAndBytes) {
  // The expected texts are themselves reprs. str(bytes([97, 98])) is the five characters b'ab',
  // which contain single quotes, so its repr switches to double quotes.
  ExpectAll({
      {"str()", "''"},
      {"str(5)", "'5'"},
      {"str(bytes([97, 98]))", "\"b'ab'\""},
      {"str(bytes([97, 98]), 'utf-8')", "'ab'"},
      {"str(bytes([99, 97, 102, 195, 169]), 'ascii')", "'caf\xC3\xA9'"},
      {"str('x', 'utf-8')", "'x'"},
      {"str([1, 'a'])", "\"[1, 'a']\""},
  });
}

// An integer argument is a size, not a value: bytes(3) is three zero bytes. A bool is refused as a
// size but accepted as an item, where True is 1.
TEST(BytesConstructors, SizesItemsAndText) {
  // 2**70 does not fit an index and overflows, while 2**40 fits a 64-bit index and fails as too
  // much memory. bytes and bytearray word the item range error differently ("bytes must", "byte
  // must"), so code shared by the two has to keep both texts.
  ExpectAll({
      {"bytes()", "b''"},
      {"bytes(3)", "b'\\x00\\x00\\x00'"},
      {"bytes(-1)", "ValueError: negative count"},
      {"bytes('\\u00e9')", "b'\\xc3\\xa9'"},
      {"bytes('\\u00e9', 'latin-1')", "b'\\xc3\\xa9'"},
      {"bytes([1, 256])", "ValueError: bytes must be in range(0, 256)"},
      {"bytes([1.0])", "ValueError: bytes must be in range(0, 256)"},
      {"bytes([True, 2])", "b'\\x01\\x02'"},
      {"bytes(True)", "TypeError: cannot convert 'bool' object to bytes"},
      {"bytes(2**70)", "OverflowError: cannot fit 'int' into an index-sized integer"},
      {"bytes(2**40)", "MemoryError"},
      {"bytearray(range(3))", "bytearray(b'\\x00\\x01\\x02')"},
      {"bytearray([300])", "ValueError: byte must be in range(0, 256)"},
      {"bytearray(5.0)", "TypeError: cannot convert 'float' object to bytearray"},
      {"bytearray(-2)", "ValueError: negative count"},
      {"bytearray('ab')", "bytearray(b'ab')"},
  });
}

// Spaces are dropped even inside a pair, so 'a bc d' reads as ab, cd. A newline is not skipped,
// and an odd number of digits is an error.
TEST(FromHexAndMaketrans, Tables) {
  // A byte table starts with the 256 values mapped to themselves, then takes the pairs in order,
  // so for a repeated 97 the later 121 wins over 120. In str_maketrans the third argument is
  // applied after the pairs, which is why 'a' ends as None and not 120. In the dict form
  // one-character keys become code points, 'a' turning into 97, while integer keys stay as they
  // are.
  ExpectAll({
      {"bytes_fromhex('de ad be ef')", "b'\\xde\\xad\\xbe\\xef'"},
      {"bytes_fromhex('a bc d')", "b'\\xab\\xcd'"},
      {"bytes_fromhex('abc')", "ValueError: non-hexadecimal number found in fromhex() arg"},
      {"bytes_fromhex('dead\\n')", "ValueError: non-hexadecimal number found in fromhex() arg"},
      {"bytes_fromhex('')", "b''"},
      {"bytes_fromhex(5)", "TypeError: fromhex() argument must be str"},
      {"bytearray_fromhex('FF')", "bytearray(b'\\xff')"},
      {"list(bytes_maketrans(bytes([97, 98]), bytes([120, 121]))) == list(range(97)) + [120, 121] + list(range(99, 256))",
       "True"},
      {"list(bytes_maketrans(bytes([97, 97]), bytes([120, 121]))) == list(range(97)) + [121] + list(range(98, 256))",
       "True"},
      {"bytes_maketrans(bytes([97]), bytes([120, 121]))",
       "ValueError: maketrans arguments must be bytes-like objects of equal length"},
      {"bytes_maketrans(bytes(1))", "TypeError: maketrans() takes exactly two arguments"},
      {"type(bytearray_maketrans(bytes(0), bytes(0)))", "<class 'bytes'>"},
      {"str_maketrans('ab', 'xy')", "{97: 120, 98: 121}"},
      {"str_maketrans('ab', 'xy', 'a')", "{97: None, 98: 121}"},
      {"str_maketrans({'a': 'x', 98: None})", "{97: 'x', 98: None}"},
      {"str_maketrans({'ab': 1})", "ValueError: string keys in translate table must be of length 1"},
      {"str_maketrans({1.5: 'x'})", "TypeError: keys in translate table must be strings or integers"},
      {"str_maketrans(5)", "TypeError: if you give only one argument to maketrans it must be a dict"},
      {"str_maketrans('a', 'xy')", "ValueError: the first two maketrans arguments must have equal length"},
      {"str_maketrans('a', 5)", "TypeError: maketrans arguments must be str"},
      {"str_maketrans('a', 'b', 5)", "TypeError: maketrans third argument must be str"},
      {"str_maketrans()", "TypeError: maketrans expected 1 to 3 arguments, got 0"},
  });
}

}  // namespace
}  // namespace builtins::testing
