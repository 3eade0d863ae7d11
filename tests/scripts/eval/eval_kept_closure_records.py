# Functions made by eval()'d texts, run after eval() returned, while texts
# come and go and new trees reuse the memory of dropped ones. The parameter
# counts vary so that a record of another text would bind the wrong slots.
N = 100000


def params(i):
    return ["a%d_%d" % (k, i) for k in range(i % 6)]


# Many texts' closures alive at once, the older ones dropped as new ones come.
keep = []
total = 0
for i in range(N):
    ps = params(i)
    f = eval("lambda x%d%s: (lambda: x%d + 1)" % (i, "".join(", " + p for p in ps), i))(i, *ps)
    keep.append(f)
    if len(keep) > 500:
        total += keep.pop(0)()
total += sum(g() for g in keep)
print(total == sum(range(1, N + 1)))
