# Calls of a bound method held in a variable (`handler(x)`): the receiver
# goes in front of the arguments in the method's own slots. Defaults read
# after the arguments ran, classmethods, methods of built-in values, errors
# part-way and the depth limit.
import traceback


class Box:
    def __init__(self, v):
        self.v = v

    def add(self, n, scale=1):
        return self.v + n * scale

    def again(self, n):
        return self.again(n + 1)

    @classmethod
    def named(cls, tag):
        return cls.__name__ + ":" + tag

    def fails(self, n):
        return n / 0


def regrade():
    Box.add.__defaults__ = (100,)
    return 2


b = Box(10)
add = b.add
for _ in range(3):
    print(add(1), add(1, 3), Box(5).add(2), Box.named("x"), (named := Box.named)("y"))
print(add(regrade()))
Box.add.__defaults__ = (1,)
print(add(4))
push = [].append
print(push(1), [].count(1))
for call in (lambda: add(), lambda: add(1, 2, 3), lambda: add(1, scale=5)):
    try:
        print(call())
    except TypeError as e:
        print("TypeError:", str(e).split("() ", 1)[1])
try:
    b.again(0)
except RecursionError:
    print("RecursionError")
fails = b.fails
try:
    fails(1)
except ZeroDivisionError:
    print([line.split(", ", 1)[1] for line in traceback.format_exc().splitlines() if line.startswith("  File")])
