# Data attributes of built-in values and bound registry methods.
def attempt(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)

attempt("complex real", lambda: (3+4j).real)
attempt("int numerator", lambda: (7).numerator)
attempt("int denominator", lambda: (7).denominator)
attempt("bool real", lambda: True.real)
attempt("float imag", lambda: (2.5).imag)
attempt("range step", lambda: range(2, 10, 3).step)
attempt("missing", lambda: (5).foo)
attempt("append self", lambda: [1].append.__self__)
attempt("append name", lambda: [1].append.__name__)
attempt("repr", lambda: repr([].append))
attempt("kwargs refused", lambda: [].append(x=1))
