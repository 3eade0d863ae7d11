# re.Scanner: a lexicon of (phrase, action) pairs.
import re

s = re.Scanner([
    (r"[0-9]+", lambda scanner, text: int(text)),
    (r"[a-z]+", None),
    (r" +", None),
])
print(s.scan("abc 12 !"))
t = re.Scanner([(r"(\w)(\w)", lambda sc, text: text.upper()), (r"\s+", None), (r"é", lambda sc, text: sc.match.span())])
print(t.scan("ab cd é x"))
