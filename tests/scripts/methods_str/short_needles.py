# Needles of two to seventeen characters found, counted, replaced and split
# at: at the start, the end, across block boundaries, overlapping, and
# behind near-misses that share their first and last characters.

def cases():
    for k in (2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17):
        needle = "<" + "".join(chr(ord("a") + i) for i in range(k - 2)) + ">"
        miss = needle[:-2] + "x" + needle[-1] if k > 2 else "<x"
        for n in (0, 1, 31, 32, 33, 63, 64, 100):
            filler = "".join("ab<>"[(i * 5) % 4] for i in range(n))
            yield k, n, needle, filler + needle
            yield k, n, needle, needle + filler
            yield k, n, needle, (miss + filler) * 3 + needle + filler + needle
            yield k, n, needle, filler + needle[:-1]
        yield k, -1, needle, needle * 40
        yield k, -2, needle, (needle[:-1] + needle) * 20

for k, n, needle, text in cases():
    r = text.replace(needle, "#")
    print(k, n, text.find(needle), text.rfind(needle), text.count(needle), len(text.split(needle)),
          len(r), r.count("#"), needle in text, text.replace(needle, "", 2).count(needle))
