from decimal import Decimal, getcontext, ROUND_HALF_UP, InvalidOperation
from fractions import Fraction
import decimal

print(Decimal("1.10") + Decimal("2.20"), Decimal(1) / Decimal(7), Decimal("2").sqrt())
print(Decimal("3.14159").quantize(Decimal("0.01"), rounding=ROUND_HALF_UP), Decimal("1e3").normalize(), repr(Decimal("0.5")))
getcontext().prec = 6
print(Decimal(1) / Decimal(3), Decimal("-0"), Decimal("1.5") < 2, sum([Decimal("0.1")] * 3) == Decimal("0.3"))
try:
    Decimal("abc")
except InvalidOperation:
    print("InvalidOperation")
print(Fraction(3, 4) + Fraction(1, 4), Fraction("0.125"), Fraction(1, 3) * 3, Fraction(5, 10), float(Fraction(1, 8)))
print(Fraction(7, 3).limit_denominator(2), Fraction(1.5), round(Fraction(7, 2)), Fraction(2, 3) < Fraction(3, 4))
