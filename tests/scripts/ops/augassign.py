# Augmented assignment: in-place changes of mutable values, new values for
# the rest, and every part of the target evaluated once.
a = [1]
b = a
a += (2, 3)
print(b, a is b)
a += "xy"
print(a)
a += a
print(len(a), a is b)
a *= 0
print(b)
try:
    a += 5
except TypeError as e:
    print("TypeError:", e)
t = (1,)
u = t
t += (2,)
print(t, u)
s = "ab"
s *= 2
print(s)
n = 7
n //= 2
n **= 3
n <<= 1
n -= 1
n %= 10
n |= 8
n ^= 1
n &= 14
print(n)
x = 1.5
x /= 2
print(x)
st = {1}
st2 = st
st |= {2}
st -= {1}
st ^= {5}
st &= {2, 5, 9}
print(st, st is st2)
try:
    st |= [3]
except TypeError as e:
    print("TypeError:", e)
d = {"a": 1}
e = d
d |= {"a": 2, "b": 3}
print(e, list(e))
try:
    d |= [("c", 4)]
except TypeError as err:
    print("TypeError:", err)
d |= d.items() if False else {}
print(d)

calls = []
def key(k):
    calls[len(calls):] = [k]
    return k
lst = [10, 20]
lst[key(0)] += 5
print(lst, calls)
dd = {"n": 1}
dd[key("n")] *= 10
print(dd, calls)
nested = [[1], [2]]
nested[key(1)] += [3]
print(nested, calls)
sl = [1, 2, 3, 4]
sl[key(1):key(3)] += ["x"]
print(sl, calls)
sl[::2] *= 1
print(sl)
try:
    sl[::2] += [0]
except ValueError as e:
    print("ValueError:", e)

def count():
    total = 0
    for i in range(5):
        total += i
    return total
print(count())
g = 0
def bump():
    global g
    g += 1
bump()
bump()
print(g)
def outer():
    v = [1]
    w = 10
    def inner():
        nonlocal w
        w += 1
        v[0] += 1
    inner()
    return v, w
print(outer())
try:
    undefined_name += 1
except NameError as e:
    print("NameError:", e)
