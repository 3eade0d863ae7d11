# The root class's attribute methods and __sizeof__ read from any instance
# and called as object.NAME(instance, ...), also from a class's own
# __getattribute__ / __setattr__ / __delattr__ that delegates to them.
class P:
    def __init__(self):
        self.x = 1


def show(label, f):
    try:
        print(label, f())
    except Exception as e:
        print(label, "!!", type(e).__name__, e)


p = P()
show("object.__getattribute__", lambda: object.__getattribute__(p, "x"))
show("missing", lambda: object.__getattribute__(p, "nope"))
show("p.__getattribute__", lambda: p.__getattribute__("x"))
show("object.__setattr__", lambda: (object.__setattr__(p, "y", 2), p.y))
show("p.__setattr__", lambda: (p.__setattr__("z", 3), p.z))
show("object.__delattr__", lambda: (object.__delattr__(p, "y"), hasattr(p, "y")))
show("p.__delattr__", lambda: (p.__delattr__("z"), hasattr(p, "z")))
show("delete missing", lambda: object.__delattr__(p, "zz"))
show("name not a str", lambda: p.__getattribute__(5))
show("p.__sizeof__", lambda: type(p.__sizeof__()).__name__)
show("object().__sizeof__", lambda: object().__sizeof__() > 0)
show("object().__getattribute__", lambda: object().__getattribute__("__class__"))


class Logged:
    def __getattribute__(self, name):
        if name == "magic":
            return 42
        return object.__getattribute__(self, name)

    def __setattr__(self, name, value):
        print("set", name)
        object.__setattr__(self, name, value)

    def __delattr__(self, name):
        print("del", name)
        object.__delattr__(self, name)


g = Logged()
g.v = 5
print(g.magic, g.v)
del g.v
show("after delete", lambda: g.v)
