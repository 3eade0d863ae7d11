# len(x), str(x), type(x), isinstance(x, t) and getattr(x, "a", d) call
# the callee bound before their arguments ran: an argument that rebinds the
# builtin's name (as a module global) changes the next call, not its own;
# a module global bound to the builtin itself is that builtin.

import builtins


def fake(*args):
    return "fake %d" % builtins.len(args)


def rebinding(value):
    global len, str, type, isinstance, getattr
    len = str = type = isinstance = getattr = fake
    return value


def unbind():
    global len, str, type, isinstance, getattr
    len = str = type = isinstance = getattr = None
    del len, str, type, isinstance, getattr


def calls():
    return [
        lambda: (len(rebinding([1, 2])), len([1, 2])),
        lambda: (str(rebinding(5)), str(5)),
        lambda: (type(rebinding(5)), type(5)),
        lambda: (isinstance(rebinding(5), int), isinstance(5, int)),
        lambda: (getattr(calls, "__name__", rebinding(None)), getattr(calls, "__name__", None)),
        lambda: (f"{str(rebinding(7))}", "<" + str(8) + ">"),
        lambda: ("<" + str(rebinding(8)) + ">", "<" + str(8) + ">"),
    ]


def main():
    for case in calls():
        print(case())
        unbind()
    global len, type
    len, type = builtins.len, builtins.type
    print(len("abc"), type(len).__name__, [case() for case in calls()[:2]])
    unbind()
    print(len("ab"), str(3), type(3).__name__, isinstance(3, int), getattr(calls, "__name__"))


main()
