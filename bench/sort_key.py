# sorted() with key lambdas over records: by one field, by a tuple of
# fields, reversed, and list.sort with a key, on 260,000 tuples.
def run():
    recs = [((i * 7919) % 10007, "n%d" % (i % 503), i % 13) for i in range(260_000)]
    total = 0
    a = sorted(recs, key=lambda r: r[0])
    total += a[0][0] + a[-1][0]
    b = sorted(recs, key=lambda r: (r[2], r[1]))
    total += b[0][2] + len(b[-1][1])
    c = sorted(recs, key=lambda r: r[0] % 97, reverse=True)
    total += c[0][0]
    recs.sort(key=lambda r: -r[2])
    total += recs[0][2]
    return total


print(run())
