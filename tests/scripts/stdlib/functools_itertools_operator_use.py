import itertools as it
from functools import reduce, partial, lru_cache, wraps, total_ordering, cached_property, cmp_to_key, singledispatch
import operator
print(list(it.islice(it.count(5, 2), 4)), it.count(3), repr(it.repeat('a', 2)), list(it.repeat(1, 3)))
print(list(it.accumulate([1, 2, 3, 4])), list(it.accumulate([1, 2, 3], operator.mul, initial=10)))
print(list(it.chain('ab', [1])), list(it.chain.from_iterable(['xy', 'z'])), list(it.compress('abcd', [1, 0, 1, 0])))
print([(k, list(g)) for k, g in it.groupby('aaabbcaa')], list(it.pairwise('abcd')))
print(list(it.product('ab', range(2))), list(it.permutations('abc', 2))[:4], list(it.combinations(range(4), 2)))
print(list(it.combinations_with_replacement('ab', 2)), list(it.zip_longest('ab', 'xyz', fillvalue='-')))
a, b = it.tee([1, 2, 3]); print(list(a), list(b), list(it.takewhile(lambda x: x < 3, [1, 2, 5, 1])), list(it.dropwhile(lambda x: x < 3, [1, 2, 5, 1])))
print(list(it.starmap(pow, [(2, 3), (3, 2)])), list(it.filterfalse(None, [0, 1, 2])), list(it.islice('abcdefg', 1, None, 2)), list(it.cycle('ab'))[:0] if False else list(it.islice(it.cycle('ab'), 5)))
print(reduce(operator.add, [1, 2, 3]), reduce(lambda a, b: a * b, [], 1))
p = partial(int, base=2); print(p('101'), p.func is int, p.keywords)
@lru_cache(maxsize=None)
def fib(n): return n if n < 2 else fib(n - 1) + fib(n - 2)
print(fib(60), fib.cache_info())
def deco(f):
    @wraps(f)
    def inner(*a): return f(*a)
    return inner
@deco
def hello():
    "doc"
print(hello.__name__, hello.__doc__, hello.__wrapped__.__name__)
@total_ordering
class V:
    def __init__(self, v): self.v = v
    def __eq__(self, o): return self.v == o.v
    def __lt__(self, o): return self.v < o.v
print(V(1) < V(2), V(2) >= V(1), V(1) > V(2), V(3) <= V(3))
class C:
    @cached_property
    def x(self):
        print("computing"); return 42
c = C(); print(c.x, c.x)
print(sorted([3, 1, 2], key=cmp_to_key(lambda a, b: b - a)))
@singledispatch
def show(x): return "obj"
@show.register
def _(x: int): return "int"
@show.register(list)
def _(x): return "list"
print(show(1), show([]), show("s"), show(True))
print(operator.itemgetter(1, 0)("ab"), operator.attrgetter("real")(3), operator.methodcaller("upper")("a"), operator.neg(3))
print(operator.itemgetter(2), operator.length_hint([1, 2, 3]))
