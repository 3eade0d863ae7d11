# functools.cmp_to_key: one wrapper type for the key function and the keys
# it makes, comparing keys through the cmp function.
import collections.abc
import functools


def by_length(a, b):
    return len(a) - len(b)


K = functools.cmp_to_key(by_length)
print(type(K).__name__, type(K).__qualname__, type(K).__module__, repr(type(K)))
print(type(K) is type(K("x")), callable(K), isinstance(K, type))
a, b = K("aa"), K("b")
print(a < b, a > b, a <= b, a >= b, a == b, a != b, a == K("zz"))
print(a.obj, K.obj)
a.obj = "ccc"
print(a.obj, K(obj="q").obj)
print(sorted(["ccc", "a", "bb"], key=K))
print(sorted(["ccc", "a", "bb"], key=K, reverse=True))
print(min(["ccc", "a", "bb"], key=K), max(["ccc", "a", "bb"], key=K))
print(isinstance(a, collections.abc.Hashable))


def fails(label, fn):
    try:
        fn()
        print(label, "no error")
    except Exception as e:
        print(label, "%s: %s" % (type(e).__name__, e))


fails("hash", lambda: hash(a))
fails("no argument", lambda: K())
fails("wrong keyword", lambda: K(x=1))
fails("two arguments", lambda: K(1, 2))
fails("argument and keyword", lambda: K(1, obj=2))
fails("against int", lambda: a < 5)
fails("against the key function", lambda: a < K)
fails("cmp attribute", lambda: a.cmp)
