# Loops over dict views go over the entries as they were when the loop
# began: a value rebound in the body is not seen (unlike CPython, whose
# loop reads the live dict), a change of size fails, and every target form
# unpacks an items entry as a (key, value) tuple would.
d = {"a": 1, "b": 2, "c": 3}
for k, v in d.items():
    if k == "a":
        d["c"] = 30
    print(k, v)
for t in d.items():
    print(t)
print(list(d.keys()), list(d.values()))
for (k, v) in d.items():
    d[k] = v * 2
for [k, v] in d.items():
    print(k, v)
for k, *rest in d.items():
    print(k, rest)
print("last", k, v)

changes = [
    ("items", lambda: d.items(), lambda: d.setdefault("z", 0)),
    ("keys", lambda: d.keys(), lambda: d.pop("z")),
    ("values", lambda: d.values(), lambda: d.update(y=1, z=2)),
]
for name, view, change in changes:
    seen = 0
    try:
        for x in view():
            seen += 1
            change()
    except RuntimeError as e:
        print(name, seen, "RuntimeError:", e)

# A target that writes into the dict itself: the size change shows at the
# next step.
e = {1: "x", 2: "y"}
try:
    for e[3], v in e.items():
        print("bound", v)
except RuntimeError as err:
    print("RuntimeError:", err, sorted(e))

for bad in ({1: 2}.items(), {1: 5}.values()):
    try:
        for a, b, c in bad:
            pass
    except (ValueError, TypeError) as err:
        print(type(err).__name__ + ":", err)

for k, v in {}.items():
    print("never")
else:
    print("empty else")
for k, v in d.items():
    if v == 4:
        break
else:
    print("not reached")
print("broke at", k)
