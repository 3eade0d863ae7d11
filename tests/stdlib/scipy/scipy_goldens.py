#!/usr/bin/env python3
"""Runs goldens.py under korvo and compares its output with goldens.txt line
by line: the package's own texts, errors and its departures from scipy.
Usage: scipy_goldens.py KORVO"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    proc = subprocess.run([sys.argv[1], "run", os.path.join(HERE, "goldens.py")],
                          capture_output=True, text=True, timeout=100)
    if proc.returncode != 0:
        print(proc.stderr[-3000:])
        return 1
    with open(os.path.join(HERE, "goldens.txt")) as f:
        want = f.read().splitlines()
    got = proc.stdout.splitlines()
    bad = 0
    for i in range(max(len(got), len(want))):
        g = got[i] if i < len(got) else "<missing>"
        w = want[i] if i < len(want) else "<missing>"
        if g != w:
            bad += 1
            print("line %d\n  got  %s\n  want %s" % (i + 1, g, w))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
