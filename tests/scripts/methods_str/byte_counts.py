# One-character counts and splits over texts of many lengths, the character
# at the ends, in runs and spread out, and texts with characters outside
# ASCII beside it.

def texts():
    for n in (0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 4079, 4080, 4081, 4096, 8159, 8160, 8161, 16320, 16321,
              20000):
        yield "none", n, "a" * n
        yield "all", n, "," * n
        yield "ends", n, ("," + "a" * (n - 2) + ",") if n >= 2 else "," * n
        yield "every7", n, "".join("," if i % 7 == 0 else "b" for i in range(n))
        yield "wide", n, "".join(",\u00e9" if i % 5 == 0 else "x" for i in range(n))

for name, n, t in texts():
    parts = t.split(",")
    print(name, n, t.count(","), len(parts), sum(map(len, parts)), t.count("\u00e9"), t.count(",", 1, -1),
          t.count("\x00"), t.split("a")[-1:] == [t[t.rfind("a") + 1:]])
