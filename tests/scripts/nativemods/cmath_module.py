# cmath: constants, the complex functions, predicates, log, polar form and
# isclose; every argument must be a number.
import cmath


def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)


print(cmath.pi, cmath.e, cmath.tau, cmath.inf, cmath.nan, cmath.infj, cmath.nanj)
cases = [
    ("sqrt(-4)", lambda: cmath.sqrt(-4)),
    ("sqrt(-1)", lambda: cmath.sqrt(-1)),
    ("sqrt(4)", lambda: cmath.sqrt(4)),
    ("sqrt(True)", lambda: cmath.sqrt(True)),
    ("sqrt(2**100).real", lambda: cmath.sqrt(2**100).real),
    ("sqrt(4, 9)", lambda: cmath.sqrt(4, 9)),
    ("sqrt(complex(-4, -0.0))", lambda: cmath.sqrt(complex(-4, -0.0))),
    ("exp(1j * pi)", lambda: cmath.exp(1j * cmath.pi)),
    ("exp(0)", lambda: cmath.exp(0)),
    ("sin(0)", lambda: cmath.sin(0)),
    ("cos(0)", lambda: cmath.cos(0)),
    ("tanh(0)", lambda: cmath.tanh(0)),
    ("acos(1)", lambda: cmath.acos(1)),
    ("atan(0)", lambda: cmath.atan(0)),
    ("asinh(0)", lambda: cmath.asinh(0)),
    ("acosh(1)", lambda: cmath.acosh(1)),
    ("atanh(0)", lambda: cmath.atanh(0)),
    ("log(1)", lambda: cmath.log(1)),
    ("log(-1)", lambda: cmath.log(-1)),
    ("log(8, 2)", lambda: cmath.log(8, 2)),
    ("log(1j)", lambda: cmath.log(1j)),
    ("log(0)", lambda: cmath.log(0)),
    ("log10(100)", lambda: cmath.log10(100)),
    ("log10(-100)", lambda: cmath.log10(-100)),
    ("log10(0)", lambda: cmath.log10(0)),
    ("phase(-1)", lambda: cmath.phase(-1)),
    ("phase(complex(-1, -0.0))", lambda: cmath.phase(complex(-1, -0.0))),
    ("phase(0)", lambda: cmath.phase(0)),
    ("polar(1j)", lambda: cmath.polar(1j)),
    ("polar(-2)", lambda: cmath.polar(-2)),
    ("rect(2, 0)", lambda: cmath.rect(2, 0)),
    ("rect(inf, 0)", lambda: cmath.rect(float("inf"), 0)),
    ("isfinite(1+2j)", lambda: cmath.isfinite(1 + 2j)),
    ("isfinite(inf+0j)", lambda: cmath.isfinite(complex(float("inf"), 0))),
    ("isfinite(nanj)", lambda: cmath.isfinite(complex(0, float("nan")))),
    ("isinf(infj)", lambda: cmath.isinf(cmath.infj)),
    ("isnan(nanj)", lambda: cmath.isnan(cmath.nanj)),
    ("isclose(1, 1 + 1e-10)", lambda: cmath.isclose(1, 1 + 1e-10)),
    ("isclose(1, 1.1, abs_tol=0.2)", lambda: cmath.isclose(1, 1.1, abs_tol=0.2)),
    ("isclose(1, 1.1, tol=1)", lambda: cmath.isclose(1, 1.1, tol=1)),
    ("isclose(1+1j, 1+1j)", lambda: cmath.isclose(1 + 1j, 1 + 1j)),
    ("isclose(1+1j, 1+1.0000000001j)", lambda: cmath.isclose(1 + 1j, 1 + 1.0000000001j)),
    ("isclose(1e-10j)", lambda: cmath.isclose(1e-10j)),
    ("isclose(1e-10j, abs_tol=1e-9)", lambda: cmath.isclose(1e-10j, abs_tol=1e-9)),
    ("isclose(inf, inf)", lambda: cmath.isclose(complex(float("inf"), 0), complex(float("inf"), 0))),
    ("isclose(inf, 1)", lambda: cmath.isclose(complex(float("inf"), 0), 1)),
    # non-numbers are refused everywhere
    ("sqrt('x')", lambda: cmath.sqrt("x")),
    ("sqrt()", lambda: cmath.sqrt()),
    ("log10('x')", lambda: cmath.log10("x")),
    ("isnan('x')", lambda: cmath.isnan("x")),
    ("isfinite()", lambda: cmath.isfinite()),
    ("phase('x')", lambda: cmath.phase("x")),
    ("polar('x')", lambda: cmath.polar("x")),
    ("log('x')", lambda: cmath.log("x")),
    ("log(2, 'x')", lambda: cmath.log(2, "x")),
    ("rect(1)", lambda: cmath.rect(1)),
    ("rect('a', 0)", lambda: cmath.rect("a", 0)),
    ("isclose('a', 0)", lambda: cmath.isclose("a", 0)),
    ("isclose()", lambda: cmath.isclose()),
    ("sqrt(z=1)", lambda: cmath.sqrt(z=1)),
]
for label, f in cases:
    show(label, f)
print(cmath.sqrt)
