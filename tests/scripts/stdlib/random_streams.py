# Seeded generators give CPython's streams through every path of the random
# module that scripts use, and the generator's argument checks.
import random
import _random

def show(label, rng):
    print(label, rng.random(), rng.getrandbits(5), rng.randrange(1000), rng.randint(-3, 3))

for seed in [0, 1, 12345, 2**32, 2**64 + 3, -7, 2**200 + 1, "abc", b"xyz", bytearray(b"q"), -1.5, 3.25, True, 0.0]:
    show(repr(seed), random.Random(seed))

r = random.Random(99)
print([r.getrandbits(k) for k in (1, 31, 32, 33, 63, 64, 65, 100, 200)])
print([r.choice("abcdefgh") for _ in range(10)])
items = list(range(20))
r.shuffle(items)
print(items)
print(r.sample(range(1000), 5), round(r.uniform(2, 9), 12), round(r.gauss(0, 1), 12), round(r.expovariate(2.0), 12))
print(r.choices("xyz", weights=[1, 2, 7], k=6))

state = r.getstate()
first = [r.random() for _ in range(700)]
r.setstate(state)
print(first == [r.random() for _ in range(700)], len(state[1]))

random.seed(2024)
print(random.random(), random.randrange(0, 100, 7))

# A subclass that draws its floats elsewhere still gets the integer methods.
class Fixed(random.Random):
    def random(self):
        return 0.5

f = Fixed(3)
print(f.random(), f.getrandbits(16), type(f).__mro__[-2].__name__)

g = _random.Random(8)
g2 = _random.Random()
g2.seed(8)
print(g.random() == g2.random(), isinstance(random.Random(), _random.Random))

gen = _random.Random()
for call in [lambda: gen.getrandbits(-1), lambda: gen.getrandbits(1.5), lambda: gen.getrandbits(2**31),
             lambda: gen.getrandbits(2**70), lambda: print(gen.getrandbits(True) in (0, 1)), lambda: gen.setstate([1, 2]),
             lambda: gen.setstate((1, 2)), lambda: gen.setstate((0,) * 624 + (625,)),
             lambda: gen.setstate((-1,) * 625), lambda: gen.seed([1])]:
    try:
        call()
        print("no error")
    except Exception as e:
        print(type(e).__name__ + ":", e)
