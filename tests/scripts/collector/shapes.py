# Instances that each set different attribute names, names made at run
# time, and structures nested far deeper than any stack.

class Bag:
    pass

bags = []
for i in range(3000):
    b = Bag()
    setattr(b, "f%d" % i, i)
    if i % 3 == 0:
        b.common = -i
    bags.append(b)
print(getattr(bags[2999], "f2999"), bags[2999].f2999, hasattr(bags[2999], "f2998"))
print(bags[2997].common, vars(bags[10]))
print(sorted(vars(bags[2997]).items()))
del bags[2997].f2997
print(hasattr(bags[2997], "f2997"), vars(bags[2997]))
bags[5].f5 += 100
print(bags[5].f5)

# Many instances setting the same names in varying order still share slots.
class Point:
    def __init__(self, x, y, swap):
        if swap:
            self.y = y
            self.x = x
        else:
            self.x = x
            self.y = y

pts = [Point(i, -i, i % 2) for i in range(1000)]
print(sum(p.x for p in pts), sum(p.y for p in pts), sorted(vars(pts[3]).items()))

# Attribute names computed at run time.
class Open:
    def __getattr__(self, name):
        return len(name)

o = Open()
total = 0
for i in range(100000):
    total += getattr(o, "name_%d" % i)
print(total)

# Deeply nested structures, dropped at the top level and inside a generator.
def nest(n):
    x = []
    for i in range(n):
        x = [x]
    return x

deep = nest(1000000)
del deep

def gen():
    d = nest(1000000)
    yield 1
    d = None
    yield 2

for v in gen():
    print(v)
d = {}
for i in range(300000):
    d = {"k": d}
d = None
print("freed")
