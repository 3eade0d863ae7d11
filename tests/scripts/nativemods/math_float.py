# math: constants, the one- and two-argument families, rounding and tests.
import math


def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)


print(math.pi, math.e, math.tau, math.inf, math.nan)
cases = [
    ("sqrt(2)", lambda: math.sqrt(2)),
    ("sqrt(-0.0)", lambda: math.sqrt(-0.0)),
    ("sqrt(nan)", lambda: math.sqrt(math.nan)),
    ("sqrt(10**400)", lambda: math.sqrt(10**400)),
    ("log2(8)", lambda: math.log2(8)),
    ("log2(2**-1074)", lambda: math.log2(2.0**-1074)),
    ("log10(100)", lambda: math.log10(100)),
    ("exp(-1000)", lambda: math.exp(-1000)),
    ("exp(inf)", lambda: math.exp(math.inf)),
    ("sin(inf)", lambda: math.sin(math.inf)),
    ("expm1(1000)", lambda: math.expm1(1000)),
    ("gamma(-1.5)", lambda: round(math.gamma(-1.5), 12)),
    ("gamma(inf)", lambda: math.gamma(math.inf)),
    ("lgamma(0.5)", lambda: round(math.lgamma(0.5), 12)),
    ("degrees(pi)", lambda: math.degrees(math.pi)),
    ("radians(180)", lambda: math.radians(180)),
    ("degrees(3e306)", lambda: math.degrees(3e306)),
    ("atan2(-0.0, -1)", lambda: math.atan2(-0.0, -1)),
    ("copysign(1, -0.0)", lambda: math.copysign(1, -0.0)),
    ("fmod(-7, 3)", lambda: math.fmod(-7, 3)),
    ("fmod(5.0, 0.0)", lambda: math.fmod(5.0, 0.0)),
    ("remainder(7, 2)", lambda: math.remainder(7, 2)),
    ("nextafter(1.0, 2.0)", lambda: math.nextafter(1.0, 2.0)),
    ("nextafter(0.0, -0.0)", lambda: math.nextafter(0.0, -0.0)),
    ("pow(0.0, -1.0)", lambda: math.pow(0.0, -1.0)),
    ("pow(nan, 0)", lambda: math.pow(math.nan, 0)),
    ("ulp(1.0)", lambda: math.ulp(1.0)),
    ("ulp(0.0)", lambda: math.ulp(0.0)),
    ("ulp(-1.0)", lambda: math.ulp(-1.0)),
    # errors of the families
    ("sqrt(-1)", lambda: math.sqrt(-1)),
    ("sqrt('4')", lambda: math.sqrt("4")),
    ("sqrt()", lambda: math.sqrt()),
    ("sqrt(x=4)", lambda: math.sqrt(x=4)),
    ("exp(1000)", lambda: math.exp(1000)),
    ("gamma(172)", lambda: math.gamma(172)),
    ("gamma(0)", lambda: math.gamma(0)),
    ("gamma(-2)", lambda: math.gamma(-2)),
    ("lgamma(-inf)", lambda: math.lgamma(-math.inf)),
    ("asin(1.5)", lambda: math.asin(1.5)),
    ("atanh(1)", lambda: math.atanh(1)),
    ("acosh(0)", lambda: math.acosh(0)),
    ("log1p(-1)", lambda: math.log1p(-1)),
    ("log10(0)", lambda: math.log10(0)),
    ("log10(False)", lambda: math.log10(False)),
    ("log10(-10**400)", lambda: math.log10(-10**400)),
    ("log2(-2.5)", lambda: math.log2(-2.5)),
    ("atan2(1)", lambda: math.atan2(1)),
    ("pow('2', 2)", lambda: math.pow("2", 2)),
    # floor, ceil, trunc
    ("floor(2.5)", lambda: math.floor(2.5)),
    ("floor(-2.5)", lambda: math.floor(-2.5)),
    ("ceil(2.1)", lambda: math.ceil(2.1)),
    ("trunc(-2.7)", lambda: math.trunc(-2.7)),
    ("floor(True)", lambda: math.floor(True)),
    ("floor(1e20)", lambda: math.floor(1e20)),
    ("floor(2**53 + 1)", lambda: math.floor(2**53 + 1)),
    ("ceil(10**30)", lambda: math.ceil(10**30)),
    ("floor('x')", lambda: math.floor("x")),
    ("floor()", lambda: math.floor()),
    ("floor(inf)", lambda: math.floor(math.inf)),
    ("ceil(nan)", lambda: math.ceil(math.nan)),
    # predicates
    ("isnan(1)", lambda: math.isnan(1)),
    ("isinf(1e308 * 10)", lambda: math.isinf(1e308 * 10)),
    ("isinf(10**400)", lambda: math.isinf(10**400)),
    ("isfinite(nan)", lambda: math.isfinite(math.nan)),
    ("isnan('a')", lambda: math.isnan("a")),
    ("isfinite(1, 2)", lambda: math.isfinite(1, 2)),
]
for label, f in cases:
    show(label, f)


class Floored:
    def __floor__(self):
        return "floored"


class F(float):
    pass


show("floor(Floored())", lambda: math.floor(Floored()))
show("floor(F(2.5))", lambda: math.floor(F(2.5)))
print(math.sqrt, math.isclose)
