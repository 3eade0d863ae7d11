# Unbound methods of built-in types work on instances of their subclasses.
class D(dict):
    pass


class L(list):
    pass


class S(str):
    pass


d = D(a=1)
dict.update(d, {"b": 2})
dict.__setitem__(d, "c", 3)
print(dict.pop(d, "a"), d, dict.__repr__(d), dict.get(d, "b"))
l = L([3, 1])
list.append(l, 2)
list.sort(l)
print(l, list.__len__(l))
print(str.upper(S("ab")), str.join(S("-"), ["x", "y"]))
try:
    dict.update([], {})
except TypeError as e:
    print("TypeError:", e)
