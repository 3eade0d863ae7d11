# Special methods of built-in values read as attributes.
def attempt(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)

attempt("len", lambda: [1, 2, 3].__len__())
attempt("range getitem", lambda: range(3).__getitem__(1))
attempt("range contains", lambda: range(3).__contains__(2))
attempt("int eq float", lambda: (1).__eq__(1.0))
attempt("float eq int", lambda: (1.0).__eq__(1))
attempt("list eq tuple", lambda: [1].__eq__((1,)))
attempt("bytes eq str", lambda: b"a".__eq__("a"))
attempt("None ne 0", lambda: None.__ne__(0))
attempt("eq arity", lambda: [1].__eq__())
attempt("add", lambda: [1].__add__([2]))
attempt("add int", lambda: [1].__add__(1))
attempt("rmul", lambda: [1, 2].__rmul__(2))
attempt("dict or", lambda: {1: 2}.__or__({3: 4}))
attempt("set sub", lambda: {1, 2}.__sub__({2}))
attempt("hash list", lambda: [].__hash__())
attempt("hash tuple of list", lambda: (1, [2]).__hash__())
l = [0]
attempt("setitem", lambda: l.__setitem__(0, 9))
print(l)
attempt("setitem arity", lambda: l.__setitem__(0))
attempt("iter", lambda: list([1, 2].__iter__()))
attempt("same bound method", lambda: l.__len__ is l.__len__)
