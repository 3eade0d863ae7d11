# Special methods read from numbers forward to the operators, so a method
# and its operator agree, including their errors.
cases = [
    (7, "__add__", (1,)), (7, "__floordiv__", (2,)), (7, "__rsub__", (10,)),
    (2 ** 70, "__neg__", ()), (True, "__and__", (False,)), (3.5, "__round__", ()),
    (2.675, "__round__", (2,)), (-3.5, "__floor__", ()), (1j, "__mul__", (2,)),
    (5, "__pow__", (2,)), (7, "__mod__", (0,)), (1, "__add__", ("a",)),
    (9, "__index__", ()), (2.5, "__trunc__", ()),
]
for value, name, args in cases:
    try:
        print(repr(value), name, args, "->", repr(getattr(value, name)(*args)))
    except (TypeError, ZeroDivisionError) as e:
        print(repr(value), name, args, "->", type(e).__name__, e)
