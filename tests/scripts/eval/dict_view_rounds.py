# Loops and iterators over a dict's views read each entry when they reach
# it: a value rebound under an existing key in the loop's body (or between
# two next() calls) is the one the next round sees, in function bodies, at
# module level, in comprehensions and through iter(); a change of size
# still fails the next round.


def loops():
    d = {'a': 1, 'b': 2, 'c': 3}
    for k, v in d.items():
        d['b'] = 99
        d['c'] = k
        print(k, v)
    for v in d.values():
        d['c'] = 8
        print(v)
    for kv in d.items():
        d['c'] = 9
        print(kv)
    for k in d.keys():
        d[k] = k * 2
    print(d)
    print([(k, v, d.__setitem__('c', 0)) for k, v in d.items()])
    print(sorted(map(str, {v for v in d.values() if d.__setitem__('a', 'x') is None})))


loops()
d = {'a': 1, 'b': 2}
for k, v in d.items():
    d['b'] = 5
    print(k, v)

d = {'a': 1, 'b': 2, 'c': 3}
it = iter(d.items())
print(next(it))
d['b'] = 99
print(next(it))
it = iter(d.values())
print(next(it))
d['b'] = 98
print(list(it))
e = enumerate(d.items())
print(next(e))
d['b'] = 97
print(list(e))


def grows():
    d = {'a': 1, 'b': 2}
    for k, v in d.items():
        d[k + k] = v
    return d


def removes():
    d = {'a': 1, 'b': 2}
    for v in d.values():
        del d['b']


for f in (grows, removes):
    try:
        f()
    except RuntimeError as e:
        print(f.__name__, "RuntimeError", e)

it = iter({'a': 1, 'b': 2}.items())
src = {'a': 1, 'b': 2}
it = iter(src.keys())
next(it)
src['c'] = 3
try:
    next(it)
except RuntimeError as e:
    print("keys RuntimeError", e)


# One key taken out and another put in keeps the size: the loop goes on
# over what the dict holds then.
def swapped():
    d = {'a': 1, 'b': 2, 'c': 3}
    for k, v in d.items():
        if k == 'a':
            del d['b']
            d['z'] = 0
        print(k, v)


swapped()
