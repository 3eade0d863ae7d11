# A class's own __setattr__ / __getattribute__ delegating to object's plain
# write and read, dict's comparison methods, and the argument errors of
# those methods.
class Recorder:
    def __init__(self):
        self.a = 1          # goes through __setattr__ too

    def __setattr__(self, name, value):
        print("set", name, value)
        object.__setattr__(self, name, value * 10)

    def __getattribute__(self, name):
        if name == "secret":
            return "hidden"
        return object.__getattribute__(self, name)

    def __getattr__(self, name):
        return "fallback " + name

r = Recorder()
r.b = 2
print(r.a, r.b, r.secret, r.missing)
Recorder.c = 3              # a class attribute: no hook
print(r.c)

class D(dict):
    def __eq__(self, other):
        return "custom"

d = D(x=1)
print(d == {"x": 1}, dict.__eq__(d, {"x": 1}), dict.__ne__(d, {"x": 2}))

for call in [lambda: object.__setattr__(r, "x"),
             lambda: object.__setattr__(r, 5, 1),
             lambda: object.__getattribute__(r),
             lambda: object.__getattribute__(r, "nope"),
             lambda: dict.__eq__({}),
             lambda: object.__setattr__(1, "x", 2)]:
    try:
        print(call())
    except (TypeError, AttributeError) as e:
        print(type(e).__name__, e)

# The built-in types' own __init__ and __new__, reachable for subclasses.
class L(list):
    def __init__(self, items):
        list.__init__(self, items)
        self.extra = len(items)

l = L([1, 2])
print(l, l.extra, list.__new__(L) == [])
