# list, tuple and range methods: results, in-place changes and error texts.
def attempt(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)

l = [1, 2, 3]
attempt("pop", lambda: l.pop())
attempt("pop(-1)", lambda: l.pop(-1))
print(l)
attempt("pop empty", lambda: [].pop())
attempt("pop index", lambda: [1].pop(5))
attempt("pop float", lambda: [1].pop(1.0))
l = [1]
l.insert(-100, 0)
l.insert(100, 2)
print(l)
attempt("index", lambda: [1, 2, 1].index(1, 1))
attempt("index None", lambda: [1, 2].index(1, None, 1))
attempt("index miss", lambda: [1, 2].index(3))
attempt("index miss str", lambda: ["a"].index("b"))
l = [1, 2, 1]
l.remove(1)
print(l)
attempt("remove miss", lambda: [1, 2].remove(3))
l = [1, 2]
l.extend(l)
print(l)
attempt("extend int", lambda: l.extend(5))
print(l)
l.reverse()
print(l)
c = l.copy()
l.clear()
print(l, c)
attempt("append arity", lambda: [].append(1, 2))
attempt("tuple index", lambda: (1, 2).index(2))
attempt("tuple miss", lambda: (1, 2).index(3))
attempt("tuple count", lambda: (1, 1, 2).count(1))
attempt("range index", lambda: range(0, 10, 2).index(4))
attempt("range index desc", lambda: range(10, 0, -3).index(4))
attempt("range count", lambda: range(0, 10, 2).count(5))
attempt("range miss", lambda: range(5).index(2.5))
attempt("range count arity", lambda: range(3).count())
