# A permutation algorithm over lists: Heap's algorithm generating every
# permutation of 9 items in place, scoring each, and the next-permutation
# algorithm over a list of 8 digits.
def heap_perms(a):
    n = len(a)
    c = [0] * n
    score = sum(i * a[i] for i in range(n))
    best = score
    i = 0
    while i < n:
        if c[i] < i:
            if i % 2 == 0:
                a[0], a[i] = a[i], a[0]
            else:
                a[c[i]], a[i] = a[i], a[c[i]]
            s = a[0] - a[n - 1] + a[n // 2]
            if s > best:
                best = s
            score += s
            c[i] += 1
            i = 0
        else:
            c[i] = 0
            i += 1
    return score, best


def next_perm(a):
    i = len(a) - 2
    while i >= 0 and a[i] >= a[i + 1]:
        i -= 1
    if i < 0:
        return False
    j = len(a) - 1
    while a[j] <= a[i]:
        j -= 1
    a[i], a[j] = a[j], a[i]
    a[i + 1:] = reversed(a[i + 1:])
    return True


def run():
    score, best = 0, 0
    for k in range(4):
        s, b = heap_perms(list(range(k, k + 9)))
        score += s
        best += b
    digits = list(range(9))
    count = 0
    while next_perm(digits):
        count += digits[0]
    return score, best, count


print(run())
