# Structures full of reference cycles keep working while collections run
# around them: nothing reachable is freed, cleared or changed.

class Node:
    def __init__(self, name):
        self.name = name
        self.children = []
        self.parent = None

    def add(self, child):
        child.parent = self
        self.children.append(child)
        return child

    def path(self):
        return self.name if self.parent is None else self.parent.path() + "/" + self.name


root = Node("root")
for i in range(50):
    branch = root.add(Node("b%d" % i))
    for j in range(20):
        leaf = branch.add(Node("l%d" % j))
        leaf.back = root
        leaf.me = leaf.get_self = None

# Lots of garbage cycles of every kind while `root` stays reachable.
def churn(n):
    for i in range(n):
        a = Node("x")
        a.add(Node("y"))
        d = {"n": a}
        d["d"] = d
        l = [d]
        l.append(l)
        def rec(k):
            return 0 if k == 0 else rec(k - 1)
        rec(2)
        class Tmp:
            def m(self):
                return Tmp
        Tmp().m()

churn(30000)
print(root.children[49].children[19].path())
print(sum(len(b.children) for b in root.children))
print(all(leaf.back is root for b in root.children for leaf in b.children))

# Generators suspended inside cycles are dropped; one that is still
# referenced keeps its place.
def counter(box):
    n = 0
    while True:
        n += 1
        yield n

kept = []
g = counter(kept)
kept.append(g)
print(next(g), next(g))
for i in range(2000):
    box = []
    it = counter(box)
    next(it)
    box.append(it)
    del box, it
churn(5000)
print(next(g))

# An exception kept with its traceback in a cycle.
def fail(n):
    if n == 0:
        raise ValueError("deep")
    fail(n - 1)

errors = []
for i in range(1000):
    try:
        fail(3)
    except ValueError as e:
        e.me = e
        if i == 999:
            errors.append(e)
churn(2000)
tb = errors[0].__traceback__
depth = 0
while tb is not None:
    depth += 1
    tb = tb.tb_next
print(errors[0], depth)
