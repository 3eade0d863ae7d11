# deque errors, and changes to a deque while it is iterated, searched or
# compared (an item's __eq__ that appends).
from collections import deque

d = deque([1, 2, 3])
CASES = [
    "d.index(9)", "d.remove(9)", "deque([], -1)", "deque([], 'a')", "deque([], 2.5)",
    "d[5]", "d[-4]", "d['a']", "d[1:2]", "d + [1]", "deque([1], 1).insert(0, 2)",
    "deque().pop()", "deque().popleft()", "d.rotate('x')", "hash(d)", "d < [1]",
    "d * 'a'", "deque(1)", "d.index(1, 'a')", "d.insert('a', 1)", "d.count()",
    "d.extend(1)", "deque([1], foo=2)", "deque([1], 2, 3)", "d.__lt__(1)", "d == [1, 2, 3]",
    "d.append()", "d.pop(1)", "d.index(3, -1)", "d.index(1, -100, 100)", "d.index(1, 1)",
    "deque.append([], 1)",
]
for expr in CASES:
    try:
        print(expr, "->", repr(eval(expr)))
    except Exception as e:
        print(expr, "!!", type(e).__name__, e)

# Changes while iterating or comparing.
def attempt(label, fn):
    try:
        print(label, fn())
    except Exception as e:
        print(label, "!!", type(e).__name__, e)

def grow_while_iterating():
    q = deque([1, 2, 3])
    for x in q:
        q.append(x)

def pop_while_reversed():
    q = deque([1, 2, 3])
    for x in reversed(q):
        q.pop()

class Meddler:
    def __init__(self, q):
        self.q = q
    def __eq__(self, other):
        self.q.append(0)
        return False

def meddle(method):
    q = deque([1, 2])
    m = Meddler(q)
    return getattr(q, method)(m)

attempt("append in for", grow_while_iterating)
attempt("pop in reversed", pop_while_reversed)
for method in ["count", "index", "remove", "__contains__"]:
    attempt(method + " meddled", lambda: meddle(method))
q = deque([1, 2, 3])
it = iter(q)
print(next(it), it.__length_hint__())
q[0] = 9
print(next(it), list(it))
