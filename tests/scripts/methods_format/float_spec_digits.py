# Float presentation types give the exact correctly rounded digits for every
# precision: ties, huge and tiny magnitudes, capitals, the alternate form and
# the % operator. The many-value sweep is checked by its digest (its texts
# are those CPython prints).
import hashlib
import math
import random

EDGES = [0.0, -0.0, 0.5, 1.5, 2.5, 0.125, 1e22, 1.7976931348623157e308, 5e-324, 123456.789, 9.995, 0.045,
         1 / 3, 2.675, math.pi * 1e-7]
SPECS = (".2f", ".0f", "f", ".15f", ".40f", "e", ".3e", ".0E", "g", ".3g", ".12G", "#.3g", "%", ".1%", "10.3F",
         ".17g", "#.0e", "#.0f")

for v in EDGES[:8]:
    print([format(v, s) for s in SPECS[:9]], "%.3f|%e|%G" % (v, v, v))
print(format(5e-324, ".330f")[-12:], format(1e300, ".2f")[:12], len(format(1e300, ".2f")))

r = random.Random(5)
values = EDGES + [r.uniform(-1e6, 1e6) for _ in range(300)] + [r.random() * 10 ** r.randint(-30, 30) for _ in range(300)]
texts = [format(v, s) for v in values for s in SPECS] + ["%.3f|%e|%G|%.10g" % (v, v, v, v) for v in values]
print(len(texts), hashlib.md5("\n".join(texts).encode()).hexdigest())
