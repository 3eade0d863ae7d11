# Class escapes match alike on all-ASCII subjects and on others: every
# pattern runs over ASCII texts (control characters \x1c-\x1f are spaces to
# str) and over texts with non-ASCII letters, digits and spaces.
import re

PATTERNS = [r"\d+", r"\D+", r"\w+", r"\W+", r"\s+", r"\S+", r"[\d.]+", r"[\w-]+", r"[^\w]+", r"[\s,]+",
            r"(?i)[a-z\d]+", r"\s*(?:(\d+\.\d*|\d+)|([A-Za-z_]\w*)|(\*\*|[-+*/%(),=]))", r"(?a)\w+\s"]
SUBJECTS = ["x1 = 2.5 * (y_2 - 30)", "tab\there\x1cfs\x1fus\x0bvt end", "a-b, c-d,,e", "",
            "caf\u00e9 \u0663\u0664 na\u00efve\u2003x", "\u00c9t\u00e9 2024\u00a0ok"]

for p in PATTERNS:
    rx = re.compile(p)
    print(p, [rx.findall(s) for s in SUBJECTS])
    print("  match at 2:", [(m.span(), m.groups()) if m else None for m in (rx.match(s, 2) for s in SUBJECTS)])
