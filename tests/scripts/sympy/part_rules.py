# The symbolic package's own rules where they are not sympy's, its error
# texts and kinds, and the degenerate inputs: division by zero, empty sums,
# constants where an expression is expected.
from sympy import *

x, y, i, n = symbols("x, y i n")


def show(label, *values):
    print(label, *values)


def raises(label, f):
    try:
        f()
    except Exception as e:
        print(label, "raises", type(e).__name__, "(%s)" % e)
    else:
        print(label, "does not raise")


show("symbols", symbols("a,b c"), type(symbols("a")).__name__)
show("division by zero", x / 0, Integer(1) / 0, 0 ** x, x ** 0, Integer(0) ** 0)
raises("Rational(1, 0)", lambda: Rational(1, 0))
show("Rational reduces", Rational(6, 4), Rational(4, 2), type(Rational(4, 2)).__name__, Rational(3, -6))
show("2 == 2.0", Integer(2) == Float(2.0), Integer(2) == 2, x == "x", x * y == y * x)
show("hash", {x * y: 1}[y * x], len({x + y, y + x}), {Integer(3): "int key"}[3], {2.5: "float key"}[Float(2.5)],
     roots(x ** 4 - 1, x) == {1: 1, -1: 1, I: 1, -I: 1})
show("special values", type(cos(Integer(0))).__name__, cos(Integer(0)), type(sin(Integer(1))).__name__,
     sin(0), tan(3 * pi), log(1), log(E), exp(log(x)), log(exp(x)), sin(x).subs(x, 0))
show("surds", sqrt(Rational(1, 2)), sqrt(16), sqrt(12), Integer(8) ** Rational(2, 3), sqrt(2) * sqrt(2),
     sqrt(Rational(-9, 4)), (x ** 2) ** 3, (x ** 2) ** Rational(1, 2))
show("I", I * I, I ** 3, I ** 10, (2 * I) ** 2)
show("floats", x * 2.0, Float(0.1) + Float(0.2), Integer(2) * 1.5, sqrt(Float(4.0)))
show("printing", pi + 1, (x + 1) ** -2, 2 * (x + 1), x ** (y + 1), (x * y) ** y, (-x) ** Rational(1, 3))
show("factor", factor(2 * x + 2), factor(4 * x ** 2 - 1), factor(x ** 2 + 1), factor(x * y + x),
     factor(sin(x)), factor(-3 * x ** 2 + 3))
show("simplify", simplify((x + 1) ** 2), simplify(x / x ** 2), cancel(sin(x) / x))
show("gcd/lcm", gcd(0, 0), gcd(12, -18), lcm(0, 5), gcd(x, y), lcm(x ** 2 - 1, x + 1))
show("numbers", factorial(5), factorial(x), binomial(5, 2), binomial(4, 7), Abs(Rational(-3, 2)), Abs(x))
raises("binomial(x, 2)", lambda: binomial(x, 2))
raises("sympify text", lambda: sympify("x"))
raises("diff Abs", lambda: diff(Abs(x), x))
raises("evalf free", lambda: (x + 1).evalf())
raises("lambdify unbound", lambda: lambdify(x, x + y)(1))
raises("roots non-poly", lambda: roots(sin(x), x))
raises("solve non-poly", lambda: solve(exp(x) - 1, x))
raises("solve singular", lambda: solve([x + y - 1, 2 * x + 2 * y - 2], [x, y]))
raises("integrate args", lambda: integrate(x))
raises("apart irreducible", lambda: apart(1 / (x ** 2 + 1), x))
raises("apart two symbols", lambda: apart(1 / (x * y)))
raises("apart not rational", lambda: apart(sin(x) / x, x))
raises("limit symbolic", lambda: limit(y / x, x, 1))
raises("Matrix mismatch", lambda: Matrix([[1, 2]]) + Matrix([[1], [2]]))
show("evalf", N(pi, 5), evalf(Integer(0)), float(sqrt(2)), int(pi * 10), int(Integer(5) ** 30),
     int(Rational(-7, 2)), lambdify([x, y], x * y)(3, 4), log(0), log(Integer(-1)))
show("lambdify", lambdify(x, x / 2 + 1)(3), lambdify(x, 2 * x + 1)(4), lambdify(x, pi * x)(1))
show("limits", limit(1 / x, x, 0), limit(x ** 2 + 3, x, 2), limit(Integer(5), x, 0),
     limit(x / (x + 1), x, 0))
show("integrals", integrate(exp(x ** 2), x), integrate(exp(x ** 2), (x, 0, 1)), integrate(0, x),
     integrate(y, x), integrate(x ** Rational(1, 2), x), integrate(2 * sin(x), x))
show("solve", solve(Integer(3), x), solve(x, x), solve(x ** 2 + 1, x), solve(x ** 4 - 5 * x ** 2 + 4, x),
     solve(2 * x ** 3 - x ** 2 - 2 * x + 1, x))
show("roots", roots(x ** 2 + 1, x), roots((x - 1) ** 3, x))
show("sums", Sum(1 / i, (i, 1, n)).doit(), Sum(i, (i, 1, 0)).doit(), Sum(n, (i, 1, 3)).doit(),
     Sum(i ** 2, (i, 1, n)))
show("derivative", Derivative(x ** 2 * y, x, y), Derivative(x ** 2 * y, x, y).doit(), diff(x ** 4, x, 3),
     diff(2 ** x, x), diff(Integer(7), x))
show("series", series(1 / (1 - x), x), series(cos(x), x, pi, 3).removeO())
show("collect", collect(x ** 2 * y + x * y + x + 3 * x ** 2 + sin(x) * x, x))
show("together", together(1 / x + 1), together(x), together(1 / (x + 1) - 1 / (x - 1)))
m = Matrix([[1, x], [y, 2]])
show("Matrix", m, m.shape, m[0, 1], m[1], m.det(), m.T, 2 * m, m * m, Matrix([1, 2]).shape,
     Matrix([[1, 2, 3], [4, 5, 6], [7, 8, 10]]).det(), m.tolist())
p = Poly(2 * x ** 3 - x + 5, x)
show("Poly", p, p.all_coeffs(), p.coeffs(), p.degree(), p.eval(2), p.as_expr())
raises("Poly non-poly", lambda: Poly(sin(x), x))
show("subs", (x + y).subs({x: 1, y: 2}), (x * y).subs([(x, y), (y, 3)]), sin(x + y).subs(x, -y),
     (x ** 2).subs(x ** 2, y))
show("expand", expand(x * (y + 1) * (y - 1)), expand((x + 1) ** -2), expand(sin(x) * (x + 1)),
     expand((2 * x + Rational(1, 2)) ** 2))
