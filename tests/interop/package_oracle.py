#!/usr/bin/env python3
"""Runs an embedded package's oracle script under Debian's python3 with
Debian's own package of that name and compares its output with the golden
file that the embedded package must print too (tests/scripts/PACKAGE/).

Usage: package_oracle.py PYTHON PACKAGE SCRIPT EXPECTED"""
import difflib
import subprocess
import sys

python, package, script, expected = sys.argv[1:5]
run = subprocess.run([python, script], capture_output=True, timeout=240)
if run.returncode != 0:
    sys.exit("the oracle failed (is python3-%s installed? scripts/setup):\n%s" % (package, run.stderr.decode()))
want = open(expected, "rb").read()
if run.stdout != want:
    diff = difflib.unified_diff(want.decode().splitlines(), run.stdout.decode().splitlines(), "golden", package,
                                lineterm="")
    sys.exit("%s no longer prints the golden output:\n%s" % (package, "\n".join(diff)))
print(package, "prints the golden output")
