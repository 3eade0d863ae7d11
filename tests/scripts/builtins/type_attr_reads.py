# Attributes of built-in type objects read many times: the same function
# each time, and the instances they make behave as at the first read.
class P:
    __slots__ = ("a", "b")


class Q(P):
    pass


made = []
for i in range(4):
    new = object.__new__
    made.append(new(P if i % 2 else Q))
    print(new is object.__new__, type(made[-1]).__name__, dict.fromkeys("ab", i) == {"a": i, "b": i}, str.maketrans("a", "b") == {97: 98})
for m in made:
    m.a = 1
    print(type(m).__name__, m.a, hasattr(m, "b"))
try:
    object.__new__(5)
except TypeError:
    print("TypeError")
print(object.__init__ is object.__init__, getattr(object, "nope", "missing"), getattr(dict, "nope", None))
