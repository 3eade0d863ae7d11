# sub, subn and split with a count or maxsplit of zero or below zero (both
# mean no limit: every match replaced or split at) and a few, as module
# functions and as pattern methods, with text and callable replacements.
import re

rx = re.compile("a")
calls = []


def repl(m):
    calls.append(m.start())
    return "<" + m.group() + ">"


for limit in (-5, -1, 0, 1, 2, 9):
    print(limit, re.sub("a", "x", "babab", count=limit), rx.subn("x", "babab", limit),
          rx.sub(repl, "aXaXa", limit), re.split("a", "babab", maxsplit=limit), rx.split("aba", limit),
          re.split("(a)", "babab", limit))
print(calls)
