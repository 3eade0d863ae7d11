# Function bodies run compiled from their second statement on exactly as
# the tree walker ran them: the line and columns of each traceback entry,
# unbound locals, loop exits, unpacking, targets of every kind, and names
# whose bindings change between calls.

def where(fn, *args):
    try:
        fn(*args)
    except Exception as e:
        tb = e.__traceback__
        while tb.tb_next is not None:
            tb = tb.tb_next
        first = fn.__code__.co_firstlineno
        return (type(e).__name__, tb.tb_lineno - first,
                getattr(tb, "tb_colno", None), getattr(tb, "tb_end_colno", None))
    return None


class Box:
    pass


def expr_stmt(x):
    x + 1
    len(x)

def assign_stmt(x):
    y = x
    y = x[5]

def aug_stmt(x):
    x += 1
    x += "a"

def aug_attr(b):
    b.n += 1

def return_stmt(x):
    return x / 0

def if_cond(x):
    if x < 0:
        pass
    elif x.nope:
        pass

def while_cond(n):
    i = 0
    while i < n:
        i += 1
    while n.nope:
        pass

def while_after_body(items):
    i = 0
    while items[i] < 10:
        i = i + 1

def for_iter(n):
    for i in n:
        pass

def for_target(pairs):
    total = 0
    for a, b in pairs:
        total += a
    return total

def attr_target(x):
    b = Box()
    b.n = 1
    x.y = 2

def index_target(x):
    d = {}
    d[1] = 2
    x[0] = 1

def call_inside(x):
    y = 1
    return expr_stmt(x)

for case in [(expr_stmt, 5), (assign_stmt, [1]), (aug_stmt, 1), (aug_attr, Box()), (return_stmt, 1),
             (if_cond, 1), (while_cond, 3), (while_after_body, [1, 2]), (for_iter, 3),
             (for_target, [(1, 2), (3, 4, 5)]), (attr_target, 3), (index_target, (1,)), (call_inside, 7)]:
    print(case[0].__name__, where(*case))

# Unbound locals: a read, an augmented assignment and a read after del.
def unbound(kind):
    if kind == 0:
        print(v)
    elif kind == 1:
        v += 1
    else:
        v = 1
        del v
        return v
    v = 2

for k in range(3):
    try:
        unbound(k)
    except UnboundLocalError as e:
        print(k, e)

# Loop exits: else blocks, break and continue, return from nested loops.
def loops(n):
    out = []
    for i in range(n):
        if i % 2:
            continue
        out.append(i)
    else:
        out.append("for-else")
    j = 0
    while j < n:
        j += 1
        if j == 2:
            break
    else:
        out.append("while-else")
    for row in [[1, 2], [3, 4]]:
        for x in row:
            if x == 3:
                return out, x
    return out, None

print(loops(5))
print(loops(1))

# Unpacking and targets of every kind.
def targets():
    a = [1, 2, 3]
    a[0], a[2] = a[2], a[0]
    b = Box()
    b.x, (c, d) = "p", "qr"
    b.x += "!"
    e, f = [7, 8]
    s = {}
    for k, v in {"one": 1, "two": 2}.items():
        s[k] = v
    for k, v in s.items():
        pass
    for t in s.items():
        pass
    for q, in [(9,)]:
        pass
    first, *rest = range(4)
    return a, b.x, c, d, e, f, s, k, v, t, q, first, rest

print(targets())

def unpack_errors(v):
    try:
        a, b = v
    except (ValueError, TypeError) as e:
        return str(e)

for v in [(1, 2, 3), [1], 5, "ab", iter([1])]:
    print(unpack_errors(v))

# Names whose bindings change between calls of one compiled body.
def reads():
    return scale * len("abc")

scale = 2
print(reads())
scale = 10
print(reads())
len = lambda s: 100
print(reads())
del len
print(reads())
del scale
try:
    reads()
except NameError as e:
    print(e)

def helper():
    return "first"

def calls_helper():
    return helper()

print(calls_helper())

def helper():
    return "second"

print(calls_helper())

# A method replaced on the class and an attribute added after many reads.
class P:
    def m(self):
        return 1

def use(p, n):
    t = 0
    for _ in range(n):
        t += p.m()
    return t

p = P()
print(use(p, 50))
P.m = lambda self: 2
print(use(p, 50))
p.m = lambda: 3
print(use(p, 50))

# Comparisons, identity, truth and arithmetic with their slow branches.
def compare(a, b):
    return (a < b, a <= b, a > b, a >= b, a == b, a != b, a is b, a is not b, not a, a and b, a or b)

def arith(a, b):
    return a + b, a - b, a * b, -a if a else b

for a, b in [(3, 4), (2 ** 62, 2 ** 62), (1.5, 0.5), ("x", "y"), ([1], [1]), (0, -1)]:
    print(compare(a, b))
for a, b in [(3, 4), (2 ** 62, 2 ** 62), (-2 ** 63, 1), (1.5, 0.5), (True, 2), (0, -7)]:
    print(arith(a, b))
for a, b in [("x", "y"), (None, 1), ([1], 2)]:
    try:
        arith(a, b)
    except TypeError as e:
        print(e)

def overflow(n):
    n += 2 ** 62
    n = n + 2 ** 62
    n = n * 4
    return n - 1, n < 2, n < 2 ** 70

print(overflow(2 ** 62))

def indexes(seq):
    return seq[0], seq[-1], seq[len(seq) - 1]

print(indexes([4, 5, 6]), indexes("xyz"), indexes((7, 8)))
try:
    indexes([])
except IndexError as e:
    print(e)

def negative_index(a, i):
    return a[i]

for i in [-3, -4, True, 2]:
    try:
        print(negative_index([1, 2, 3], i))
    except IndexError as e:
        print(e)

# Deep recursion through compiled calls still ends in a RecursionError.
def down(n):
    return down(n + 1)

try:
    down(0)
except RecursionError as e:
    print(e)

# A generator and an iterator driven by a compiled for loop.
def gen(n):
    for i in range(n):
        yield i * i

def consume():
    total = 0
    for x in gen(5):
        total += x
    for i, x in enumerate("ab"):
        total += i
    return total

print(consume())
