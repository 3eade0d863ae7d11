#!/usr/bin/env python3
"""Every golden script is in exactly one of cpython_same.txt (its output is
CPython 3.11's; the cpython.* tests check it) and cpython_departures.txt
(the behaviour it differs by, one line), so a new golden states where its
expectation comes from. Usage: check_recorded.py FOLDER"""
import os
import sys

LEFT_OUT = {"run_golden.py", "check_recorded.py"}


def names(path, departures):
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    return [line.split(":", 1)[0] if departures else line for line in lines]


def main():
    folder = sys.argv[1]
    goldens = set()
    for top, _dirs, files in os.walk(folder):
        for f in files:
            path = os.path.join(top, f)
            if f.endswith(".py") and os.path.exists(path[:-3] + ".out") and f not in LEFT_OUT:
                goldens.add(os.path.relpath(path, folder))
    same = names(os.path.join(folder, "cpython_same.txt"), False)
    departs = names(os.path.join(folder, "cpython_departures.txt"), True)
    problems = ["%s: in neither list" % g for g in sorted(goldens - set(same) - set(departs))]
    problems += ["%s: in both lists" % g for g in sorted(set(same) & set(departs))]
    problems += ["%s: listed, but no such golden" % g for g in sorted((set(same) | set(departs)) - goldens)]
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
