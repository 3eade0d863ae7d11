// abs, round, divmod, pow, hex, bin and oct.
#include "builtins/eval_support.h"

namespace builtins::testing {
namespace {

// The power binds tighter than the minus, so -2**63 is the smallest signed 64-bit integer. Its
// magnitude is one more than the largest, and negating it in 64 bits would overflow.
TEST(AbsBuiltin, Kinds) {
  // Squaring 3e300 gives 9e600, beyond a double, so the complex magnitude must be found without
  // plain squares to reach 5e+300 instead of inf.
  ExpectAll({
      {"abs(-5)", "5"},
      {"abs(True)", "1"},
      {"abs(-2**63)", "9223372036854775808"},
      {"abs(-10**30)", "1000000000000000000000000000000"},
      {"abs(-0.0)", "0.0"},
      {"abs(complex(3, 4))", "5.0"},
      {"abs(complex(3e300, 4e300))", "5e+300"},
      {"abs('a')", "TypeError: bad operand type for abs(): 'str'"},
      {"abs()", "TypeError: abs() takes exactly one argument (0 given)"},
  });
}

// Exact ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and for integers 25 to the
// tens gives 20 and 35 gives 40.
TEST(RoundBuiltin, HalfEven) {
  // The double nearest to 2.675 lies slightly below it, so it is no tie and gives 2.67; 0.125 is
  // exact and goes to the even 0.12. 2**60 + 1 would lose its last unit if it passed through a
  // double. For -10**18 digits the power of ten could never be held in memory, so the 0 must come
  // without computing it.
  ExpectAll({
      {"(round(2.5), round(3.5), round(-0.5), round(0.5), round(1.5))", "(2, 4, 0, 0, 2)"},
      {"round(2**60 + 1)", "1152921504606846977"},
      {"round(1e20)", "100000000000000000000"},
      {"round(float('inf'))", "OverflowError: cannot convert float infinity to integer"},
      {"round(float('nan'))", "ValueError: cannot convert float NaN to integer"},
      {"round(2.675, 2)", "2.67"},
      {"round(0.125, 2)", "0.12"},
      {"round(1234.5, -1)", "1230.0"},
      {"round(1.5, -400)", "0.0"},
      {"round(-1.5, -400)", "-0.0"},
      {"round(True, 1)", "1.0"},
      {"round(True)", "1"},
      {"(round(25, -1), round(35, -1), round(-35, -1), round(-25, -1), round(15, 0))", "(20, 40, -40, -20, 15)"},
      {"round(5, -10**18)", "0"},
      {"round(float('inf'), 2)", "inf"},
      {"round(1.5, None)", "TypeError: round() second argument must be int"},
      {"round(1.5, 1.0)", "TypeError: round() second argument must be int"},
      {"round('a')", "TypeError: type str doesn't define __round__"},
      {"round()", "TypeError: round() takes 1 or 2 arguments"},
  });
}

// The quotient is floored and the remainder takes the divisor's sign, which keeps a == q * b + r:
// -7 is -4 * 2 + 1, and 7 is -4 * -2 - 1.
TEST(DivmodBuiltin, Signs) {
  ExpectAll({
      {"divmod(7, 2)", "(3, 1)"},
      {"divmod(-7, 2)", "(-4, 1)"},
      {"divmod(7, -2)", "(-4, -1)"},
      {"divmod(-7, -2)", "(3, -1)"},
      {"divmod(7.5, 2)", "(3.0, 1.5)"},
      {"divmod(-7.5, 2)", "(-4.0, 0.5)"},
      {"divmod(2**70, 3)", "(393530540239137101141, 1)"},
      {"divmod(1, 0)", "ZeroDivisionError: integer division or modulo by zero"},
      {"divmod(1)", "TypeError: divmod expected 2 arguments, got 1"},
      {"divmod('a', 1)", "TypeError: unsupported operand type(s) for //: 'str' and 'int'"},
  });
}

// A negative exponent with a modulus asks for an inverse: 3 * 5 = 15 leaves 1 modulo 7, so the
// answer is 5. 2 and 4 share a factor, so no inverse exists.
TEST(PowBuiltin, ModularAndPlain) {
  // The result takes the modulus's sign: 9 modulo -4 is 9 - 12 = -3. Modulo 1 even a zeroth power
  // is 0. An exponent of 10**20 only finishes if the value is reduced as it goes.
  ExpectAll({
      {"pow(2, 10)", "1024"},
      {"pow(2, -1)", "0.5"},
      {"pow(3, 4, 5)", "1"},
      {"pow(3, -1, 7)", "5"},
      {"pow(2, -1, 4)", "ValueError: base is not invertible for the given modulus"},
      {"pow(3, 2, -4)", "-3"},
      {"pow(-3, 3, 5)", "3"},
      {"pow(5, 0, 1)", "0"},
      {"pow(5, 0, 7)", "1"},
      {"pow(2, 3, 0)", "ValueError: pow() 3rd argument cannot be 0"},
      {"pow(True, 2, 3)", "1"},
      {"pow(2, 10**20, 10**9 + 7)", "855473248"},
      {"pow(2.0, 3, 5)", "TypeError: pow() 3rd argument not allowed unless all arguments are integers"},
      {"pow('a', 2, 3)", "TypeError: unsupported operand type(s) for **: 'str' and 'int'"},
      {"pow(2)", "TypeError: pow() takes 2 or 3 arguments"},
  });
}

// The sign goes before the prefix, as in -0xff. 2**70 is 4 * 16**17, hence a 4 and seventeen
// zeros.
TEST(RadixBuiltins, Prefixes) {
  ExpectAll({
      {"hex(255)", "'0xff'"},
      {"hex(-255)", "'-0xff'"},
      {"bin(5)", "'0b101'"},
      {"oct(8)", "'0o10'"},
      {"bin(0)", "'0b0'"},
      {"hex(True)", "'0x1'"},
      {"hex(2**70)", "'0x400000000000000000'"},
      {"hex(1, 2)", "TypeError: hex() takes exactly one argument (2 given)"},
      {"oct()", "TypeError: oct() takes exactly one argument (0 given)"},
      {"hex(1.5)", "ValueError: cannot format float as integer"},
  });
}

}  // namespace
}  // namespace builtins::testing
