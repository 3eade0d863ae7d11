# re.sub over 10 MB of mixed text with string templates.
import re

BLOCK = ("Invoice 2024-03-17 total 1234.50 EUR paid by Zoë Müller <zoe@example.org>; "
         "ref A17-B204, naïve café crème at 09:45, Ωmega line 42 — résumé done.\n")
TEXT = BLOCK * (10_000_000 // len(BLOCK))

a = re.sub(r"(\d{4})-(\d{2})-(\d{2})", r"\3/\2/\1", TEXT)
b = re.sub(r"\s+", " ", TEXT)
print(len(a), len(b))
