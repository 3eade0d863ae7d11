# Results of the symbolic package compared with Debian's sympy: printed forms
# where the package prints as sympy does, everything else by value at sample
# points (exact points, results printed to nine significant digits).
from sympy import (Matrix, Poly, Rational, Sum, apart, cancel, collect, cos, diff, exp, expand,
                   factor, integrate, lambdify, limit, log, pi, roots, series, simplify, sin, solve,
                   sqrt, symbols, tan, together, I, gcd, lcm, atan, cosh, sinh, asin)

x, y, a, b, i, n = symbols("x y a b i n")
POINTS = [Rational(3, 7), Rational(5, 3), Rational(11, 4)]


def at(e, sym=x):
    return " ".join("%.9g" % float(e.subs(sym, p)) for p in POINTS)


# Antiderivatives may differ by a constant: compared by their growth from
# the first point.
def grows(e, sym=x):
    base = e.subs(sym, POINTS[0])
    return " ".join("%.9g" % float(e.subs(sym, p) - base) for p in POINTS[1:])


print("-- printed as sympy prints")
for label, e in [
    ("2*x", x * 2), ("square", expand((x + 1) ** 2)), ("cube", expand((x + y) ** 3)),
    ("diff", diff(x ** 3 + 2 * x ** 2, x)), ("sqrt8", sqrt(8)), ("sqrt-4", sqrt(-4)),
    ("I**2", I ** 2), ("sin(pi/6)", sin(pi / 6)), ("cos(pi/4)", cos(pi / 4)),
    ("sin(4pi/3)", sin(4 * pi / 3)), ("cos(pi)", cos(pi)), ("sqrt(3/4)", sqrt(Rational(3, 4))),
    ("factor", factor(2 * x ** 2 - 2)), ("factor3", factor(x ** 3 - x)),
    ("limit", limit(sin(x) / x, x, 0)), ("limit2", limit((x ** 2 - 1) / (x - 1), x, 1)),
    ("sum", Sum(i, (i, 1, n)).doit()), ("order", 1 - 2 * x), ("order2", x - 1),
    ("fractions", x / 2 + Rational(1, 2)), ("neg", -x / 2), ("den", x / (2 * y)),
    ("recip", 1 / (x + 1)), ("rsqrt", x ** Rational(-1, 2)), ("recip-prod", 1 / (x * (x + 1) ** 2)),
    ("mixed", x * y + x + y), ("laurent", x + 1 + 1 / x), ("funcs", x + sin(x) + exp(x)),
    ("trig", sin(x) + cos(x)), ("surd", sqrt(x) + x), ("collect", collect(a * x ** 2 + b * x ** 2 + x, x)),
    ("together", together(1 / x + 1 / y)), ("cancel", cancel((x ** 2 - 1) / (x - 1))),
    ("apart", apart(1 / (x ** 2 - 1), x)), ("series", series(exp(x), x, 0, 5).removeO()),
    ("x*exp", integrate(x * exp(x), x)), ("x2sin", integrate(x ** 2 * sin(x), x)),
    ("definite", integrate(x ** 2, (x, 0, 3))), ("log", integrate(1 / x, x)),
    ("poly", Poly(x ** 2 + 2 * x + 1, x).all_coeffs()), ("det", Matrix([[1, 2], [3, 4]]).det()),
    ("matmul", Matrix([[1, 2], [3, 4]]) * Matrix([[0, 1], [1, 0]])), ("T", Matrix([[1, 2], [3, 4]]).T),
    ("gcd", gcd(x ** 2 - 1, x ** 2 - 2 * x + 1)), ("lcm", lcm(4, 6)),
    ("Dsum", diff(sin(x) * cos(x), x)),
]:
    print(label, e)

print("-- solutions")
print(solve(x ** 2 - 5 * x + 6, x))
print(solve(x ** 2 - 2, x))
print(solve(2 * x + 3, x))
print(solve(x ** 3 - 6 * x ** 2 + 11 * x - 6, x))
print(sorted(roots(x ** 3 - 3 * x + 2, x).items(), key=lambda kv: float(kv[0])))
sol = solve([x + y - 3, x - y - 1], [x, y])
print(sol[x], sol[y])
print(lambdify(x, x ** 2 + 1)(3), lambdify([x, y], x * y + 1)(2, 5))

print("-- by value")
for label, e in [
    ("expand", expand((x + 2) ** 5 * (x - 1) ** 2)),
    ("expand-frac", expand((x + 1) ** 2 / (x - 3))),
    ("diff-quot", diff((x ** 2 + 1) / (x - 5), x)),
    ("diff-chain", diff(sin(x ** 2) * exp(2 * x), x)),
    ("diff-power", diff(x ** x, x)),
    ("diff-twice", diff(exp(x ** 2), x, 2)),
    ("diff-inverse", diff(atan(x) + asin(x / 4), x)),
    ("diff-hyper", diff(tan(x) * cosh(x) + sinh(x), x)),
    ("simplify", simplify((x ** 3 - 1) / (x ** 2 - 1))),
    ("cancel", cancel((2 * x ** 2 + 4 * x + 2) / (x ** 2 - 1))),
    ("factor", factor(3 * x ** 4 - 3 * x ** 2)),
    ("apart", apart((x ** 3 + 1) / (x ** 2 * (x - 2)), x)),
    ("apart2", apart((3 * x + 5) / ((x + 1) ** 2 * (x - 3)), x)),
    ("together", together(1 / (x + 1) + 2 / (x - 1) + 3)),
    ("series-sin", series(sin(x), x, 0, 8).removeO()),
    ("series-at-1", series(log(x), x, 1, 5).removeO()),
    ("subs", (x ** 2 + y).subs(y, sin(x))),
    ("sum-cubes", Sum(i ** 3 + 2 * i, (i, 1, x)).doit()),
    ("sum-from", Sum(i ** 2, (i, 3, x)).doit()),
]:
    print(label, at(e))
for label, e in [
    ("int-poly", integrate(3 * x ** 2 - 4 * x + 7, x)),
    ("int-parts", integrate(x ** 3 * exp(2 * x), x)),
    ("int-cos", integrate(x * cos(3 * x + 1), x)),
    ("int-sin", integrate(x ** 2 * sin(x / 2), x)),
    ("int-log", integrate(log(2 * x + 1), x)),
    ("int-sqrt", integrate(sqrt(x) + 1 / x ** 2, x)),
    ("int-tan", integrate(tan(x / 2) + cosh(x) + 3 * sinh(x), x)),
]:
    print(label, grows(e))
print("definite", "%.9g" % float(integrate(x * exp(x), (x, 0, 2))))
print("sin-int", "%.9g" % float(integrate(sin(x), (x, 0, pi))))
print("det3", Matrix([[2, 1, 3], [0, -1, 4], [5, 2, 1]]).det())
print("limit3", limit((1 - cos(x)) / x ** 2, x, 0), limit((exp(x) - 1) / x, x, 0))
print("evalf", pi.evalf(), sqrt(2).evalf(5), (exp(1) * 2).evalf(8))
