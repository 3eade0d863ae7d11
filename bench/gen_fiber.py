# A generator whose body runs on a fiber (a try/finally around its yield):
# about 5 million values sent in and yielded back, with arithmetic, a
# subscript and a call in the body between two switches.
def produce(n, table):
    i = 0
    try:
        while i < n:
            got = yield table[i & 15] + i * 3 - len(table)
            i += 1 + (got & 1)
    finally:
        table.append(i)


def consume(n):
    table = list(range(16))
    g = produce(n, table)
    total = next(g)
    while True:
        try:
            total = (total + g.send(total)) % 1000003
        except StopIteration:
            return total, table[-1]


print(consume(8_000_000))
