#!/usr/bin/env python3
"""Runs one golden script under `korvo run` (in the script's own folder) and
compares its standard output with the expected file byte for byte.
When a NAME.err file lies beside the expected NAME.out, standard error is
compared with it too; when NAME.err ends with a traceback (not one of an "Exception
ignored in" report) the script ends with an uncaught exception and the run must exit with status 1 instead of 0 (other
standard-error text, such as warnings, goes with a normal exit).
When a serve.py lies in the script's folder, it is started first: it prints
the base URLs of its servers on 127.0.0.1 on its first line, the script
finds the first in the environment variable TEST_SERVER and the second (if
any) in TEST_SERVER_2, and the servers are stopped when the script has
ended. Each run gets a private temporary folder (TMPDIR), removed afterwards.
A run, and the wait for the servers' first line, each have a time-out.
Usage: run_golden.py KORVO SCRIPT EXPECTED. A KORVO named python... is a
CPython interpreter instead, which runs the script itself: a golden listed
in cpython_same.txt must give the same output there."""
import difflib
import os
import re
import selectors
import shutil
import subprocess
import sys
import tempfile

RUN_SECONDS = 240
# The one line AddressSanitizer prints at a program's first stack switch
# (generators run on fibers); it is the sanitizer's, not the program's.
SANITIZER_BANNER = re.compile(rb"==\d+==WARNING: ASan doesn't fully support makecontext/swapcontext functions"
                              rb" and may produce false positives in some cases!\n")


def ends_uncaught(err):
    """Whether standard error ends with the report of an uncaught exception:
    its last traceback is not one that an "Exception ignored in" line (a
    failing callback, reported while the program goes on) introduces."""
    lines = err.decode("utf-8", "replace").splitlines()
    starts = [i for i, line in enumerate(lines) if "Traceback (most recent call last):" in line]
    return bool(starts) and not (starts[-1] > 0 and lines[starts[-1] - 1].startswith("Exception ignored in"))


def main():
    tmp = tempfile.mkdtemp(prefix="korvo-golden-")
    try:
        return check(*sys.argv[1:4], tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def check(korvo, script, expected_path, tmp):
    with open(expected_path, "rb") as f:
        expected = f.read()
    folder = os.path.dirname(script) or "."
    env = dict(os.environ, TMPDIR=tmp)
    server = None
    if os.path.exists(os.path.join(folder, "serve.py")):
        server = subprocess.Popen([sys.executable, os.path.join(folder, "serve.py")],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
        with selectors.DefaultSelector() as sel:
            sel.register(server.stdout, selectors.EVENT_READ)
            if not sel.select(60):
                server.kill()
                server.wait()
                print("serve.py printed no line within 60 s")
                return 1
        urls = server.stdout.readline().decode().split()
        for name, url in zip(["TEST_SERVER", "TEST_SERVER_2"], urls):
            env[name] = url
    try:
        command = [korvo, "run", os.path.basename(script)]
        if os.path.basename(korvo).startswith("python"):
            command = [korvo, os.path.basename(script)]
            env["PYTHONDONTWRITEBYTECODE"] = "1"  # nothing written beside the scripts
        proc = subprocess.run(command, cwd=folder, env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=RUN_SECONDS)
    except subprocess.TimeoutExpired as e:
        print(f"korvo run did not end within {RUN_SECONDS} s")
        sys.stdout.write((e.stderr or b"").decode("utf-8", "backslashreplace"))
        return 1
    finally:
        if server:
            server.kill()
            server.wait()
    proc.stderr = SANITIZER_BANNER.sub(b"", proc.stderr, count=1)
    err_path = os.path.splitext(expected_path)[0] + ".err"
    expected_err = None
    if os.path.exists(err_path):
        with open(err_path, "rb") as f:
            expected_err = f.read()
    want_status = 1 if expected_err and ends_uncaught(expected_err) else 0
    ok = True
    if proc.returncode != want_status:
        print(f"korvo run exited with status {proc.returncode}, expected {want_status}")
        ok = False
    if expected_err is None and proc.stderr:
        ok = False
        print("standard error is not empty (no", err_path, "expects it)")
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
