# Import statements under restricted builtins need the import helpers in the
# given dictionary, as any other builtin name does.
class Ctx:
    def __enter__(self):
        return 7

    def __exit__(self, *exc):
        return False


def attempt(text, g):
    try:
        exec(text, g)
        return "ok " + ", ".join(sorted(k for k in g if k != "__builtins__"))
    except Exception as e:
        return "%s: %s" % (type(e).__name__, e)


cases = [
    ("import os", {"__builtins__": {}}),
    ("import os.path", {"__builtins__": {}}),
    ("import os as o", {"__builtins__": {}}),
    ("from os import path", {"__builtins__": {}}),
    ("import os", {"__builtins__": {"__import__": __import__}}),
    ("import os.path as p", {"__builtins__": {"__import__": __import__}}),
    # The lowered code's own helpers stay available.
    ("x = str(1) + repr(2) + f'{3}'", {"__builtins__": {}}),
    ("with cm as v: pass", {"__builtins__": {}, "cm": Ctx()}),
    # A "__builtins__" that is not a dictionary restricts nothing.
    ("import os", {"__builtins__": 5}),
]
for text, g in cases:
    print(repr(text), "->", attempt(text, g))

g = {"__builtins__": {"__import__": __import__}}
exec("import os", g)
print(g["os"].sep)
