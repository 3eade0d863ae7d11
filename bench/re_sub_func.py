# re.sub over 10 MB of mixed text with a function replacement.
import re

BLOCK = ("Invoice 2024-03-17 total 1234.50 EUR paid by Zoë Müller <zoe@example.org>; "
         "ref A17-B204, naïve café crème at 09:45, Ωmega line 42 — résumé done.\n")
TEXT = BLOCK * (10_000_000 // len(BLOCK))

c = re.sub(r"[A-Z]\d+", lambda m: m.group().lower(), TEXT)
d = re.subn(r"(\w+)@(\w+)", lambda m: m.group(2) + "@" + m.group(1), TEXT)
print(len(c), d[1])
