# Everyday use of collections.deque: both ends, maxlen, rotation, searching,
# indexing, arithmetic, copies and pickling, subclasses, self-containing repr.
from collections import deque
import copy, pickle
d = deque([1, 2, 3])
print(d, len(d), d[0], d[-1], 2 in d, 9 in d, bool(deque()))
d.append(4); d.appendleft(0); print(d)
print(d.pop(), d.popleft(), d)
d.extend("ab"); d.extendleft([7, 8]); print(d)
d.rotate(2); print(d); d.rotate(-3); print(d); d.rotate(); print(d)
d.reverse(); print(d)
print(d.count(1), d.index(1), d.index("a", 0, 7))
d.insert(1, "x"); d.insert(-1, "y"); d.insert(100, "z"); d.insert(-100, "w"); print(d)
d.remove("x"); print(d)
d[0] = "W"; del d[-1]; print(d)
m = deque(range(10), maxlen=3); print(m, m.maxlen)
m.appendleft(-1); print(m); m.extend(range(5)); print(m)
m.extendleft("abcd"); print(m)
print(deque(maxlen=0), deque([1], 0))
print(deque([1, 2]) == deque([1, 2]), deque([1, 2]) != deque([1]), deque([1, 2]) < deque([1, 3]), deque([2]) >= deque([1, 9]))
print(deque([1]) == [1], deque([1, 2], maxlen=5) == deque([1, 2]))
print(deque([1]) + deque([2]), deque([1, 2]) * 2, 2 * deque([3]), deque([1, 2, 3], maxlen=4) * 3)
e = deque([1]); e += [2, 3]; e *= 2; print(e)
e += e; print(e)
print(list(reversed(deque([1, 2, 3]))), list(iter(deque("abc"))))
c = d.copy(); c.append("new"); print(d, c, copy.copy(d), copy.deepcopy(deque([[1]], maxlen=4)))
print(pickle.loads(pickle.dumps(deque([1, 2], maxlen=3))))
class D(deque):
    def extra(self):
        return len(self) * 10
x = D([1, 2], 5); x.tag = "t"
print(x, type(x).__name__, x.extra(), isinstance(x, deque), x.copy(), type(x.copy()).__name__, x + deque([3]), type(x * 2).__name__)
r = copy.copy(x); print(r, getattr(r, "tag", None), pickle.loads(pickle.dumps(x)).tag)
s = deque(); s.append(s); print(s)
print(deque.__name__, deque.__module__, deque, deque[int])
dd = deque(iterable=[1, 2], maxlen=1); print(dd)
dd.__init__([5, 6, 7]); print(dd, dd.maxlen)
import collections.abc
print(isinstance(deque(), collections.abc.MutableSequence), issubclass(deque, collections.abc.Sequence))
print(deque("abcdefgh")[5], sorted(deque([3, 1, 2])), max(deque([3, 9, 1])), sum(deque(range(5))))
