# dict methods and views: the forms of update, pop, popitem, setdefault.
def attempt(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", repr(e.args))

d = {"a": 1}
attempt("pop miss", lambda: d.pop("x"))
attempt("pop default", lambda: d.pop("x", 0))
attempt("popitem empty", lambda: {}.popitem())
d = {"a": 1, "b": 2}
print(d.popitem(), d)
d.update({"a": 1}, a=2)
print(d)
d.update([("b", 1), "cd"])
print(d)
attempt("update bad", lambda: d.update([("e", 1), 5]))
print(d)
attempt("update two", lambda: d.update(1, 2))
attempt("update int", lambda: d.update(5))
attempt("dict.update list", lambda: dict.update(d, [("a", 1)]))

d = {"k": "kk"}
print(d.setdefault("n"), d)
print(d.setdefault("n", 5), d.get("zz"), d.get("zz", 7))
f = d.fromkeys("ab", [])
print(f, f.get("a") is f.get("b"))
attempt("fromkeys unhashable", lambda: d.fromkeys([[]]))
v = d.keys()
d.update(z=1)
print(v)
print(v.isdisjoint(["q"]), v.isdisjoint(["z"]), v.isdisjoint([[]]))
attempt("values isdisjoint", lambda: d.values().isdisjoint([]))
d.clear(5)
print(v, d.copy() is d)
