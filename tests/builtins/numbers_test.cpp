// int(), float(), complex(), bool(), int.from_bytes and float.fromhex.
#include "builtins/eval_support.h"

namespace builtins::testing {
namespace {

// Rows pair an expression with the exact text expected for its result or for the error it raises,
// so a reworded message breaks a row just as a changed value does.
TEST(IntBuiltin, TextAndBases) {
  // Base 0 takes the base from the prefix: '0b101' is 4 + 1 = 5, '0o17' is 8 + 7 = 15, and a bare
  // leading zero reads as octal, so '010' is 8 and '09' fails on its 9. In base 10 the zero is
  // plain padding: '0123' is 123. An underscore may stand between digits or right after a prefix,
  // but not first, last or doubled. The rows around 9223372036854775807 cross the edge of a signed
  // 64-bit integer, where the value must stay exact instead of wrapping.
  ExpectAll({
      {"int()", "0"},
      {"int(' -0x1F ', 16)", "-31"},
      {"int('0b101', 0)", "5"},
      {"int('0o17', 0)", "15"},
      {"int('0x_1f', 0)", "31"},
      {"int('010', 0)", "8"},
      {"int('0', 0)", "0"},
      {"int('00', 0)", "0"},
      {"int('09', 0)", "ValueError: invalid literal for int() with base 0: '09'"},
      {"int('1_000')", "1000"},
      {"int('1__0')", "ValueError: invalid literal for int() with base 10: '1__0'"},
      {"int('_1')", "ValueError: invalid literal for int() with base 10: '_1'"},
      {"int('1_')", "ValueError: invalid literal for int() with base 10: '1_'"},
      {"int('')", "ValueError: invalid literal for int() with base 10: ''"},
      {"int('  12  ')", "12"},
      {"int(' 1 2 ')", "ValueError: invalid literal for int() with base 10: ' 1 2 '"},
      {"int('\\uff11\\uff12\\uff13')", "123"},
      {"int('\\u0661\\u0662\\u0663')", "123"},
      {"int('\\u00a042\\u3000')", "42"},
      {"int('z', 36)", "35"},
      {"int('Z', 36)", "35"},
      {"int('8', 8)", "ValueError: invalid literal for int() with base 8: '8'"},
      {"int('0x10', 16)", "16"},
      {"int('0x', 16)", "ValueError: invalid literal for int() with base 16: '0x'"},
      {"int('-')", "ValueError: invalid literal for int() with base 10: '-'"},
      {"int('+7')", "7"},
      {"int('-0')", "0"},
      {"int('0123')", "123"},
      {"int('+')", "ValueError: invalid literal for int() with base 10: '+'"},
      {"int('-12a')", "ValueError: invalid literal for int() with base 10: '-12a'"},
      {"int('999999999999999999')", "999999999999999999"},
      {"int('-9999999999999999999')", "-9999999999999999999"},
      {"int('9223372036854775807')", "9223372036854775807"},
      {"int('9223372036854775808')", "9223372036854775808"},
      {"int('-9223372036854775808')", "-9223372036854775808"},
      {"int('-9223372036854775809')", "-9223372036854775809"},
      {"int('123456789012345678901234567890')", "123456789012345678901234567890"},
      {"int('ff', 37)", "ValueError: int() base must be >= 2 and <= 36, or 0"},
      {"int('ff', 1)", "ValueError: int() base must be >= 2 and <= 36, or 0"},
      {"int('10', 2.0)", "TypeError: 'float' object cannot be interpreted as an integer"},
  });
}

// Floats are cut toward zero, so -3.9 gives -3 where a floor would give -4. Infinity and NaN have
// no integer value and raise two different error types, which scripts can catch separately.
TEST(IntBuiltin, NumbersAndKeywords) {
  // In the row with two bases, '7' is a valid digit in both 8 and 10, so the duplicate argument is
  // the only thing that can fail. Bytes are read as ASCII text, not as a binary number: 52 and 50
  // are '4' and '2', giving 42, and 102, 102 is 'ff', giving 15 * 16 + 15 = 255.
  ExpectAll({
      {"int(5, 10)", "5"},
      {"int(True)", "1"},
      {"int(3.9)", "3"},
      {"int(-3.9)", "-3"},
      {"int(1e20)", "100000000000000000000"},
      {"int(float('inf'))", "OverflowError: cannot convert float infinity to integer"},
      {"int(float('nan'))", "ValueError: cannot convert float NaN to integer"},
      {"int([1])", "TypeError: int() argument must be a string or a number, not 'list'"},
      // A complex number's own __int__ refuses the conversion.
      {"int(complex(0, 1))", "TypeError: cannot convert to int"},
      {"int(x=1)", "TypeError: 'x' is an invalid keyword argument for int()"},
      {"int('7', 8, base=10)", "TypeError: int() got multiple values for argument 'base'"},
      {"int('ff', base=16)", "255"},
      {"int(bytes([52, 50]))", "42"},
      {"int(bytearray([102, 102]), 16)", "255"},
  });
}

// Decimal text outside the range of a double is not an error: 1e400 lies above the largest double
// and becomes inf, while 1e-400 lies below the smallest and becomes 0.0.
TEST(FloatBuiltin, Parsing) {
  // An underscore needs a digit on both sides, in the exponent too: '1e5_0' is 1e50, but '1e_5'
  // and '1_.5' are refused. Digits may be missing on one side of the point, not on both, so '.5'
  // and '5.' pass and '.' fails.
  ExpectAll({
      {"float()", "0.0"},
      {"float(' 1_000.5 ')", "1000.5"},
      {"float('1e400')", "inf"},
      {"float('-1e400')", "-inf"},
      {"float('1e-400')", "0.0"},
      {"float('Infinity')", "inf"},
      {"float('-iNF')", "-inf"},
      {"float('nan')", "nan"},
      {"float('-nan')", "ValueError: could not convert string to float: '-nan'"},
      {"float('0x1p4')", "16.0"},
      {"float('0x1.8')", "ValueError: could not convert string to float: '0x1.8'"},
      {"float('.5')", "0.5"},
      {"float('5.')", "5.0"},
      {"float('.')", "ValueError: could not convert string to float: '.'"},
      {"float('1_.5')", "ValueError: could not convert string to float: '1_.5'"},
      {"float('1e5_0')", "1e+50"},
      {"float('1e_5')", "ValueError: could not convert string to float: '1e_5'"},
      {"float('1e1_0')", "10000000000.0"},
      {"float('0.1')", "0.1"},
      {"float('')", "ValueError: could not convert string to float: ''"},
      {"float(' ')", "ValueError: could not convert string to float: ' '"},
      {"float('\\u0661.5')", "1.5"},
      {"float(bytes([50, 46, 53]))", "2.5"},
      {"float(10**400)", "inf"},
      {"float(True)", "1.0"},
      {"float([])", "TypeError: float() argument must be a string or a number, not 'list'"},
      {"float(x=1)", "TypeError: float() takes no keyword arguments"},
  });
}

// The text has to be split into two parts at the right sign. In '1e-5-3e2j' the first minus
// belongs to the exponent, so the split falls at the second, giving 1e-05 and -300.
TEST(ComplexBuiltin, TextAndParts) {
  // Two complex arguments combine as real + imag * 1j: (1+2j) + 3j * 1j is 1 + 2j - 3, hence
  // (-2+2j). A lone 'j' counts as 1j. The repr rows keep the sign of zero: a real part of -0.0
  // forces the bracketed form, while complex(imag=2) has a positive zero there and prints just 2j.
  ExpectAll({
      {"complex('1+2j')", "(1+2j)"},
      {"complex('1+2i')", "(1+2j)"},
      {"complex('(1+2j')", "(1+2j)"},
      {"complex('((1+2j))')", "(1+2j)"},
      {"complex('j')", "1j"},
      {"complex('-j')", "-1j"},
      {"complex('1+j')", "(1+1j)"},
      {"complex('1+-2j')", "(1-2j)"},
      {"complex('1-+2j')", "ValueError: complex() arg is a malformed string"},
      {"complex('1++2j')", "ValueError: complex() arg is a malformed string"},
      {"complex('1e400j')", "ValueError: complex() arg is a malformed string"},
      {"complex('infj')", "infj"},
      {"complex('1e-5-3e2j')", "(1e-05-300j)"},
      {"complex(' 2 ')", "(2+0j)"},
      {"complex('')", "ValueError: complex() arg is a malformed string"},
      {"complex(1, 2)", "(1+2j)"},
      {"complex(complex(1, 2), complex(0, 3))", "(-2+2j)"},
      {"complex(imag=2)", "2j"},
      {"complex(real=1.5)", "(1.5+0j)"},
      {"complex([1])", "TypeError: complex() argument must be a number, not 'list'"},
      {"complex(1, '2')", "TypeError: complex() argument must be a number, not 'str'"},
      {"complex('1', 2)", "(1+2j)"},
      {"complex(1, 2, 3)", "(1+2j)"},
      {"repr(complex(-0.0, 0))", "'(-0+0j)'"},
      {"repr(complex(1, -0.0))", "'(1-0j)'"},
  });
}

// Containers are judged by their length and not by what they hold, so [0] is true although its one
// item is false.
TEST(BoolBuiltin, Truth) {
  ExpectAll({
      {"bool()", "False"},
      {"bool([])", "False"},
      {"bool([0])", "True"},
      {"bool(0.0)", "False"},
      {"bool('', 1)", "False"},
  });
}

// Without a byte order the first byte is the most significant: [1, 2] is 1 * 256 + 2 = 258. With
// 'little' the bytes [1, 0] give 1.
TEST(IntFromBytes, OrdersAndSigns) {
  // A signed read subtracts 2 ** (8 * length) when the top bit is set: [255] is 255 - 256 = -1,
  // and [128, 0] is 32768 - 65536 = -32768. Nine bytes no longer fit in 64 bits, so the last two
  // rows need big integers; unsigned, they make 2**72 - 1. An empty input has no top bit to look
  // at and must give 0 in both modes.
  ExpectAll({
      {"int_from_bytes(bytes([1, 0]), 'little')", "1"},
      {"int_from_bytes(bytes([255]), signed=True)", "-1"},
      {"int_from_bytes(bytes([128, 0]), 'big', signed=True)", "-32768"},
      {"int_from_bytes([1, 2])", "258"},
      {"int_from_bytes([256])", "0"},
      {"int_from_bytes([-1])", "255"},
      {"int_from_bytes(bytes([1, 0]), 'middle')", "256"},
      {"int_from_bytes(bytes([1, 0]), byteorder='little')", "1"},
      {"int_from_bytes([])", "0"},
      {"int_from_bytes([], signed=True)", "0"},
      {"int_from_bytes(5)", "TypeError: cannot convert 'int' to bytes"},
      {"int_from_bytes()", "TypeError: from_bytes() missing argument 'bytes'"},
      {"int_from_bytes([255] * 9, 'big', signed=True)", "-1"},
      {"int_from_bytes([255] * 9)", "4722366482869645213695"},
  });
}

// The prefix and the exponent are both optional. '0x1.8p1' is 1.5 * 2 = 3.0, and '1.8' is 1 + 8/16
// = 1.5.
TEST(FloatFromHex, Texts) {
  // The two ends of the range differ here: an exponent too large for a double is an error, while 2
  // ** -2000 quietly becomes 0.0.
  ExpectAll({
      {"float_fromhex('0x1.8p1')", "3.0"},
      {"float_fromhex('1.8')", "1.5"},
      {"float_fromhex(' -0X10 ')", "-16.0"},
      {"float_fromhex('-inf')", "-inf"},
      {"float_fromhex('nan')", "nan"},
      {"float_fromhex('0x1p10000')", "ValueError: invalid hexadecimal floating-point string"},
      {"float_fromhex('0x1p-2000')", "0.0"},
      {"float_fromhex('0xg')", "ValueError: invalid hexadecimal floating-point string"},
      {"float_fromhex(1)", "TypeError: fromhex() argument must be str"},
      {"float_fromhex()", "TypeError: fromhex() takes exactly one argument"},
  });
}

}  // namespace
}  // namespace builtins::testing
