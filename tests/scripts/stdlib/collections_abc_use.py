

import _collections_abc as C
print(isinstance([], C.Iterable), isinstance({}, C.Mapping), isinstance((), C.Sequence))
print(issubclass(list, C.MutableSequence), isinstance(3, C.Iterable), isinstance(iter([]), C.Iterator))
class M(C.Mapping):
    def __init__(self, d): self.d = d
    def __getitem__(self, k): return self.d[k]
    def __iter__(self): return iter(self.d)
    def __len__(self): return len(self.d)
m = M({'a': 1, 'b': 2})
print(m.get('a'), 'b' in m, list(m.keys()), list(m.items()), m == {'a':1,'b':2})
class S(C.MutableSet):
    def __init__(self, it=()): self.s = set(it)
    def __contains__(self, x): return x in self.s
    def __iter__(self): return iter(self.s)
    def __len__(self): return len(self.s)
    def add(self, x): self.s.add(x)
    def discard(self, x): self.s.discard(x)
s = S([1,2,3]); s |= {4}; print(sorted(s), sorted(s & {1, 2}))
class G:
    def __iter__(self): return self
    def __next__(self): raise StopIteration
print(isinstance(G(), C.Iterator), isinstance(G(), C.Iterable), isinstance(G(), C.Sized))
