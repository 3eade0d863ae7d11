# Subscription and slicing as expressions, targets and del targets.
a = [0, 1, 2, 3, 4]
print(a[0], a[-1], a[True])
print(a[::-1], a[-2:], a[10:], a[3:1], a[4:0:-2], a[:], a[::2])
print("h\u00e9llo"[1], "h\u00e9llo"[::-1], "abcdef"[1:5:2])
print((1, 2, 3)[1:], range(0, 20, 3)[2:5], range(10)[::-1])
d = {(1, 2): "pair"}
print(d[1, 2])
for bad in ("x", 1.5):
    try:
        a[bad]
    except TypeError as e:
        print("TypeError:", e)
try:
    a[5]
except IndexError as e:
    print("IndexError:", e)
try:
    a[::0]
except ValueError as e:
    print("ValueError:", e)
try:
    None[0]
except TypeError as e:
    print("TypeError:", e)

# assignment
b = [1, 2, 3]
b[1:2] = "xy"
print(b)
b[0:0] = b
print(b)
c = [1, 2, 3, 4]
try:
    c[::2] = [9]
except ValueError as e:
    print("ValueError:", e)
c[::2] = [8, 9]
print(c)
c[::-1] = c
print(c)
c[-1] = "last"
print(c)
try:
    c[4] = 0
except IndexError as e:
    print("IndexError:", e)
try:
    (1, 2)[0:1] = [5]
except TypeError as e:
    print("TypeError:", e)
try:
    "ab"[0] = "x"
except TypeError as e:
    print("TypeError:", e)
e = {}
e["k"] = 1
e[1, 2] = 3
print(e)

# del
f = [0, 1, 2, 3, 4, 5]
del f[::2]
print(f)
del f[0]
print(f)
del f[-1:]
print(f)
g = {"a": 1, "b": 2}
del g["a"]
print(g)
try:
    del g["zz"]
except KeyError as err:
    print("KeyError:", err)
try:
    del (1, 2)[0]
except TypeError as err:
    print("TypeError:", err)

# order of evaluation: the value first, then the object, then the key
log = []
def note(tag, v):
    log[len(log):] = [tag]
    return v
h = [0, 0]
note("obj", h)[note("key", 1)] = note("value", 5)
print(log, h)
