#!/usr/bin/env python3
"""Runs the graph package's oracle script under Debian's python3 with
Debian's networkx and compares its output with the golden file that the
embedded package must print too (tests/scripts/networkx/oracle_graphs.*).

Usage: networkx_oracle.py PYTHON SCRIPT EXPECTED"""
import difflib
import subprocess
import sys

python, script, expected = sys.argv[1:4]
run = subprocess.run([python, script], capture_output=True, timeout=120)
if run.returncode != 0:
    sys.exit("the oracle failed (is python3-networkx installed? scripts/setup):\n" + run.stderr.decode())
want = open(expected, "rb").read()
if run.stdout != want:
    diff = difflib.unified_diff(want.decode().splitlines(), run.stdout.decode().splitlines(), "golden", "networkx",
                                lineterm="")
    sys.exit("networkx no longer prints the golden output:\n" + "\n".join(diff))
print("networkx prints the golden output")
