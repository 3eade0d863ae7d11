# re.findall over 10 MB of mixed ASCII and non-ASCII text, with a simple
# pattern and with a capture-heavy one.
import re

BLOCK = ("Invoice 2024-03-17 total 1234.50 EUR paid by Zoë Müller <zoe@example.org>; "
         "ref A17-B204, naïve café crème at 09:45, Ωmega line 42 — résumé done.\n")
TEXT = BLOCK * (10_000_000 // len(BLOCK))

words = re.findall(r"\w+", TEXT)
dates = re.findall(r"(\d{4})-(\d{2})-(\d{2})", TEXT)
mails = re.findall(r"<([\w.]+)@([\w.]+)>", TEXT)
print(len(words), len(dates), dates[0], len(mails))
