# Interpreter behaviour that library code relies on.
import sys

# A slice object as a subscript key assigns and deletes slices.
items = list(range(6))
items[slice(1, 3)] = ["a", "b", "c"]
del items[slice(None, None, 2)]
print(items)

# A metaclass is a subclass of type.
class Meta(type):
    pass

class WithMeta(metaclass=Meta):
    pass

print(issubclass(Meta, type), issubclass(type(WithMeta), type), isinstance(WithMeta, type), issubclass(int, type))

# SystemExit.code
for args in ((), (3,), ("message",), (1, 2)):
    try:
        raise SystemExit(*args)
    except SystemExit as e:
        print(repr(e.code), e.args)
try:
    sys.exit(4)
except SystemExit as e:
    print("sys.exit", e.code)

# The built-in types' __dict__ holds their methods.
print("append" in list.__dict__, "upper" in str.__dict__, "quack" in int.__dict__)

# The running script is the module __main__.
import __main__
print(__main__.WithMeta is WithMeta, sys.modules["__main__"].__name__)

# repr() of a class asks its metaclass.
class Tagged(type):
    def __repr__(cls):
        return "<tagged %s>" % cls.__name__


class Item(metaclass=Tagged):
    pass


print(repr(Item), str(Item), [Item])

