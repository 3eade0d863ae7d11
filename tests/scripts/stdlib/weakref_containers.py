# The weak containers, WeakMethod, finalize and proxies.
import gc
import weakref


class Obj:
    def __init__(self, n):
        self.n = n

    def __repr__(self):
        return f"Obj({self.n})"

    def method(self):
        return self.n * 10


# WeakValueDictionary: an entry goes with its value.
objs = [Obj(i) for i in range(4)]
wvd = weakref.WeakValueDictionary({"a": objs[0], "b": objs[1]})
wvd["c"] = objs[2]
print(len(wvd), sorted(wvd), wvd["a"], wvd.get("z", "none"), "b" in wvd)
del objs[1]
print(len(wvd), sorted(wvd.items(), key=lambda kv: kv[0]), "b" in wvd)
try:
    wvd["b"]
except KeyError as e:
    print("KeyError:", e)
print(wvd.setdefault("d", objs[2]) is objs[2], wvd.pop("d"), sorted(wvd.keys()))
objs.clear()
print(len(wvd), list(wvd.values()))

# Entries vanish while the dictionary is being iterated: removals wait.
keep = [Obj(i) for i in range(3)]
wvd = weakref.WeakValueDictionary((str(o.n), o) for o in keep)
for k in list(wvd.keys()):
    keep.pop()
print(len(wvd))

# WeakKeyDictionary: an entry goes with its key.
k1, k2 = Obj(1), Obj(2)
wkd = weakref.WeakKeyDictionary()
wkd[k1] = "one"
wkd[k2] = "two"
print(len(wkd), wkd[k1], k2 in wkd, sorted(wkd.values()))
del k2
print(len(wkd), list(wkd.items()))

# WeakSet.
s1, s2, s3 = Obj(1), Obj(2), Obj(3)
ws = weakref.WeakSet([s1, s2])
ws.add(s3)
print(len(ws), s1 in ws, sorted(o.n for o in ws))
del s2
print(len(ws), sorted(o.n for o in ws), Obj(9) in ws)
ws.discard(s1)
print(len(ws), ws == weakref.WeakSet([s3]))

# A cycle kept only in weak containers goes at collect().
cyc = Obj("cyc")
cyc.me = cyc
wvd2 = weakref.WeakValueDictionary(x=cyc)
ws2 = weakref.WeakSet([cyc])
del cyc
gc.collect()
print(len(wvd2), len(ws2))

# WeakMethod: a bound method that lives as long as its object.
o = Obj(4)
wm = weakref.WeakMethod(o.method)
print(wm()(), wm() == o.method)
del o
print(wm())
try:
    weakref.WeakMethod(Obj.method)
except TypeError as e:
    print("TypeError:", e)

# finalize: runs once, when the object dies or when called.
def report(*args, **kwargs):
    print("finalized", args, kwargs)
    return "done"


t = Obj(5)
fin = weakref.finalize(t, report, "t", flag=True)
print(fin.alive, fin.peek()[1:] == (report, ("t",), {"flag": True}), fin.atexit)
del t
print(fin.alive, fin(), fin.peek())
u = Obj(6)
fin2 = weakref.finalize(u, report, "u")
print(fin2(), fin2.alive, fin2())
del u
v = Obj(7)
fin3 = weakref.finalize(v, report, "v")
print(fin3.detach()[2:], fin3.alive)
del v

# Proxies forward to the object while it lives.
p_target = Obj(8)
p = weakref.proxy(p_target)
print(p.n, p.method(), repr(p).startswith("<weakproxy at "), type(p) is weakref.ProxyType)
p.extra = "set through the proxy"
print(p_target.extra, weakref.getweakrefcount(p_target), weakref.proxy(p_target) is p)
cp = weakref.proxy(report)
print(type(cp) is weakref.CallableProxyType, cp("via proxy"))
try:
    hash(p)
except TypeError as e:
    print("TypeError:", e)
del p_target
try:
    p.n
except ReferenceError as e:
    print("ReferenceError:", e)
