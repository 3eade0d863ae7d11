# collections.Counter over 10^6 words, updated with 10^6 more, then combined
# and ranked (CPython counts with its C helper _count_elements; ours is a
# script loop).
from collections import Counter

words = ("alpha beta gamma delta epsilon zeta eta theta iota kappa " * 100000).split()
more = ("beta delta zeta theta kappa lambda mu " * 142857).split()
c = Counter(words)
c.update(more)
d = Counter(more)
both = c + d
c.subtract(words[:300000])
print(len(words), len(more), c.most_common(3), both.most_common(2), (c & d).total())
