g = (lambda: (yield))()
print(type(g).__name__, next(g))
h = (lambda x: (yield x) or 5)(3)
print(next(h))
try:
    h.send(None)
except StopIteration as e:
    print("stop", e.value)
print(list((lambda n: (yield from range(n)))(3)))
