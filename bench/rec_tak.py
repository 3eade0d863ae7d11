# Recursion with several arguments: Takeuchi's function and a recursive
# sum over index ranges (about 4 * 10^6 script calls of three or four arguments).
def tak(x, y, z):
    if y < x:
        return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))
    return z


def range_sum(data, lo, hi, depth):
    if hi - lo <= 2:
        total = 0
        for i in range(lo, hi):
            total += data[i] * depth
        return total
    mid = (lo + hi) // 2
    return range_sum(data, lo, mid, depth + 1) + range_sum(data, mid, hi, depth + 1)


checksum = 0
for k in range(16):
    checksum += tak(18 + k % 2, 12, 6)
data = list(range(200_000))
for k in range(12):
    checksum += range_sum(data, 0, len(data), k)
print(checksum)
