# The root class's methods read from built-in values: the attribute
# protocol (__getattribute__, __setattr__, __delattr__), __dir__,
# __sizeof__, __init_subclass__, and __reduce__/__reduce_ex__, through
# which pickle saves the kinds it has no own opcode for.
import pickle


def show(label, f):
    try:
        print(label, "->", f())
    except Exception as e:
        print(label, "->", type(e).__name__, e)


show("str getattribute", lambda: "a".__getattribute__("upper")())
show("int getattribute", lambda: (5).__getattribute__("real"))
show("bytes getattribute", lambda: b"a".__getattribute__("hex")())
show("getattribute missing", lambda: [].__getattribute__("nope"))
show("getattribute not str", lambda: [].__getattribute__(5))
show("setattr new", lambda: (1).__setattr__("x", 1))
show("setattr list", lambda: [].__setattr__("x", 1))
show("delattr missing", lambda: {}.__delattr__("x"))
show("sizeof types", lambda: [type(v.__sizeof__()).__name__ for v in (5, "abc", [1], {}, None, 1.5, b"", (1,), {1})])
show("sizeof grows", lambda: [1, 2, 3, 4].__sizeof__() > [].__sizeof__() and "abcdef".__sizeof__() > "a".__sizeof__())
show("sizeof args", lambda: (5).__sizeof__(1))
show("dir is dir", lambda: sorted([].__dir__()) == dir([]) and sorted((5).__dir__()) == dir(5))
show("init_subclass", lambda: (5).__init_subclass__())
cases = [
    ("range", range(1, 9, 3)), ("slice", slice(1, None, 2)), ("set", {3}), ("frozenset", frozenset({4})),
    ("bytearray", bytearray(b"ab")), ("ellipsis", ...), ("notimplemented", NotImplemented),
]
for name, v in cases:
    show(name + " reduce", lambda: v.__reduce__())
    show(name + " reduce_ex 2", lambda: v.__reduce_ex__(2))
    show(name + " reduce_ex 4", lambda: v.__reduce_ex__(4))
show("bound builtin reduce", lambda: [].append.__reduce__()[1])
show("builtin function reduce", lambda: (len.__reduce__(), len.__reduce_ex__(2), dict.fromkeys.__reduce__()[1]))
for name, v in [("int", 5), ("str", "ab"), ("tuple", (1, 2)), ("complex", 3 + 4j), ("None", None), ("bool", True)]:
    show(name + " reduce_ex 2", lambda: v.__reduce_ex__(2)[1:])
    show(name + " reduce_ex 1", lambda: v.__reduce_ex__(1))
    show(name + " reduce", lambda: v.__reduce__())
show("list reduce_ex 2", lambda: (lambda r: (r[1], list(r[3])))([1, 2].__reduce_ex__(2)))
show("dict reduce_ex 2", lambda: (lambda r: (r[1], list(r[4])))({1: 2}.__reduce_ex__(2)))
show("reduce_ex no arg", lambda: (5).__reduce_ex__())
show("reduce extra", lambda: (5).__reduce__(1))
for v in [range(2, 20, 5), slice(None, 4), ..., NotImplemented, {"k": [range(3), slice(1, 2, 3)]}, len, dict.fromkeys]:
    print([pickle.loads(pickle.dumps(v, p)) == v for p in range(6)])


# On an instance of a built-in subclass they act on the instance itself.
class Tagged(list):
    pass


t = Tagged([1])
show("subclass setattr", lambda: (t.__setattr__("tag", "x"), t.tag))
show("subclass getattribute", lambda: t.__getattribute__("tag"))
show("subclass delattr", lambda: (t.__delattr__("tag"), hasattr(t, "tag")))
show("subclass reduce_ex", lambda: type(pickle.loads(pickle.dumps(t, 2))).__name__)
