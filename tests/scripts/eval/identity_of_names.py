# `x is NAME` and `x.__class__ is NAME` in function bodies, NAME a module
# global or a builtin: the name is read as it stands at each test, after
# the left operand ran (which may rebind it), through rebinding, shadowing
# a builtin, deleting and a name never bound.

MARK = object()
OTHER = object()


class T:
    pass


def rebinds():
    global MARK
    old = MARK
    MARK = object()
    return old


def test_is(x):
    return x is MARK, x is not MARK


def test_builtin(v):
    c = v.__class__
    return c is int or c is float, c is str, v.__class__ is int, v.__class__ is not float


def test_class(v):
    return v.__class__ is T, type(v) is T


def test_after_left():
    # The right operand is read after the left one ran.
    return rebinds() is MARK


def test_missing(x):
    return x is NEVER_BOUND


def test_unbound(flag):
    if flag:
        c = 1
    return c is int


def main():
    m = MARK
    cases = [
        ("same", lambda: test_is(m)),
        ("other", lambda: test_is(OTHER)),
        ("none", lambda: test_is(None)),
        ("int", lambda: test_builtin(3)),
        ("float", lambda: test_builtin(2.5)),
        ("str", lambda: test_builtin("s")),
        ("bool", lambda: test_builtin(True)),
        ("list", lambda: test_builtin([])),
        ("class", lambda: test_class(T())),
        ("class of class", lambda: test_class(T)),
        ("after left", test_after_left),
        ("missing", lambda: test_missing(m)),
        ("local bound", lambda: test_unbound(True)),
        ("local unbound", lambda: test_unbound(False)),
    ]
    for label, case in cases:
        try:
            print(label, case())
        except NameError as e:
            print(label, type(e).__name__, e)
    rebinding(m)


def rebinding(m):
    global MARK, T, int
    print("rebound", test_is(m), test_is(MARK))
    MARK = m
    print("bound back", test_is(m))
    old_t = T

    class T:
        pass

    print("class remade", test_class(old_t()), test_class(T()))
    T = old_t
    print("class kept", test_class(old_t()))
    T = str
    print("class rebound", test_class(old_t()), test_class("s"))
    T = old_t
    int = float
    print("builtin shadowed", test_builtin(3), test_builtin(2.5))
    del int
    print("builtin again", test_builtin(3), test_builtin(2.5))
    del MARK
    try:
        test_is(m)
    except NameError as e:
        print("deleted NameError", e)
    MARK = m
    print("bound again", test_is(m))


main()
main()
