# collections.Counter over 10^6 words (CPython counts with its C helper
# _count_elements; ours is a script loop).
from collections import Counter

words = ("alpha beta gamma delta epsilon zeta eta theta iota kappa " * 100000).split()
c = Counter(words)
c.update(words[:200000])
print(len(words), c.most_common(3))
