# A three-stage generator pipeline (source, filter, map) drained by a for
# loop: 10^7 items enter, every item passes up to three fiber switches
# in each direction.
def source(n):
    i = 0
    while i < n:
        yield i
        i += 1

def odd(xs):
    for x in xs:
        if x % 2:
            yield x

def scaled(xs, k):
    for x in xs:
        yield x * k

total = 0
for v in scaled(odd(source(10**7)), 3):
    total += v
print(total)
