# A builtin function has the special methods of every object and its own
# attributes, nothing more, so wrapping one copies what it has; a built-in
# type has the special methods its values have.
import functools

for name in ["__wrapped__", "__dict__", "__foo__", "__len__", "__iter__", "__get__",
             "__eq__", "__hash__", "__repr__", "__call__", "__reduce_ex__", "__name__",
             "__qualname__", "__module__"]:
    print(name, hasattr(len, name), hasattr(print, name))


@functools.wraps(print)
def loud(*args):
    return print(*args)


print(loud.__name__, loud.__wrapped__ is print, loud.__qualname__)
for t in [int, str, dict, type(None), set, frozenset, bytes, bytearray, complex, range, slice]:
    print(t.__name__, [hasattr(t, n) for n in ["__dataclass_fields__", "__len__", "__iter__", "__add__",
                                               "__hash__"]])
