# A built-in type has the special methods its values have, and no others.
for t in (int, float, bool, str, list, tuple, dict):
    print(t.__name__, hasattr(t, "__len__"), hasattr(t, "__add__"), hasattr(t, "__dataclass_fields__"))
print(getattr(int, "__fields__", "absent"), int.__add__(1, 2), list.__len__([1, 2]), str.__mul__("a", 3))
