#!/usr/bin/env python3
"""Runs one golden script under `korvo run` (in the script's own folder) and
compares its standard output with the expected file byte for byte.
When a NAME.err file lies beside the expected NAME.out, standard error is
compared with it too; when NAME.err holds a traceback the script ends with an
uncaught exception and the run must exit with status 1 instead of 0 (other
standard-error text, such as warnings, goes with a normal exit).
When a serve.py lies in the script's folder, it is started first: it prints
the base URLs of its servers on 127.0.0.1 on its first line, the script
finds the first in the environment variable TEST_SERVER and the second (if
any) in TEST_SERVER_2, and the servers are stopped when the script has
ended.
Usage: run_golden.py KORVO SCRIPT EXPECTED"""
import difflib
import os
import subprocess
import sys


def main():
    korvo, script, expected_path = sys.argv[1:4]
    with open(expected_path, "rb") as f:
        expected = f.read()
    folder = os.path.dirname(script) or "."
    env = dict(os.environ)
    server = None
    if os.path.exists(os.path.join(folder, "serve.py")):
        server = subprocess.Popen([sys.executable, os.path.join(folder, "serve.py")],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
        urls = server.stdout.readline().decode().split()
        for name, url in zip(["TEST_SERVER", "TEST_SERVER_2"], urls):
            env[name] = url
    try:
        proc = subprocess.run([korvo, "run", os.path.basename(script)], cwd=folder, env=env,
                              stdin=subprocess.DEVNULL, capture_output=True)
    finally:
        if server:
            server.kill()
            server.wait()
    err_path = os.path.splitext(expected_path)[0] + ".err"
    expected_err = None
    if os.path.exists(err_path):
        with open(err_path, "rb") as f:
            expected_err = f.read()
    want_status = 1 if expected_err and b"Traceback (most recent call last):" in expected_err else 0
    ok = True
    if proc.returncode != want_status:
        print(f"korvo run exited with status {proc.returncode}, expected {want_status}")
        ok = False
    if expected_err is not None and proc.stderr != expected_err:
        ok = False
        print("standard error differs from", err_path)
        diff = difflib.unified_diff(
            expected_err.decode("utf-8", "backslashreplace").splitlines(keepends=True),
            proc.stderr.decode("utf-8", "backslashreplace").splitlines(keepends=True),
            "expected", "actual")
        sys.stdout.writelines(diff)
        print()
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
