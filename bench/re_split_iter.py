# re.split and re.finditer over 10 MB of mixed text; positions of non-ASCII
# text are read back for every match.
import re

BLOCK = ("Invoice 2024-03-17 total 1234.50 EUR paid by Zoë Müller <zoe@example.org>; "
         "ref A17-B204, naïve café crème at 09:45, Ωmega line 42 — résumé done.\n")
TEXT = BLOCK * (10_000_000 // len(BLOCK))

parts = re.split(r"[;,]\s*", TEXT)
lines = re.split(r"\n", TEXT)
total = 0
for m in re.finditer(r"(\w+) (\w+) <", TEXT):
    total += m.end(2) - m.start(1)
last = 0
for m in re.finditer(r"é", TEXT):
    last = m.start()
print(len(parts), len(lines), total, last)
