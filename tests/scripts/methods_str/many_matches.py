# Texts holding a needle hundreds of times, counted, replaced and split at
# as a whole: needles that overlap themselves (only non-overlapping places
# count, left to right), places next to each other across blocks of the
# search, and replace counts and split limits around the batches matches
# are taken in.
import hashlib


def digest(parts):
    return hashlib.sha1("\x01".join(parts).encode()).hexdigest()[:12]


needles = ["aa", "aba", "abab", "aaaaaaaa", "<c r=\"", "\"><f>", "</f></c>", "abcdefghijklmnop"]
texts = []
for reps in (1, 31, 32, 33, 255, 256, 257, 600):
    texts.append("a" * reps)
    texts.append("ab" * reps)
    texts.append("".join('<c r="A%d"><f>A%d+1</f></c></row>' % (i, i - 1) for i in range(reps)))
    texts.append("".join("abcdefghijklmnop"[: 1 + i % 16] for i in range(reps)) * 2)
for text in texts:
    for needle in needles:
        n = text.count(needle)
        out = [str(len(text)), str(n), digest(text.split(needle))]
        for most in (0, 1, 31, 32, 33, 255, 256, 257, 288):
            out.append(digest([text.replace(needle, "#", most), *text.split(needle, most)]))
        print(needle.encode().hex()[:8], " ".join(out))
