#!/usr/bin/env python3
"""Runs one golden script under `korvo run` (in the script's own folder) and
compares its standard output with the expected file byte for byte.
Usage: run_golden.py KORVO SCRIPT EXPECTED"""
import difflib
import os
import subprocess
import sys


def main():
    korvo, script, expected_path = sys.argv[1:4]
    with open(expected_path, "rb") as f:
        expected = f.read()
    proc = subprocess.run([korvo, "run", os.path.basename(script)],
                          cwd=os.path.dirname(script) or ".",
                          stdin=subprocess.DEVNULL, capture_output=True)
    ok = True
    if proc.returncode != 0:
        print(f"korvo run exited with status {proc.returncode}")
        ok = False
    if proc.stdout != expected:
        ok = False
        print("standard output differs from", expected_path)
        diff = difflib.unified_diff(
            expected.decode("utf-8", "backslashreplace").splitlines(keepends=True),
            proc.stdout.decode("utf-8", "backslashreplace").splitlines(keepends=True),
            "expected", "actual")
        sys.stdout.writelines(diff)
        print()
    if not ok and proc.stderr:
        print("--- standard error ---")
        sys.stdout.write(proc.stderr.decode("utf-8", "backslashreplace"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
