# A generator expression consumed by sum(): one resumption per item, 1.2 * 10^7
# items (every resumption switches fibers twice).
print(sum(x * x for x in range(12 * 10**6)))
