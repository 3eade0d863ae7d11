# Text formatting: str.format with positional, keyword, indexed and nested
# fields, % of str and bytes with flags and widths, f-strings with specs,
# and format() of ints and floats, 90,000 rows each.
rows = [(i, i * 1.25, "name%d" % (i % 97)) for i in range(90_000)]
total = 0
for n, x, s in rows:
    total += len("{0:>8}|{1:10.3f}|{2:<12}|{0:#x}".format(n, x, s))
    total += len("{name}={val:,}".format(name=s, val=n))
    total += len("%-12s %8d %10.2f %x" % (s, n, x, n))
    total += len(b"%5d:%s" % (n, b"ab"))
    total += len(f"{s:^14}{n:08d}{x:+.4e}{n!r:>9}")
    total += len(format(x, ".6g")) + len(format(n, "_"))
point = {"x": 1, "y": [2, 3]}
for i in range(22_000):
    total += len("{0[y][1]} {1:{2}.{3}}".format(point, 2.5, 9, 3))
    total += len("%(x)s/%(x)05d" % point)
print(total)
