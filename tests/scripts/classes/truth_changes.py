# Truth tests of instances follow __bool__ and __len__ as classes gain and
# lose them, including subclasses of built-in types and native match objects.
import re


class A:
    pass


class B:
    def __len__(self):
        return 0


class C(list):
    pass


class D(int):
    pass


class E(B):
    pass


def truths(a, b, c, d, e):
    return (bool(a), bool(b), bool(c), bool(d), bool(e),
            not re.match("x", "y"), not re.match("x", "x"))


def run():
    a, b, c, d, e = A(), B(), C(), D(0), E()
    print(truths(a, b, c, d, e))
    B.__bool__ = lambda self: True
    A.__len__ = lambda self: 0
    print(truths(a, b, c, d, e))
    del B.__bool__
    C.__len__ = lambda self: 5
    D.__bool__ = lambda self: True
    E.__len__ = lambda self: 1
    print(truths(a, b, c, d, e))
    B.__len__ = lambda self: 3
    del E.__len__
    print(truths(a, b, c, d, e))
    A.__bool__ = lambda self: 1
    try:
        bool(a)
    except TypeError as err:
        print("TypeError", err)


run()
