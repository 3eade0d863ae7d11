# A builtin function has the special methods of every object and its own
# attributes, nothing more, so wrapping one copies what it has.
import functools

for name in ["__wrapped__", "__dict__", "__foo__", "__len__", "__iter__", "__get__",
             "__eq__", "__hash__", "__repr__", "__call__", "__reduce_ex__", "__name__",
             "__qualname__", "__module__"]:
    print(name, hasattr(len, name), hasattr(print, name))


@functools.wraps(print)
def loud(*args):
    return print(*args)


print(loud.__name__, loud.__wrapped__ is print, loud.__qualname__)
print(hasattr(int, "__len__"), hasattr(str, "__len__"), hasattr(dict, "__iter__"))
