# Attribute reads, writes and method calls the evaluator caches per site:
# each change to a class or an instance is seen by the next run of the
# same expression.

class Point:
    kind = "point"

    def __init__(self, x):
        self.x = x

    def show(self):
        return "show " + str(self.x)


def read_x(p):
    return p.x


def read_kind(p):
    return p.kind


def call_show(p):
    return p.show()


def set_x(p, v):
    p.x = v


# A class attribute replaced while instances are in use.
pts = [Point(i) for i in range(3)]
out = []
for i in range(4):
    if i == 2:
        Point.kind = "moved"
    out.append(read_kind(pts[i % 3]))
print(out)

# An instance field added after many reads shadows the class attribute.
p = Point(1)
kinds = [read_kind(p) for _ in range(3)]
p.kind = "own"
kinds.append(read_kind(p))
del p.kind
kinds.append(read_kind(p))
print(kinds)

# A method replaced on the class between two calls of one call site.
res = [call_show(p)]
Point.show = lambda self: "replaced " + str(self.x)
res.append(call_show(p))
p.show = lambda: "instance"
res.append(call_show(p))
del p.show
del Point.show
try:
    call_show(p)
except AttributeError as e:
    res.append(str(e))
print(res)

# One site, instances of several classes (a subclass adds a field first).
class Sub(Point):
    def __init__(self, x):
        self.extra = 0
        super().__init__(x)

mixed = [Point(1), Sub(2), Point(3), Sub(4)]
print([read_x(m) for m in mixed], [read_x(m) for m in mixed])

# A property added to the class later takes over reads and writes.
q = Point(5)
vals = [read_x(q)]
set_x(q, 6)
vals.append(read_x(q))
Point.x = property(lambda self: "prop", lambda self, v: vals.append(("setter", v)))
set_x(q, 7)
vals.append(read_x(Point(9)))
del Point.x
vals.append(read_x(q))
print(vals)

# __getattribute__ and __setattr__ added after the sites have run.
r = Point(1)
seen = [read_x(r)]
set_x(r, 2)
def ga(self, name):
    return "ga:" + name
Point.__getattribute__ = ga
seen.append(read_x(r))
del Point.__getattribute__
seen.append(read_x(r))
def sa(self, name, value):
    object.__setattr__(self, name, value * 10)
Point.__setattr__ = sa
set_x(r, 3)
seen.append(read_x(r))
del Point.__setattr__
set_x(r, 4)
seen.append(read_x(r))
print(seen)

# __dict__ read: fields move into a dict, the same sites keep working.
s = Point(1)
set_x(s, 2)
d = s.__dict__
set_x(s, 3)
print(read_x(s), d)
d["x"] = 4
print(read_x(s))

# __slots__ classes through the same sites.
class Slotted:
    __slots__ = ("x",)

    def show(self):
        return "slotted"

u = Slotted()
set_x(u, 1)
print(read_x(u), call_show(u))
try:
    u.y = 2
except AttributeError as e:
    print(type(e).__name__)
