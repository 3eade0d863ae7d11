from array import array, typecodes
import array as arraymod, copy, pickle
print(typecodes)
a = array("i", [1, 2, 3])
a.append(4); a.extend([5, 6]); a.insert(0, 0)
print(a, len(a), a[2], a[-1], a[1:3], a[::2], a.typecode, a.itemsize)
a[0] = 10; del a[1]
print(a.tolist(), a.index(5), a.count(3), 3 in a, a.pop(), a)
b = array("h", b"\x01\x00\x02\x00")
print(b, b.tobytes(), array("d", [1.5, 2]).tobytes()[:8])
c = array("B"); c.frombytes(b"abc"); print(c, bytes(c.tobytes()))
print(array("u", "héllo"), array("u", "ab").tounicode(), array("f", [0.1])[0])
for code, bad in (("b", 200), ("B", -1), ("h", 70000), ("i", 2**31)):
    try:
        array(code, [bad])
    except OverflowError as e:
        print(code, "OverflowError", e)
try: array("z")
except ValueError as e: print(e)
try: array("i", [1.5])
except TypeError as e: print(e)
x = array("i", [1, 2]) + array("i", [3]); x *= 2; print(x, x == array("i", [1, 2, 3, 1, 2, 3]), array("i") == array("i"))
s = array("l", [3, 1, 2]); s.reverse(); print(s, sorted(s), sum(s), list(reversed(s)))
s.byteswap(); s.byteswap(); print(s)
print(copy.copy(s), pickle.loads(pickle.dumps(s)), repr(array("d")))
try: a[100]
except IndexError as e: print(e)
y = array("i", range(5)); y[1:3] = array("i", [9, 9, 9]); print(y)
