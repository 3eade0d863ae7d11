# Functions defined by exec() over a dict keep that dict as their globals:
# later writes to the dict, from either side, are seen at once, also by a
# call site that has already read the name many times.
g = {}
exec("def f():\n    return h()\ndef h():\n    return 1\n", g)
print(g["f"]())
g["h"] = lambda: 2
print(g["f"]())

# a global rebound through the dict while a loop in the text reads it
exec("def total(n):\n    s = 0\n    for i in range(n):\n        s += step\n    return s\n", g)
g["step"] = 1
print(g["total"](100))
g["step"] = 10
print(g["total"](100))
del g["step"]
try:
    g["total"](1)
except NameError as e:
    print("NameError:", e)
g.update(step=3)
print(g["total"](2))
g.clear()
try:
    g.get("total", print)("cleared")
except NameError as e:
    print("NameError:", e)

# `global` stores and deletions in exec'd functions reach the dict
g = {}
exec("def setx(v):\n    global x\n    x = v\ndef delx():\n    global x\n    del x\ndef getx():\n    return x\n", g)
g["setx"](5)
print(g["x"], g["getx"]())
g["x"] = 7
print(g["getx"]())
g["delx"]()
print("x" in g)
g.setdefault("x", 8)
print(g["getx"]())
print(g.pop("x"), "x" in g)

# two runs over one dict share one namespace
g = {}
exec("def a():\n    return b()\n", g)
exec("def b():\n    return 'b from the second run'\n", g)
print(g["a"]())

# a builtin shadowed through the dict, then un-shadowed
g = {}
exec("def n(s):\n    return len(s)\n", g)
print([g["n"]("abc") for _ in range(3)])
g["len"] = lambda s: -1
print(g["n"]("abc"))
del g["len"]
print(g["n"]("abc"))

# a failing run writes nothing back (exec's rule; CPython's dict would
# hold k = 2), and its functions see the dict as it stays
g = {"k": 1}
exec("def getk():\n    return k\n", g)
try:
    exec("k = 2\nraise ValueError('stop')\n", g)
except ValueError:
    pass
print(g["k"], g["getk"]())

# non-str keys stay in the dict only
g = {}
exec("def names():\n    return sorted(k for k in globals() if type(k) is str and k[0] != '_')\n", g)
g[1] = "one"
g["y"] = 2
print(g["names"](), g[1])
