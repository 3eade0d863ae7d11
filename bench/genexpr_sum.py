# A generator expression consumed by sum(): one resumption per item, 10^6
# items (every resumption switches fibers twice).
print(sum(x * x for x in range(10**6)))
