# The Mersenne Twister behind random.Random gives CPython's sequences.
import _random

r = _random.Random()
r.seed(1)
print([r.random() for _ in range(3)])
r.seed(2 ** 100 + 7)
print(r.getrandbits(8), r.getrandbits(32), r.getrandbits(70), r.getrandbits(0))
r.seed(-5)
state = r.getstate()
a = [r.random() for _ in range(700)]
r.setstate(state)
print(a == [r.random() for _ in range(700)], len(state))
try:
    r.getrandbits(-1)
except ValueError as e:
    print("ValueError:", e)
